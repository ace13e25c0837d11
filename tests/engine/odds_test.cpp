// The odds of the hand under study: combination texts, the no-beater chance, the averaging over
// boards, the board enumeration and whole "Now" and "Win" computations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/odds.h"
#include "tests/engine/hand_test_util.h"

using test_util::Card;
using test_util::CardName;
using test_util::Cards;

namespace {

constexpr int kDeck = kDeckSize;

int DeckIndex(CCard card)
{
    return card.GetSuit() * kRanksPerSuit + card.GetRank() - 2;
}

// A hand holding the cards in slots 0.. and evaluated for the user, as the window leaves it
// before it asks for the chances.
struct EvaluatedHand
{
    explicit EvaluatedHand(const char* pszCards)
    {
        test_util::FillHand(hand, Cards(pszCards));
        nKnown = static_cast<int>(Cards(pszCards).size());
        combination = EvaluateCombination(hand);
    }
    CHand hand;
    int nKnown = 0;
    CombinationResult combination;
};

class Odds : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_util::EnsureRankTable(); }
};

TEST(CombinationText, RankTexts)
{
    const std::pair<int, const char*> cases[] = {
        {1, "A"},  {2, "2"},  {9, "9"},  {10, "10"}, {11, "J"},
        {12, "Q"}, {13, "K"}, {14, "A"}, {0, ""},    {-6, ""},
    };
    for (const auto& [nRank, pszText] : cases)
        EXPECT_EQ(pszText, RankText(nRank)) << nRank;
}

TEST(CombinationText, TextsOfWorkedHands)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Ks 9d 7c 4h 2s", "The Card is: K"},
        {"Ts Td 7c 4h 2s", "Pair: 1010"},
        {"Kh Kd 5c 5s 2h", "Two Pairs: KK 55"},
        {"5h Kd Ks 2h 5s 9c", "Two Pairs: KK 55"},
        {"Ah Ad 8c 8s 3h 3d Kc", "Two Pairs: AA 88"},
        {"7h 7d 7c 4s 2h", "Three: 777"},
        {"Qh Qd Qc 9s 9h 9d 4c", "Full House: QQQ 99"},
        {"7h 7d 7c Ks Kh 4d 4c", "Full House: 777 KK"},
        {"Qh Qd Qc 9s 9h", "Full House: QQQ 99"},
        {"6h 7d 8c 9s Th", "Strait with: 10 high"},
        {"Th Jd Qc Ks Ah", "Strait with: A high"},
        {"Ah 2d 3c 4s 5h Kd", "Strait with: 5 high"},
        {"Ah 4h 9h Jh 2h", "Flush with: A high"},
        {"8h 8d 8c 8s 2h", "Care: 8888"},
        {"9s Ts Js Qs Ks", "Strait Flush: K high"},
        {"As 2s 3s 4s 5s", "Strait Flush: 5 high"},
        {"Ad Kd Qd Jd Td", "            Flush Royal!!!"},
    };
    for (const auto& [pszCards, pszText] : cases) {
        EvaluatedHand evaluated(pszCards);
        EXPECT_EQ(pszText, evaluated.combination.m_strText) << pszCards;
    }
    EXPECT_EQ(26u, std::string(CombinationText(FlushRoyal, 14, 11)).size());
    EXPECT_EQ("", CombinationText(NoCombination, 14, 11));
}

TEST(NoBeaterChance, CheckValuesOfTheNowText)
{
    struct Case
    {
        double dGood;
        int nPairs;
        int nOpponents;
        const char* pszText;
    };
    const Case cases[] = {
        {1081, 1081, 1, "100.00%"}, {1081, 1081, 9, "100.00%"},
        {1080, 1081, 1, "99.91%"},  // exactly one beating pair at the flop
        {1, 990, 1, "0.10%"},       // exactly one pair that does not beat, at the river
        {1, 1081, 1, "0.09%"},      // as many such pairs as opponents
        {3, 1035, 4, "0.00%"},      // fewer such pairs than opponents
        {0, 1081, 1, "0.00%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pszText, FormatPercent(NoBeaterChance(c.dGood, c.nPairs, c.nOpponents) * 100));
    EXPECT_GT(NoBeaterChance(2, 990, 2), 0.0);
    EXPECT_EQ(0.0, NoBeaterChance(8, 990, 9));
}

TEST(WinTerm, TermsOfOneBoard)
{
    EXPECT_EQ(1.0, WinTerm(0, 9));
    EXPECT_EQ(0.0, WinTerm(990, 1));
    EXPECT_DOUBLE_EQ(1.0 / 990, WinTerm(989, 1));
    EXPECT_DOUBLE_EQ(2.0 / (990.0 * 989.0), WinTerm(988, 2));
    EXPECT_EQ(0.0, WinTerm(982, 9));
    EXPECT_DOUBLE_EQ(495.0 / 990 * 494.0 / 989, WinTerm(495, 2));
}

// Beaten tables with the same count on every dealt board; known cards at deck indexes 0..4
// (flop) or 0..5 (turn).
TEST(WinAveraging, MeansOverDealtBoardsOnly)
{
    struct Case
    {
        double dBeaten;
        int nOpponents;
        double dWin;
        double dTolerance;
    };
    const Case cases[] = {
        {0, 7, 100, 0},
        {990, 1, 0, 0},
        {990, 9, 0, 0},
        {99, 1, 90, 1e-9},
        {495, 2, 100 * (495.0 / 990) * (494.0 / 989), 1e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dBeaten);
        static double adFlop[kDeck][kDeck];
        double adTurn[kDeck] = {};
        for (int t = 0; t < kDeck; ++t) {
            for (int r = 0; r < kDeck; ++r)
                adFlop[t][r] = t >= 5 && r > t ? c.dBeaten : 0.0;
            adTurn[t] = t >= 6 ? c.dBeaten : 0.0;
        }
        const double dFlop = AverageFlopWin(adFlop, c.nOpponents);
        const double dTurn = AverageTurnWin(adTurn, c.nOpponents);
        if (c.dTolerance == 0) {
            EXPECT_EQ(c.dWin, dFlop);
            EXPECT_EQ(c.dWin, dTurn);
        } else {
            EXPECT_NEAR(c.dWin, dFlop, c.dTolerance);
            EXPECT_NEAR(c.dWin, dTurn, c.dTolerance);
        }
    }
}

// The weakest hole cards on a flop of three suits: no completed board is a straight flush or
// four of a kind that every hand shares, so on each one some rival pair beats the user and
// exactly the dealt boards hold counts.
TEST_F(Odds, FlopEnumerationFillsExactlyTheDealtBoards)
{
    EvaluatedHand evaluated("2c 3d 7h 8s Kd");
    static double adBeaten[kDeck][kDeck];
    for (auto& row : adBeaten)
        for (double& d : row)
            d = 0.0;
    CCard aKnown[kHandSlots];
    EnumerateFlopBoards(evaluated.hand, aKnown, adBeaten);

    int anKnown[5];
    for (int i = 0; i < 5; ++i)
        anKnown[i] = DeckIndex(evaluated.hand.GetCard(i));
    auto isKnown = [&](int n) { return std::find(anKnown, anKnown + 5, n) != anKnown + 5; };
    int nDealt = 0;
    for (int t = 0; t < kDeck; ++t) {
        for (int r = 0; r < kDeck; ++r) {
            const bool bDealt = t < r && !isKnown(t) && !isKnown(r);
            nDealt += bDealt;
            if (bDealt) {
                EXPECT_GE(adBeaten[t][r], 1.0) << t << "," << r;
                EXPECT_LE(adBeaten[t][r], 990.0) << t << "," << r;
                EXPECT_EQ(std::floor(adBeaten[t][r]), adBeaten[t][r]);
            } else {
                EXPECT_EQ(0.0, adBeaten[t][r]) << t << "," << r;
            }
        }
    }
    EXPECT_EQ(kFlopBoards, nDealt);
}

TEST_F(Odds, TurnEnumerationFillsTheUnseenRivers)
{
    EvaluatedHand evaluated("2c 3d 7h 8s Kd 4h");
    double adBeaten[kDeck] = {};
    CCard aKnown[kHandSlots];
    EnumerateTurnBoards(evaluated.hand, aKnown, adBeaten);
    int nDealt = 0;
    for (int r = 0; r < kDeck; ++r) {
        const bool bKnown =
            IsCardInList(Cards("2c 3d 7h 8s Kd 4h").data(), CCard(r % 13 + 2, r / 13), 6);
        if (bKnown) {
            EXPECT_EQ(0.0, adBeaten[r]) << r;
        } else {
            ++nDealt;
            EXPECT_GE(adBeaten[r], 1.0) << r;
        }
    }
    EXPECT_EQ(kTurnBoards, nDealt);
}

// The working copy of the known cards ends holding the known cards and the last turn and river
// tried (the known turn stays in place at six known cards).
TEST_F(Odds, WorkingCardsEndOnTheLastBoard)
{
    struct Case
    {
        const char* pszKnown;
        const char* pszEntries;  // the seven working cards afterwards
    };
    const Case cases[] = {
        {"2s 3s 4s 5s 6s", "2s 3s 4s 5s 6s Kh Ah"},  // deck indexes 0..4: last board 50, 51
        {"2s 3s 4s 5s Ah", "2s 3s 4s 5s Ah Kh Kh"},  // 0..3 and 51: last board 49, 50, then
                                                     // turn 50 tried with no river above it
        {"2s 3s 4s 5s Ah 6s", "2s 3s 4s 5s Ah 6s Kh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszKnown);
        EvaluatedHand evaluated(c.pszKnown);
        CCard aKnown[kHandSlots];
        const ChanceResult win = CalcWinChance(evaluated.hand, evaluated.nKnown, 3, aKnown);
        ASSERT_TRUE(win.m_bOk);
        EXPECT_EQ(c.pszEntries, test_util::CardNames(aKnown, kHandSlots));
    }
}

// Out of range, a chance gives no text; its working copy of the known cards is still refreshed
// from the hand first, as at every call.
TEST_F(Odds, CardCountsOutsideTheirRangeGiveNoChance)
{
    struct Case
    {
        int nKnown;
        bool bNow;
        bool bWin;
    };
    const Case cases[] = {
        {4, false, false},  // flop incomplete
        {5, true, true},   {6, true, true},
        {7, true, false},  // nothing left to come: "Win" is "Now"
        {8, false, false}, {-1, false, false},
    };
    const std::string strSlots = "As Ah Kd 7c 2s 7h 3d";
    EvaluatedHand evaluated(strSlots.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKnown);
        CCard aKnown[kHandSlots];
        const ChanceResult now =
            CalcNowChance(evaluated.hand, c.nKnown, evaluated.combination.m_nCode, 2, aKnown);
        EXPECT_EQ(c.bNow, now.m_bOk);
        EXPECT_EQ(c.bNow, !now.m_strText.empty());
        EXPECT_EQ(strSlots, test_util::CardNames(aKnown, kHandSlots));

        CCard aWork[kHandSlots];
        const ChanceResult win = CalcWinChance(evaluated.hand, c.nKnown, 2, aWork);
        EXPECT_EQ(c.bWin, win.m_bOk);
        if (!c.bWin) {
            EXPECT_EQ("", win.m_strText);
            EXPECT_EQ(strSlots, test_util::CardNames(aWork, kHandSlots));
        }
    }
    EXPECT_STREQ("An error had occured!\r\nPlease close the programm and try again",
                 kOddsErrorText);
}

// Whole computations. The expected figures come from a separate exact enumeration (rational
// arithmetic, its own best-five evaluator by rank counts) written in another language for these
// tests, not from this engine.
struct WholeCase
{
    const char* pszCards;
    int nOpponents;
    double dNow;
    const char* pszNow;
    double dWin;  // < 0: no "Win" at seven cards
    const char* pszWin;
};

const WholeCase kWholeCases[] = {
    // Flop.
    {"As Ah Kd 7c 2s", 1, 96.669750231267344, "96.67%", 88.77470355731225, "88.77%"},
    {"As Ah Kd 7c 2s", 7, 78.839223649339374, "78.84%", 45.250837670126025, "45.25%"},
    {"9h 8h 7h 6c 2h", 1, 11.933395004625346, "11.93%", 66.908866649847226, "66.91%"},
    {"9h 8h 7h 6c 2h", 7, 2.9777255117580466e-05, "0.00%", 45.546278018197846, "45.55%"},
    {"2c 7d Ks Qs Js", 1, 13.135985198889916, "13.14%", 25.26299068389725, "25.26%"},
    {"2c 7d Ks Qs Js", 7, 5.9219230665854652e-05, "0.00%", 2.0930666596252578, "2.09%"},
    {"5s 5d 5h Ac Ad", 1, 99.722479185938951, "99.72%", 95.921098122763254, "95.92%"},
    {"5s 5d 5h Ac Ad", 7, 98.068130107183634, "98.07%", 79.274212349150645, "79.27%"},
    // Turn.
    {"As Ah Kd 7c 2s 7h", 1, 90.821256038647348, "90.82%", 89.920948616600796, "89.92%"},
    {"As Ah Kd 7c 2s 7h", 7, 50.864881711076436, "50.86%", 49.02739206811416, "49.03%"},
    {"9h 8h 7h 6c 2h Kd", 1, 12.463768115942029, "12.46%", 47.51866490996926, "47.52%"},
    {"9h 8h 7h 6c 2h Kd", 7, 4.0407183837520064e-05, "0.00%", 30.258104775150251, "30.26%"},
    {"Qh Jh Th Kh 2c 3c", 1, 37.971014492753625, "37.97%", 59.615722441809396, "59.62%"},
    {"Qh Jh Th Kh 2c 3c", 7, 0.11006775327095651, "0.11%", 31.897016334178758, "31.90%"},
    // River.
    {"As Ah Kd 7c 2s 7h 3d", 1, 90.303030303030297, "90.30%", -1, ""},
    {"As Ah Kd 7c 2s 7h 3d", 7, 48.856510188316669, "48.86%", -1, ""},
    {"2d 3c Ah Kh Qh Jh Th", 1, 100, "100.00%", -1, ""},  // a royal flush on the board: all tie
    {"2d 3c Ah Kh Qh Jh Th", 7, 100, "100.00%", -1, ""},
    {"Kh Kd 9s 9c 4h 4s 2d", 1, 81.919191919191917, "81.92%", -1, ""},
    {"Kh Kd 9s 9c 4h 4s 2d", 7, 24.640889720132925, "24.64%", -1, ""},
};

TEST_F(Odds, NowAndWinOfWholeHands)
{
    for (const WholeCase& c : kWholeCases) {
        SCOPED_TRACE(std::string(c.pszCards) + " against " + std::to_string(c.nOpponents));
        EvaluatedHand evaluated(c.pszCards);
        CCard aKnown[kHandSlots];
        const ChanceResult now = CalcNowChance(evaluated.hand, evaluated.nKnown,
                                               evaluated.combination.m_nCode, c.nOpponents, aKnown);
        ASSERT_TRUE(now.m_bOk);
        EXPECT_NEAR(c.dNow, now.m_dPercent, 1e-9);
        EXPECT_EQ(c.pszNow, now.m_strText);
        if (c.dWin < 0)
            continue;
        const ChanceResult win =
            CalcWinChance(evaluated.hand, evaluated.nKnown, c.nOpponents, aKnown);
        ASSERT_TRUE(win.m_bOk);
        EXPECT_NEAR(c.dWin, win.m_dPercent, 1e-9);
        EXPECT_EQ(c.pszWin, win.m_strText);
    }
}

}  // namespace
