#include "engine/rival_pairs.h"

#include <utility>

namespace {

constexpr int kBoardFirstSlot = 2;
constexpr int kTurnSlot = 5;
constexpr int kRiverSlot = 6;
constexpr int kUnseenOnBoard = kDeckSize - kHandSlots;  // 45 cards form the rival pairs

}  // namespace

CRivalPairCounter::CRivalPairCounter(const CCard* pKnownFive)
{
    for (int s = 0; s < kSuits; ++s)
        for (int k = 0; k < kRanks; ++k)
            m_abUnseen[s][k] = true;
    for (int k = 0; k < kRanks; ++k)
        m_anUnseen[k] = kSuits;
    for (int i = 0; i < kFirstFive; ++i) {
        m_abUnseen[pKnownFive[i].GetSuit()][pKnownFive[i].GetRank() - kFirstRank] = false;
        --m_anUnseen[pKnownFive[i].GetRank() - kFirstRank];
    }
}

const double* CRivalPairCounter::RankPairValues(const SevenCards& rival)
{
    int nLow = rival.anRank[kTurnSlot] - kFirstRank;
    int nHigh = rival.anRank[kRiverSlot] - kFirstRank;
    if (nLow > nHigh)
        std::swap(nLow, nHigh);
    double* pValues = &m_adValues[(nLow * kRanks + nHigh) * kRanks * kRanks];
    if (!m_abValuesReady[nLow][nHigh]) {
        m_abValuesReady[nLow][nHigh] = true;
        for (int a = 0; a < kRanks; ++a) {
            for (int b = a; b < kRanks; ++b) {
                int anRanks[7] = {a + kFirstRank, b + kFirstRank};
                for (int i = kBoardFirstSlot; i < 7; ++i)
                    anRanks[i] = rival.anRank[i];
                pValues[a * kRanks + b] = NoFlushValue(anRanks);
            }
        }
    }
    return pValues;
}

double CRivalPairCounter::CountBeating(SevenCards& rival, double dUser)
{
    const CCard turn(rival.anRank[kTurnSlot], rival.anSuit[kTurnSlot]);
    const CCard river(rival.anRank[kRiverSlot], rival.anSuit[kRiverSlot]);
    auto isUnseen = [&](int nRank, int nSuit) {
        return m_abUnseen[nSuit][nRank - kFirstRank] &&
               !(turn.GetRank() == nRank && turn.GetSuit() == nSuit) &&
               !(river.GetRank() == nRank && river.GetSuit() == nSuit);
    };

    // Unseen cards of each rank that a pair without a flush can hold.
    int anPool[kRanks];
    for (int k = 0; k < kRanks; ++k)
        anPool[k] = m_anUnseen[k];
    --anPool[turn.GetRank() - kFirstRank];
    --anPool[river.GetRank() - kFirstRank];

    // A flush needs three board cards of one suit, and five board cards hold at most one such suit.
    int nFlushSuit = -1;
    for (int s = 0; s < kSuits; ++s)
        if (rival.anSuitCount[s] >= 3)
            nFlushSuit = s;
    const int nBoardSuited = nFlushSuit >= 0 ? rival.anSuitCount[nFlushSuit] : 0;
    int anSuited[kRanks];
    int nSuited = 0;
    CCard other;  // an unseen card outside the flush suit
    bool bOtherFound = false;
    if (nFlushSuit >= 0) {
        for (int nRank = kFirstRank; nRank < kFirstRank + kRanks; ++nRank)
            if (isUnseen(nRank, nFlushSuit))
                anSuited[nSuited++] = nRank;
        for (int s = 0; s < kSuits && !bOtherFound; ++s) {
            for (int nRank = kFirstRank;
                 s != nFlushSuit && nRank < kFirstRank + kRanks && !bOtherFound; ++nRank) {
                if (isUnseen(nRank, s)) {
                    other = CCard(nRank, s);
                    bOtherFound = true;
                }
            }
        }
    }
    const int nOthers = kUnseenOnBoard - nSuited;

    // The value of the pair (a, b) on this board, through the record as one by one.
    auto pairValue = [&](CCard a, CCard b) {
        const int nSavedA = rival.Add(0, a.GetRank(), a.GetSuit());
        const int nSavedB = rival.Add(1, b.GetRank(), b.GetSuit());
        const double dValue = CalcHandValue(rival);
        rival.Undo(1, nSavedB);
        rival.Undo(0, nSavedA);
        return dValue;
    };

    double dBeaten = 0.0;
    if (nBoardSuited == 4) {
        // Any suited hole card makes a flush: those cards take no part in the pairs by rank.
        for (int i = 0; i < nSuited; ++i)
            --anPool[anSuited[i] - kFirstRank];
    }
    if (nBoardSuited < 5) {
        const double* pValues = RankPairValues(rival);
        for (int a = 0; a < kRanks; ++a) {
            if (anPool[a] == 0)
                continue;
            if (pValues[a * kRanks + a] > dUser)
                dBeaten += anPool[a] * (anPool[a] - 1) / 2;
            for (int b = a + 1; b < kRanks; ++b)
                if (anPool[b] != 0 && pValues[a * kRanks + b] > dUser)
                    dBeaten += anPool[a] * anPool[b];
        }
        if (nBoardSuited == 3) {
            // Two suited hole cards make a flush: such a pair leaves its count by ranks for its
            // flush value.
            for (int i = 0; i < nSuited; ++i) {
                for (int j = i + 1; j < nSuited; ++j) {
                    const int nLow = anSuited[i] - kFirstRank;
                    const int nHigh = anSuited[j] - kFirstRank;
                    if (pValues[nLow * kRanks + nHigh] > dUser)
                        dBeaten -= 1.0;
                    if (pairValue(CCard(anSuited[i], nFlushSuit), CCard(anSuited[j], nFlushSuit)) >
                        dUser)
                        dBeaten += 1.0;
                }
            }
        }
    }
    if (nBoardSuited >= 4) {
        // With one suited hole card the flush is the same whatever the other card.
        for (int i = 0; i < nSuited; ++i) {
            const CCard card(anSuited[i], nFlushSuit);
            if (pairValue(card, other) > dUser)
                dBeaten += nOthers;
            for (int j = i + 1; j < nSuited; ++j)
                if (pairValue(card, CCard(anSuited[j], nFlushSuit)) > dUser)
                    dBeaten += 1.0;
        }
    }
    // With five suited board cards a pair without a suited card plays the board's flush, which the
    // user holds as well: such pairs never beat.
    return dBeaten;
}
