// A playing card's face and its back, drawn at the card pictures' size or a whole multiple.
#pragma once

#include "platform/painter.h"

constexpr int kCardPictureWidth = 29;  // pixels at scale 1
constexpr int kCardPictureHeight = 37;

// The face of CardNumber nCard (1..52: 13 x suit + face, face 1 the ace) with its top-left
// corner at (x, y), nScale times the picture size: rank and suit in the corner, the suit (or a
// court panel) in the centre. Nothing for a number outside 1..52.
void DrawCardFace(CPainter& painter, int nCard, int x, int y, int nScale = 1);

// A card back filling the box: a blue lattice inside a white border.
void DrawCardBack(CPainter& painter, int x, int y, int w, int h);

// An empty place for a card: a thin outline on the table.
void DrawCardPlace(CPainter& painter, int x, int y, int w, int h, RGBColor color);
