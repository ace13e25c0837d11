#include "resources/card_picture.h"

#include "resources/picture_palette.h"
#include "resources/suit_symbol.h"

#include <algorithm>

namespace {

constexpr int kFacesPerSuit = 13;
constexpr const char* kRankText[kFacesPerSuit + 1] = {"",  "A", "2", "3",  "4", "5", "6",
                                                      "7", "8", "9", "10", "J", "Q", "K"};
constexpr const char* kCardFace = "Arial";

// The card's own coordinates (scale 1) moved to its place and scaled.
struct CCardFrame
{
    int x0, y0, s;
    int X(int x) const { return x0 + x * s; }
    int Y(int y) const { return y0 + y * s; }
    int L(int n) const { return n * s; }
};

// The diagonals x - y = k and x + y = k of a lattice, clipped to the box [x0, x1] x [y0, y1].
void DrawLattice(CPainter& painter, int x0, int y0, int x1, int y1, int nStep, RGBColor color)
{
    const int w = x1 - x0;
    const int h = y1 - y0;
    for (int k = -h + nStep / 2; k < w; k += nStep) {
        // Falling diagonal: points (x0 + t + k, y0 + t).
        const int tStart = std::max(0, -k);
        const int tEnd = std::min(h, w - k);
        if (tStart < tEnd)
            painter.Line(x0 + tStart + k, y0 + tStart, x0 + tEnd + k, y0 + tEnd, color);
    }
    for (int k = nStep / 2; k < w + h; k += nStep) {
        // Rising diagonal: points (x0 + k - t, y0 + t).
        const int tStart = std::max(0, k - w);
        const int tEnd = std::min(h, k);
        if (tStart < tEnd)
            painter.Line(x0 + k - tStart, y0 + tStart, x0 + k - tEnd, y0 + tEnd, color);
    }
}

void DrawCardBlank(CPainter& painter, const CCardFrame& f)
{
    painter.FillRect(f.X(0), f.Y(0), f.L(kCardPictureWidth), f.L(kCardPictureHeight), kCardEdge);
    painter.FillRect(f.X(1), f.Y(1), f.L(kCardPictureWidth - 2), f.L(kCardPictureHeight - 2),
                     kWhite);
    // Rounded look: the inner corners keep the edge colour.
    for (const int x : {1, kCardPictureWidth - 2})
        for (const int y : {1, kCardPictureHeight - 2})
            painter.FillRect(f.X(x), f.Y(y), f.L(1), f.L(1), kCardEdge);
}

}  // namespace

void DrawCardFace(CPainter& painter, int nCard, int x, int y, int nScale)
{
    if (nCard < 1 || nCard > 4 * kFacesPerSuit || nScale < 1)
        return;
    const int nSuit = (nCard - 1) / kFacesPerSuit;
    const int nFace = nCard - kFacesPerSuit * nSuit;
    const RGBColor color = SuitColor(nSuit);
    const CCardFrame f{x, y, nScale};

    DrawCardBlank(painter, f);
    // The corner: rank over a small suit.
    painter.Text(kRankText[nFace], f.X(2), f.Y(2), f.L(10), f.L(9), kCardFace, f.L(10), true,
                 color);
    DrawSuit(painter, nSuit, f.X(3), f.Y(12), f.L(7), f.L(8));

    if (nFace > 10) {
        // Court cards: the letter and the suit on a framed panel.
        painter.FillRect(f.X(12), f.Y(9), f.L(14), f.L(25), kCourtPanel);
        painter.FrameRect(f.X(12), f.Y(9), f.L(14), f.L(25), color, nScale);
        painter.Text(kRankText[nFace], f.X(13), f.Y(10), f.L(12), f.L(12), kCardFace, f.L(13), true,
                     color);
        DrawSuit(painter, nSuit, f.X(15), f.Y(23), f.L(8), f.L(9));
    } else if (nFace == 1) {
        DrawSuit(painter, nSuit, f.X(10), f.Y(10), f.L(17), f.L(19));
    } else {
        DrawSuit(painter, nSuit, f.X(12), f.Y(13), f.L(13), f.L(15));
        // The rank once more, small, at the foot, so that the count reads at a glance.
        painter.Text(kRankText[nFace], f.X(12), f.Y(28), f.L(13), f.L(7), kCardFace, f.L(8), false,
                     color);
    }
}

void DrawCardBack(CPainter& painter, int x, int y, int w, int h)
{
    if (w < 6 || h < 6)
        return;
    painter.FillRect(x, y, w, h, kCardEdge);
    painter.FillRect(x + 1, y + 1, w - 2, h - 2, kWhite);
    painter.FillRect(x + 3, y + 3, w - 6, h - 6, kBackBlue);
    DrawLattice(painter, x + 3, y + 3, x + w - 4, y + h - 4, 4, kBackLattice);
    // A white lozenge in the middle.
    const int cx = x + w / 2;
    const int cy = y + h / 2;
    const int rx = std::max(2, w / 6);
    const int ry = std::max(3, h / 6);
    const int xy[] = {cx, cy - ry, cx + rx, cy, cx, cy + ry, cx - rx, cy};
    painter.FillPolygon(xy, 4, kWhite);
}

void DrawCardPlace(CPainter& painter, int x, int y, int w, int h, RGBColor color)
{
    painter.FrameRect(x, y, w, h, color, 1);
}
