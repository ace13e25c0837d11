#include "rank_table.h"

RankTable g_RankTable;

namespace {

constexpr int kAce = 14;
constexpr int kLowestRank = 2;

// Appends the five deciding ranks in comparison order and yields category * 15^5 + digits.
double ComposeValue(int nCategory, const int nDeciding[5])
{
    double dValue = nCategory;
    for (int i = 0; i < 5; ++i)
        dValue = dValue * kHandValueBase + nDeciding[i];
    return dValue;
}

// Highest rank of the hand, below or equal to nFrom, with at least nMin cards, other than the
// two excluded ranks; 0 when there is none.
int HighestWith(const int nCount[kAce + 1], int nMin, int nFrom, int nExclude1 = 0,
                int nExclude2 = 0)
{
    for (int r = nFrom; r >= kLowestRank; --r)
        if (nCount[r] >= nMin && r != nExclude1 && r != nExclude2)
            return r;
    return 0;
}

// Fills nOut[from..4] with the highest single ranks not excluded (each rank used once).
void FillKickers(const int nCount[kAce + 1], int nOut[5], int nFrom, int nExclude1, int nExclude2)
{
    int i = nFrom;
    for (int r = kAce; r >= kLowestRank && i < 5; --r)
        if (nCount[r] > 0 && r != nExclude1 && r != nExclude2)
            nOut[i++] = r;
}

// Top rank of the highest run of five consecutive ranks, the ace also counting as 1; 0 if none.
int StraightTop(const int nCount[kAce + 1])
{
    int nRun = 0;
    for (int r = kAce; r >= 1; --r) {
        const bool bPresent = nCount[r == 1 ? kAce : r] > 0;
        nRun = bPresent ? nRun + 1 : 0;
        if (nRun == 5)
            return r + 4;
    }
    return 0;
}

}  // namespace

double NoFlushHandValue(const int nRanks[7])
{
    int nCount[kAce + 1] = {};
    for (int i = 0; i < 7; ++i)
        if (nRanks[i] >= kLowestRank && nRanks[i] <= kAce)
            ++nCount[nRanks[i]];

    int d[5] = {};
    if (const int nFour = HighestWith(nCount, 4, kAce)) {
        d[0] = d[1] = d[2] = d[3] = nFour;
        d[4] = HighestWith(nCount, 1, kAce, nFour);
        return ComposeValue(8, d);  // Care
    }
    const int nThree = HighestWith(nCount, 3, kAce);
    if (nThree) {
        if (const int nPair = HighestWith(nCount, 2, kAce, nThree)) {
            d[0] = d[1] = d[2] = nThree;
            d[3] = d[4] = nPair;
            return ComposeValue(7, d);  // FullHouse
        }
    }
    if (const int nTop = StraightTop(nCount)) {
        for (int i = 0; i < 5; ++i)
            d[i] = nTop - i;        // the wheel's ace comes out as 1
        return ComposeValue(5, d);  // Strait
    }
    if (nThree) {
        d[0] = d[1] = d[2] = nThree;
        FillKickers(nCount, d, 3, nThree, 0);
        return ComposeValue(4, d);  // Three
    }
    const int nPair1 = HighestWith(nCount, 2, kAce);
    const int nPair2 = nPair1 ? HighestWith(nCount, 2, nPair1 - 1) : 0;
    if (nPair2) {
        d[0] = d[1] = nPair1;
        d[2] = d[3] = nPair2;
        FillKickers(nCount, d, 4, nPair1, nPair2);  // a third pair's rank counts as a single
        return ComposeValue(3, d);                  // TwoPairs
    }
    if (nPair1) {
        d[0] = d[1] = nPair1;
        FillKickers(nCount, d, 2, nPair1, 0);
        return ComposeValue(2, d);  // Pair
    }
    FillKickers(nCount, d, 0, 0, 0);
    return ComposeValue(1, d);  // HighCard
}

void FillRankTable(RankTable* pTable)
{
    // Nested descending choices give strictly descending keys; a rank five times is skipped
    // (r[j] == r[j + 4] for some j).
    int r[7];
    int nRow = 0;
    for (r[0] = kAce; r[0] >= kLowestRank; --r[0])
        for (r[1] = r[0]; r[1] >= kLowestRank; --r[1])
            for (r[2] = r[1]; r[2] >= kLowestRank; --r[2])
                for (r[3] = r[2]; r[3] >= kLowestRank; --r[3])
                    for (r[4] = r[3]; r[4] >= kLowestRank; --r[4]) {
                        if (r[0] == r[4])
                            continue;
                        for (r[5] = r[4]; r[5] >= kLowestRank; --r[5]) {
                            if (r[1] == r[5])
                                continue;
                            for (r[6] = r[5]; r[6] >= kLowestRank; --r[6]) {
                                if (r[2] == r[6])
                                    continue;
                                double dKey = 0.0;
                                for (int i = 0; i < 7; ++i)
                                    dKey = dKey * kHandValueBase + r[i];
                                pTable->m_dKey[nRow] = dKey;
                                pTable->m_dValue[nRow] = NoFlushHandValue(r);
                                ++nRow;
                            }
                        }
                    }
}
