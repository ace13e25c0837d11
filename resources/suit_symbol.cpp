#include "resources/suit_symbol.h"

#include "resources/picture_palette.h"

#include <algorithm>
#include <cmath>

namespace {

// Maps shapes given in the unit square onto the pixel box, never outside it.
class CUnitBox
{
public:
    CUnitBox(int x, int y, int w, int h) : m_x(x), m_y(y), m_w(w), m_h(h) {}

    int X(double u) const { return m_x + std::clamp(Round(u * (m_w - 1)), 0, m_w - 1); }
    int Y(double v) const { return m_y + std::clamp(Round(v * (m_h - 1)), 0, m_h - 1); }

    // A disc of radius r (in units of the box's width and height) around (u, v).
    void Disc(CPainter& painter, double u, double v, double r, RGBColor color) const
    {
        const int nLeft = std::clamp(Round((u - r) * m_w), 0, m_w - 1);
        const int nRight = std::clamp(Round((u + r) * m_w), nLeft + 1, m_w);
        const int nTop = std::clamp(Round((v - r) * m_h), 0, m_h - 1);
        const int nBottom = std::clamp(Round((v + r) * m_h), nTop + 1, m_h);
        painter.FillEllipse(m_x + nLeft, m_y + nTop, nRight - nLeft, nBottom - nTop, color);
    }

    // A triangle through three unit-square points.
    void Triangle(CPainter& painter, double u0, double v0, double u1, double v1, double u2,
                  double v2, RGBColor color) const
    {
        const int xy[] = {X(u0), Y(v0), X(u1), Y(v1), X(u2), Y(v2)};
        painter.FillPolygon(xy, 3, color);
    }

private:
    static int Round(double d) { return static_cast<int>(std::lround(d)); }

    int m_x, m_y, m_w, m_h;
};

}  // namespace

RGBColor SuitColor(int nSuit)
{
    return nSuit == kSuitDiamonds || nSuit == kSuitHearts ? kCardRed : kBlack;
}

void DrawSuit(CPainter& painter, int nSuit, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    const CUnitBox box(x, y, w, h);
    const RGBColor color = SuitColor(nSuit);
    switch (nSuit) {
    case kSuitSpades:
        // An upside-down heart on a flared stem.
        box.Triangle(painter, 0.5, 0.0, 0.02, 0.56, 0.98, 0.56, color);
        box.Disc(painter, 0.28, 0.58, 0.25, color);
        box.Disc(painter, 0.72, 0.58, 0.25, color);
        box.Triangle(painter, 0.5, 0.56, 0.24, 1.0, 0.76, 1.0, color);
        break;
    case kSuitDiamonds: {
        const int xy[] = {box.X(0.5), box.Y(0.0), box.X(0.92), box.Y(0.5),
                          box.X(0.5), box.Y(1.0), box.X(0.08), box.Y(0.5)};
        painter.FillPolygon(xy, 4, color);
        break;
    }
    case kSuitClubs:
        // Three leaves joined in the middle, on a flared stem.
        box.Disc(painter, 0.5, 0.25, 0.24, color);
        box.Disc(painter, 0.25, 0.56, 0.24, color);
        box.Disc(painter, 0.75, 0.56, 0.24, color);
        box.Disc(painter, 0.5, 0.5, 0.14, color);
        box.Triangle(painter, 0.5, 0.45, 0.26, 1.0, 0.74, 1.0, color);
        break;
    case kSuitHearts:
        box.Disc(painter, 0.27, 0.3, 0.27, color);
        box.Disc(painter, 0.73, 0.3, 0.27, color);
        box.Triangle(painter, 0.02, 0.38, 0.98, 0.38, 0.5, 1.0, color);
        break;
    default:
        break;
    }
}
