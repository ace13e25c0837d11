// The hand-value routines of the "Win" computation: the seven-rank sort, the straight search
// within one suit, the table lookup and the value of a seven-card record.
#include <gtest/gtest.h>

#include <vector>

#include "engine/hand_value.h"
#include "tests/engine/hand_test_util.h"

namespace {

// The ranks read as a base-15 number, first most significant (a RankKey or a HandValue's digits).
double Base15(std::vector<int> digits)
{
    double d = 0;
    for (int n : digits)
        d = d * 15 + n;
    return d;
}

constexpr double kFlushBase = 4556250;        // 6 * 15^5
constexpr double kStraitFlushBase = 6834375;  // 9 * 15^5

TEST(SortRanksDesc, SortsSevenPlacesAndLeavesTheEighth)
{
    struct Case
    {
        std::vector<int> in;
        std::vector<int> out;
    };
    const Case cases[] = {
        {{2, 14, 7, 7, 13, 2, 9, 99}, {14, 13, 9, 7, 7, 2, 2, 99}},
        {{3, -1, 14, -1, 12, 13, 2, 5}, {14, 13, 12, 3, 2, -1, -1, 5}},
        {{1, 2, 1, 1, 1, 0, 0, -1}, {2, 1, 1, 1, 1, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        std::vector<int> ranks = c.in;
        SortRanksDesc(ranks.data());
        EXPECT_EQ(c.out, ranks);
    }
}

TEST(FindStraitStart, PlaceOfTheHighestRunAndTheAceWrittenLow)
{
    struct Case
    {
        std::vector<int> list;
        int nStart;
        std::vector<int> after;
    };
    const Case cases[] = {
        {{14, 13, 12, 11, 10, -1, -1, -1}, 1, {14, 13, 12, 11, 10, -1, -1, -1}},
        {{13, 9, 8, 7, 6, 5, -1, -1}, 2, {13, 9, 8, 7, 6, 5, -1, -1}},
        {{14, 13, 9, 8, 7, 6, 5, -1}, 3, {14, 13, 9, 8, 7, 6, 5, -1}},
        {{14, 7, 6, 5, 4, 3, 2, -1}, 2, {14, 7, 6, 5, 4, 3, 2, -1}},
        {{14, 6, 5, 4, 3, 2, -1, -1}, 2, {14, 6, 5, 4, 3, 2, -1, -1}},
        {{13, 11, 9, 7, 5, -1, -1, -1}, 0, {13, 11, 9, 7, 5, -1, -1, -1}},
        {{14, 5, 4, 3, 2, -1, -1, -1}, 2, {14, 5, 4, 3, 2, 1, -1, -1}},
        {{14, 13, 5, 4, 3, 2, -1, -1}, 3, {14, 13, 5, 4, 3, 2, 1, -1}},
        {{14, 13, 12, 5, 4, 3, 2, -1}, 4, {14, 13, 12, 5, 4, 3, 2, 1}},
        {{14, 12, 10, 8, 6, -1, -1, -1}, 0, {14, 12, 10, 8, 6, 1, -1, -1}},
        // Lists the evaluator never builds: fewer than five ranks, no free place.
        {{14, 5, 4, 3, -1, -1, -1, -1}, 0, {14, 5, 4, 3, -1, -1, -1, -1}},
        {{-1, -1, -1, -1, -1, -1, -1, -1}, 0, {-1, -1, -1, -1, -1, -1, -1, -1}},
        {{14, 13, 11, 9, 5, 4, 3, 2}, 0, {14, 13, 11, 9, 5, 4, 3, 2}},
    };
    for (const Case& c : cases) {
        std::vector<int> list = c.list;
        EXPECT_EQ(c.nStart, FindStraitStart(list.data()));
        EXPECT_EQ(c.after, list);
    }
}

class TableLookup : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_util::EnsureRankTable(); }
};

TEST_F(TableLookup, KeysPresentGiveTheirValuesAndAbsentKeysZero)
{
    const std::pair<double, double> cases[] = {
        {170859133, 6834373},  // A A A A K K K, the first row
        {36609107, 6183483},   // 3 3 3 2 2 2 2, the last row
        {170826572, 4064206},  // A A A 5 4 3 2
        {170804891, 3037257},  // A A K K Q Q J
        {169928822, 1514614},  // A K J 9 4 3 2
        {170859134, 0},        // one above the first key
        {36609106, 0},         // one below the last key
        {0, 0},
        {Base15({14, 14, 14, 14, 14, 13, 13}), 0},  // one rank five times
    };
    for (const auto& [dKey, dValue] : cases)
        EXPECT_EQ(dValue, LookupHandValue(dKey)) << static_cast<long long>(dKey);
}

TEST_F(TableLookup, EveryRowIsFound)
{
    for (int i = 0; i < kRankTableRows; ++i)
        ASSERT_EQ(g_RankTable.m_dValue[i], LookupHandValue(g_RankTable.m_dKey[i])) << "row " << i;
}

// Seven cards valued through the table or directly from the flush suit.
TEST_F(TableLookup, SevenCardValuesOfWorkedHands)
{
    struct Case
    {
        const char* pszCards;
        double dValue;
    };
    const Case cases[] = {
        {"Ah Kh Qh Jh Th 9s 9d", kStraitFlushBase + Base15({14, 13, 12, 11, 10})},
        {"As 5s 4s 3s 2s Kd Kc", kStraitFlushBase + Base15({5, 4, 3, 2, 1})},
        {"Ah Kh Qh 5h 4h 3h 2h", kStraitFlushBase + Base15({5, 4, 3, 2, 1})},
        {"Ah 7h 6h 5h 4h 3h 2h", kStraitFlushBase + Base15({7, 6, 5, 4, 3})},
        {"Ah Jh 9h 6h 3h As Kd", kFlushBase + Base15({14, 11, 9, 6, 3})},
        {"Kh Qh 9h 7h 4h 2h As", kFlushBase + Base15({13, 12, 9, 7, 4})},
        {"9h 8h 7h 6h 5h Ts Jd", kStraitFlushBase + Base15({9, 8, 7, 6, 5})},
        {"Ah 9h 8h 7h 6h 5h 2c", kStraitFlushBase + Base15({9, 8, 7, 6, 5})},
        {"Ah Kh Jh 9h 2d 3d 4d", 1514614},
        {"Ah Ad Kh Kd Qc Qs Jh", 3037257},
        {"Ah Ad As 5d 4c 3h 2s", 4064206},
        {"2c 3d Ah Kh Qh Jh 9h", kFlushBase + Base15({14, 13, 12, 11, 9})},
        {"Tc Td Ah Kh Qh Jh 9h", kFlushBase + Base15({14, 13, 12, 11, 9})},
        {"7h 5h 4h 3h 2d 2h 2c", kFlushBase + Base15({7, 5, 4, 3, 2})},  // the lowest flush
    };
    for (const Case& c : cases) {
        const std::vector<CCard> cards = test_util::Cards(c.pszCards);
        SevenCards record;
        for (int i = 0; i < 7; ++i)
            record.Add(i, cards[i].GetRank(), cards[i].GetSuit());
        EXPECT_EQ(c.dValue, CalcHandValue(record)) << c.pszCards;
    }
    // Category bounds: every flush between the highest straight and the lowest full house.
    EXPECT_LT(4552375, kFlushBase + Base15({7, 5, 4, 3, 2}));
    EXPECT_GT(5424123, kFlushBase + Base15({14, 13, 12, 11, 9}));
    EXPECT_LT(6834373, kStraitFlushBase + Base15({5, 4, 3, 2, 1}));
}

TEST(SevenCardsRecord, AddAndUndoKeepTheLargestSuitCount)
{
    SevenCards record;
    const int nSaved0 = record.Add(0, 14, 3);
    const int nSaved1 = record.Add(1, 13, 3);
    const int nSaved2 = record.Add(2, 12, 1);
    EXPECT_EQ(2, record.nMaxSuitCount);
    EXPECT_EQ(2, record.anSuitCount[3]);
    record.Undo(2, nSaved2);
    record.Undo(1, nSaved1);
    EXPECT_EQ(1, record.nMaxSuitCount);
    EXPECT_EQ(1, record.anSuitCount[3]);
    EXPECT_EQ(0, record.anSuitCount[1]);
    EXPECT_EQ(13, record.anRank[1]) << "an undone slot keeps its card until overwritten";
    record.Undo(0, nSaved0);
    EXPECT_EQ(0, record.nMaxSuitCount);
}

}  // namespace
