// The classic three-dimensional look of dialog controls: system colours, edges, captions.
#pragma once

#include <FL/Enumerations.H>

#include <string>
#include <string_view>

#include "platform/window_state.h"

namespace look {
// The classic system colours; the pictures that stand on the dialog face use the same face.
constexpr Fl_Color kFace = 0xD4D0C800;        // dialog and button face
constexpr Fl_Color kHighlight = 0xFFFFFF00;   // lit edge
constexpr Fl_Color kLight = 0xD4D0C800;       // inner lit edge
constexpr Fl_Color kShadow = 0x80808000;      // inner shadow, gray text
constexpr Fl_Color kDarkShadow = 0x40404000;  // outer shadow
constexpr Fl_Color kFrame = FL_BLACK;         // flat frames, default-button frames
constexpr Fl_Color kWindow = 0xFFFFFF00;      // edit and radio interiors
constexpr Fl_Color kText = FL_BLACK;

constexpr int kEdgeWidth = 2;  // a raised, sunken or client edge

struct Box
{
    int x = 0, y = 0, w = 0, h = 0;
    Box Inset(int n) const { return Box{x + n, y + n, w - 2 * n, h - 2 * n}; }
};

void FillBox(const Box& box, Fl_Color color);
void FrameBox(const Box& box, Fl_Color color);
// A two-pixel edge: raised (a button at rest) or sunken (a pressed button, a client edge).
void DrawRaisedEdge(const Box& box);
void DrawSunkenEdge(const Box& box);
void DrawFocusRect(const Box& box);

// Selects the font of a control: its face at its pixel height.
void SelectFont(const FontSpec& font);

enum class TextAlign
{
    Left,         // top-left, as a static text
    LeftCentred,  // at the left, centred from top to bottom, as a radio button's caption
    Centre,       // centred both ways, as a push button's caption
};

// Draws text inside the box in the selected font, clipped to it; broken at words when
// bWordBreak, else on one line per explicit line end. A disabled caption is drawn embossed.
void DrawCaption(std::string_view text, const Box& box, TextAlign eAlign, bool bWordBreak,
                 bool bEnabled);
// The same, laid out in box but clipped only to clip: a caption a little wider than its box
// spills into the margin around it instead of being cut.
void DrawCaption(std::string_view text, const Box& box, const Box& clip, TextAlign eAlign,
                 bool bWordBreak, bool bEnabled);
}  // namespace look
