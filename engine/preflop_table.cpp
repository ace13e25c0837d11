/*
 * Answers pre-flop win percentages from a table filled from compiled-in rows. Fill must run first,
 * or every lookup reads 0.0. GetWinPercent turns two card numbers into ranks and suits, orders the
 * ranks, and picks block 1 when both cards share a suit.
 */
#include "engine/preflop_table.h"

namespace {

// Rank 2..14 of a CardNumber 1..52: face 1 (ace) reads 14, face 13 (king) reads 13.
int CardNumberRank(int nCard)
{
    // Card 13 gives face 0 and reads 13, and card 14 gives face 1 and reads 14.
    const int nFace = nCard % kRanksPerSuit;
    return nFace < 2 ? nFace + kRanksPerSuit : nFace;
}

int CardNumberSuit(int nCard)
{
    return (nCard - 1) / kRanksPerSuit;
}

}  // namespace

void CPreflopTable::Fill()
{
    for (int r = 0; r < g_nPreflopRows; ++r) {
        const PreflopRow& row = g_PreflopRows[r];
        for (int i = 0; i < kMaxOpponents; ++i)
            m_dWin[row.nBlock][row.nLowRank - kPreflopLowestRank]
                  [row.nHighRank - kPreflopLowestRank][i] = row.dWin[i];
    }
}

double CPreflopTable::GetWinPercent(int nCard1, int nCard2, int nOpponents) const
{
    if (nOpponents < 1 || nOpponents > kMaxOpponents)
        return 0.0;
    if (nCard1 < 1 || nCard1 > kDeckSize || nCard2 < 1 || nCard2 > kDeckSize)
        return 0.0;

    const int nRank1 = CardNumberRank(nCard1);
    const int nRank2 = CardNumberRank(nCard2);
    // Ordering the ranks sends either card order to one cell: king and seven read low 7, high 13.
    const int nLow = nRank1 < nRank2 ? nRank1 : nRank2;
    const int nHigh = nRank1 < nRank2 ? nRank2 : nRank1;

    int nBlock = 0;
    // Two cards of one suit with one rank are the same card, so only a pair of different suits
    // reaches block 0 as a pair.
    if (CardNumberSuit(nCard1) == CardNumberSuit(nCard2)) {
        if (nRank1 == nRank2)
            return 0.0;  // the same card twice
        nBlock = 1;
    }
    return m_dWin[nBlock][nLow - kPreflopLowestRank][nHigh - kPreflopLowestRank][nOpponents - 1];
}
