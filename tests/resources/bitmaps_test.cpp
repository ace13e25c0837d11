// The pictures: every one a template names exists at its size, draws within its bounds, leaves
// no pixel unpainted, and the 52 cards are told apart and coloured by suit.
#include "platform/dialog_template.h"
#include "platform/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One drawing call as the painter received it.
struct Call
{
    std::string strKind;
    // Empty for Line and FillPolygon calls, which fill points instead; the bounds test picks its
    // check by whether this is empty.
    std::vector<int> box;     // x, y, w, h of a box call
    std::vector<int> points;  // x0, y0, x1, y1, ... of a line or polygon
    RGBColor color;
    std::string strText;
    int nExtra = 0;  // line width or text pixel size
};

// Keeps every drawing call in order instead of drawing, so tests can check bounds, pixel coverage
// and colours, and compare whole pictures through Transcript.
class CRecordingPainter : public CPainter
{
public:
    std::vector<Call> m_calls;

    void FillRect(int x, int y, int w, int h, RGBColor color) override
    {
        m_calls.push_back({"FillRect", {x, y, w, h}, {}, color, "", 0});
    }
    void FrameRect(int x, int y, int w, int h, RGBColor color, int nLineWidth) override
    {
        m_calls.push_back({"FrameRect", {x, y, w, h}, {}, color, "", nLineWidth});
    }
    void Line(int x1, int y1, int x2, int y2, RGBColor color, int nLineWidth) override
    {
        m_calls.push_back({"Line", {}, {x1, y1, x2, y2}, color, "", nLineWidth});
    }
    void FillPolygon(const int* pXY, int nPoints, RGBColor color) override
    {
        // pXY holds nPoints x,y pairs, so 2 * nPoints ints are copied.
        m_calls.push_back(
            {"FillPolygon", {}, std::vector<int>(pXY, pXY + 2 * nPoints), color, "", 0});
    }
    void FillEllipse(int x, int y, int w, int h, RGBColor color) override
    {
        m_calls.push_back({"FillEllipse", {x, y, w, h}, {}, color, "", 0});
    }
    void FrameEllipse(int x, int y, int w, int h, RGBColor color, int nLineWidth) override
    {
        m_calls.push_back({"FrameEllipse", {x, y, w, h}, {}, color, "", nLineWidth});
    }
    // Recorded as the box of pixel edges its outlines reach, rounded outwards, and the outlines
    // as text.
    void FillShape(const ShapeOutline* pOutlines, int nOutlines, RGBColor color) override
    {
        // The bounds start at opposite extremes so the first coordinate replaces them. With no
        // outlines they stay there, and the box gets a negative width that BoxInside rejects.
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        std::ostringstream outlines;
        for (int i = 0; i < nOutlines; ++i) {
            const bool bEllipse = pOutlines[i].kind == ShapeOutline::Kind::Ellipse;
            // An ellipse outline is read as two points, and only those two reach the text and the
            // box.
            const int nPoints = bEllipse ? 2 : pOutlines[i].nPoints;
            outlines << (bEllipse ? " ellipse" : " polygon");
            for (int j = 0; j < nPoints; ++j) {
                outlines << ' ' << pOutlines[i].pXY[2 * j] << ',' << pOutlines[i].pXY[2 * j + 1];
                left = std::min(left, pOutlines[i].pXY[2 * j]);
                right = std::max(right, pOutlines[i].pXY[2 * j]);
                top = std::min(top, pOutlines[i].pXY[2 * j + 1]);
                bottom = std::max(bottom, pOutlines[i].pXY[2 * j + 1]);
            }
        }
        // Rounding outwards keeps every touched pixel in the box: outlines from x 2.5 to 10.2 give
        // x 2 and w 11 - 2 = 9.
        const int x = static_cast<int>(std::floor(left)), y = static_cast<int>(std::floor(top));
        const int w = static_cast<int>(std::ceil(right)) - x,
                  h = static_cast<int>(std::ceil(bottom)) - y;
        m_calls.push_back({"FillShape", {x, y, w, h}, {}, color, outlines.str(), 0});
    }
    // The kind is "Text " plus the face, with " bold" added when bold, so tests recognise text
    // calls by that prefix.
    void Text(const char* pszText, int x, int y, int w, int h, const char* pszFace, int nPixelSize,
              bool bBold, RGBColor color) override
    {
        m_calls.push_back({std::string("Text ") + pszFace + (bBold ? " bold" : ""),
                           {x, y, w, h},
                           {},
                           color,
                           pszText,
                           nPixelSize});
    }

    // Writes one line per call: kind, text, extra value, colour, then box and points. Two pictures
    // drawn by identical calls give identical strings, which lets the card test count distinct
    // pictures.
    std::string Transcript() const
    {
        std::ostringstream out;
        for (const Call& call : m_calls) {
            out << call.strKind << ' ' << call.strText << ' ' << call.nExtra << ' '
                << int(call.color.r) << ',' << int(call.color.g) << ',' << int(call.color.b);
            for (int n : call.box)
                out << ' ' << n;
            for (int n : call.points)
                out << ' ' << n;
            out << '\n';
        }
        return out.str();
    }
};

// A bitmap id with its expected width and height in pixels.
struct SizeCase
{
    int nId;
    int nWidth;
    int nHeight;
};

// The pictures' sizes in pixels as the windows' descriptions give them.
// clang-format off
const SizeCase kSizes[] = {
    {505, 29, 37},   {445, 19, 16},   {564, 18, 23},
    {685, 21, 22},   {686, 21, 22},   {687, 21, 22},   {688, 21, 23},
    {559, 457, 303}, {560, 83, 55},   {561, 83, 55},   {562, 83, 55},
    {710, 757, 304}, {408, 590, 425}, {714, 585, 359}, {715, 314, 392},
    {716, 488, 382}, {743, 650, 486},
    {128, 32, 32},   {129, 16, 16},
};

// The 52 card pictures: spades, diamonds, clubs, hearts, each A, 2..10, J, Q, K.
const int kCardBitmaps[4][13] = {
    {496, 545, 546, 547, 548, 549, 550, 551, 552, 483, 487, 491, 495},
    {498, 525, 526, 527, 528, 464, 468, 473, 477, 524, 485, 489, 493},
    {497, 447, 514, 515, 516, 517, 518, 519, 520, 480, 484, 488, 492},
    {499, 535, 537, 539, 540, 541, 542, 543, 544, 534, 486, 490, 494},
};
// clang-format on

std::vector<SizeCase> AllPictures()
{
    // The 19 listed pictures plus the 52 cards, each card 29 x 37, give 71 cases.
    std::vector<SizeCase> all(std::begin(kSizes), std::end(kSizes));
    for (const auto& row : kCardBitmaps)
        for (int nId : row)
            all.push_back({nId, 29, 37});
    return all;
}

TEST(Bitmaps, EveryPictureAtItsSize)
{
    for (const SizeCase& c : AllPictures()) {
        SCOPED_TRACE(c.nId);
        const BitmapInfo* pInfo = FindBitmap(c.nId);
        ASSERT_NE(pInfo, nullptr);
        EXPECT_EQ(pInfo->nId, c.nId);
        EXPECT_EQ(pInfo->nWidth, c.nWidth);
        EXPECT_EQ(pInfo->nHeight, c.nHeight);
        EXPECT_NE(pInfo->pfnDraw, nullptr);
    }
    // Zero, a negative id and ids just outside the listed ones must all find nothing.
    for (int nId : {0, -1, 127, 130, 500, 553, 744})
        EXPECT_EQ(FindBitmap(nId), nullptr) << nId;
}

TEST(Bitmaps, EveryPictureATemplateNamesExists)
{
    for (int nTemplate : {102, 433, 154, 152, 153, 530, 531, 739}) {
        const DlgTemplate* pDlg = FindDialogTemplate(nTemplate);
        ASSERT_NE(pDlg, nullptr) << nTemplate;
        for (const DlgControl& ctl : pDlg->controls) {
            // A bitmap id of 0 means the control shows no picture.
            if (ctl.nBitmapId != 0) {
                EXPECT_NE(FindBitmap(ctl.nBitmapId), nullptr)
                    << "template " << nTemplate << " bitmap " << ctl.nBitmapId;
            }
        }
    }
}

bool BoxInside(const std::vector<int>& box, int nWidth, int nHeight)
{
    // Right and bottom edges are exclusive, so a box may end exactly at the picture's edge: in a
    // 29-wide picture, x 0 with w 29 passes, but x 1 with w 29 fails. Zero or negative sizes fail.
    return box[0] >= 0 && box[1] >= 0 && box[2] > 0 && box[3] > 0 && box[0] + box[2] <= nWidth &&
           box[1] + box[3] <= nHeight;
}

bool PointsInside(const std::vector<int>& points, int nWidth, int nHeight)
{
    // Points are pixel positions, not edges, so each coordinate must be below the size. A trailing
    // odd value without a partner is not checked.
    for (size_t i = 0; i + 1 < points.size(); i += 2)
        if (points[i] < 0 || points[i] >= nWidth || points[i + 1] < 0 || points[i + 1] >= nHeight)
            return false;
    // A line or polygon with no points fails.
    return !points.empty();
}

// Each picture stays inside its bounds, and its filled rectangles alone paint every pixel, so
// no pixel of the picture is left to whatever the surface held before.
TEST(Bitmaps, DrawInsideBoundsAndCoverEveryPixel)
{
    for (const SizeCase& c : AllPictures()) {
        SCOPED_TRACE(c.nId);
        const BitmapInfo* pInfo = FindBitmap(c.nId);
        ASSERT_NE(pInfo, nullptr);
        CRecordingPainter painter;
        pInfo->pfnDraw(painter);
        ASSERT_FALSE(painter.m_calls.empty());

        // One flag per pixel in row-major order, so pixel x,y sits at index y * width + x.
        std::vector<bool> painted(static_cast<size_t>(c.nWidth * c.nHeight), false);
        for (const Call& call : painter.m_calls) {
            if (!call.box.empty()) {
                EXPECT_TRUE(BoxInside(call.box, c.nWidth, c.nHeight))
                    << call.strKind << ' ' << call.box[0] << ',' << call.box[1] << ' '
                    << call.box[2] << 'x' << call.box[3];
            } else {
                EXPECT_TRUE(PointsInside(call.points, c.nWidth, c.nHeight)) << call.strKind;
            }
            // Only in-bounds FillRect calls count towards coverage. Frames, lines and shapes do
            // not guarantee solid fill, and skipping boxes out of bounds keeps the indexing below
            // in range.
            if (call.strKind != "FillRect" || !BoxInside(call.box, c.nWidth, c.nHeight))
                continue;
            for (int y = call.box[1]; y < call.box[1] + call.box[3]; ++y)
                for (int x = call.box[0]; x < call.box[0] + call.box[2]; ++x)
                    painted[static_cast<size_t>(y * c.nWidth + x)] = true;
        }
        size_t nUnpainted = 0;
        for (bool bPainted : painted)
            nUnpainted += bPainted ? 0 : 1;
        // For example, a 29 x 37 card must have all 1073 flags set by its rectangles.
        EXPECT_EQ(nUnpainted, 0u);
    }
}

bool IsRed(RGBColor color)
{
    // Thresholds allow shades: 200,30,30 counts as red, and 40,40,40 counts as black.
    return color.r >= 150 && color.g <= 60 && color.b <= 60;
}

bool IsBlack(RGBColor color)
{
    return color.r <= 50 && color.g <= 50 && color.b <= 50;
}

// The cards differ from one another, show their rank as text, and draw their suit shapes (no
// glyphs) in red for diamonds and hearts and in black for spades and clubs.
TEST(Bitmaps, CardPicturesDistinctAndColouredBySuit)
{
    const char* const rankText[13] = {"A", "2", "3",  "4", "5", "6", "7",
                                      "8", "9", "10", "J", "Q", "K"};
    std::set<std::string> transcripts;
    for (int nSuit = 0; nSuit < 4; ++nSuit) {
        // Rows 1 and 3 of kCardBitmaps are diamonds and hearts.
        const bool bRed = nSuit == 1 || nSuit == 3;
        for (int nFace = 0; nFace < 13; ++nFace) {
            SCOPED_TRACE(kCardBitmaps[nSuit][nFace]);
            const BitmapInfo* pInfo = FindBitmap(kCardBitmaps[nSuit][nFace]);
            ASSERT_NE(pInfo, nullptr);
            CRecordingPainter painter;
            pInfo->pfnDraw(painter);
            // Identical transcripts collapse in the set, so its final size counts the distinct
            // pictures.
            transcripts.insert(painter.Transcript());

            int nShapes = 0;
            bool bRankShown = false;
            for (const Call& call : painter.m_calls) {
                // Only filled shapes count as suit marks; lines, frames and rectangles are ignored
                // here.
                const bool bShape = call.strKind == "FillPolygon" ||
                                    call.strKind == "FillEllipse" || call.strKind == "FillShape";
                if (bShape) {
                    ++nShapes;
                    EXPECT_TRUE(bRed ? IsRed(call.color) : IsBlack(call.color));
                }
                // rfind from position 0 matches only when "Text" starts the kind, which holds for
                // every face and weight.
                if (call.strKind.rfind("Text", 0) == 0) {
                    // Every text call must show the rank, so a card showing any other text fails.
                    EXPECT_EQ(call.strText, rankText[nFace]);
                    EXPECT_TRUE(bRed ? IsRed(call.color) : IsBlack(call.color));
                    bRankShown = true;
                }
            }
            // At least two shapes are required, one for the corner suit and one for the centre.
            EXPECT_GE(nShapes, 2) << "a suit in the corner and one in the centre";
            EXPECT_TRUE(bRankShown);
        }
    }
    // Fewer than 52 would mean at least two cards draw exactly the same calls.
    EXPECT_EQ(transcripts.size(), 52u);
}

}  // namespace
