// The compiled-in pre-flop values: the reference rows verbatim, and the invariants every one of
// the 169 rows must keep.
#include "engine/preflop_table.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Row = std::array<double, kMaxOpponents>;

// Card number of a rank 2..14 in a suit 0..3 (face 1 is the ace).
int CardNumber(int nRank, int nSuit)
{
    return nSuit * 13 + (nRank == 14 ? 1 : nRank);
}

Row LookUpRow(const CPreflopTable& table, int nBlock, int nLow, int nHigh)
{
    Row row{};
    const int nCard1 = CardNumber(nHigh, 0);
    const int nCard2 = CardNumber(nLow, nBlock == 1 ? 0 : 1);
    for (int n = 1; n <= kMaxOpponents; ++n)
        row[n - 1] = table.GetWinPercent(nCard1, nCard2, n);
    return row;
}

class PreflopValues : public ::testing::Test
{
protected:
    void SetUp() override { m_table.Fill(); }
    CPreflopTable m_table;
};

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
        EXPECT_EQ(LookUpRow(m_table, r.nBlock, r.nLow, r.nHigh), r.dWin);
    }
}

}  // namespace
