// Time of the odds of one click: "Now" at five, six and seven known cards, "Win" at five and six,
// and the flop click ("Now" then "Win") that the user waits for longest. The signature counters
// are the percentages of fixed hands, so a faster path that changed an answer shows up here.
// Results are kept alive through the const form of DoNotOptimize: the library's read-write form
// can garble a double in a register with this compiler.
#include <benchmark/benchmark.h>

#include <utility>

#include "engine/odds.h"
#include "tables/rank_table.h"

namespace {

// Hole cards, flop, turn, river: As Ah, Kd 7c 2s, 7h, 3d.
const CCard kCards[kHandSlots] = {CCard(14, 0), CCard(14, 3), CCard(13, 1), CCard(7, 2),
                                  CCard(2, 0),  CCard(7, 3),  CCard(3, 1)};
constexpr int kOpponents = 7;

struct Setup
{
    explicit Setup(int nKnown) : m_nKnown(nKnown)
    {
        static const bool bFilled = (FillRankTable(&g_RankTable), true);
        (void)bFilled;
        for (int i = 0; i < kHandSlots; ++i) {
            if (i < nKnown)
                m_hand.SetCard(i, kCards[i].GetRank(), kCards[i].GetSuit());
            else
                m_hand.SetCard(i, -(i + 1), -(i + 1));
        }
        m_nCode = EvaluateCombination(m_hand).m_nCode;
    }
    CHand m_hand;
    int m_nKnown;
    int m_nCode = 0;
    CCard m_aKnown[kHandSlots];
};

void BM_Now(benchmark::State& state)
{
    Setup setup(static_cast<int>(state.range(0)));
    ChanceResult result;
    for (auto _ : state) {
        result =
            CalcNowChance(setup.m_hand, setup.m_nKnown, setup.m_nCode, kOpponents, setup.m_aKnown);
        benchmark::DoNotOptimize(std::as_const(result.m_dPercent));
    }
    state.counters["percent"] = result.m_dPercent;
}
BENCHMARK(BM_Now)->Arg(5)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_Win(benchmark::State& state)
{
    Setup setup(static_cast<int>(state.range(0)));
    ChanceResult result;
    for (auto _ : state) {
        result = CalcWinChance(setup.m_hand, setup.m_nKnown, kOpponents, setup.m_aKnown);
        benchmark::DoNotOptimize(std::as_const(result.m_dPercent));
    }
    state.counters["percent"] = result.m_dPercent;
}
BENCHMARK(BM_Win)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

// The whole wait of a click that completes the flop.
void BM_FlopClick(benchmark::State& state)
{
    Setup setup(kFlopKnownCards);
    double dSum = 0;
    for (auto _ : state) {
        const ChanceResult now =
            CalcNowChance(setup.m_hand, setup.m_nKnown, setup.m_nCode, kOpponents, setup.m_aKnown);
        const ChanceResult win =
            CalcWinChance(setup.m_hand, setup.m_nKnown, kOpponents, setup.m_aKnown);
        dSum = now.m_dPercent + win.m_dPercent;
        benchmark::DoNotOptimize(std::as_const(dSum));
    }
    state.counters["now_plus_win"] = dSum;
}
BENCHMARK(BM_FlopClick)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
