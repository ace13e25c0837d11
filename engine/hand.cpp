/*
 * Evaluates one seven-card hand. FindCombination copies the slots and sorts them high to low by
 * rank behind a (0, 0) closing card. It then derives the run lengths of equal ranks and the rank
 * counts sorted high to low, and asks the finders in order from Care down to HighCard. The chosen
 * best five goes to the user's or the rival's array. RivalBeatsMine then compares the two best
 * fives place by place. CountFirstFive must run before each evaluation, because the counts of
 * slots 0..4 are read from its stored array.
 */
#include "engine/hand.h"

namespace {

constexpr int kAce = 14;
constexpr int kLowAce = 1;
constexpr int kStraightLength = 5;
constexpr int kFlushLength = 5;
constexpr int kStraightWindows = 3;  // five-card windows starting at entries 0, 1 and 2

bool IsRealRank(int nRank)
{
    return nRank >= 2 && nRank <= kAce;
}

// Entry of pSorted where the first run of exactly nLength cards starts, and the index of that
// run in pRuns through pnRun; -1 when the runs hold no such group.
int GroupStart(const int* pRuns, int nLength, int nFromRun = 0, int* pnRun = nullptr)
{
    // Skips the cards of runs before nFromRun, so a second search can start past a group already
    // found. E.g. ranks K K 9 9 9 5 2 give runs 2, 3, 1, 1 and GroupStart(runs, 3) = 2.
    int nStart = 0;
    for (int r = 0; r < nFromRun && r < kHandSlots; ++r)
        nStart += pRuns[r];
    // A run length of 0 ends the list, because the evaluator leaves its unused run places at 0.
    for (int r = nFromRun; r < kHandSlots && pRuns[r] > 0; ++r) {
        if (pRuns[r] == nLength) {
            if (pnRun)
                *pnRun = r;
            return nStart;
        }
        nStart += pRuns[r];
    }
    return -1;
}

// True when the five entries from nFirst each lie exactly one rank above the next.
bool IsRun(const CCard* pList, int nFirst)
{
    // Checks four neighbouring pairs, so the caller must provide entries up to nFirst + 4.
    for (int j = nFirst; j < nFirst + kStraightLength - 1; ++j)
        if (RankDiff(pList[j], pList[j + 1]) != 1)
            return false;
    return true;
}

void CopyFive(CCard* pBest, const CCard* pFrom)
{
    for (int i = 0; i < kBestCards; ++i)
        pBest[i] = pFrom[i];
}

// The suit holding five or more of the seven sorted cards (the last such suit), or -1.
int FlushSuit(const CCard* pSorted)
{
    int anSuits[kSuits] = {};
    for (int i = 0; i < kHandSlots; ++i) {
        const int nSuit = pSorted[i].GetSuit();
        // Suits outside 0..3, as on placeholders and (-1, -1) padding, are not counted.
        if (nSuit >= 0 && nSuit < kSuits)
            ++anSuits[nSuit];
    }
    int nFlushSuit = -1;
    // Seven cards can give five or more to one suit at most.
    for (int s = 0; s < kSuits; ++s)
        if (anSuits[s] >= kFlushLength)
            nFlushSuit = s;
    return nFlushSuit;
}

}  // namespace

CCard TakeMaxCard(CCard* pCards, int nCount)
{
    if (!pCards || nCount <= 0)
        return CCard(-1, -1);
    CCard held = pCards[0];
    // E.g. ranks 3, 5, 9: the 3 moves to place 1, the 5 to place 2 and the 9 is returned. Once the
    // caller stores it, the list reads 9, 3, 5 and no card is lost.
    for (int i = 1; i < nCount; ++i) {
        if (RankLess(held, pCards[i])) {
            const CCard higher = pCards[i];
            pCards[i] = held;
            held = higher;
        }
    }
    return held;
}

int TakeMaxInt(int* pValues, int nCount)
{
    if (!pValues || nCount <= 0)
        return -1;
    // Mirrors TakeMaxCard for the sorts of rank counts and of plain ranks; place 0 is left for the
    // caller.
    int nHeld = pValues[0];
    for (int i = 1; i < nCount; ++i) {
        if (nHeld < pValues[i]) {
            const int nHigher = pValues[i];
            pValues[i] = nHeld;
            nHeld = nHigher;
        }
    }
    return nHeld;
}

CHand::CHand()
{
    // Distinct non-cards per slot; the window puts its own placeholders in before any use.
    for (int i = 0; i < kHandSlots; ++i)
        m_cards[i] = CCard(-2 * i, -2 * i);
}

void CHand::CountFirstFive()
{
    // Clears all counts first, so the ranks of cards replaced in slots 0..4 do not linger.
    for (int& nCount : m_nRankCount)
        nCount = 0;
    // Uses IsRealCard, so a valid rank with an invalid suit is not counted. FindCombination counts
    // slots 5 and 6 by rank alone.
    for (int i = 0; i < kFirstFive; ++i)
        if (IsRealCard(m_cards[i]))
            ++m_nRankCount[m_cards[i].GetRank()];
}

int CHand::FindStrait(const CCard* pCards, bool bMine)
{
    // One card per distinct real rank; of several cards of a rank the last in input order.
    CCard aDistinct[kSortedCards];
    int n = 0;
    // Reads pCards[j + 1] up to place 7, so the input needs kSortedCards entries. In a descending
    // list, the card kept for each rank is the one whose successor differs.
    for (int j = 0; j < kHandSlots; ++j)
        if (IsRealRank(pCards[j].GetRank()) && RankDiffers(pCards[j], pCards[j + 1]))
            aDistinct[n++] = pCards[j];
    if (n < kStraightLength)
        return 0;
    // Pads with (-1, -1), so the window checks and the low-ace place read defined, non-real ranks.
    for (int j = n; j < kSortedCards; ++j)
        aDistinct[j] = CCard(-1, -1);

    // With at most seven distinct ranks, windows from 0, 1 and 2 cover every five in a row,
    // highest first, so the first hit is the best straight.
    for (int w = 0; w < kStraightWindows; ++w) {
        if (IsRun(aDistinct, w)) {
            CopyFive(Target(bMine), aDistinct + w);
            return Strait;
        }
    }
    if (aDistinct[0].GetRank() == kAce) {
        // The ace also counts below the two, right after the lowest rank.
        aDistinct[n] = CCard(kLowAce, aDistinct[0].GetSuit());
        // E.g. A 9 5 4 3 2: n = 6, place 6 becomes rank 1 and the window from place 2 reads 5 4 3
        // 2 1, so the best five start with the five.
        if (IsRun(aDistinct, n - 4)) {
            CopyFive(Target(bMine), aDistinct + n - 4);
            return Strait;
        }
    }
    return 0;
}

int CHand::FindStraitFlush(const CCard* pSorted, bool bMine)
{
    const int nFlushSuit = FlushSuit(pSorted);
    if (nFlushSuit < 0)
        return 0;
    // Default cards (0, 0) fill the array, so place 7, read by FindStrait after place 6, never
    // holds a real rank.
    CCard aSuited[kSortedCards];
    int n = 0;
    // The suit's cards keep the descending order of pSorted, which FindStrait relies on.
    for (int i = 0; i < kHandSlots; ++i)
        if (pSorted[i].GetSuit() == nFlushSuit)
            aSuited[n++] = pSorted[i];
    for (int i = n; i < kHandSlots; ++i)
        aSuited[i] = CCard(-1, -1);
    if (FindStrait(aSuited, bMine) == 0)
        return 0;
    // Only a run topped by an ace is FlushRoyal; the five-high run has the five in place 0 and
    // stays StraitFlush.
    return Target(bMine)[0].GetRank() == kAce ? FlushRoyal : StraitFlush;
}

int CHand::FindFlush(const CCard* pSorted, bool bMine)
{
    const int nFlushSuit = FlushSuit(pSorted);
    if (nFlushSuit < 0)
        return 0;
    CCard* pBest = Target(bMine);
    int n = 0;
    // pSorted is descending, so the first five cards of the suit are its highest; n stops at five
    // even when six or seven share the suit.
    for (int i = 0; i < kHandSlots && n < kFlushLength; ++i)
        if (pSorted[i].GetSuit() == nFlushSuit)
            pBest[n++] = pSorted[i];
    return Flush;
}

int CHand::FindCare(CCard* pBest, const CCard* pSorted, const int* pRuns)
{
    const int s = GroupStart(pRuns, 4);
    if (s < 0)
        return 0;
    for (int i = 0; i < 4; ++i)
        pBest[i] = pSorted[s + i];
    // The kicker is the highest card outside the four: place 4 when they fill places 0..3,
    // otherwise place 0. E.g. A 8 8 8 8 5 2 gives s = 1 and the ace.
    pBest[4] = s == 0 ? pSorted[4] : pSorted[0];
    return Care;
}

int CHand::FindThree(CCard* pBest, const CCard* pSorted, const int* pCounts, const int* pRuns,
                     bool bMine)
{
    int nThreeRun = 0;
    // Runs come in descending rank order, so the first run of three is the highest three and
    // nThreeRun is its run index.
    const int t = GroupStart(pRuns, 3, 0, &nThreeRun);
    if (t < 0)
        return 0;
    // A second count of 2 or 3 makes a full house, which outranks the flush and straight checked
    // below.
    if (pCounts[1] >= 2) {
        int nPair = -1;
        if (pCounts[1] == 3) {
            // The pair is the first two cards of the lower three, directly below the higher one
            // or one single card further down.
            nPair = nThreeRun + 1 < kHandSlots && pRuns[nThreeRun + 1] == 3 ? t + 3 : t + 4;
        } else {
            // With three and two pairs, the first run of two is the higher pair.
            nPair = GroupStart(pRuns, 2);
        }
        if (nPair < 0 || nPair + 1 >= kHandSlots)
            return 0;
        for (int i = 0; i < 3; ++i)
            pBest[i] = pSorted[t + i];
        pBest[3] = pSorted[nPair];
        pBest[4] = pSorted[nPair + 1];
        return FullHouse;
    }
    // Without a pair, a flush or straight still beats the three. Both write Target(bMine), the
    // array FindCombination passes as pBest.
    if (const int r = FindFlush(pSorted, bMine))
        return r;
    if (const int r = FindStrait(pSorted, bMine))
        return r;
    for (int i = 0; i < 3; ++i)
        pBest[i] = pSorted[t + i];
    // Only the three and four singles remain, so the kickers are the two highest places outside
    // t..t+2. E.g. t = 2 leaves places 0 and 1.
    if (t == 0) {
        pBest[3] = pSorted[3];
        pBest[4] = pSorted[4];
    } else if (t == 1) {
        pBest[3] = pSorted[0];
        pBest[4] = pSorted[4];
    } else {
        pBest[3] = pSorted[0];
        pBest[4] = pSorted[1];
    }
    return Three;
}

int CHand::FindPairs(CCard* pBest, const CCard* pSorted, const int* pCounts, const int* pRuns)
{
    int nHighRun = 0;
    // The first run of two is the highest pair.
    const int h = GroupStart(pRuns, 2, 0, &nHighRun);
    if (h < 0)
        return 0;
    if (pCounts[1] == 2) {
        // The search resumes after the higher pair's run; with three pairs, the lowest is left
        // out.
        const int l = GroupStart(pRuns, 2, nHighRun + 1);
        if (l < 0)
            return 0;
        pBest[0] = pSorted[h];
        pBest[1] = pSorted[h + 1];
        pBest[2] = pSorted[l];
        pBest[3] = pSorted[l + 1];
        // E.g. K Q Q 7 7 5 3: runs 1, 2, 2, 1, 1, so the king at place 0 is the kicker.
        if (pRuns[0] == 1)
            pBest[4] = pSorted[0];  // a single card on top
        else if (pRuns[1] == 1)
            pBest[4] = pSorted[2];  // a single card right below the highest pair
        else
            pBest[4] = pSorted[4];  // both pairs on top: a single or a third pair's first card
        return TwoPairs;
    }
    pBest[0] = pSorted[h];
    pBest[1] = pSorted[h + 1];
    // One pair: the kickers are the first three places outside it, the highest in a descending
    // list.
    int nKickers = 0;
    for (int i = 0; i < kHandSlots && nKickers < 3; ++i)
        if (i != h && i != h + 1)
            pBest[2 + nKickers++] = pSorted[i];
    return Pair;
}

int CHand::FindHighCard(CCard* pBest, const CCard* pSorted)
{
    // Reached only when no rank repeats, so the five highest places are the hand.
    CopyFive(pBest, pSorted);
    return HighCard;
}

int CHand::FindCombination(bool bMine)
{
    CCard* pBest = Target(bMine);

    // Place 7 closes the list: the sort covers places 0..6, and the run and distinct-rank scans
    // compare each place with the next.
    CCard aSorted[kSortedCards];
    for (int i = 0; i < kHandSlots; ++i)
        aSorted[i] = m_cards[i];
    aSorted[kHandSlots] = CCard(0, 0);

    // Counts of slots 0..4 come from m_nRankCount, so a stale CountFirstFive gives wrong counts.
    int anRankCount[kRankSlots];
    for (int k = 0; k < kRankSlots; ++k)
        anRankCount[k] = m_nRankCount[k];
    for (int i = kFirstFive; i < kHandSlots; ++i)
        if (IsRealRank(m_cards[i].GetRank()))
            ++anRankCount[m_cards[i].GetRank()];

    // Selection sort, high rank first: step j stores the highest of places j..6 in place j.
    for (int j = 0; j < kHandSlots; ++j)
        aSorted[j] = TakeMaxCard(aSorted + j, kHandSlots - j);

    // E.g. K K 9 9 9 5 2 gives runs 2, 3, 1, 1, 0, 0, 0; the rank-0 closing card ends the last run
    // of real cards.
    int anRuns[kHandSlots] = {};
    int nRun = 1;
    int r = 0;
    for (int i = 0; i < kHandSlots; ++i) {
        if (RankEqual(aSorted[i], aSorted[i + 1])) {
            ++nRun;
        } else {
            anRuns[r++] = nRun;
            nRun = 1;
        }
    }

    // The counts of each present rank, sorted high to low: the same hand gives 3, 2, 1, 1, so
    // place 0 is the largest group and place 1 the next.
    int anCounts[kHandSlots] = {};
    r = 0;
    for (int k = 0; k < kRankSlots; ++k)
        if (anRankCount[k] > 0 && r < kHandSlots)
            anCounts[r++] = anRankCount[k];
    for (int j = 0; j < kHandSlots; ++j)
        anCounts[j] = TakeMaxInt(anCounts + j, kHandSlots - j);

    // Tests go down by strength: Care, straight flush, any three (full house, flush, straight or
    // three), flush, straight, pairs, high card.
    if (anCounts[0] == 4)
        return FindCare(pBest, aSorted, anRuns);
    if (const int nCode = FindStraitFlush(aSorted, bMine))
        return nCode;
    if (anCounts[0] == 3)
        return FindThree(pBest, aSorted, anCounts, anRuns, bMine);
    if (const int nCode = FindFlush(aSorted, bMine))
        return nCode;
    if (const int nCode = FindStrait(aSorted, bMine))
        return nCode;
    if (anCounts[0] == 2)
        return FindPairs(pBest, aSorted, anCounts, anRuns);
    if (anCounts[0] == 1)
        return FindHighCard(pBest, aSorted);
    // Reached when no rank is counted at all.
    return NoCombination;
}

bool CHand::RivalBeatsMine() const
{
    // Every finder lists groups before kickers, high to low, so the first differing rank decides
    // between two hands of one code.
    for (int i = 0; i < kBestCards; ++i)
        if (!RankEqual(m_myBest[i], m_rivalBest[i]))
            return RankLess(m_myBest[i], m_rivalBest[i]);
    return false;
}
