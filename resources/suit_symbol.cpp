#include "resources/suit_symbol.h"

#include "resources/picture_palette.h"

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// A suit's parts given in the unit square, placed on the box's pixel edges (0 the box's left or
// top edge, 1 its right or bottom edge) and filled as one shape. Nothing is rounded to pixels
// before the fill, so parts that overlap in the unit square overlap on every box.
class CUnitShape
{
public:
    CUnitShape(int x, int y, int w, int h) : m_x(x), m_y(y), m_w(w), m_h(h) {}

    // A disc of radius r (a share of the box's width across and of its height down) around (u, v).
    void Disc(double u, double v, double r)
    {
        Add(ShapeOutline::Kind::Ellipse, {u - r, v - r, u + r, v + r});
    }
    // A polygon through unit-square points u0, v0, u1, v1, ...
    void Polygon(std::initializer_list<double> uv) { Add(ShapeOutline::Kind::Polygon, uv); }

    void Fill(CPainter& painter, RGBColor color) const
    {
        std::vector<ShapeOutline> outlines;
        for (const auto& [kind, xy] : m_parts)
            outlines.push_back({kind, xy.data(), static_cast<int>(xy.size() / 2)});
        painter.FillShape(outlines.data(), static_cast<int>(outlines.size()), color);
    }

private:
    void Add(ShapeOutline::Kind kind, std::initializer_list<double> uv)
    {
        std::vector<double> xy(uv);
        for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
            xy[i] = m_x + xy[i] * m_w;
            xy[i + 1] = m_y + xy[i + 1] * m_h;
        }
        m_parts.emplace_back(kind, std::move(xy));
    }

    int m_x, m_y, m_w, m_h;
    std::vector<std::pair<ShapeOutline::Kind, std::vector<double>>> m_parts;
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
    CUnitShape shape(x, y, w, h);
    switch (nSuit) {
    case kSuitSpades:
        // An upside-down heart on a flared stem.
        shape.Polygon({0.5, 0.0, 0.02, 0.56, 0.98, 0.56});
        shape.Disc(0.28, 0.58, 0.25);
        shape.Disc(0.72, 0.58, 0.25);
        shape.Polygon({0.5, 0.56, 0.24, 1.0, 0.76, 1.0});
        break;
    case kSuitDiamonds: shape.Polygon({0.5, 0.0, 0.92, 0.5, 0.5, 1.0, 0.08, 0.5}); break;
    case kSuitClubs:
        // Three leaves joined in the middle, on a flared stem. The stem rises steeply enough,
        // and the lower leaves end low enough, that no gap between a leaf and the stem closes
        // into a hole on a short wide box.
        shape.Disc(0.5, 0.25, 0.24);
        shape.Disc(0.25, 0.57, 0.24);
        shape.Disc(0.75, 0.57, 0.24);
        shape.Disc(0.5, 0.5, 0.14);
        shape.Polygon({0.5, 0.4, 0.26, 1.0, 0.74, 1.0});
        break;
    case kSuitHearts:
        shape.Disc(0.27, 0.3, 0.27);
        shape.Disc(0.73, 0.3, 0.27);
        shape.Polygon({0.02, 0.38, 0.98, 0.38, 0.5, 1.0});
        break;
    default: return;
    }
    shape.Fill(painter, SuitColor(nSuit));
}
