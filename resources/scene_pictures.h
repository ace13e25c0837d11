// The large pictures of the start window and the picture windows, each drawn at its bitmap's
// size from (0, 0). Buttons lie over parts of them; those parts are kept quiet.
#pragma once

#include "platform/painter.h"

void DrawStartScene(CPainter& painter);         // 457 x 303: a table with a royal flush
void DrawExpertScene(CPainter& painter);        // 757 x 304: a nine-seat table seen from above
void DrawAllInScene(CPainter& painter);         // 590 x 425: the pot pushed in, a pair of aces
void DrawPlayersCardsScene(CPainter& painter);  // 488 x 382: nine players' empty card places
void DrawAboutScene(CPainter& painter);         // 650 x 486: the title over a fan of cards
