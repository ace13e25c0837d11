// The hand record, the rank comparisons and selection steps, the finders and the combination
// evaluation, on the worked hands that define them.
#include <gtest/gtest.h>

#include "engine/hand.h"
#include "tests/engine/hand_test_util.h"

using test_util::CardName;
using test_util::CardNames;
using test_util::Cards;
using test_util::FillHand;

namespace {

// Formats the user's best five by reading each of the kBestCards places through GetBestCard.
// RivalBest below does the same with the rival's array, so a test can check that an evaluation
// wrote only the array it was asked for.
std::string MyBest(const CHand& hand)
{
    CCard aBest[kBestCards];
    for (int i = 0; i < kBestCards; ++i)
        aBest[i] = hand.GetBestCard(i);
    return CardNames(aBest, kBestCards);
}

std::string RivalBest(const CHand& hand)
{
    CCard aBest[kBestCards];
    for (int i = 0; i < kBestCards; ++i)
        aBest[i] = hand.GetRivalBestCard(i);
    return CardNames(aBest, kBestCards);
}

// Expected best five either as cards ("5d 5s 9h 3c 2s") or, where suits are free, as five rank
// letters ("KKKKA", 1 for the ace counted low).
void ExpectBest(const std::string& strExpected, const std::string& strBest)
{
    // A space in the expectation means whole cards with suits are expected; without one, only the
    // rank letters are compared.
    if (strExpected.find(' ') != std::string::npos) {
        EXPECT_EQ(strExpected, strBest);
        return;
    }
    std::string strRanks;
    // Each name is a rank letter and a suit letter followed by a space, so every third character
    // from 0 is a rank: "Kh Ks Kc Kd Ah" gives "KKKKA".
    for (size_t i = 0; i < strBest.size(); i += 3)
        strRanks += strBest[i];
    EXPECT_EQ(strExpected, strRanks) << strBest;
}

// Sorts seven cards by seven selection steps, as the evaluator does before its finders.
void SortSeven(CCard* pCards)
{
    // Step q takes the highest card from slot q onward and stores it at q, so slots 0..6 end up
    // running high to low. pCards must hold at least kHandSlots cards, and any card past them is
    // left as it was.
    for (int q = 0; q < kHandSlots; ++q)
        pCards[q] = TakeMaxCard(pCards + q, kHandSlots - q);
}

TEST(HandRecord, NewHandHoldsDistinctNonCardsAndDefaultBestFive)
{
    CHand hand;
    // Slot i starts as the placeholder with rank and suit -2i, named P and its magnitude, so no
    // two slots of a new hand hold equal cards.
    const char* aszSlots[kHandSlots] = {"P0", "P2", "P4", "P6", "P8", "P10", "P12"};
    for (int i = 0; i < kHandSlots; ++i) {
        EXPECT_EQ(-2 * i, hand.GetCard(i).GetRank()) << aszSlots[i];
        EXPECT_EQ(-2 * i, hand.GetCard(i).GetSuit()) << aszSlots[i];
    }
    // The user's best five starts as five rank 0, suit 0 cards, which is what kUnwritten spells.
    for (int i = 0; i < kBestCards; ++i) {
        EXPECT_EQ(0, hand.GetBestCard(i).GetRank());
        EXPECT_EQ(0, hand.GetBestCard(i).GetSuit());
    }
}

TEST(HandRecord, AccessorsStoreAnyValuesAndReturnCopies)
{
    CHand hand;
    hand.SetCard(6, 14, 3);
    CCard river = hand.GetCard(6);
    // Rank and suit -7 are stored as given, so a slot can be set back to a placeholder.
    hand.SetCard(6, -7, -7);
    EXPECT_EQ("Ah", CardName(river)) << "a card read before the slot was emptied keeps its value";
    EXPECT_EQ("P7", CardName(hand.GetCard(6)));

    hand.SetBestCard(2, 9, 1);
    CCard best = hand.GetBestCard(2);
    best = CCard(5, 0);
    EXPECT_EQ("9d", CardName(hand.GetBestCard(2)))
        << "changing a returned card leaves the hand alone";
}

TEST(HandRecord, CountFirstFiveCountsOnlyRealCardsOfSlotsZeroToFour)
{
    struct Case
    {
        const char* pszSlots;
        std::vector<std::pair<int, int>> expected;  // rank, count; every other rank 0
    };
    const Case cases[] = {
        {"As Ad Kc 7h 2s P6 P7", {{14, 2}, {13, 1}, {7, 1}, {2, 1}}},
        {"9s 9d 9c 9h 3s P6 P7", {{9, 4}, {3, 1}}},
        {"Ks Qd P3 7h 2s P6 P7", {{13, 1}, {12, 1}, {7, 1}, {2, 1}}},  // a placeholder adds nothing
        {"Ks Qd Jc 7h 2s Kh Kd",
         {{13, 1}, {12, 1}, {11, 1}, {7, 1}, {2, 1}}},  // turn and river not counted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszSlots);
        CHand hand;
        FillHand(hand, Cards(c.pszSlots));
        for (int nRepeat = 0; nRepeat < 2; ++nRepeat) {  // counting twice accumulates nothing
            hand.CountFirstFive();
            // Every rank slot is checked, so a count left on any rank the case does not list fails
            // it.
            for (int r = 0; r < kRankSlots; ++r) {
                int nExpected = 0;
                for (const auto& [nRank, nCount] : c.expected)
                    if (nRank == r)
                        nExpected = nCount;
                EXPECT_EQ(nExpected, hand.GetRankCount(r)) << "rank " << r;
            }
        }
    }
}

TEST(HandRecord, CountsStayAsCountedUntilCountedAgain)
{
    CHand hand;
    FillHand(hand, Cards("As Ad Kc 7h 2s"));
    hand.CountFirstFive();
    // Slot 2 changes from Kc to a five, but the counts stay a snapshot of the last CountFirstFive
    // until it is called again.
    hand.SetCard(2, 5, 0);
    EXPECT_EQ(1, hand.GetRankCount(13));
    EXPECT_EQ(0, hand.GetRankCount(5));
    hand.CountFirstFive();
    EXPECT_EQ(0, hand.GetRankCount(13));
    EXPECT_EQ(1, hand.GetRankCount(5));
}

TEST(RankComparators, CompareRanksOnlySignedWithPlaceholdersLowest)
{
    struct Case
    {
        const char* pszA;
        const char* pszB;
        bool bLess;
        bool bEqual;
        int nDiff;
    };
    // RankDiff is the first rank minus the second. 2s against P6 (rank -6) gives 8, and P7 against
    // 2s gives -9, so placeholders sort below every card. The ace counted low is rank 1, just
    // below the two.
    const Case cases[] = {
        {"Kd", "Ac", true, false, -1}, {"Ac", "Kd", false, false, 1},
        {"Ks", "Kh", false, true, 0},  {"2s", "1h", false, false, 1},  // the ace counted low
        {"2s", "P6", false, false, 8}, {"P7", "2s", true, false, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszA) + " vs " + c.pszB);
        const CCard a = test_util::Card(c.pszA);
        const CCard b = test_util::Card(c.pszB);
        // Suits never enter: Ks and Kh compare equal, and in every case RankDiffers is the
        // opposite of RankEqual.
        EXPECT_EQ(c.bLess, RankLess(a, b));
        EXPECT_EQ(c.bEqual, RankEqual(a, b));
        EXPECT_EQ(!c.bEqual, RankDiffers(a, b));
        EXPECT_EQ(c.nDiff, RankDiff(a, b));
    }
}

TEST(SelectionStep, IntStepMovesOnlyTheChainOfHigherValues)
{
    struct Case
    {
        std::vector<int> list;
        int nResult;
        std::vector<int> after;  // before the caller stores the result at place 0
    };
    // The step keeps a running maximum, and each strictly higher value moves the previous maximum
    // into its own place; the last maximum is returned. For {2, 4, 3, 7}, 2 moves to place 1, 4
    // moves to place 3 and 3 stays, leaving {2, 2, 3, 4} with 7 returned.
    const Case cases[] = {
        {{9, 9, 5}, 9, {9, 9, 5}},
        {{3, 5, 4}, 5, {3, 3, 4}},
        {{2, 4, 3, 7}, 7, {2, 2, 3, 4}},
        {{6}, 6, {6}},
    };
    for (const Case& c : cases) {
        std::vector<int> list = c.list;
        EXPECT_EQ(c.nResult, TakeMaxInt(list.data(), static_cast<int>(list.size())));
        EXPECT_EQ(c.after, list);
    }
    // A null list or a count of zero returns -1, and the list is left untouched.
    int anUntouched[2] = {4, 8};
    EXPECT_EQ(-1, TakeMaxInt(nullptr, 3));
    EXPECT_EQ(-1, TakeMaxInt(anUntouched, 0));
    EXPECT_EQ(4, anUntouched[0]);
}

TEST(SelectionStep, CardStepOnEmptyListGivesTheNoCardMarker)
{
    CCard aCards[2] = {CCard(9, 1), CCard(13, 2)};
    // With nothing to take, the card step returns the P1 placeholder, and the next line shows the
    // list left as it was.
    EXPECT_EQ("P1", CardName(TakeMaxCard(nullptr, 2)));
    EXPECT_EQ("P1", CardName(TakeMaxCard(aCards, 0)));
    EXPECT_EQ("9d Kc", CardNames(aCards, 2));
    // A one-card list returns that card.
    EXPECT_EQ("9d", CardName(TakeMaxCard(aCards, 1)));
}

TEST(SelectionStep, SevenStepsOrderEqualRanksAsTheStepsDictate)
{
    // Equal ranks come out in the order the chain moves leave them. In "5s 5d 9h", 5s stays the
    // running maximum until 9h, so 5s moves into 9h's place and the first step yields 9h 5d 5s.
    const std::pair<const char*, const char*> cases[] = {
        {"Ks 7d Kh 9c 2s P6 P7", "Ks Kh 9c 7d 2s P6 P7"},
        {"5s 5d 9h 3c 2s P6 P7", "9h 5d 5s 3c 2s P6 P7"},
        {"5s 5d 9h 3c 2s Qh 4c", "Qh 9h 5s 5d 4c 3c 2s"},
        {"9s 9d 9c 5h 2s Qh 4c", "Qh 9d 9c 9s 5h 4c 2s"},
        {"5s 5d 5c 9h 2s Qh 4c", "Qh 9h 5c 5s 5d 4c 2s"},
        {"Ks 7d Kh 9c 2s P6 P7 P0", "Ks Kh 9c 7d 2s P6 P7 P0"},  // the eighth card is never moved
    };
    for (const auto& [pszIn, pszOut] : cases) {
        std::vector<CCard> cards = Cards(pszIn);
        SortSeven(cards.data());
        EXPECT_EQ(pszOut, CardNames(cards.data(), static_cast<int>(cards.size())));
    }
}

constexpr const char* kUnwritten = "P0 P0 P0 P0 P0";  // best five of a new hand

TEST(FindStrait, FindsTheHighestRunFromSortedCards)
{
    struct Case
    {
        const char* pszSorted;  // seven cards high to low, then the closing card
        int nCode;
        const char* pszBest;
    };
    // Index 7 is the closing card after the seven sorted ones. An ace at index 0 also serves as
    // the low ace of a five-high run, written as rank 1 with that ace's suit. An ace anywhere else
    // is not used low, and the highest run wins.
    const Case cases[] = {
        {"As Kd Qc Jh Ts 4d 2c P0", Strait, "As Kd Qc Jh Ts"},
        {"Ts 9d 8c 7h 6s 5d 4c P0", Strait, "T9876"},
        {"As 9c 6d 5c 4h 3s 2d P0", Strait, "65432"},  // the six-high run before the ace-low one
        {"As 5d 4c 3h 2s P6 P7 P0", Strait, "5d 4c 3h 2s 1s"},
        {"As Kd 5c 4h 3s 2d P7 P0", Strait, "5c 4h 3s 2d 1s"},
        {"As Kd Qc 5h 4s 3d 2c P0", Strait, "5h 4s 3d 2c 1s"},
        {"As 5d 4c 3h 2s 2d P7 P0", Strait, "5d 4c 3h 2d 1s"},  // of two twos the later one
        {"5s 5d 5c 4h 3s 2d Ac P0", 0, ""},                     // unsorted: the ace is not on top
        {"Ac 5s 5d 5c 4h 3s 2d P0", Strait, "5c 4h 3s 2d 1c"},
        {"9s 9d 8c 7h 6s 5d P7 P0", Strait, "9d 8c 7h 6s 5d"},
        {"Ks Ad 4c 3h 2s 9d 8c P0", 0, ""},  // no run over the ace
        {"As Kd Qc Jh 9s 8d 7c P0", 0, ""},
        {"As Ad Kc Kh Qs P6 P7 P0", 0, ""},  // fewer than five ranks
        {"Ks Kd Kc 9h 5s P6 P7 P0", 0, ""},
        {"5s 4s 3s 2s As P1 P1 P0", 0, ""},  // the ace must head the list
        {"As 5s 4s 3s 2s P1 P1 P0", Strait, "5s 4s 3s 2s 1s"},
        {"As 7s 6s 5s 4s 3s 2s P0", Strait, "7s 6s 5s 4s 3s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszSorted);
        const std::vector<CCard> sorted = Cards(c.pszSorted);
        // Each case runs once for the user and once for the rival on a fresh hand; only the chosen
        // best-five array may change.
        for (bool bMine : {true, false}) {
            CHand hand;
            EXPECT_EQ(c.nCode, hand.FindStrait(sorted.data(), bMine));
            const std::string strWritten = bMine ? MyBest(hand) : RivalBest(hand);
            EXPECT_EQ(kUnwritten, bMine ? RivalBest(hand) : MyBest(hand))
                << "the other array is untouched";
            // The best five is compared only when a straight is found; otherwise the chosen array
            // must still read as unwritten.
            if (c.nCode)
                ExpectBest(c.pszBest, strWritten);
            else
                EXPECT_EQ(kUnwritten, strWritten) << "nothing written without a straight";
        }
    }
}

TEST(FlushFinders, StraightFlushThenFlushFromTheSortedSevenCards)
{
    struct Case
    {
        const char* pszSorted;
        int nStraitFlush;
        int nFlush;
        const char* pszBest;  // what the straight-flush finder writes, else the flush finder
    };
    // An ace-high run of one suit reports FlushRoyal, and any other single-suit run reports
    // StraitFlush. "Ah Kh Qh Jh Tc 9h" is only a flush because the ten is a club. A flush writes
    // the first five cards of its suit in sorted order.
    const Case cases[] = {
        {"Kh Jh 9h 7c 5h 4h 2d P0", 0, Flush, "Kh Jh 9h 5h 4h"},
        {"Ac Kc Jc 9c 7c 4c 2c P0", 0, Flush, "Ac Kc Jc 9c 7c"},
        {"Ah Kh Jh 9h 5c 4d 2s P0", 0, 0, ""},
        {"As Ks Qs Js Ts 4d 2c P0", FlushRoyal, Flush, "As Ks Qs Js Ts"},
        {"Kd Qd Jd Td 9d 8d 7d P0", StraitFlush, Flush, "Kd Qd Jd Td 9d"},
        {"Ad Kc 5d 4d 3d 2d 2s P0", StraitFlush, Flush, "5d 4d 3d 2d 1d"},
        {"Ad 5d 4d 3d 2d P6 P7 P0", StraitFlush, Flush, "5d 4d 3d 2d 1d"},
        {"Ah 6h 5h 4h 3h 2h Kc P0", StraitFlush, Flush, "6h 5h 4h 3h 2h"},
        {"Ah Kh Qh Jh Tc 9h 3d P0", 0, Flush, "Ah Kh Qh Jh 9h"},
        {"Ah Kh Qh 5h 4h 3h 2h P0", StraitFlush, Flush, "5h 4h 3h 2h 1h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszSorted);
        const std::vector<CCard> sorted = Cards(c.pszSorted);
        for (bool bMine : {true, false}) {
            CHand hand;
            EXPECT_EQ(c.nStraitFlush, hand.FindStraitFlush(sorted.data(), bMine));
            // The flush finder is asked only when no straight flush was found, and by then neither
            // array may have been written.
            if (!c.nStraitFlush) {
                EXPECT_EQ(kUnwritten, MyBest(hand));
                EXPECT_EQ(kUnwritten, RivalBest(hand));
                EXPECT_EQ(c.nFlush, hand.FindFlush(sorted.data(), bMine));
            }
            if (c.nStraitFlush || c.nFlush) {
                EXPECT_EQ(c.pszBest, bMine ? MyBest(hand) : RivalBest(hand));
            }
            EXPECT_EQ(kUnwritten, bMine ? RivalBest(hand) : MyBest(hand));
        }
    }
}

struct EvalCase
{
    const char* pszSlots;  // slots 0..6; missing slots get the window's placeholders
    int nCode;
    const char* pszBest;
};

// Whole evaluations through the entry point, with the group finders, flush and straight.
const EvalCase kEvalCases[] = {
    {"As Ks Qs Js Ts", FlushRoyal, "As Ks Qs Js Ts"},
    {"9s 8s 7s 6s 5s 9h 9d", StraitFlush, "9s 8s 7s 6s 5s"},
    {"Kd Qd Jd Td 9d 8d 7d", StraitFlush, "KQJT9"},
    {"Ad 5d 4d 3d 2d", StraitFlush, "5d 4d 3d 2d 1d"},
    {"Kh Ks Kc Kd 9s 9h 9d", Care, "KKKK9"},
    {"Kh Ks Kc Kd Ah 3s 2d", Care, "KKKKA"},
    {"Ah As Ac Ad Ks Kh Kd", Care, "AAAAK"},
    {"Kh Ks Kc 9s 9h 9d 4c", FullHouse, "KKK99"},
    {"Kh Ks Kc 9s 9h 9d 5c", FullHouse, "KKK99"},
    {"Kh Ks Kc Qd 9s 9h 9d", FullHouse, "KKK99"},
    {"Ah Ks Kc Kd 9s 9h 9d", FullHouse, "KKK99"},
    {"Kh Ks Kc 9s 9h 9d", FullHouse, "KKK99"},
    {"Kh Ks 9c 9s 9h 5d 5c", FullHouse, "999KK"},
    {"Ah Ks Kc Kd Qs Jh 9d", Three, "KKKAQ"},
    {"Ah Ks Kc Kd Qs", Three, "KKKAQ"},
    {"Kh Ks Kc Qd Js 9h 4d", Three, "KKKQJ"},
    {"Ah Qs 9c 9d 9s 7h 3d", Three, "999AQ"},
    {"9h 9s 9c Ah Kh 5h 2h", Flush, "Ah Kh 9h 5h 2h"},
    {"Qh Qs Qd 9h 7h 4h 2h", Flush, "Qh 9h 7h 4h 2h"},
    {"9h 9s 9c 7d 8d Ts Jc", Strait, "JT987"},
    {"5s 5d 5c 4h 3s 2d Ac", Strait, "5s 4h 3s 2d 1c"},  // sorted: Ac 5d 5c 5s 4h 3s 2d
    {"Ah Ad Kc Ks Qh Qd Jc", TwoPairs, "AAKKQ"},
    {"Kh 9s 9c 7d 7s 5h 5d", TwoPairs, "9977K"},
    {"Kh Ks Qc 9d 9s 5h 3d", TwoPairs, "KK99Q"},
    {"Kh Ks 9c 9d 4s 4h Ad", TwoPairs, "KK99A"},
    {"Kh Ks 9c 9d 4s 4h 2d", TwoPairs, "KK994"},
    {"Ah Qs 8c 8d 5s 3h 2d", Pair, "88AQ5"},
    {"Ah Ks Qc 4d 4s 3h 2d", Pair, "44AKQ"},
    {"8h 8s 7c 5d 4s 3h 2d", Pair, "88754"},
    {"5s 5d 9h 3c 2s", Pair, "5d 5s 9h 3c 2s"},
    {"Ks 7d Kh 9c 2s", Pair, "Ks Kh 9c 7d 2s"},
    {"Ah Kd Qc 5s 4h 3d 2c", Strait, "5s 4h 3d 2c 1h"},
    {"As 5d 4c 3h 2s", Strait, "5d 4c 3h 2s 1s"},
    {"As 5d 4c 3h 2s 2d", Strait, "5d 4c 3h 2d 1s"},
    {"5s 5d 9c 8h 7s 6d", Strait, "98765"},
    {"Th 9d 8c 7h 6s 5d 4c", Strait, "T9876"},
    {"Ah 6d 5c 4h 3s 2d 9c", Strait, "65432"},
    {"Ks Ad 2c 3h 4s 9d 8c", HighCard, "AK984"},
    {"Ks Jd 8c 5h 3s", HighCard, "KJ853"},
    {"Ah Kh Qh Jh 9h Tc 3d", Flush, "Ah Kh Qh Jh 9h"},
    {"9h 4h Kh 7c 2d Jh 5h", Flush, "Kh Jh 9h 5h 4h"},
};

TEST(FindCombination, CodesAndBestFiveOfWorkedHands)
{
    // Each case is evaluated on a fresh hand, once for the user and once for the rival, with the
    // rank counts taken before FindCombination as in every evaluation here.
    for (const EvalCase& c : kEvalCases) {
        SCOPED_TRACE(c.pszSlots);
        for (bool bMine : {true, false}) {
            CHand hand;
            FillHand(hand, Cards(c.pszSlots));
            hand.CountFirstFive();
            EXPECT_EQ(c.nCode, hand.FindCombination(bMine));
            ExpectBest(c.pszBest, bMine ? MyBest(hand) : RivalBest(hand));
            EXPECT_EQ(kUnwritten, bMine ? RivalBest(hand) : MyBest(hand));
        }
    }
}

TEST(FindCombination, RivalEvaluationKeepsTheUsersBestFive)
{
    // The user's best five is preset to cards unlike the dealt ones, so any write into it by the
    // rival evaluation would show.
    CHand hand;
    FillHand(hand, Cards("Kh Ks Kc 9s 9h 9d 4c"));
    const std::vector<CCard> mine = Cards("Ad Ac 7h 7s 2d");
    for (int i = 0; i < kBestCards; ++i)
        hand.SetBestCard(i, mine[i].GetRank(), mine[i].GetSuit());
    hand.CountFirstFive();
    EXPECT_EQ(FullHouse, hand.FindCombination(false));
    EXPECT_EQ("Ad Ac 7h 7s 2d", MyBest(hand));
    // Evaluated for the user, the same cards then replace the preset best five.
    EXPECT_EQ(FullHouse, hand.FindCombination(true));
    ExpectBest("KKK99", MyBest(hand));
}

TEST(FindCombination, NoRealCardGivesNoCombinationAndWritesNothing)
{
    // A new hand holds only placeholders, so every rank count is zero and no combination
    // qualifies.
    CHand hand;
    hand.CountFirstFive();
    EXPECT_EQ(NoCombination, hand.FindCombination(true));
    EXPECT_EQ(kUnwritten, MyBest(hand));
}

// The evaluator asks a group finder only when its group is there; asked anyway, a finder stays
// inside its arrays, reports nothing and writes nothing.
TEST(GroupFinders, MissingGroupGivesZeroAndWritesNothing)
{
    // Seven distinct ranks, no pair, then the closing P0.
    const std::vector<CCard> sorted = Cards("Ks Qd Jc 9h 7s 5d 2c P0");
    const int anRuns[kHandSlots] = {1, 1, 1, 1, 1, 1, 1};
    const int anCounts[kHandSlots] = {1, 1, 1, 1, 1, 1, 1};
    const int anCountsTwoPairs[kHandSlots] = {2, 2, 1, 1, 1, 0, 0};
    CHand hand;
    // aBest is default-built as rank 0, suit 0 cards, so it reads as kUnwritten only if no finder
    // wrote into it.
    CCard aBest[kBestCards];
    EXPECT_EQ(0, hand.FindCare(aBest, sorted.data(), anRuns));
    EXPECT_EQ(0, hand.FindThree(aBest, sorted.data(), anCounts, anRuns, true));
    EXPECT_EQ(0, hand.FindPairs(aBest, sorted.data(), anCounts, anRuns));
    EXPECT_EQ(0, hand.FindPairs(aBest, sorted.data(), anCountsTwoPairs, anRuns));
    EXPECT_EQ(kUnwritten, CardNames(aBest, kBestCards));
    EXPECT_EQ(kUnwritten, MyBest(hand));
}

TEST(RivalBeatsMine, FirstRankDifferenceDecidesAndTiesAreNoLoss)
{
    struct Case
    {
        const char* pszMine;   // the user's best five, set directly
        const char* pszRival;  // the rival's cards, evaluated
        bool bBeats;
    };
    // The best fives are compared place by place. Against a six-high straight, the five-high one
    // loses at place 0 (6 > 5). Equal ranks in other suits are no loss, and Ac 5d 4s 3c 2h
    // evaluates to 5 4 3 2 1 and ties.
    const Case cases[] = {
        {"Kh Kd 9s 9c Ah", "Ks Kc 9d 9h Qs", false},
        {"Kh Kd 9s 9c Ah", "Ks Kc 9d 9h Ac", false},
        {"5s 4h 3d 2c 1h", "6d 5c 4s 3h 2d", true},
        {"As Kd Qh Jc 9s", "Ad Kc Qs Jh Tc", true},  // decided at the last place
        {"Ad Kc Qs Jh Tc", "As Kd Qh Jc 9s", false},
        {"5s 4h 3d 2c 1h", "Ac 5d 4s 3c 2h", false},  // two five-high straights tie
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszMine) + " vs " + c.pszRival);
        CHand hand;
        // The user's best five is set before the rival evaluation, which fills only the rival's
        // array and leaves the preset one to compare against.
        FillHand(hand, Cards(c.pszRival));
        const std::vector<CCard> mine = Cards(c.pszMine);
        for (int i = 0; i < kBestCards; ++i)
            hand.SetBestCard(i, mine[i].GetRank(), mine[i].GetSuit());
        hand.CountFirstFive();
        hand.FindCombination(false);
        // Only the two best-five rank lists are compared here; the differential test compares
        // combination codes first and consults this only when they are equal.
        EXPECT_EQ(c.bBeats, hand.RivalBeatsMine());
    }
}

}  // namespace
