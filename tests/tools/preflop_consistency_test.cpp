// The generator's simulation against fixed figures: the committed data of a few generated
// classes, and the reference rows where they follow the same definitions. Small deal counts
// keep it to seconds, so the bounds are a few standard errors wide.
#include "engine/preflop_table.h"
#include "tools/preflop_gen/preflop_rows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr long long kDeals = 300000;
constexpr std::uint64_t kSeed = 7;  // any seed other than the committed run's
constexpr double kStandardErrors = 4.5;

const PreflopRow* CommittedRow(const PreflopClass& cls)
{
    for (int i = 0; i < g_nPreflopRows; ++i) {
        const PreflopRow& r = g_PreflopRows[i];
        if (r.nBlock == cls.nBlock && r.nLowRank == cls.nLowRank && r.nHighRank == cls.nHighRank)
            return &r;
    }
    return nullptr;
}

// Standard error in points of a rate of p percent over kDeals deals.
double StandardError(double dPercent)
{
    const double p = dPercent / 100.0;
    return 100.0 * std::sqrt(p * (1.0 - p) / static_cast<double>(kDeals));
}

class PreflopConsistency : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_pEvaluator = new CFastEvaluator; }
    static void TearDownTestSuite() { delete s_pEvaluator; }

    // Simulated and committed values of the listed columns agree within the bound, widened by
    // dSlack points.
    static void ExpectAgreement(const std::vector<PreflopClass>& classes,
                                std::initializer_list<int> columns, double dSlack)
    {
        const std::vector<DealCounts> counts =
            SimulateClasses(*s_pEvaluator, classes, kDeals, kSeed, 2);
        for (std::size_t i = 0; i < classes.size(); ++i) {
            const PreflopRow* pRow = CommittedRow(classes[i]);
            ASSERT_NE(pRow, nullptr) << PreflopClassName(classes[i]);
            const RowHundredths simulated = RowFromCounts(counts[i]);
            for (int n : columns) {
                const double dCommitted = pRow->dWin[n - 1];
                EXPECT_NEAR(simulated[n - 1] / 100.0, dCommitted,
                            kStandardErrors * StandardError(dCommitted) + dSlack)
                    << PreflopClassName(classes[i]) << " against " << n;
            }
        }
    }

    static const CFastEvaluator* s_pEvaluator;
};
const CFastEvaluator* PreflopConsistency::s_pEvaluator = nullptr;

TEST_F(PreflopConsistency, GeneratedClassesAgreeWithTheCommittedValues)
{
    // QQ, A5s and T9o: a pair, an ace with a wheel card, an offsuit connector.
    ExpectAgreement({{0, 12, 12}, {1, 5, 14}, {0, 9, 10}}, {1, 2, 3, 5, 7, 9}, 0.0);
}

// The reference rows follow the same definitions to about a tenth of a point in these columns;
// column 5 of those rows was raised above its definition and is left out.
TEST_F(PreflopConsistency, SimulationFollowsTheReferenceDefinitions)
{
    ExpectAgreement({{0, 14, 14}, {0, 2, 2}, {1, 2, 3}}, {1, 2, 3, 7, 9}, 0.1);
}

TEST_F(PreflopConsistency, CountsDependOnTheSeedNotOnThreadsOrChunking)
{
    const std::vector<PreflopClass> classes = {{0, 14, 14}, {1, 2, 7}, {0, 6, 11}};
    const long long nDeals = 20000;
    const auto one = SimulateClasses(*s_pEvaluator, classes, nDeals, kSeed, 1, 7000);
    const auto three = SimulateClasses(*s_pEvaluator, classes, nDeals, kSeed, 3, 7000);
    const auto other = SimulateClasses(*s_pEvaluator, classes, nDeals, kSeed + 1, 1, 7000);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        SCOPED_TRACE(PreflopClassName(classes[i]));
        EXPECT_EQ(one[i].nDeals, nDeals);
        EXPECT_EQ(three[i].nDeals, nDeals);
        EXPECT_EQ(one[i].nBeatsFirst, three[i].nBeatsFirst);
        for (int n = 0; n < kMaxOpponents; ++n)
            EXPECT_EQ(one[i].nUnbeaten[n], three[i].nUnbeaten[n]);
        EXPECT_NE(one[i].nUnbeaten[0], other[i].nUnbeaten[0]);
    }
}

}  // namespace
