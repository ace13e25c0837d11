// The pictures drawn as the program draws them, in memory: shapes cover the pixels their
// geometry says, a filled ellipse covers its outline, the suit symbols are whole at every size
// and as large as this test describes them, and the colours land in the right channels.
// Expected figures come from geometry stated here, never from the painter or the pictures' code.
#include "platform/cairo/cairo_painter.h"
#include "platform/resource_lookup.h"
#include "resources/font_config.h"
#include "resources/resource_ids.h"
#include "resources/suit_symbol.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr RGBColor kInk{0, 0, 0};
constexpr RGBColor kCardRed{204, 0, 0};

bool Same(RGBColor a, RGBColor b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

constexpr int kFacesPerSuit = 13;  // cards 1..13 are the spades, A, 2..10, J, Q, K, and so on

// Red for diamonds and hearts, black for spades and clubs.
RGBColor SuitColour(int nSuit)
{
    return nSuit == kSuitDiamonds || nSuit == kSuitHearts ? kCardRed : kInk;
}

// The program resolves faces through its own fontconfig configuration; so do the tests.
class CPictureEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FcConfig* pConfig = FcConfigCreate();
        ASSERT_NE(pConfig, nullptr);
        ASSERT_TRUE(FcConfigParseAndLoadFromMemory(
            pConfig, reinterpret_cast<const FcChar8*>(GetFontConfigXml()), FcTrue));
        ASSERT_TRUE(FcConfigBuildFonts(pConfig));
        ASSERT_TRUE(FcConfigSetCurrent(pConfig));
        FcConfigDestroy(pConfig);  // the current configuration holds its own reference
        SetBitmapFinder(&FindBitmap);
    }
    // cairo's font caches hold fontconfig's patterns: they go first, then all fontconfig holds.
    void TearDown() override
    {
        SetBitmapFinder(nullptr);
        cairo_debug_reset_static_data();
        FcFini();
    }
};
const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CPictureEnvironment);

// A white canvas to draw on with the program's painter, read back pixel by pixel.
class CCanvas
{
public:
    CCanvas(int w, int h)
        : m_w(w), m_h(h), m_pSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)),
          m_pCairo(cairo_create(m_pSurface))
    {
        CCairoPainter(m_pCairo).FillRect(0, 0, w, h, RGBColor{255, 255, 255});
    }
    ~CCanvas()
    {
        cairo_destroy(m_pCairo);
        cairo_surface_destroy(m_pSurface);
    }
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    void Draw(const std::function<void(CPainter&)>& draw)
    {
        CCairoPainter painter(m_pCairo);
        draw(painter);
        cairo_surface_flush(m_pSurface);
    }
    RGBColor At(int x, int y) const
    {
        const auto* pRow =
            reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(m_pSurface) +
                                                   y * cairo_image_surface_get_stride(m_pSurface));
        return RGBColor{static_cast<std::uint8_t>(pRow[x] >> 16),
                        static_cast<std::uint8_t>(pRow[x] >> 8),
                        static_cast<std::uint8_t>(pRow[x])};
    }
    bool IsInk(int x, int y) const { return Same(At(x, y), kInk); }
    int InkCount() const
    {
        int n = 0;
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                n += IsInk(x, y) ? 1 : 0;
        return n;
    }

private:
    int m_w, m_h;
    cairo_surface_t* m_pSurface;
    cairo_t* m_pCairo;
};

// A picture as the program renders it, red, green, blue by pixel.
struct CPicture
{
    RgbPixels pixels;
    RGBColor At(int x, int y) const
    {
        const unsigned char* p =
            pixels.pBytes.get() + 3 * (static_cast<size_t>(y) * pixels.nWidth + x);
        return RGBColor{p[0], p[1], p[2]};
    }
};
CPicture Render(int nId)
{
    const BitmapInfo* pInfo = LookupBitmap(nId);
    EXPECT_NE(pInfo, nullptr) << nId;
    return pInfo != nullptr ? CPicture{RenderPictureRgb(*pInfo)} : CPicture{};
}

// Lines run from pixel centre to pixel centre and cover both ends; a wide one is centred on the
// line between the points given; a frame lies inside its rectangle.
TEST(PicturePainter, LinesAndFramesCoverTheirPixels)
{
    struct Case
    {
        const char* pszWhat;
        std::function<void(CPainter&)> draw;
        int nPixels;  // from the geometry
    };
    const Case cases[] = {
        {"a dot", [](CPainter& p) { p.Line(4, 4, 4, 4, kInk, 1); }, 1},
        {"across, ends included", [](CPainter& p) { p.Line(2, 5, 8, 5, kInk, 1); }, 7},
        {"down, ends included", [](CPainter& p) { p.Line(3, 1, 3, 10, kInk, 1); }, 10},
        {"a diagonal, one pixel a row", [](CPainter& p) { p.Line(0, 0, 9, 9, kInk, 1); }, 10},
        {"the other diagonal", [](CPainter& p) { p.Line(12, 2, 3, 11, kInk, 1); }, 10},
        {"two pixels wide, 7 long", [](CPainter& p) { p.Line(2, 6, 9, 6, kInk, 2); }, 14},
        {"a one-pixel frame of 6 x 4", [](CPainter& p) { p.FrameRect(1, 1, 6, 4, kInk, 1); }, 16},
        {"a two-pixel frame of 8 x 6", [](CPainter& p) { p.FrameRect(1, 1, 8, 6, kInk, 2); },
         24 + 16},
        {"a filled 5 x 3", [](CPainter& p) { p.FillRect(2, 2, 5, 3, kInk); }, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        CCanvas canvas(16, 16);
        canvas.Draw(c.draw);
        EXPECT_EQ(canvas.InkCount(), c.nPixels);
    }
    // The diagonal is the pixels (i, i) and nothing else.
    CCanvas canvas(16, 16);
    canvas.Draw([](CPainter& p) { p.Line(0, 0, 9, 9, kInk, 1); });
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(canvas.IsInk(i, i)) << i;
}

// A filled ellipse covers every pixel of the outline drawn in the same box, stays inside the
// box, and has about the ellipse's area; small ones (the suit symbols' discs) included.
TEST(PicturePainter, FilledEllipseCoversItsOutline)
{
    const int boxes[][2] = {{1, 1}, {2, 2}, {2, 3},   {3, 3},   {4, 3},   {5, 5},  {6, 7},
                            {7, 7}, {9, 6}, {12, 12}, {20, 11}, {31, 31}, {40, 24}};
    constexpr int kMargin = 3;
    for (const auto& box : boxes) {
        const int w = box[0], h = box[1];
        SCOPED_TRACE(::testing::Message() << w << " x " << h);
        CCanvas outline(w + 2 * kMargin, h + 2 * kMargin);
        outline.Draw([&](CPainter& p) { p.FrameEllipse(kMargin, kMargin, w, h, kInk, 1); });
        CCanvas filled(w + 2 * kMargin, h + 2 * kMargin);
        filled.Draw([&](CPainter& p) { p.FillEllipse(kMargin, kMargin, w, h, kInk); });
        int nUncovered = 0, nOutside = 0;
        for (int y = 0; y < h + 2 * kMargin; ++y) {
            for (int x = 0; x < w + 2 * kMargin; ++x) {
                nUncovered += outline.IsInk(x, y) && !filled.IsInk(x, y) ? 1 : 0;
                const bool bInBox =
                    x >= kMargin && x < kMargin + w && y >= kMargin && y < kMargin + h;
                nOutside += filled.IsInk(x, y) && !bInBox ? 1 : 0;
            }
        }
        EXPECT_GT(outline.InkCount(), 0);
        EXPECT_EQ(nUncovered, 0);
        EXPECT_EQ(nOutside, 0);
        // Pixel centres inside the ellipse that touches the box's edges, give or take the
        // pixels along its rim.
        int nInside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double u = (x + 0.5 - w / 2.0) / (w / 2.0),
                             v = (y + 0.5 - h / 2.0) / (h / 2.0);
                nInside += u * u + v * v <= 1.0 ? 1 : 0;
            }
        EXPECT_NEAR(filled.InkCount(), nInside, (w + h) / 2 + 2);
    }
}

// Text is drawn in the face fontconfig matches for the pixel size asked, even after the same
// name was drawn at another size: here the configuration narrows text under 12 pixels by half,
// so a face matched at 20 pixels and kept for 10 would come out twice as wide.
TEST(PicturePainter, FaceMatchedForEachPixelSize)
{
    constexpr const char* kNarrowSmallText = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="pixelsize" compare="less"><double>12</double></test>
    <edit name="matrix" mode="assign">
      <matrix><double>0.5</double><double>0</double><double>0</double><double>1</double></matrix>
    </edit>
  </match>
</fontconfig>
)";
    // The program's configuration comes back however the test ends.
    struct CRestore
    {
        FcConfig* pConfig = FcConfigReference(nullptr);
        ~CRestore()
        {
            FcConfigSetCurrent(pConfig);
            FcConfigDestroy(pConfig);
        }
    } restore;
    FcConfig* pConfig = FcConfigCreate();
    ASSERT_NE(pConfig, nullptr);
    for (const char* pszXml : {GetFontConfigXml(), kNarrowSmallText})
        ASSERT_TRUE(FcConfigParseAndLoadFromMemory(
            pConfig, reinterpret_cast<const FcChar8*>(pszXml), FcTrue));
    ASSERT_TRUE(FcConfigBuildFonts(pConfig));
    ASSERT_TRUE(FcConfigSetCurrent(pConfig));
    FcConfigDestroy(pConfig);

    constexpr int kWidth = 120, kHeight = 50;
    const auto small = [](CPainter& p) {
        p.Text("WWWWWW", 0, 30, kWidth, 20, "Arial", 10, false, kInk);
    };
    CCanvas afterLarge(kWidth, kHeight);
    afterLarge.Draw([&](CPainter& p) {
        p.Text("WWWWWW", 0, 0, kWidth, 30, "Arial", 20, false, kInk);
        small(p);
    });
    CCanvas alone(kWidth, kHeight);
    alone.Draw(small);
    int nDifferent = 0, nInk = 0;
    for (int y = 30; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            nDifferent += Same(afterLarge.At(x, y), alone.At(x, y)) ? 0 : 1;
            nInk += Same(alone.At(x, y), RGBColor{255, 255, 255}) ? 0 : 1;
        }
    EXPECT_GT(nInk, 0);
    EXPECT_EQ(nDifferent, 0);
}

// The suit symbols as this test knows them, each part in shares of the box (across, down): a
// disc (an ellipse when the box is not square) or a triangle. Written from how each symbol is
// meant to look, in round figures; the painter's own rounding plays no part.
struct Part
{
    bool bDisc;
    double a, b, c, d = 0, e = 0, f = 0;  // a disc's centre and radius, or three corners
};
// clang-format off
const std::vector<Part> kSuitParts[4] = {
    // spades: two lobes half the box across, side by side a little below the middle and just
    // inside the edges, drawn up to a point at the top centre; a foot from the middle to the
    // bottom, a quarter to three quarters across
    {{true, 0.28, 0.58, 0.25}, {true, 0.72, 0.58, 0.25},
     {false, 0.5, 0.0, 0.03, 0.58, 0.97, 0.58}, {false, 0.5, 0.5, 0.25, 1.0, 0.75, 1.0}},
    // diamonds: a lozenge of the box's height and a little less than its width
    {{false, 0.5, 0.0, 0.92, 0.5, 0.5, 1.0}, {false, 0.5, 0.0, 0.08, 0.5, 0.5, 1.0}},
    // clubs: three round leaves, each about half the box across, at the top and at either side,
    // joined between their centres; a foot like the spade's
    {{true, 0.5, 0.25, 0.24}, {true, 0.25, 0.56, 0.24}, {true, 0.75, 0.56, 0.24},
     {false, 0.5, 0.25, 0.25, 0.56, 0.75, 0.56}, {false, 0.5, 0.5, 0.25, 1.0, 0.75, 1.0}},
    // hearts: two lobes touching the sides, their sides running down to a point at the bottom
    {{true, 0.27, 0.3, 0.27}, {true, 0.73, 0.3, 0.27}, {false, 0.0, 0.3, 1.0, 0.3, 0.5, 1.0}},
};
// clang-format on

double Cross(double ax, double ay, double bx, double by, double px, double py)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Whether the point (u, v) of the unit square lies in the suit as described. Stretching the
// square to a box moves no point into a part or out of one.
bool InSuit(int nSuit, double u, double v)
{
    for (const Part& p : kSuitParts[nSuit]) {
        if (p.bDisc) {
            const double dx = (u - p.a) / p.c, dy = (v - p.b) / p.c;
            if (dx * dx + dy * dy <= 1.0)
                return true;
            continue;
        }
        const double d1 = Cross(p.a, p.b, p.c, p.d, u, v), d2 = Cross(p.c, p.d, p.e, p.f, u, v),
                     d3 = Cross(p.e, p.f, p.a, p.b, u, v);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0))
            return true;
    }
    return false;
}

// The share of the box the described suit covers, and how far it reaches (shares of the box),
// sampled on a grid far finer than any pixel.
struct SuitExtent
{
    double share = 0, left = 1, top = 1, right = 0, bottom = 0;
};
SuitExtent DescribedExtent(int nSuit)
{
    constexpr int kSteps = 400;
    SuitExtent extent;
    int nIn = 0;
    for (int j = 0; j < kSteps; ++j) {
        for (int i = 0; i < kSteps; ++i) {
            const double u = (i + 0.5) / kSteps, v = (j + 0.5) / kSteps;
            if (!InSuit(nSuit, u, v))
                continue;
            ++nIn;
            extent.left = std::min(extent.left, u);
            extent.right = std::max(extent.right, u);
            extent.top = std::min(extent.top, v);
            extent.bottom = std::max(extent.bottom, v);
        }
    }
    extent.share = static_cast<double>(nIn) / (kSteps * kSteps);
    return extent;
}

// A suit symbol's box read back as ink or not, with a ring one pixel wide around it that counts
// as the outside of the symbol, whatever the picture shows there.
class CSuitInk
{
public:
    CSuitInk(int w, int h, const std::function<bool(int, int)>& isInk)
        : m_w(w), m_h(h), m_ink(static_cast<size_t>((w + 2) * (h + 2)), false)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                m_ink[Index(x + 1, y + 1)] = isInk(x, y);
    }

    int Count() const { return static_cast<int>(std::count(m_ink.begin(), m_ink.end(), true)); }
    // Background pixels the outside cannot reach through background, stepping across or down.
    int EnclosedHoles() const
    {
        const std::vector<bool> reached = Reach(0, 0, false, false);
        int n = 0;
        for (size_t i = 0; i < m_ink.size(); ++i)
            n += !m_ink[i] && !reached[i] ? 1 : 0;
        return n;
    }
    // Ink pixels not joined to the first one, stepping across, down or diagonally.
    int DetachedInk() const
    {
        const auto first = std::find(m_ink.begin(), m_ink.end(), true);
        if (first == m_ink.end())
            return 0;
        const int i = static_cast<int>(first - m_ink.begin());
        const std::vector<bool> reached = Reach(i % (m_w + 2), i / (m_w + 2), true, true);
        return Count() - static_cast<int>(std::count(reached.begin(), reached.end(), true));
    }
    // The box as text, a row a line: '#' ink, '.' background.
    std::string Picture() const
    {
        std::string str = "\n";
        for (int y = 0; y < m_h; ++y) {
            for (int x = 0; x < m_w; ++x)
                str += m_ink[Index(x + 1, y + 1)] ? '#' : '.';
            str += '\n';
        }
        return str;
    }
    // The ink's bounding box in the box's pixels: left, top, right, bottom (inclusive).
    std::array<int, 4> Bounds() const
    {
        std::array<int, 4> bounds{m_w, m_h, -1, -1};
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                if (m_ink[Index(x + 1, y + 1)])
                    bounds = {std::min(bounds[0], x), std::min(bounds[1], y),
                              std::max(bounds[2], x), std::max(bounds[3], y)};
        return bounds;
    }

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y * (m_w + 2) + x); }
    // The pixels of the same kind (ink or not) reachable from (x, y).
    std::vector<bool> Reach(int x, int y, bool bInk, bool bDiagonal) const
    {
        std::vector<bool> reached(m_ink.size(), false);
        std::vector<std::pair<int, int>> todo{{x, y}};
        reached[Index(x, y)] = true;
        while (!todo.empty()) {
            const auto [px, py] = todo.back();
            todo.pop_back();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = px + dx, ny = py + dy;
                    if ((dx == 0 && dy == 0) || (!bDiagonal && dx != 0 && dy != 0) || nx < 0 ||
                        ny < 0 || nx >= m_w + 2 || ny >= m_h + 2)
                        continue;
                    if (reached[Index(nx, ny)] || m_ink[Index(nx, ny)] != bInk)
                        continue;
                    reached[Index(nx, ny)] = true;
                    todo.emplace_back(nx, ny);
                }
            }
        }
        return reached;
    }

    int m_w, m_h;
    std::vector<bool> m_ink;
};

// The symbol is one piece with no hole in it, covers the share of the box its description
// covers, and reaches as far as the description on every side. A pixel is inked when its centre
// lies in the shape, so the count strays from the area by about a pixel along every few of the
// rim's; a curve drawn in straight steps strays a little more on a large box.
void ExpectSuitShape(const CSuitInk& ink, int nSuit, int w, int h)
{
    static const SuitExtent described[4] = {DescribedExtent(0), DescribedExtent(1),
                                            DescribedExtent(2), DescribedExtent(3)};
    const SuitExtent& extent = described[nSuit];
    EXPECT_EQ(ink.EnclosedHoles(), 0) << ink.Picture();
    EXPECT_EQ(ink.DetachedInk(), 0) << ink.Picture();
    const double dArea = extent.share * w * h;
    EXPECT_NEAR(ink.Count(), dArea, 2 + (w + h) / 3.0 + dArea / 25);
    // A point shows no pixel where it is narrower than one, and the longer the box is one way
    // than the other, the longer that stretch of a point.
    const std::array<int, 4> bounds = ink.Bounds();
    const double dReach = 1.5 + 0.5 * std::max(w, h) / std::min(w, h);
    EXPECT_NEAR(bounds[0], extent.left * w, dReach);
    EXPECT_NEAR(bounds[1], extent.top * h, dReach);
    EXPECT_NEAR(bounds[2] + 1, extent.right * w, dReach);
    EXPECT_NEAR(bounds[3] + 1, extent.bottom * h, dReach);
}

// Every suit at every box from 5 x 5 to 40 x 40, and at every box a picture draws one in: the
// cards' corner, court panel, pips and ace at the scales the pictures draw cards (1 to 3), the
// suit pictures beside the card rows, and the icons.
TEST(PictureSuits, WholeAtEverySize)
{
    std::vector<std::pair<int, int>> boxes;
    for (int w = 5; w <= 40; ++w)
        for (int h = 5; h <= 40; ++h)
            boxes.emplace_back(w, h);
    for (int nScale = 1; nScale <= 3; ++nScale)
        for (const auto& [w, h] :
             {std::pair{7, 8}, std::pair{8, 9}, std::pair{13, 15}, std::pair{17, 19}})
            boxes.emplace_back(w * nScale, h * nScale);
    boxes.insert(boxes.end(), {{17, 18}, {17, 19}, {8, 10}, {9, 9}, {6, 7}});
    for (int nSuit = 0; nSuit < 4; ++nSuit) {
        for (const auto& [w, h] : boxes) {
            SCOPED_TRACE(::testing::Message() << "suit " << nSuit << " in " << w << " x " << h);
            // A ring of two pixels around the box shows whether the symbol strays from it.
            CCanvas canvas(w + 4, h + 4);
            canvas.Draw([&](CPainter& p) { DrawSuit(p, nSuit, 2, 2, w, h); });
            const CSuitInk ink(w, h, [&](int x, int y) {
                return Same(canvas.At(x + 2, y + 2), SuitColour(nSuit));
            });
            int nInk = 0;
            for (int y = 0; y < h + 4; ++y)
                for (int x = 0; x < w + 4; ++x)
                    nInk += Same(canvas.At(x, y), SuitColour(nSuit)) ? 1 : 0;
            EXPECT_EQ(nInk, ink.Count()) << "ink outside the box";
            ExpectSuitShape(ink, nSuit, w, h);
        }
    }
}

// Where a card shows its suit, as "x y w h" on the card: in the corner under the rank, and in
// the middle, the ace's large, a court card's small on its panel, the others' in between.
struct SuitBox
{
    const char* pszWhere;
    int x, y, w, h;
};
constexpr SuitBox kCorner{"corner", 3, 12, 7, 8};
constexpr SuitBox kAceCentre{"ace's centre", 10, 10, 17, 19};
constexpr SuitBox kCourtCentre{"court panel", 15, 23, 8, 9};
constexpr SuitBox kPipCentre{"centre", 12, 13, 13, 15};

CSuitInk SuitInkOf(const CPicture& picture, const SuitBox& box, int nSuit)
{
    return CSuitInk(box.w, box.h, [&](int x, int y) {
        return Same(picture.At(box.x + x, box.y + y), SuitColour(nSuit));
    });
}

// The suits as the pictures show them, in their boxes on the cards and beside the card rows,
// in the suit's colour: whole, and as large as described.
TEST(PictureSuits, WholeOnThePictures)
{
    for (int nCard = 1; nCard <= kCardNumberCount; ++nCard) {
        const int nSuit = (nCard - 1) / kFacesPerSuit, nFace = nCard - kFacesPerSuit * nSuit;
        SCOPED_TRACE(::testing::Message() << "card " << g_nCardBitmapId[nCard]);
        const CPicture card = Render(g_nCardBitmapId[nCard]);
        ASSERT_NE(card.pixels.pBytes, nullptr);
        ASSERT_EQ(card.pixels.nWidth, 29);
        ASSERT_EQ(card.pixels.nHeight, 37);
        const SuitBox& centre = nFace == 1 ? kAceCentre : nFace > 10 ? kCourtCentre : kPipCentre;
        for (const SuitBox& box : {kCorner, centre}) {
            SCOPED_TRACE(box.pszWhere);
            ExpectSuitShape(SuitInkOf(card, box, nSuit), nSuit, box.w, box.h);
        }
    }
    // The pictures beside the card rows: the symbol in a two-pixel margin.
    const int suitPictures[4] = {IDB_SUIT_SPADES, IDB_SUIT_DIAMONDS, IDB_SUIT_CLUBS,
                                 IDB_SUIT_HEARTS};
    for (int nSuit = 0; nSuit < 4; ++nSuit) {
        SCOPED_TRACE(::testing::Message() << "picture " << suitPictures[nSuit]);
        const CPicture picture = Render(suitPictures[nSuit]);
        ASSERT_NE(picture.pixels.pBytes, nullptr);
        const SuitBox box{"suit picture", 2, 2, picture.pixels.nWidth - 4,
                          picture.pixels.nHeight - 4};
        ExpectSuitShape(SuitInkOf(picture, box, nSuit), nSuit, box.w, box.h);
    }
}

// The About box's backdrop runs from dark green at the top to the night colour at the bottom
// (14, 48, 32 to 16, 28, 22, as the picture is designed), in every channel at its place.
TEST(PictureScenes, AboutBackdropIsItsGradient)
{
    const CPicture about = Render(IDB_ABOUT);
    ASSERT_NE(about.pixels.pBytes, nullptr);
    ASSERT_EQ(about.pixels.nWidth, 650);
    ASSERT_EQ(about.pixels.nHeight, 486);
    const double top[3] = {14, 48, 32}, bottom[3] = {16, 28, 22};
    // Left of the cards and above the chips nothing stands on the backdrop.
    for (int y = 150; y < 300; y += 7) {
        for (int x = 20; x < 80; x += 5) {
            const RGBColor c = about.At(x, y);
            const double share = static_cast<double>(y) / about.pixels.nHeight;
            const int got[3] = {c.r, c.g, c.b};
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(got[i], top[i] + (bottom[i] - top[i]) * share, 1.5)
                    << x << ',' << y << " channel " << i;
        }
    }
}

// Text is drawn in the card's face, in the suit's colour, inside its box: the corner rank of
// every card has ink there, and none of it strays below the box onto the corner suit.
TEST(PictureCards, RankTextInkedInItsBox)
{
    for (int nCard = 1; nCard <= kCardNumberCount; ++nCard) {
        const int nSuit = (nCard - 1) / kFacesPerSuit;
        SCOPED_TRACE(::testing::Message() << "card " << g_nCardBitmapId[nCard]);
        const CPicture card = Render(g_nCardBitmapId[nCard]);
        ASSERT_NE(card.pixels.pBytes, nullptr);
        int nInk = 0;
        for (int y = 2; y < 11; ++y)
            for (int x = 2; x < 12; ++x) {
                const RGBColor c = card.At(x, y);
                // Dark for black suits, red well above green and blue for red ones.
                const bool bRed = nSuit == kSuitDiamonds || nSuit == kSuitHearts;
                nInk += (bRed ? c.r > 150 && c.g < 120 && c.r - c.g > 80 : c.r + c.g + c.b < 300)
                            ? 1
                            : 0;
            }
        EXPECT_GE(nInk, 6);
    }
}

// Every picture the program has renders at its size, and shows more than one colour.
TEST(PictureScenes, EveryPictureRenders)
{
    int nPictures = 0;
    for (int nId = 1; nId < 1000; ++nId) {
        const BitmapInfo* pInfo = LookupBitmap(nId);
        if (pInfo == nullptr)
            continue;
        SCOPED_TRACE(nId);
        ++nPictures;
        const CPicture picture = Render(nId);
        ASSERT_NE(picture.pixels.pBytes, nullptr);
        EXPECT_EQ(picture.pixels.nWidth, pInfo->nWidth);
        EXPECT_EQ(picture.pixels.nHeight, pInfo->nHeight);
        bool bVaried = false;
        for (int y = 0; y < picture.pixels.nHeight && !bVaried; ++y)
            for (int x = 0; x < picture.pixels.nWidth && !bVaried; ++x)
                bVaried = !Same(picture.At(x, y), picture.At(0, 0));
        EXPECT_TRUE(bVaried);
    }
    EXPECT_EQ(nPictures, 19 + 52);  // the scenes, small pictures and icons, and the cards
}

}  // namespace
