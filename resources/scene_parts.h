// Pieces the large pictures are composed of: backgrounds, the table, chips.
#pragma once

#include "platform/painter.h"

// Fills the box with rows blending from top to bottom colour.
void DrawVerticalGradient(CPainter& painter, int x, int y, int w, int h, RGBColor top,
                          RGBColor bottom);

// An oval card table filling the box: wooden rim, felt, a painted line on the felt.
void DrawFeltTable(CPainter& painter, int x, int y, int w, int h);

// A stack of nChips chips seen from the side, standing on y (its lowest pixel row), nWidth
// wide and centred on x.
void DrawChipStack(CPainter& painter, int x, int y, int nChips, int nWidth, RGBColor color);

// One chip seen from above, filling a square box of side nSize.
void DrawChip(CPainter& painter, int x, int y, int nSize, RGBColor color);

// A text line in the title face.
void DrawTitle(CPainter& painter, const char* pszText, int x, int y, int w, int h, int nPixels,
               RGBColor color);
