// The seven-card value table against a plain best-five-of-seven evaluator written here, plus the
// table's own invariants and the anchor rows.
#include "tables/rank_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace {

using Ranks7 = std::array<int, 7>;

// Plain five-card valuation: groups ordered by (size, rank) descending give the deciding ranks
// of every category except the straights, whose top card leads and whose wheel ace counts 1.
double PlainFiveValue(std::array<int, 5> r)
{
    // Counts how often each rank appears. std::map iterates ranks in ascending order, which fixes
    // the order of groups before they are sorted.
    std::map<int, int> count;
    for (int x : r)
        ++count[x];
    // Size comes first in each pair so that sorting ranks groups by size, then by rank among equal
    // sizes.
    std::vector<std::pair<int, int>> groups;  // (size, rank)
    for (auto [rank, n] : count)
        groups.push_back({n, rank});
    // Sorting through reverse iterators gives descending order. For 13 13 5 5 5 the groups become
    // (3,5),(2,13), so the deciding ranks are 5 5 5 13 13: the trips rank leads the pair rank.
    std::sort(groups.rbegin(), groups.rend());
    std::vector<int> deciding;
    for (auto [n, rank] : groups)
        for (int i = 0; i < n; ++i)
            deciding.push_back(rank);

    // Sorts the five ranks descending so that r[0] is the top card and r[4] the bottom one for the
    // run tests.
    std::sort(r.rbegin(), r.rend());
    const bool bDistinct = groups.size() == 5;
    // Five distinct ranks whose top and bottom differ by 4 must be consecutive. The wheel is
    // excluded here because 14 - 2 = 12.
    const bool bRun = bDistinct && r[0] - r[4] == 4;
    // With distinct descending ranks, 14 then 5 down to 2 forces 4 and 3 in between, so this
    // matches only A 5 4 3 2.
    const bool bWheel = bDistinct && r[0] == 14 && r[1] == 5 && r[4] == 2;
    int nCategory;
    if (bRun || bWheel) {
        nCategory = 5;
        // A straight is decided by its cards from the top down. The wheel then replaces the ace by
        // 1, so it ranks below 6 5 4 3 2.
        deciding.assign(r.begin(), r.end());
        if (bWheel)
            deciding = {5, 4, 3, 2, 1};
    } else if (groups[0].first == 4) {
        nCategory = 8;
    } else if (groups[0].first == 3 && groups[1].first == 2) {
        nCategory = 7;
    } else if (groups[0].first == 3) {
        nCategory = 4;
    } else if (groups[0].first == 2 && groups[1].first == 2) {
        nCategory = 3;
    } else if (groups[0].first == 2) {
        nCategory = 2;
    } else {
        nCategory = 1;
    }
    // The category and the five deciding ranks are packed as base-15 digits. Every rank is at most
    // 14, so numeric order equals comparing the category first and then each rank in turn. For
    // example, 8 then 14 14 14 14 13 gives 6834373. Categories 6 and 9 never arise, since there
    // are no suits.
    double dValue = nCategory;
    for (int d : deciding)
        dValue = dValue * 15 + d;
    return dValue;
}

// Tries all 21 ways of leaving out two of the seven cards and keeps the highest five-card value.
double PlainSevenValue(const Ranks7& r)
{
    // Every five-card value is at least 15^5, so starting from 0 never wins the max.
    double dBest = 0;
    for (int a = 0; a < 7; ++a)
        for (int b = a + 1; b < 7; ++b) {
            std::array<int, 5> five{};
            int n = 0;
            for (int i = 0; i < 7; ++i)
                if (i != a && i != b)
                    five[n++] = r[i];
            dBest = std::max(dBest, PlainFiveValue(five));
        }
    return dBest;
}

// Packs the seven ranks, sorted descending, as base-15 digits. Since digits stay below 15,
// distinct multisets give distinct keys, and a higher leading rank gives a higher key.
double KeyOf(Ranks7 r)
{
    std::sort(r.rbegin(), r.rend());
    double dKey = 0;
    for (int x : r)
        dKey = dKey * 15 + x;
    return dKey;
}

// Filled once for the whole suite, the way the program fills it once at start-up.
const RankTable& Filled()
{
    // A function-local static is initialised once, on the first call, so the table is filled only
    // once however many tests ask for it.
    static const RankTable* pTable = [] {
        FillRankTable(&g_RankTable);
        return &g_RankTable;
    }();
    return *pTable;
}

int IndexOf(double dKey)
{
    const RankTable& t = Filled();
    const auto* pEnd = t.m_dKey + kRankTableRows;
    // The keys are stored descending. With std::greater, lower_bound returns the first key not
    // above dKey, and the equality check below decides whether that key is a hit.
    const auto* p = std::lower_bound(t.m_dKey, pEnd, dKey, std::greater<double>());
    return (p != pEnd && *p == dKey) ? static_cast<int>(p - t.m_dKey) : -1;
}

TEST(RankTableTest, EmptyBeforeFill)
{
    // A separate static table, so the check sees zero-initialised storage rather than the table
    // other tests fill.
    static RankTable s_fresh;  // static storage, as g_RankTable
    for (int i = 0; i < kRankTableRows; ++i) {
        ASSERT_EQ(s_fresh.m_dKey[i], 0.0);
        ASSERT_EQ(s_fresh.m_dValue[i], 0.0);
    }
}

// Every multiset of seven ranks with none more than four times, enumerated independently and
// sorted by key, must be exactly the table, row by row, with the brute-force value.
TEST(RankTableTest, EveryRowMatchesBruteForceAndOrder)
{
    const RankTable& t = Filled();
    std::vector<Ranks7> hands;
    Ranks7 r{};
    // Tracks how many times each rank (2 to 14) is used so far, capping every rank at four copies
    // as in one deck.
    std::array<int, 15> count{};
    auto recurse = [&](auto&& self, int nPos, int nMin) -> void {
        if (nPos == 7) {
            hands.push_back(r);
            return;
        }
        // Ranks never decrease along a hand, so each multiset is produced exactly once.
        for (int x = nMin; x <= 14; ++x) {
            if (count[x] == 4)
                continue;
            ++count[x];
            r[nPos] = x;
            self(self, nPos + 1, x);
            --count[x];
        }
    };
    recurse(recurse, 0, 2);
    ASSERT_EQ(hands.size(), static_cast<size_t>(kRankTableRows));
    // Sorting by descending key reproduces the order the table must have, so rows can be compared
    // by index.
    std::sort(hands.begin(), hands.end(),
              [](const Ranks7& a, const Ranks7& b) { return KeyOf(a) > KeyOf(b); });

    for (int i = 0; i < kRankTableRows; ++i) {
        const Ranks7& h = hands[i];
        ASSERT_EQ(t.m_dKey[i], KeyOf(h)) << "row " << i;
        ASSERT_EQ(t.m_dValue[i], PlainSevenValue(h)) << "row " << i;
        if (i + 1 < kRankTableRows) {
            ASSERT_GT(t.m_dKey[i], t.m_dKey[i + 1]) << "row " << i;
        }
        // These are the keys of 3 3 3 2 2 2 2 and A A A A K K K, and the values of 9 8 7 5 4 3 2
        // and four aces with a king.
        ASSERT_GE(t.m_dKey[i], 36609107.0);
        ASSERT_LE(t.m_dKey[i], 170859133.0);
        ASSERT_GE(t.m_dValue[i], 1243654.0);
        ASSERT_LE(t.m_dValue[i], 6834373.0);
        // Dividing by the category unit recovers the leading base-15 digit, which is the category.
        const int nCategory = static_cast<int>(t.m_dValue[i] / kCategoryUnit);
        ASSERT_NE(nCategory, 6) << "no flush without suits";
        ASSERT_LT(nCategory, 9) << "no straight flush without suits";
    }
}

struct AnchorRow
{
    Ranks7 ranks;
    double dKey;
    double dValue;
    const char* pszWhy;
};

// clang-format off
const AnchorRow kAnchors[] = {
    {{14, 14, 14, 14, 13, 13, 13}, 170859133, 6834373, "row 0: Care, kicker from the three kings"},
    {{14, 14, 14, 13, 13, 13, 12}, 170855757, 6074983, "first FullHouse: two threes"},
    {{14, 14, 14, 13, 13, 12, 12}, 170855742, 6074983, "three aces, two pairs: higher pair"},
    {{14, 14, 14, 13, 12, 11, 10}, 170855500, 4552375, "first Strait row"},
    {{14, 14, 14, 13, 12, 11,  9}, 170855499, 3796857, "first Three row"},
    {{14, 14, 14,  5,  4,  3,  2}, 170826572, 4064206, "wheel, ace counted as 1"},
    {{14, 14, 13, 13, 12, 12, 11}, 170804891, 3037257, "first TwoPairs: third pair's rank fifth"},
    {{14, 14, 13, 12, 11,  9,  8}, 170801243, 2277866, "first Pair row"},
    {{14, 13, 13, 13, 12, 11,  9}, 170045499, 3742647, "kings with the ace and queen as kickers"},
    {{14, 13, 12, 11,  9,  8,  7}, 169987402, 1514874, "first HighCard row"},
    {{ 9,  8,  7,  5,  4,  3,  2}, 108962822, 1243654, "smallest value"},
    {{ 3,  3,  3,  2,  2,  2,  2},  36609107, 6183483, "last row: Care 2222 3"},
};
// clang-format on

TEST(RankTableTest, AnchorRows)
{
    const RankTable& t = Filled();
    for (const AnchorRow& row : kAnchors) {
        SCOPED_TRACE(row.pszWhy);
        // Looks the row up by key, so the test also shows that the anchor's key exists in the
        // table.
        const int i = IndexOf(row.dKey);
        ASSERT_GE(i, 0);
        EXPECT_EQ(KeyOf(row.ranks), row.dKey);
        EXPECT_EQ(t.m_dValue[i], row.dValue);
    }
    EXPECT_EQ(IndexOf(170859133), 0);
    EXPECT_EQ(IndexOf(170859132), 1);  // 14 14 14 14 13 13 12
    EXPECT_EQ(IndexOf(36609107), kRankTableRows - 1);
}

TEST(RankTableTest, RepeatedValuesAndAbsentKeys)
{
    const RankTable& t = Filled();
    std::vector<int> wheel;
    for (int i = 0; i < kRankTableRows; ++i)
        if (t.m_dValue[i] == 4064206)
            wheel.push_back(i);
    // Every row whose best five is the wheel shares one value. The first and last such rows are
    // the highest and lowest keys holding A 5 4 3 2.
    ASSERT_EQ(wheel.size(), 78u);
    EXPECT_EQ(wheel.front(), IndexOf(KeyOf({14, 14, 14, 5, 4, 3, 2})));
    EXPECT_EQ(wheel.back(), IndexOf(KeyOf({14, 5, 4, 3, 2, 2, 2})));

    // Rows holding four aces and a king have the highest keys. Their two other cards form one of
    // the C(13,2) = 78 multisets of ranks 2 to 13, so these take exactly rows 0 to 77, and no
    // other row reaches this value.
    for (int i = 0; i < kRankTableRows; ++i)
        ASSERT_EQ(t.m_dValue[i] == 6834373, i < 78) << "row " << i;

    // Enumeration caps each rank at four copies, so a key with five of a rank has no row and
    // IndexOf returns -1.
    EXPECT_EQ(IndexOf(KeyOf({14, 14, 14, 14, 14, 13, 13})), -1) << "five aces cannot be dealt";
    EXPECT_EQ(IndexOf(KeyOf({2, 2, 2, 2, 2, 3, 4})), -1) << "five twos cannot be dealt";
}

struct WorkedRow
{
    Ranks7 ranks;
    double dValue;
};

// clang-format off
const WorkedRow kWorked[] = {
    {{14, 14, 14, 14, 13, 13, 13}, 6834373}, {{14, 14, 14, 2, 2, 2, 2}, 6183494},
    {{13, 13, 7, 7, 7, 7, 3}, 6454693},      {{14, 7, 7, 7, 7, 3, 3}, 6454694},
    {{3, 3, 3, 2, 2, 2, 2}, 6183483},        {{14, 14, 14, 13, 13, 13, 12}, 6074983},
    {{14, 13, 13, 13, 9, 9, 9}, 6020694},    {{13, 13, 12, 12, 5, 5, 5}, 5586958},
    {{14, 14, 13, 12, 2, 2, 2}, 5424299},    {{4, 4, 3, 3, 3, 2, 2}, 5478364},
    {{14, 13, 12, 11, 10, 3, 2}, 4552375},   {{9, 9, 9, 8, 7, 6, 5}, 4281170},
    {{9, 9, 8, 8, 7, 6, 5}, 4281170},        {{11, 9, 8, 7, 6, 5, 5}, 4281170},
    {{10, 9, 8, 7, 6, 5, 4}, 4335411},       {{14, 13, 13, 5, 4, 3, 2}, 4064206},
    {{14, 6, 5, 4, 3, 2, 2}, 4118447},       {{12, 12, 12, 9, 7, 4, 2}, 3688342},
    {{14, 13, 9, 9, 9, 5, 3}, 3525748},      {{14, 13, 12, 11, 5, 5, 5}, 3308848},
    {{7, 5, 4, 3, 2, 2, 2}, 3146060},        {{14, 14, 13, 13, 12, 12, 11}, 3037257},
    {{14, 13, 13, 9, 9, 5, 5}, 2982299},     {{13, 8, 8, 6, 6, 4, 2}, 2711578},
    {{14, 14, 13, 12, 11, 9, 8}, 2277866},   {{14, 11, 9, 7, 5, 5, 3}, 1792074},
    {{8, 7, 5, 4, 3, 2, 2}, 1628660},        {{14, 13, 12, 11, 9, 8, 7}, 1514874},
    {{9, 8, 7, 5, 4, 3, 2}, 1243654},
};
// clang-format on

// The worked rows, each given in its written order and in two shuffled orders.
TEST(NoFlushHandValueTest, WorkedRowsInAnyOrder)
{
    for (const WorkedRow& row : kWorked) {
        Ranks7 r = row.ranks;
        SCOPED_TRACE(::testing::PrintToString(r));
        // NoFlushHandValue reads seven ranks through the pointer. For A A A 2 2 2 2 the best five
        // is four twos with an ace kicker, 6183494, which beats the full house.
        EXPECT_EQ(NoFlushHandValue(r.data()), row.dValue);
        // Reversing and then rotating by three gives two further orders of the same ranks, which
        // must not change the value.
        std::reverse(r.begin(), r.end());
        EXPECT_EQ(NoFlushHandValue(r.data()), row.dValue);
        std::rotate(r.begin(), r.begin() + 3, r.end());
        EXPECT_EQ(NoFlushHandValue(r.data()), row.dValue);
    }
}

TEST(NoFlushHandValueTest, CategoryExtremesOverAllRows)
{
    const RankTable& t = Filled();
    std::map<int, std::pair<double, double>> extremes;
    for (int i = 0; i < kRankTableRows; ++i) {
        const int c = static_cast<int>(t.m_dValue[i] / kCategoryUnit);
        // try_emplace seeds a new category with the current value as both its minimum and maximum.
        // For a category already seen, it leaves the entry as it is for the min and max updates
        // below.
        auto [it, bNew] = extremes.try_emplace(c, t.m_dValue[i], t.m_dValue[i]);
        it->second.first = std::min(it->second.first, t.m_dValue[i]);
        it->second.second = std::max(it->second.second, t.m_dValue[i]);
    }
    // Categories 6 and 9 are absent: without suits no flush or straight flush can be formed.
    const std::map<int, std::pair<double, double>> expected = {
        {1, {1243654, 1514874}}, {2, {1628660, 2277866}}, {3, {2440612, 3037257}},
        {4, {3146060, 3796857}}, {5, {4064206, 4552375}}, {7, {5424123, 6074983}},
        {8, {6183483, 6834373}},
    };
    EXPECT_EQ(extremes, expected);
}

}  // namespace
