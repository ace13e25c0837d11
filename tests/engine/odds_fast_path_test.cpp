// The board enumeration counts rival pairs by ranks and values only the pairs that make a flush
// one by one. Here it is held against the straightforward loops: every board, every rival pair,
// one CalcHandValue each. Beaten tables must agree cell by cell, so the percentages agree bit for
// bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/hand_value.h"
#include "engine/odds.h"
#include "tests/engine/hand_test_util.h"

namespace {

constexpr int kDeck = kDeckSize;

struct Reference
{
    double adFlop[kDeck][kDeck] = {};
    double adTurn[kDeck] = {};
    CCard aKnown[kHandSlots];
    long nValuations = 0;
};

// Adds card c to slot s of the record, hands back the largest suit count from before.
int Put(SevenCards& cards, int nSlot, CCard c)
{
    return cards.Add(nSlot, c.GetRank(), c.GetSuit());
}

void CountPairs(const CCard* pDeck, Reference& ref, SevenCards& rival, double dUser, double* pdCell)
{
    for (int a = 0; a < kDeck - 1; ++a) {
        if (IsCardInList(ref.aKnown, pDeck[a], 7))
            continue;
        const int nA = Put(rival, 0, pDeck[a]);
        for (int b = a + 1; b < kDeck; ++b) {
            if (IsCardInList(ref.aKnown, pDeck[b], 7))
                continue;
            const int nB = Put(rival, 1, pDeck[b]);
            ++ref.nValuations;
            if (CalcHandValue(rival) > dUser)
                *pdCell += 1.0;
            rival.Undo(1, nB);
        }
        rival.Undo(0, nA);
    }
}

// The enumeration exactly as the loops are laid out: turn, river, rival's first and second card.
void ReferenceEnumeration(const std::vector<CCard>& known, Reference& ref)
{
    CCard aDeck[kDeck];
    FillDeck(aDeck);
    const int nKnown = static_cast<int>(known.size());
    for (int i = 0; i < kHandSlots; ++i)
        ref.aKnown[i] = i < nKnown ? known[i] : CCard(-(i + 1), -(i + 1));
    SevenCards user;
    SevenCards rival;
    for (int i = 0; i < 5; ++i) {
        Put(user, i, known[i]);
        if (i >= 2)
            Put(rival, i, known[i]);
    }
    if (nKnown == 5) {
        for (int t = 0; t < kDeck - 1; ++t) {
            if (IsCardInList(ref.aKnown, aDeck[t], 5))
                continue;
            ref.aKnown[5] = aDeck[t];
            const int nRivalT = Put(rival, 5, aDeck[t]);
            const int nUserT = Put(user, 5, aDeck[t]);
            for (int r = t + 1; r < kDeck; ++r) {
                if (IsCardInList(ref.aKnown, aDeck[r], 6))
                    continue;
                ref.aKnown[6] = aDeck[r];
                const int nRivalR = Put(rival, 6, aDeck[r]);
                const int nUserR = Put(user, 6, aDeck[r]);
                ++ref.nValuations;
                CountPairs(aDeck, ref, rival, CalcHandValue(user), &ref.adFlop[t][r]);
                rival.Undo(6, nRivalR);
                user.Undo(6, nUserR);
            }
            rival.Undo(5, nRivalT);
            user.Undo(5, nUserT);
        }
        return;
    }
    Put(user, 5, known[5]);
    Put(rival, 5, known[5]);
    for (int r = 0; r < kDeck; ++r) {
        if (IsCardInList(ref.aKnown, aDeck[r], 6))
            continue;
        const int nUserR = Put(user, 6, aDeck[r]);
        ++ref.nValuations;
        const double dUser = CalcHandValue(user);
        const int nRivalR = Put(rival, 6, aDeck[r]);
        ref.aKnown[6] = aDeck[r];
        CountPairs(aDeck, ref, rival, dUser, &ref.adTurn[r]);
        rival.Undo(6, nRivalR);
        user.Undo(6, nUserR);
    }
}

// Known cards chosen so that boards with three, four and five cards of one suit are common, then
// seeded random deals.
std::vector<std::vector<CCard>> Deals(int nKnown, int nRandom, unsigned nSeed)
{
    const char* apszFlop[] = {
        "2c 3d 7h 8h 9h",  // suited flop, no suited hole card
        "Ah 5h 4h 3h Kd",  // suited hole cards with two on the flop
        "As Ks Qs Js Ts",  // the royal flush: nobody beats it
        "9d 9c 9h 2h 5h",  // sets beside flush draws
    };
    const char* apszTurn[] = {
        "2c 3d 7h 8h 9h Th",  // four suited board cards
        "Ah 5h 4h 3h Kh 2c",
        "Kd Kc 2h 7h Jh Qh",  // four suited on the board with a set of kings
        "Ts Js 4s 5s 6d 7s", "8c 8d 8h 8s Ad Kc",
    };
    std::vector<std::vector<CCard>> deals;
    for (const char* psz : nKnown == 5 ? std::vector<const char*>(apszFlop, apszFlop + 4)
                                       : std::vector<const char*>(apszTurn, apszTurn + 5))
        deals.push_back(test_util::Cards(psz));
    std::mt19937 rng(nSeed);
    std::vector<CCard> deck(kDeck);
    FillDeck(deck.data());
    for (int i = 0; i < nRandom; ++i) {
        std::shuffle(deck.begin(), deck.end(), rng);
        deals.push_back(std::vector<CCard>(deck.begin(), deck.begin() + nKnown));
    }
    return deals;
}

class FastPath : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_util::EnsureRankTable(); }
};

TEST_F(FastPath, FlopTablesAndPercentagesMatchTheStraightforwardLoops)
{
    for (const std::vector<CCard>& known : Deals(5, 3, 2024)) {
        const std::string strKnown = test_util::CardNames(known.data(), 5);
        SCOPED_TRACE(strKnown);
        static Reference ref;
        ref = Reference();
        ReferenceEnumeration(known, ref);
        EXPECT_EQ(kFlopBoards * (1 + kRivalPairsPerBoard), ref.nValuations);  // 1,071,271

        CHand hand;
        test_util::FillHand(hand, known);
        static double adFast[kDeck][kDeck];
        for (auto& row : adFast)
            std::fill(row, row + kDeck, 0.0);
        CCard aKnown[kHandSlots];
        EnumerateFlopBoards(hand, aKnown, adFast);
        int nDifferent = 0;
        for (int t = 0; t < kDeck; ++t)
            for (int r = 0; r < kDeck; ++r)
                if (adFast[t][r] != ref.adFlop[t][r] && ++nDifferent <= 3)
                    ADD_FAILURE() << "board " << t << "," << r << ": " << adFast[t][r] << " vs "
                                  << ref.adFlop[t][r];
        EXPECT_EQ(0, nDifferent);
        EXPECT_EQ(test_util::CardNames(ref.aKnown, 7), test_util::CardNames(aKnown, 7));

        for (int n = 1; n <= 9; ++n) {
            const ChanceResult win = CalcWinChance(hand, 5, n, aKnown);
            EXPECT_EQ(AverageFlopWin(ref.adFlop, n), win.m_dPercent) << n << " opponents";
        }
    }
}

TEST_F(FastPath, TurnTablesAndPercentagesMatchTheStraightforwardLoops)
{
    for (const std::vector<CCard>& known : Deals(6, 25, 6)) {
        SCOPED_TRACE(test_util::CardNames(known.data(), 6));
        Reference ref;
        ReferenceEnumeration(known, ref);
        EXPECT_EQ(kTurnBoards * (1 + kRivalPairsPerBoard), ref.nValuations);

        CHand hand;
        test_util::FillHand(hand, known);
        double adFast[kDeck] = {};
        CCard aKnown[kHandSlots];
        EnumerateTurnBoards(hand, aKnown, adFast);
        for (int r = 0; r < kDeck; ++r)
            EXPECT_EQ(ref.adTurn[r], adFast[r]) << "river " << r;
        EXPECT_EQ(test_util::CardNames(ref.aKnown, 7), test_util::CardNames(aKnown, 7));

        for (int n = 1; n <= 9; ++n) {
            const ChanceResult win = CalcWinChance(hand, 6, n, aKnown);
            EXPECT_EQ(AverageTurnWin(ref.adTurn, n), win.m_dPercent) << n << " opponents";
        }
    }
}

}  // namespace
