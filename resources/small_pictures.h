// The small pictures: the marks and symbols of the Personal-mode window, the start window's
// three side pictures and the application icon. Each draws at its bitmap's size from (0, 0).
#pragma once

#include "platform/painter.h"

void DrawCardBackPicture(CPainter& painter);  // 29 x 37
void DrawParkedMark(CPainter& painter);       // 19 x 16: a cross in a frame
void DrawOpponentMarker(CPainter& painter);   // 18 x 23: a small card back
void DrawSuitHearts(CPainter& painter);       // 21 x 22
void DrawSuitClubs(CPainter& painter);        // 21 x 22
void DrawSuitDiamonds(CPainter& painter);     // 21 x 22
void DrawSuitSpades(CPainter& painter);       // 21 x 23
void DrawStartAces(CPainter& painter);        // 83 x 55: a pair of aces
void DrawStartChips(CPainter& painter);       // 83 x 55: chip stacks
void DrawStartOdds(CPainter& painter);        // 83 x 55: a small chart
void DrawIcon(CPainter& painter);             // 32 x 32
void DrawIconSmall(CPainter& painter);        // 16 x 16
