// Seven-card hand values for the "Win" computation: the descending sort of seven ranks, the
// search of the seven-card value table, the straight search within one suit, and the value of a
// complete seven-card record.
#pragma once

constexpr int kSuitRankList = 8;  // ranks of one suit (5..7), then -1; the last place stays free

// One seven-card hand as plain arrays, indexed by slot (0-1 the owner's hole cards, 2-4 the flop,
// 5 the turn, 6 the river), with suit counts kept up to date card by card.
struct SevenCards
{
    int anRank[7] = {0, 0, 0, 0, 0, 0, 0};         // 2..14; 0 = no card yet
    int anSuit[7] = {-1, -1, -1, -1, -1, -1, -1};  // 0..3; -1 = no card yet
    int anSuitCount[4] = {0, 0, 0, 0};
    int nMaxSuitCount = 0;

    // Puts the card into the slot and counts it; returns the largest count from before, which
    // Undo needs to take the card out again.
    int Add(int nSlot, int nRank, int nSuit)
    {
        const int nSaved = nMaxSuitCount;
        anRank[nSlot] = nRank;
        anSuit[nSlot] = nSuit;
        if (++anSuitCount[nSuit] > nMaxSuitCount)
            nMaxSuitCount = anSuitCount[nSuit];
        return nSaved;
    }

    // Uncounts the slot's card; the slot keeps it until the next Add overwrites it.
    void Undo(int nSlot, int nSavedMax)
    {
        --anSuitCount[anSuit[nSlot]];
        nMaxSuitCount = nSavedMax;
    }
};

// Sorts pRanks[0..6] from high to low by seven selection steps; pRanks[7] on is never touched.
void SortRanksDesc(int* pRanks);

// 1-based place of the top card of the highest run of five consecutive ranks in a descending
// suit-rank list (distinct ranks, then -1), trying places 1..3; failing that, with an ace on top
// the ace is written as 1 into the first -1 place (it stays there) and that low run is tried.
// 0 when there is no run, and at once when the list holds fewer than five ranks.
int FindStraitStart(int* pRanks);

// The HandValue stored with the RankKey dKey in g_RankTable, by bisection over the descending
// keys with exact comparisons; 0.0, below every hand value, for a key the table lacks.
double LookupHandValue(double dKey);

// The HandValue seven ranks make when no five of their cards share a suit: sorts pRanks[0..6]
// with SortRanksDesc, reads them as a RankKey and looks that up.
double NoFlushValue(int* pRanks);

// The HandValue of seven real, distinct cards whose suit counts agree with their suits: a flush
// or straight flush valued from the suit's ranks, any other hand from the table.
double CalcHandValue(const SevenCards& cards);
