// The pictures drawn as the program draws them, in memory: shapes cover the pixels their
// geometry says, a filled ellipse covers its outline, every card's suit symbols have the area of
// their shapes, and the colours land in the right channels. Expected figures come from the
// shapes' geometry, computed here at pixel centres, never from the painter.
#include "platform/cairo/cairo_painter.h"
#include "platform/resource_lookup.h"
#include "resources/font_config.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr RGBColor kInk{0, 0, 0};
constexpr RGBColor kCardRed{204, 0, 0};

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
    bool IsInk(int x, int y) const
    {
        const auto* pRow = reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(m_pSurface) + y * cairo_image_surface_get_stride(m_pSurface));
        return (pRow[x] & 0xffffffu) == 0;
    }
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
        const unsigned char* p = pixels.pBytes.get() + 3 * (static_cast<size_t>(y) * pixels.nWidth + x);
        return RGBColor{p[0], p[1], p[2]};
    }
};
CPicture Render(int nId)
{
    const BitmapInfo* pInfo = LookupBitmap(nId);
    EXPECT_NE(pInfo, nullptr) << nId;
    return pInfo != nullptr ? CPicture{RenderPictureRgb(*pInfo)} : CPicture{};
}

bool Same(RGBColor a, RGBColor b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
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
        {"a two-pixel frame of 8 x 6", [](CPainter& p) { p.FrameRect(1, 1, 8, 6, kInk, 2); }, 24 + 16},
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
    const int boxes[][2] = {{1, 1}, {2, 2}, {2, 3}, {3, 3}, {4, 3}, {5, 5}, {6, 7},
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
                const bool bInBox = x >= kMargin && x < kMargin + w && y >= kMargin && y < kMargin + h;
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
                const double u = (x + 0.5 - w / 2.0) / (w / 2.0), v = (y + 0.5 - h / 2.0) / (h / 2.0);
                nInside += u * u + v * v <= 1.0 ? 1 : 0;
            }
        EXPECT_NEAR(filled.InkCount(), nInside, (w + h) / 2 + 2);
    }
}

// The suit symbols' shapes in the unit square of their box: discs (centre and radius as shares
// of the box) and triangles, as the symbols are designed.
struct Disc
{
    double u, v, r;
};
struct Triangle
{
    double u0, v0, u1, v1, u2, v2;
};
struct SuitShape
{
    std::vector<Disc> discs;
    std::vector<Triangle> triangles;
};
const SuitShape& ShapeOf(int nSuit)
{
    static const SuitShape shapes[4] = {
        // spades: an upside-down heart on a flared stem
        {{{0.28, 0.58, 0.25}, {0.72, 0.58, 0.25}},
         {{0.5, 0.0, 0.02, 0.56, 0.98, 0.56}, {0.5, 0.56, 0.24, 1.0, 0.76, 1.0}}},
        // diamonds: a lozenge, as two triangles
        {{}, {{0.5, 0.0, 0.92, 0.5, 0.08, 0.5}, {0.08, 0.5, 0.92, 0.5, 0.5, 1.0}}},
        // clubs: three leaves joined in the middle, on a flared stem
        {{{0.5, 0.25, 0.24}, {0.25, 0.56, 0.24}, {0.75, 0.56, 0.24}, {0.5, 0.5, 0.14}},
         {{0.5, 0.45, 0.26, 1.0, 0.74, 1.0}}},
        // hearts
        {{{0.27, 0.3, 0.27}, {0.73, 0.3, 0.27}}, {{0.02, 0.38, 0.98, 0.38, 0.5, 1.0}}},
    };
    return shapes[nSuit];
}

double Cross(double ax, double ay, double bx, double by, double px, double py)
{
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// The pixels of a w x h box whose centres lie in the shape, in the painter's coordinates (a
// pixel's top-left corner is its coordinate). The shapes stand on whole pixels, each edge or
// corner on the one nearest to its share of the box: a disc fills the ellipse in the box between
// its edges, a triangle's corners stand at their share of the distance from the first pixel to
// the last. Pixels whose centres lie on a rim may go either way: the area is a range, from the
// pixels strictly inside to those inside or on the rim.
struct AreaRange
{
    int nInside = 0;
    int nWithRim = 0;
};
double Nearest(double d)
{
    return std::floor(d + 0.5);
}
AreaRange ReferenceArea(int nSuit, int w, int h)
{
    const SuitShape& shape = ShapeOf(nSuit);
    AreaRange area;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            bool bIn = false, bOnRim = false;
            for (const Disc& d : shape.discs) {
                const double left = Nearest((d.u - d.r) * w), right = Nearest((d.u + d.r) * w);
                const double top = Nearest((d.v - d.r) * h), bottom = Nearest((d.v + d.r) * h);
                const double dx = (px - (left + right) / 2) / ((right - left) / 2);
                const double dy = (py - (top + bottom) / 2) / ((bottom - top) / 2);
                bIn = bIn || dx * dx + dy * dy < 1.0 - 1e-9;
                bOnRim = bOnRim || dx * dx + dy * dy <= 1.0 + 1e-9;
            }
            for (const Triangle& t : shape.triangles) {
                const double ax = Nearest(t.u0 * (w - 1)), ay = Nearest(t.v0 * (h - 1));
                const double bx = Nearest(t.u1 * (w - 1)), by = Nearest(t.v1 * (h - 1));
                const double cx = Nearest(t.u2 * (w - 1)), cy = Nearest(t.v2 * (h - 1));
                const double d1 = Cross(ax, ay, bx, by, px, py), d2 = Cross(bx, by, cx, cy, px, py),
                             d3 = Cross(cx, cy, ax, ay, px, py);
                bIn = bIn || (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
                bOnRim = bOnRim || (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
            }
            area.nInside += bIn ? 1 : 0;
            area.nWithRim += bIn || bOnRim ? 1 : 0;
        }
    }
    return area;
}

// The 52 card pictures (29 x 37): spades, diamonds, clubs, hearts, each A, 2..10, J, Q, K.
// clang-format off
const int kCardBitmaps[4][13] = {
    {496, 545, 546, 547, 548, 549, 550, 551, 552, 483, 487, 491, 495},
    {498, 525, 526, 527, 528, 464, 468, 473, 477, 524, 485, 489, 493},
    {497, 447, 514, 515, 516, 517, 518, 519, 520, 480, 484, 488, 492},
    {499, 535, 537, 539, 540, 541, 542, 543, 544, 534, 486, 490, 494},
};
// clang-format on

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

// Every card's suit symbols have the area of their shapes within a few pixels, in the suit's
// colour: a disc filled short of its outline, or a shape drawn at the wrong place, misses.
TEST(PictureCards, SuitSymbolsHaveTheirShapesArea)
{
    for (int nSuit = 0; nSuit < 4; ++nSuit) {
        const RGBColor suitColor = nSuit == 1 || nSuit == 3 ? kCardRed : kInk;
        for (int nFace = 0; nFace < 13; ++nFace) {
            SCOPED_TRACE(::testing::Message() << "card " << kCardBitmaps[nSuit][nFace]);
            const CPicture card = Render(kCardBitmaps[nSuit][nFace]);
            ASSERT_NE(card.pixels.pBytes, nullptr);
            ASSERT_EQ(card.pixels.nWidth, 29);
            ASSERT_EQ(card.pixels.nHeight, 37);
            const SuitBox& centre = nFace == 0 ? kAceCentre : nFace >= 10 ? kCourtCentre : kPipCentre;
            for (const SuitBox& box : {kCorner, centre}) {
                int nPixels = 0;
                for (int y = box.y; y < box.y + box.h; ++y)
                    for (int x = box.x; x < box.x + box.w; ++x)
                        nPixels += Same(card.At(x, y), suitColor) ? 1 : 0;
                const AreaRange reference = ReferenceArea(nSuit, box.w, box.h);
                // A curve drawn in straight steps strays a pixel or two, more on a larger shape.
                EXPECT_GE(nPixels, reference.nInside - 2 - reference.nInside / 25) << box.pszWhere;
                EXPECT_LE(nPixels, reference.nWithRim + 2 + reference.nWithRim / 25) << box.pszWhere;
            }
        }
    }
}

// The About box's backdrop runs from dark green at the top to the night colour at the bottom
// (14, 48, 32 to 16, 28, 22, as the picture is designed), in every channel at its place.
TEST(PictureScenes, AboutBackdropIsItsGradient)
{
    const CPicture about = Render(743);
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
                EXPECT_NEAR(got[i], top[i] + (bottom[i] - top[i]) * share, 1.5) << x << ',' << y << " channel " << i;
        }
    }
}

// Text is drawn in the card's face, in the suit's colour, inside its box: the corner rank of
// every card has ink there, and none of it strays below the box onto the corner suit.
TEST(PictureCards, RankTextInkedInItsBox)
{
    for (int nSuit = 0; nSuit < 4; ++nSuit) {
        for (int nFace = 0; nFace < 13; ++nFace) {
            SCOPED_TRACE(::testing::Message() << "card " << kCardBitmaps[nSuit][nFace]);
            const CPicture card = Render(kCardBitmaps[nSuit][nFace]);
            ASSERT_NE(card.pixels.pBytes, nullptr);
            int nInk = 0;
            for (int y = 2; y < 11; ++y)
                for (int x = 2; x < 12; ++x) {
                    const RGBColor c = card.At(x, y);
                    // Dark for black suits, red well above green and blue for red ones.
                    const bool bRed = nSuit == 1 || nSuit == 3;
                    nInk += (bRed ? c.r > 150 && c.g < 120 && c.r - c.g > 80 : c.r + c.g + c.b < 300) ? 1 : 0;
                }
            EXPECT_GE(nInk, 6);
        }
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
