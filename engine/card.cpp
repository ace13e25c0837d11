/*
 * Fills a deck with the 52 real cards, suit by suit, ranks ascending.
 */
#include "engine/card.h"

void FillDeck(CCard* pDeck)
{
    for (int nSuit = 0; nSuit < kSuits; ++nSuit)
        for (int nRank = 2; nRank <= 14; ++nRank)
            pDeck[nSuit * kRanksPerSuit + (nRank - 2)] = CCard(nRank, nSuit);
}
