/*
 * Drawing helpers shared by the scene and small pictures; each paints straight onto the CPainter
 * it is given and keeps no state of its own. Shapes are built by layering fills, a darker or
 * larger one first and a smaller or shifted one over it, so the order of the painter calls decides
 * what shows.
 */
#include "resources/scene_parts.h"

#include "resources/picture_palette.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Integer step from a toward b, truncating toward zero: a = 0, b = 100, step 50 of 100 gives 50;
// the max keeps a zero count from dividing by zero.
std::uint8_t Blend(std::uint8_t a, std::uint8_t b, int nStep, int nSteps)
{
    return static_cast<std::uint8_t>(a + (b - a) * nStep / std::max(1, nSteps));
}

RGBColor Darker(RGBColor color)
{
    return {static_cast<std::uint8_t>(color.r * 3 / 5), static_cast<std::uint8_t>(color.g * 3 / 5),
            static_cast<std::uint8_t>(color.b * 3 / 5)};
}

}  // namespace

void DrawVerticalGradient(CPainter& painter, int x, int y, int w, int h, RGBColor top,
                          RGBColor bottom)
{
    constexpr int kBand = 2;  // rows per band: smooth enough, half the calls
    // Each band takes its first row's colour, so the bottom colour is only approached: h = 4 gives
    // two bands, 0 and 2/4 of the way.
    for (int nRow = 0; nRow < h; nRow += kBand) {
        const RGBColor color{Blend(top.r, bottom.r, nRow, h), Blend(top.g, bottom.g, nRow, h),
                             Blend(top.b, bottom.b, nRow, h)};
        painter.FillRect(x, y + nRow, w, std::min(kBand, h - nRow), color);
    }
}

void DrawFeltTable(CPainter& painter, int x, int y, int w, int h)
{
    painter.FillEllipse(x, y, w, h, kWoodDark);
    painter.FillEllipse(x + 3, y + 2, w - 6, h - 6, kWood);
    // For the start table, 425 x 238, the rim is 238 / 14 = 17 and the painted line sits 17 + 238
    // / 9 = 43 inside the box.
    const int nRim = std::max(8, std::min(w, h) / 14);
    painter.FillEllipse(x + nRim, y + nRim, w - 2 * nRim, h - 2 * nRim, kFeltDark);
    painter.FillEllipse(x + nRim + 3, y + nRim + 3, w - 2 * nRim - 6, h - 2 * nRim - 6, kFelt);
    const int nLine = nRim + std::min(w, h) / 9;
    painter.FrameEllipse(x + nLine, y + nLine, w - 2 * nLine, h - 2 * nLine, kFeltLight, 2);
}

void DrawChipStack(CPainter& painter, int x, int y, int nChips, int nWidth, RGBColor color)
{
    const int nHeight = std::max(4, nWidth / 3);
    const int nLeft = x - nWidth / 2;
    for (int i = 0; i < nChips; ++i) {
        // Each chip sits 3 pixels above the last, the first ending on row y; the darker copy one
        // row lower shows as the chip's edge.
        const int nTop = y - nHeight - 3 * i + 1;
        painter.FillEllipse(nLeft, nTop, nWidth, nHeight, Darker(color));
        painter.FillEllipse(nLeft, nTop - 1, nWidth, nHeight, color);
        painter.FrameEllipse(nLeft + nWidth / 4, nTop, nWidth / 2, nHeight - 2, kWhite);
    }
}

void DrawChip(CPainter& painter, int x, int y, int nSize, RGBColor color)
{
    painter.FillEllipse(x, y, nSize, nSize, Darker(color));
    painter.FillEllipse(x + 1, y + 1, nSize - 2, nSize - 2, color);
    // Six white inlays around the edge.
    const double dRadius = nSize / 2.0;
    const int nSpot = std::max(2, nSize / 7);
    for (int i = 0; i < 6; ++i) {
        // Spots every 60 degrees, nSpot inside the rim: nSize 26 gives radius 13 and spot 3, so
        // the first spot's centre is at x + 23.
        const double dAngle = i * kPi / 3.0;
        const int cx = x + static_cast<int>(dRadius + (dRadius - nSpot) * std::cos(dAngle));
        const int cy = y + static_cast<int>(dRadius + (dRadius - nSpot) * std::sin(dAngle));
        painter.FillRect(cx - nSpot / 2, cy - nSpot / 2, nSpot, nSpot, kWhite);
    }
    const int nInner = nSize * 3 / 5;
    const int nOffset = (nSize - nInner) / 2;
    painter.FrameEllipse(x + nOffset, y + nOffset, nInner, nInner, kWhite);
}

void DrawTitle(CPainter& painter, const char* pszText, int x, int y, int w, int h, int nPixels,
               RGBColor color)
{
    painter.Text(pszText, x, y, w, h, "Monotype Corsiva", nPixels, false, color);
}
