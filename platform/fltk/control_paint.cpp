/*
 * Draws the classic three-dimensional control look with FLTK: fills, frames, two-ring raised and
 * sunken edges, a dotted focus rectangle and captions. Captions are broken into lines with the
 * current font's widths, so SelectFont must come before DrawCaption. A disabled caption is drawn
 * twice: a highlight copy one pixel down and right, then a shadow copy over it.
 */
#include "platform/fltk/control_paint.h"

#include <FL/fl_draw.H>

#include <vector>

#include "platform/fltk/fltk_fonts.h"
#include "platform/fltk/text_layout.h"

namespace look {
namespace {
// The dotted focus rectangle: every other pixel, as the classic system draws it.
void DottedLine(int x1, int y1, int x2, int y2)
{
    // Equal y values mean a horizontal line; otherwise the line is vertical at x1.
    if (y1 == y2) {
        for (int x = x1; x <= x2; x += 2)
            fl_point(x, y1);
    } else {
        for (int y = y1; y <= y2; y += 2)
            fl_point(x1, y);
    }
}

void DrawLines(const std::vector<std::string>& lines, const Box& box, TextAlign eAlign, int dx,
               int dy)
{
    const int nLineHeight = fl_height();
    // fl_draw takes the baseline, so each line drops by the ascent.
    const int nAscent = nLineHeight - fl_descent();
    const int nTotal = nLineHeight * static_cast<int>(lines.size());
    // LeftCentred and Centre centre the whole block vertically. For example, two 14-pixel lines in
    // a 20-pixel box start at (20-28)/2 = -4, above the box, and the clip trims them.
    int y = box.y + (eAlign == TextAlign::Left ? 0 : (box.h - nTotal) / 2);
    for (const std::string& strLine : lines) {
        const int nLength = static_cast<int>(strLine.size());
        int x = box.x;
        if (eAlign == TextAlign::Centre)
            x += (box.w - static_cast<int>(fl_width(strLine.c_str(), nLength))) / 2;
        fl_draw(strLine.c_str(), nLength, x + dx, y + nAscent + dy);
        y += nLineHeight;
    }
}
}  // namespace

void FillBox(const Box& box, Fl_Color color)
{
    if (box.w <= 0 || box.h <= 0)
        return;
    fl_color(color);
    fl_rectf(box.x, box.y, box.w, box.h);
}

void FrameBox(const Box& box, Fl_Color color)
{
    if (box.w <= 0 || box.h <= 0)
        return;
    fl_color(color);
    fl_rect(box.x, box.y, box.w, box.h);
}

namespace {
// One pixel of edge: the top and left sides in one colour, the bottom and right in another.
void EdgeRing(const Box& box, Fl_Color topLeft, Fl_Color bottomRight)
{
    if (box.w <= 0 || box.h <= 0)
        return;
    const int nRight = box.x + box.w - 1;
    const int nBottom = box.y + box.h - 1;
    fl_color(topLeft);
    // The top and left lines stop one pixel short, so the bottom-right colour owns the shared
    // corners. In a 10x10 box at 0,0, the top line runs x 0..8 and the bottom line x 0..9.
    fl_xyline(box.x, box.y, nRight - 1);
    fl_yxline(box.x, box.y, nBottom - 1);
    fl_color(bottomRight);
    fl_xyline(box.x, nBottom, nRight);
    fl_yxline(nRight, box.y, nBottom);
}
}  // namespace

void DrawRaisedEdge(const Box& box)
{
    EdgeRing(box, kHighlight, kDarkShadow);
    // The second ring, one pixel in, makes the edge kEdgeWidth thick.
    EdgeRing(box.Inset(1), kLight, kShadow);
}

void DrawSunkenEdge(const Box& box)
{
    EdgeRing(box, kShadow, kHighlight);
    EdgeRing(box.Inset(1), kDarkShadow, kLight);
}

void DrawFocusRect(const Box& box)
{
    if (box.w <= 2 || box.h <= 2)
        return;
    fl_color(kText);
    const int nRight = box.x + box.w - 1;
    const int nBottom = box.y + box.h - 1;
    DottedLine(box.x, box.y, nRight, box.y);
    DottedLine(box.x, nBottom, nRight, nBottom);
    DottedLine(box.x, box.y, box.x, nBottom);
    DottedLine(nRight, box.y, nRight, nBottom);
}

void SelectFont(const FontSpec& font)
{
    // A height of zero or less falls back to FL_NORMAL_SIZE.
    fl_font(FltkFontFor(font.strFace), font.nPixelHeight > 0 ? font.nPixelHeight : FL_NORMAL_SIZE);
}

void DrawCaption(std::string_view text, const Box& box, TextAlign eAlign, bool bWordBreak,
                 bool bEnabled)
{
    DrawCaption(text, box, box, eAlign, bWordBreak, bEnabled);
}

void DrawCaption(std::string_view text, const Box& box, const Box& clip, TextAlign eAlign,
                 bool bWordBreak, bool bEnabled)
{
    if (text.empty() || box.w <= 0 || box.h <= 0 || clip.w <= 0 || clip.h <= 0)
        return;
    const std::vector<std::string> lines =
        BreakTextIntoLines(text, box.w, bWordBreak, [](std::string_view piece) {
            // Widths are rounded to the nearest pixel before breaking.
            return static_cast<int>(fl_width(piece.data(), static_cast<int>(piece.size())) + 0.5);
        });
    fl_push_clip(clip.x, clip.y, clip.w, clip.h);
    if (bEnabled) {
        fl_color(kText);
        DrawLines(lines, box, eAlign, 0, 0);
    } else {
        fl_color(kHighlight);
        // The highlight is drawn first, so the shadow text covers it except for its lower-right
        // fringe.
        DrawLines(lines, box, eAlign, 1, 1);
        fl_color(kShadow);
        DrawLines(lines, box, eAlign, 0, 0);
    }
    fl_pop_clip();
}
}  // namespace look
