// Time of the start-up fill of the seven-card value table.
#include "tables/rank_table.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FillRankTable(benchmark::State& state)
{
    for (auto _ : state) {
        FillRankTable(&g_RankTable);
        benchmark::DoNotOptimize(g_RankTable.m_dValue[kRankTableRows - 1]);
        benchmark::ClobberMemory();
    }
    // A changed fill shows up as a changed signature.
    double dSum = 0;
    for (int i = 0; i < kRankTableRows; ++i)
        dSum += g_RankTable.m_dValue[i];
    state.counters["value_sum"] = dSum;
}
BENCHMARK(BM_FillRankTable)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
