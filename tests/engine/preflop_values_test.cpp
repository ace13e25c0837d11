// The compiled-in pre-flop values: the reference rows verbatim, and the invariants every one of
// the 169 rows must keep.
#include "engine/preflop_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

using Row = std::array<double, kMaxOpponents>;

// Card number of a rank 2..14 in a suit 0..3 (face 1 is the ace).
int CardNumber(int nRank, int nSuit)
{
    // Each suit takes 13 numbers and rank 14 becomes face 1, e.g. the ace of suit 1 is 13 + 1 = 14
    // and its king is 13 + 13 = 26.
    return nSuit * 13 + (nRank == 14 ? 1 : nRank);
}

// Reads one class's nine values through the public lookup, with row[n - 1] holding the value
// against n opponents.
Row LookUpRow(const CPreflopTable& table, int nBlock, int nLow, int nHigh)
{
    Row row{};
    // The higher card always takes suit 0, and the lower card takes suit 0 for a suited class and
    // suit 1 otherwise, so the pair 22 becomes cards 2 and 15, which are two different cards.
    const int nCard1 = CardNumber(nHigh, 0);
    const int nCard2 = CardNumber(nLow, nBlock == 1 ? 0 : 1);
    for (int n = 1; n <= kMaxOpponents; ++n)
        row[n - 1] = table.GetWinPercent(nCard1, nCard2, n);
    return row;
}

// Every value below is read through GetWinPercent on a table filled before each test.
class PreflopValues : public ::testing::Test
{
protected:
    void SetUp() override { m_table.Fill(); }
    CPreflopTable m_table;
};

// One printed row, with nBlock 0 for pairs and offsuit hands and 1 for suited hands; ranks run
// from 2 to 14, with the ace as 14.
struct ReferenceRow
{
    const char* pszClass;
    int nBlock;
    int nLow;
    int nHigh;
    Row dWin;
};

// The published reference rows; the table must hold them exactly as printed.
TEST_F(PreflopValues, ReferenceRowsAreHeldVerbatim)
{
    // clang-format off
    const ReferenceRow rows[] = {
        {"AA",  0, 14, 14, {84.93, 73.78, 64.18, 56.81, 49.43, 44.24, 39.05, 35.21, 31.36}},
        {"KK",  0, 13, 13, {82.12, 69.21, 58.59, 51.05, 43.51, 38.39, 33.26, 29.85, 26.43}},
        {"JJ",  0, 11, 11, {77.15, 61.57, 49.63, 42.10, 34.57, 29.85, 25.13, 22.49, 19.84}},
        {"22",  0,  2,  2, {49.39, 31.40, 22.51, 19.29, 16.07, 14.78, 13.49, 12.82, 12.15}},
        {"AKs", 1, 13, 14, {66.22, 51.77, 42.52, 37.29, 32.05, 29.03, 26.00, 23.87, 21.73}},
        {"AKo", 0, 13, 14, {64.47, 49.28, 39.66, 34.31, 28.96, 25.82, 22.68, 20.49, 18.29}},
        {"KQs", 1, 12, 13, {62.41, 48.28, 39.41, 34.57, 29.72, 26.72, 23.72, 21.76, 19.80}},
        {"JTs", 1, 10, 11, {56.15, 43.44, 35.34, 31.03, 26.71, 23.99, 21.26, 19.67, 18.07}},
        {"87o", 0,  7,  8, {42.69, 32.33, 24.77, 21.01, 17.24, 15.02, 12.79, 11.68, 10.57}},
        {"32s", 1,  2,  3, {33.09, 25.61, 19.52, 16.78, 14.04, 12.77, 11.49, 10.70,  9.90}},
        {"32o", 0,  2,  3, {29.24, 21.61, 15.39, 12.73, 10.07,  8.87,  7.67,  7.01,  6.35}},
        {"72o", 0,  2,  7, {31.71, 22.44, 15.83, 12.98, 10.12,  8.70,  7.28,  6.57,  5.86}},
    };
    // clang-format on
    for (const ReferenceRow& r : rows) {
        SCOPED_TRACE(r.pszClass);
        // The == of std::array compares all nine values exactly, so each one must match the
        // printed decimal literal.
        EXPECT_EQ(LookUpRow(m_table, r.nBlock, r.nLow, r.nHigh), r.dWin);
    }
}

// Every class of two starting cards, as (block, lower rank, higher rank).
std::vector<std::array<int, 3>> AllClasses()
{
    // Yields 13 pairs, 78 offsuit and 78 suited classes, 169 in all, ordered by rank rather than
    // by block; the tests that use this list do not depend on its order.
    std::vector<std::array<int, 3>> classes;
    for (int nLow = 2; nLow <= 14; ++nLow)
        for (int nHigh = nLow; nHigh <= 14; ++nHigh) {
            classes.push_back({0, nLow, nHigh});
            if (nLow < nHigh)
                classes.push_back({1, nLow, nHigh});
        }
    return classes;
}

int Hundredths(double d)
{
    // Scales to whole hundredths with lround, e.g. 56.81 gives 5681, so the sums and differences
    // below are exact integer arithmetic.
    return static_cast<int>(std::lround(d * 100));
}

// Checks the compiled-in row array itself rather than the filled table.
TEST(PreflopData, HoldsEveryClassOnceInIndexOrder)
{
    // Together with the checks below, the rows form kPreflopClasses strictly increasing valid
    // triples; exactly 91 block-0 triples and 78 block-1 triples are valid, so no class can be
    // duplicated or missing.
    ASSERT_EQ(g_nPreflopRows, kPreflopClasses);
    for (int i = 1; i < g_nPreflopRows; ++i) {
        const PreflopRow& a = g_PreflopRows[i - 1];
        const PreflopRow& b = g_PreflopRows[i];
        // std::tie compares the block first, then the lower rank, then the higher rank.
        EXPECT_LT(std::tie(a.nBlock, a.nLowRank, a.nHighRank),
                  std::tie(b.nBlock, b.nLowRank, b.nHighRank))
            << "row " << i;
    }
    for (int i = 0; i < g_nPreflopRows; ++i) {
        const PreflopRow& r = g_PreflopRows[i];
        EXPECT_TRUE(r.nBlock == 0 || r.nBlock == 1) << "row " << i;
        EXPECT_GE(r.nLowRank, 2) << "row " << i;
        EXPECT_LE(r.nHighRank, 14) << "row " << i;
        // Since the block is 0 or 1, a pair (low == high) is allowed only in block 0, and a suited
        // class needs low < high.
        EXPECT_LE(r.nLowRank + r.nBlock, r.nHighRank) << "row " << i;
    }
}

TEST_F(PreflopValues, EveryValueHasTwoDecimalsWithinTheTableRange)
{
    for (const auto& [nBlock, nLow, nHigh] : AllClasses()) {
        const Row row = LookUpRow(m_table, nBlock, nLow, nHigh);
        for (int n = 0; n < kMaxOpponents; ++n) {
            SCOPED_TRACE(testing::Message()
                         << nBlock << "/" << nLow << "/" << nHigh << " against " << n + 1);
            // A value has two decimals when it equals its rounded hundredths over 100, e.g. 56.81
            // becomes 5681 and then 56.81 again; the bounds are 72o against nine opponents and AA
            // against one.
            EXPECT_EQ(row[n], Hundredths(row[n]) / 100.0);
            EXPECT_GE(row[n], 5.86);
            EXPECT_LE(row[n], 84.93);
        }
    }
}

TEST_F(PreflopValues, RowsFallStrictlyWithMoreOpponents)
{
    for (const auto& [nBlock, nLow, nHigh] : AllClasses()) {
        const Row row = LookUpRow(m_table, nBlock, nLow, nHigh);
        // Each column must be below the column to its left, so one more opponent always lowers the
        // value.
        for (int n = 1; n < kMaxOpponents; ++n)
            EXPECT_LT(row[n], row[n - 1])
                << nBlock << "/" << nLow << "/" << nHigh << " against " << n + 1;
    }
}

// Columns 4, 6 and 8 are the exact mean of their neighbours rounded half up in decimal
// (64.18 and 49.43 give 56.81), worked here in integer hundredths.
TEST_F(PreflopValues, EvenColumnsFromFourAreHalfUpMeansOfTheirNeighbours)
{
    for (const auto& [nBlock, nLow, nHigh] : AllClasses()) {
        const Row row = LookUpRow(m_table, nBlock, nLow, nHigh);
        // n counts columns from one, so row[n - 1] is column n and row[n - 2] and row[n] are its
        // neighbours; e.g. KK at column 4 gives 5859 + 4351 = 10210, halved 5105 with remainder 0,
        // which is 51.05.
        for (int n : {4, 6, 8}) {
            const int nSum = Hundredths(row[n - 2]) + Hundredths(row[n]);
            // For the positive sums here, adding nSum % 2 rounds a half up: an odd sum adds one to
            // the halved value.
            EXPECT_EQ(Hundredths(row[n - 1]), nSum / 2 + nSum % 2)
                << nBlock << "/" << nLow << "/" << nHigh << " against " << n;
        }
    }
}

// For all 78 unpaired rank pairs, suited minus offsuit in hundredths must lie in 170..440 at every
// opponent count; e.g. AKs and AKo against one opponent give 6622 - 6447 = 175.
TEST_F(PreflopValues, SuitedClassesLeadTheirOffsuitClassesByOneSevenToFourFour)
{
    for (int nLow = 2; nLow < 14; ++nLow)
        for (int nHigh = nLow + 1; nHigh <= 14; ++nHigh) {
            const Row suited = LookUpRow(m_table, 1, nLow, nHigh);
            const Row offsuit = LookUpRow(m_table, 0, nLow, nHigh);
            for (int n = 0; n < kMaxOpponents; ++n) {
                SCOPED_TRACE(testing::Message() << nLow << "/" << nHigh << " against " << n + 1);
                const int nLead = Hundredths(suited[n]) - Hundredths(offsuit[n]);
                EXPECT_GE(nLead, 170);
                EXPECT_LE(nLead, 440);
            }
        }
}

TEST_F(PreflopValues, PairsRiseWithTheirRank)
{
    for (int nRank = 3; nRank <= 14; ++nRank) {
        // Each pair from 33 to AA must beat the pair one rank below it in every column, so the
        // pairs rise step by step from 22 to AA.
        const Row lower = LookUpRow(m_table, 0, nRank - 1, nRank - 1);
        const Row pair = LookUpRow(m_table, 0, nRank, nRank);
        for (int n = 0; n < kMaxOpponents; ++n)
            EXPECT_GT(pair[n], lower[n]) << "pair of " << nRank << " against " << n + 1;
    }
}

// 72o against nine is the smallest value of all, 32o against one the smallest of its column.
TEST_F(PreflopValues, WeakestHandsHoldTheSmallestValues)
{
    for (const auto& [nBlock, nLow, nHigh] : AllClasses()) {
        const Row row = LookUpRow(m_table, nBlock, nLow, nHigh);
        // Flags the two classes that hold the minima themselves.
        const bool b72o = nBlock == 0 && nLow == 2 && nHigh == 7;
        const bool b32o = nBlock == 0 && nLow == 2 && nHigh == 3;
        for (int n = 0; n < kMaxOpponents; ++n) {
            // Skips the one cell that holds 5.86, so every other value must be strictly greater
            // and the minimum occurs only once.
            if (!(b72o && n == kMaxOpponents - 1)) {
                EXPECT_GT(row[n], 5.86)
                    << nBlock << "/" << nLow << "/" << nHigh << " against " << n + 1;
            }
        }
        // Against one opponent, every class except 32o must be above 29.24; 72o's 31.71 passes
        // this check.
        if (!b32o) {
            EXPECT_GT(row[0], 29.24) << nBlock << "/" << nLow << "/" << nHigh;
        }
    }
}

}  // namespace
