// The generator's arithmetic: percentages in hundredths and the interpolated columns, both
// rounded half up in decimal, and the mapping from deal counts to the nine columns.
#include "tools/preflop_gen/preflop_rows.h"

#include <gtest/gtest.h>

namespace {

TEST(PreflopRows, PercentHundredthsRoundHalfUp)
{
    struct Case
    {
        long long nHits;
        long long nDeals;
        int nExpected;
    };
    const Case cases[] = {
        {1, 3, 3333},   // 33.333..
        {2, 3, 6667},   // 66.666..
        {1, 32, 313},   // 3.125 exactly: the half goes up
        {3, 32, 938},   // 9.375
        {1, 20000, 1},  // 0.005
        {1, 20001, 0},  // just below 0.005
        {0, 7, 0},
        {7, 7, 10000},
        {24999999, 25000000, 10000},  // 99.999996
        {12500000, 25000000, 5000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentHundredths(c.nHits, c.nDeals), c.nExpected)
            << c.nHits << " of " << c.nDeals;
}

TEST(PreflopRows, MeansRoundHalfUpInDecimal)
{
    struct Case
    {
        int nA;
        int nB;
        int nExpected;
    };
    const Case cases[] = {
        {6418, 4943, 5681},  // 56.805: a double mean falls just below the half
        {4351, 3326, 3839},  // 38.385
        {1279, 1057, 1168},  // 11.68 exactly
        {3905, 3136, 3521},  // 35.205
        {1, 2, 2},          {2, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeanHundredths(c.nA, c.nB), c.nExpected) << c.nA << " and " << c.nB;
}

// Column 1 reads the outright wins against the first opponent; columns 2, 3, 5, 7 and 9 the
// deals with no better opponent; columns 4, 6 and 8 ignore their own counts.
TEST(PreflopRows, RowFromCountsTakesEachColumnFromItsDefinition)
{
    DealCounts counts;
    counts.nDeals = 20000;
    counts.nBeatsFirst = 10001;  // 50.005
    const long long nUnbeaten[kMaxOpponents] = {19999, 8000, 6001, 1, 4000, 1, 3001, 1, 2000};
    for (int i = 0; i < kMaxOpponents; ++i)
        counts.nUnbeaten[i] = nUnbeaten[i];
    const RowHundredths expected = {5001, 4000, 3001, 2501, 2000, 1751, 1501, 1251, 1000};
    EXPECT_EQ(RowFromCounts(counts), expected);
}

TEST(PreflopRows, ReferenceRowsAreFoundByClassOnly)
{
    const RowHundredths aa = {8493, 7378, 6418, 5681, 4943, 4424, 3905, 3521, 3136};
    const RowHundredths* pAA = FindReferenceRow({0, 14, 14});
    ASSERT_NE(pAA, nullptr);
    EXPECT_EQ(*pAA, aa);
    ASSERT_NE(FindReferenceRow({1, 13, 14}), nullptr);
    EXPECT_EQ((*FindReferenceRow({1, 13, 14}))[0], 6622);  // AKs
    EXPECT_EQ((*FindReferenceRow({0, 13, 14}))[0], 6447);  // AKo
    EXPECT_EQ(FindReferenceRow({0, 12, 12}), nullptr);     // QQ is generated
    EXPECT_EQ(FindReferenceRow({1, 2, 7}), nullptr);       // 72s is generated

    int nReference = 0;
    for (const PreflopClass& cls : AllPreflopClasses())
        nReference += FindReferenceRow(cls) != nullptr;
    EXPECT_EQ(nReference, 12);
}

}  // namespace
