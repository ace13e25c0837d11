// The Statistics windows' pictures: simple charts of plain poker facts.
#pragma once

#include "platform/painter.h"

void DrawCasinoChart(CPainter& painter);   // 585 x 359: seven-card hands by combination
void DrawPlayersChart(CPainter& painter);  // 314 x 392: a fair share of the pot by opponents
