// The seven-card hand evaluator: the seven slots of one hand, the best five cards of the user and
// of a rival, and the rank comparisons and selection steps the evaluator orders its cards with.
#pragma once

#include "engine/card.h"

constexpr int kHandSlots = 7;  // 0-1 hole cards, 2-4 flop, 5 turn, 6 river
constexpr int kFirstFive = 5;  // slots whose rank counts CountFirstFive keeps
constexpr int kBestCards = 5;
constexpr int kRankSlots = 15;   // rank counts indexed by rank, 2..14 in use
constexpr int kSortedCards = 8;  // seven slot cards sorted, then the closing card (0, 0)

// Combination of a best five, ordered so that a larger code is a better hand.
enum CombinationCode : int
{
    NoCombination = -1,
    HighCard = 1,
    Pair = 2,
    TwoPairs = 3,
    Three = 4,
    Strait = 5,
    Flush = 6,
    FullHouse = 7,
    Care = 8,
    StraitFlush = 9,
    FlushRoyal = 10,
};

// Rank comparisons; suits never take part.
inline bool RankLess(CCard a, CCard b)
{
    return a.GetRank() < b.GetRank();
}
inline bool RankEqual(CCard a, CCard b)
{
    return a.GetRank() == b.GetRank();
}
inline bool RankDiffers(CCard a, CCard b)
{
    return a.GetRank() != b.GetRank();
}
inline int RankDiff(CCard a, CCard b)
{
    return a.GetRank() - b.GetRank();
}

// One selection step: returns the first card of the highest rank among pCards[0..nCount-1] and
// leaves the others, less that one, in places 1..nCount-1; place 0 is never written, the caller
// stores the result there. A held card moves only when a strictly higher one comes, into that
// card's place. An empty list (null or nCount <= 0) gives (-1, -1) and writes nothing.
CCard TakeMaxCard(CCard* pCards, int nCount);

// The same step over ints; an empty list gives -1.
int TakeMaxInt(int* pValues, int nCount);

// The hand record. Slots stay as set; an evaluation writes only the best-five array its flag
// names. Cards and counts are held by value so a rival hand can live on the stack of a loop.
class CHand
{
public:
    CHand();
    virtual ~CHand() = default;

    CHand(const CHand&) = delete;
    CHand& operator=(const CHand&) = delete;

    void SetCard(int nSlot, int nRank, int nSuit) { m_cards[nSlot] = CCard(nRank, nSuit); }
    CCard GetCard(int nSlot) const { return m_cards[nSlot]; }
    void SetBestCard(int nIndex, int nRank, int nSuit) { m_myBest[nIndex] = CCard(nRank, nSuit); }
    CCard GetBestCard(int nIndex) const { return m_myBest[nIndex]; }
    // Read-only views of the rival's best five and of the rank counts of slots 0..4, for callers
    // that show or check an evaluation.
    CCard GetRivalBestCard(int nIndex) const { return m_rivalBest[nIndex]; }
    int GetRankCount(int nRank) const { return m_nRankCount[nRank]; }

    // Rebuilds the rank counts of the real cards among slots 0..4. Must follow every change of
    // those slots and precede FindCombination.
    void CountFirstFive();

    // Code 1..10 of the best five among the real cards of the seven slots, written to m_myBest
    // (bMine) or m_rivalBest; -1, and nothing written, when no rule applies (no real card).
    int FindCombination(bool bMine);

    // True when, at the first of the five places where the ranks differ, the rival's is higher;
    // a tie is no loss. Meaningful only for two hands of the same code.
    bool RivalBeatsMine() const;

    // The finders: each writes all five entries of its target and returns its code, or returns 0
    // and writes nothing. pSorted is the evaluator's sorted list of kSortedCards cards.
    int FindStrait(const CCard* pCards, bool bMine);
    int FindStraitFlush(const CCard* pSorted, bool bMine);
    int FindFlush(const CCard* pSorted, bool bMine);
    int FindCare(CCard* pBest, const CCard* pSorted, const int* pRuns);
    int FindThree(CCard* pBest, const CCard* pSorted, const int* pCounts, const int* pRuns,
                  bool bMine);
    int FindPairs(CCard* pBest, const CCard* pSorted, const int* pCounts, const int* pRuns);
    int FindHighCard(CCard* pBest, const CCard* pSorted);

private:
    CCard* Target(bool bMine) { return bMine ? m_myBest : m_rivalBest; }

    CCard m_cards[kHandSlots];
    CCard m_myBest[kBestCards];
    CCard m_rivalBest[kBestCards];
    int m_nRankCount[kRankSlots] = {};
};

// True for a card that can be dealt: rank 2..14 and suit 0..3.
inline bool IsRealCard(CCard card)
{
    return card.GetRank() >= 2 && card.GetRank() <= 14 && card.GetSuit() >= 0 &&
           card.GetSuit() < kSuits;
}
