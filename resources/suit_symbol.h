// The four suit symbols drawn as shapes (no font glyphs), so they look the same at every size.
#pragma once

#include "platform/painter.h"

constexpr int kSuitSpades = 0;  // suit order of the card numbers: spades, diamonds, clubs, hearts
constexpr int kSuitDiamonds = 1;
constexpr int kSuitClubs = 2;
constexpr int kSuitHearts = 3;

// Red for diamonds and hearts, black for spades and clubs.
RGBColor SuitColor(int nSuit);

// Draws the symbol of nSuit (0..3) filling the box; nothing for another suit. Every call stays
// inside the box.
void DrawSuit(CPainter& painter, int nSuit, int x, int y, int w, int h);
