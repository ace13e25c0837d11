// Counting the rival pairs that beat the user on a completed board without valuing every pair on
// its own: a pair whose seven cards hold no five of one suit is worth what its two ranks make with
// the board's ranks, so such pairs are valued once per pair of ranks and counted by how many
// unseen cards hold each rank; the few pairs that make a flush are valued through the flush suit.
// The counts equal those of valuing all 990 pairs one by one with CalcHandValue.
#pragma once

#include "engine/card.h"
#include "engine/hand.h"
#include "engine/hand_value.h"

class CRivalPairCounter
{
public:
    // pKnownFive: the user's hole cards and the flop, five real, distinct cards.
    explicit CRivalPairCounter(const CCard* pKnownFive);

    // The number of pairs of cards unseen on the board whose HandValue is strictly greater than
    // dUser, a whole number held in a double. rival holds the completed board in slots 2..6, its
    // suit counts over those five cards only; slots 0 and 1 serve as scratch and rival is left
    // with the counts it came with.
    double CountBeating(SevenCards& rival, double dUser);

private:
    static constexpr int kRanks = kRanksPerSuit;
    static constexpr int kFirstRank = 2;

    // HandValues without a flush for every pair of ranks (index rank - 2, lower index first) on
    // the board in rival's slots 2..6, computed once per pair of turn and river ranks.
    const double* RankPairValues(const SevenCards& rival);

    bool m_abUnseen[kSuits][kRanks] = {};  // not among the five known cards
    int m_anUnseen[kRanks] = {};           // of each rank
    // kRanks * kRanks tables of kRanks * kRanks values, each filled before it is read (see
    // m_abValuesReady). Held by value: one computation lives on the stack and allocates nothing.
    double m_adValues[kRanks * kRanks * kRanks * kRanks];
    bool m_abValuesReady[kRanks][kRanks] = {};
};
