/*
 * Values seven-card hands as doubles for the "Win" computation. When no five cards share a suit,
 * the seven ranks are sorted high to low, read as a base-15 key and looked up in g_RankTable. A
 * flush or straight flush is valued directly: its five deciding ranks read in base 15, plus a base
 * from its CombinationCode. FindStraitStart finds the straight within one suit's ranks.
 */
#include "engine/hand_value.h"

#include "engine/hand.h"
#include "tables/rank_table.h"

namespace {

constexpr int kAce = 14;
constexpr int kRunLength = 5;
constexpr int kRunWindows = 3;  // runs starting at places 0, 1 and 2
constexpr double kStraitFlushBase = static_cast<int>(StraitFlush) * kCategoryUnit;  // 6,834,375
constexpr double kFlushBase = static_cast<int>(Flush) * kCategoryUnit;              // 4,556,250

bool IsRunAt(const int* pRanks, int nFirst)
{
    for (int j = nFirst; j < nFirst + kRunLength - 1; ++j)
        if (pRanks[j] - pRanks[j + 1] != 1)
            return false;
    return true;
}

// The nCount ranks from pRanks read as a base-15 number, first rank most significant.
double Base15(const int* pRanks, int nCount)
{
    // Each step shifts the earlier ranks one place up, so the first rank weighs most.
    double d = pRanks[0];
    for (int i = 1; i < nCount; ++i)
        d = d * kHandValueBase + pRanks[i];
    return d;
}

}  // namespace

void SortRanksDesc(int* pRanks)
{
    for (int i = 0; i < 7; ++i)
        pRanks[i] = TakeMaxInt(pRanks + i, 7 - i);
}

int FindStraitStart(int* pRanks)
{
    // Counts ranks up to the first -1, never past kSuitRankList places.
    int nRanks = 0;
    while (nRanks < kSuitRankList && pRanks[nRanks] != -1)
        ++nRanks;
    if (nRanks < kRunLength)
        return 0;
    // Windows from 0, 1 and 2 are tried highest first; seven ranks leave no later window.
    for (int w = 0; w < kRunWindows; ++w)
        if (IsRunAt(pRanks, w))
            return w + 1;
    // The low ace needs a free place after the ranks; with all eight places used there is none.
    if (pRanks[0] != kAce || nRanks >= kSuitRankList)
        return 0;
    // E.g. 14 7 5 4 3 2: the 1 goes to place 6, the run from place 2 reads 5 4 3 2 1, and 3 is
    // returned.
    pRanks[nRanks] = 1;
    return IsRunAt(pRanks, nRanks - 4) ? nRanks - 3 : 0;
}

double LookupHandValue(double dKey)
{
    int lo = 0;
    int hi = kRankTableRows - 1;
    for (;;) {
        const int d = hi - lo;
        if (d <= 0)
            return 0.0;
        // Two rows left: mid would equal lo and never move, so both rows are checked directly.
        if (d == 1) {
            if (g_RankTable.m_dKey[hi] == dKey)
                return g_RankTable.m_dValue[hi];
            if (g_RankTable.m_dKey[lo] == dKey)
                return g_RankTable.m_dValue[lo];
            return 0.0;
        }
        const int mid = lo + d / 2;
        if (g_RankTable.m_dKey[mid] == dKey)
            return g_RankTable.m_dValue[mid];
        // Keys descend, so a smaller key at mid puts dKey toward lower rows.
        if (g_RankTable.m_dKey[mid] < dKey)
            hi = mid;
        else
            lo = mid;
    }
}

double NoFlushValue(int* pRanks)
{
    // Sorts the caller's array in place.
    SortRanksDesc(pRanks);
    return LookupHandValue(Base15(pRanks, 7));
}

double CalcHandValue(const SevenCards& cards)
{
    // Below five of a suit no flush is possible, so the table value covers the hand.
    if (cards.nMaxSuitCount < kRunLength) {
        int anRanks[7];
        for (int i = 0; i < 7; ++i)
            anRanks[i] = cards.anRank[i];
        return NoFlushValue(anRanks);
    }

    // Eight places give FindStraitStart a free place for the low ace; the sort leaves place 7 at
    // -1 and moves the -1 fillers to the end.
    int anFlush[kSuitRankList] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int nFlushSuit = 0;
    // Takes the first suit holding five or more; if suits 0..2 hold four or fewer, suit 3 is taken
    // unchecked.
    while (nFlushSuit < 3 && cards.anSuitCount[nFlushSuit] <= 4)
        ++nFlushSuit;
    int n = 0;
    for (int i = 0; i < 7; ++i)
        if (cards.anSuit[i] == nFlushSuit)
            anFlush[n++] = cards.anRank[i];
    SortRanksDesc(anFlush);
    const int s = FindStraitStart(anFlush);
    if (s != 0)
        return Base15(anFlush + s - 1, kRunLength) + kStraitFlushBase;
    return Base15(anFlush, kRunLength) + kFlushBase;
}
