// The pre-flop table: for each of the 169 classes of two starting cards, the win percentage
// against one to nine opponents. Filled once at start-up from compiled-in constants.
#pragma once

#include "engine/card.h"

constexpr int kPreflopBlocks = 2;     // 0: offsuit classes and pairs, 1: suited classes
constexpr int kPreflopRanks = 13;     // ranks 2..14, indexed by rank - 2
constexpr int kMaxOpponents = 9;      // opponents 1..9, indexed by count - 1
constexpr int kPreflopClasses = 169;  // 13 pairs + 78 offsuit + 78 suited
constexpr int kPreflopLowestRank = 2;

// One class of the compiled-in data with its nine percentages (two decimals each).
struct PreflopRow
{
    int nBlock;
    int nLowRank;   // 2..14
    int nHighRank;  // nLowRank..14 in block 0, nLowRank + 1..14 in block 1
    double dWin[kMaxOpponents];
};

// The compiled-in rows, in ascending (block, lower rank, higher rank) order, each class once;
// g_nPreflopRows of them (kPreflopClasses once the data is complete).
extern const PreflopRow g_PreflopRows[];
extern const int g_nPreflopRows;

class CPreflopTable
{
public:
    // Writes the rows of g_PreflopRows into their cells; touches no other cell.
    void Fill();

    // Percentage of the class of the two cards (CardNumbers 1..52, either order) against
    // nOpponents (1..9); 0.0 for anything outside those ranges, the same card twice, or
    // before Fill.
    double GetWinPercent(int nCard1, int nCard2, int nOpponents) const;

    // [block][lower rank - 2][higher rank - 2][opponents - 1]; cells outside the 169 rows
    // stay 0.0 for good.
    double m_dWin[kPreflopBlocks][kPreflopRanks][kPreflopRanks][kMaxOpponents] = {};
};
