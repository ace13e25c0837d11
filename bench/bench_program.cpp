// Time of what the user waits for in the program itself: the two table fills of the start-up, a
// click that completes the flop and a change of the number of opponents at the flop, each timed
// around the click's handling in the Personal-mode window (command map, card state, engine, texts),
// and the resident memory after a flop click. The program runs display-free: the start window,
// "Personal mode", then the clicks inside the Personal-mode window's modal loop.
//
// The hand is the one bench_odds times bare: As Ah, flop Kd 7c 2s, seven opponents; the "now" and
// "win" counters are what the window shows, so they must equal that program's percentages.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "app/main_dlg.h"
#include "engine/preflop_table.h"
#include "platform/framework.h"
#include "platform/resource_lookup.h"
#include "platform/testing/test_driver.h"
#include "resources/resource_ids.h"
#include "tables/rank_table.h"

namespace {

// CardNumbers: 13 x suit + face, suits spades 0, diamonds 1, clubs 2, hearts 3, ace face 1.
constexpr int kAceSpades = 1;
constexpr int kAceHearts = 40;
constexpr int kKingDiamonds = 26;
constexpr int kSevenClubs = 33;
constexpr int kTwoSpades = 2;  // the third flop card, whose click the user waits for
constexpr int kStartOpponents = 7;
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

RankTable g_benchTable;  // static storage, as the program's own table

void Click(int nId)
{
    InputClick(CTestDriver::FindControl(IDD_PERSONAL, nId));
}

void ClickCard(int nCard)
{
    Click(g_nCardButtonId[nCard]);
}

void ClickOpponents(int nOpponents)
{
    Click(g_nPlayersRadioId[nOpponents - 1]);
}

// A shown percentage ("12.34%") as a number; 0 when nothing shows.
double ShownPercent(int nId)
{
    const WindowState* pState = CTestDriver::ControlState(IDD_PERSONAL, nId);
    return pState != nullptr && pState->bVisible ? std::atof(pState->strText.c_str()) : 0.0;
}

// Runs the program over the display-free driver: its start window, "Personal mode", then
// pfnInPersonal inside the Personal-mode window's modal loop, then Esc, which ends the program.
void RunInPersonalWindow(const std::function<void()>& pfnInPersonal)
{
    SetDialogTemplateFinder(&FindDialogTemplate);
    SetBitmapFinder(&FindBitmap);
    CTestDriver driver;
    driver.SetShowMessageBoxes(false);
    driver.Click(IDC_MAIN_PERSONAL).Do(pfnInPersonal).Press(Key::Escape);
    driver.RunApplication();
}

void PlaceHoleCardsAndTwoFlopCards()
{
    for (int nCard : {kAceSpades, kAceHearts, kKingDiamonds, kSevenClubs})
        ClickCard(nCard);
}

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long nSizePages = 0;
    long nResidentPages = 0;
    statm >> nSizePages >> nResidentPages;
    return static_cast<double>(nResidentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           kBytesPerMegabyte;
}

void BM_RankTableFill(benchmark::State& state)
{
    for (auto _ : state) {
        CMainDlg::FillRankTable(&g_benchTable);
        benchmark::ClobberMemory();
    }
    // The row of four aces and three kings.
    state.counters["first_value"] = g_benchTable.m_dValue[0];
}
BENCHMARK(BM_RankTableFill)->Unit(benchmark::kMillisecond);

void BM_PreflopFill(benchmark::State& state)
{
    CPreflopTable table;
    for (auto _ : state) {
        table.Fill();
        benchmark::ClobberMemory();
    }
    // Suited ace-king against seven opponents.
    state.counters["ak_suited_vs_7"] = table.GetWinPercent(kAceSpades, 13, kStartOpponents);
}
BENCHMARK(BM_PreflopFill)->Unit(benchmark::kMicrosecond);

// The click on the third flop card: combination, "Now" and "Win"; the card is taken back
// between clicks, untimed.
void BM_FlopClick(benchmark::State& state)
{
    double dNow = 0.0;
    double dWin = 0.0;
    RunInPersonalWindow([&] {
        PlaceHoleCardsAndTwoFlopCards();
        for (auto _ : state) {
            ClickCard(kTwoSpades);
            state.PauseTiming();
            dNow = ShownPercent(IDC_NOW);
            dWin = ShownPercent(IDC_WIN);
            Click(IDC_SLOT_T3);
            state.ResumeTiming();
        }
    });
    if (dWin == 0.0)
        state.SkipWithError("the flop click showed no chances");
    state.counters["now"] = dNow;
    state.counters["win"] = dWin;
}
BENCHMARK(BM_FlopClick)->Unit(benchmark::kMillisecond);

// With the flop placed, a click on another number of opponents: "Now" and "Win" again.
void BM_OpponentsChangeAtFlop(benchmark::State& state)
{
    double dWin = 0.0;
    RunInPersonalWindow([&] {
        PlaceHoleCardsAndTwoFlopCards();
        ClickCard(kTwoSpades);
        int nOpponents = kStartOpponents;
        for (auto _ : state) {
            nOpponents = nOpponents == kStartOpponents ? kStartOpponents - 1 : kStartOpponents;
            ClickOpponents(nOpponents);
        }
        ClickOpponents(kStartOpponents);
        dWin = ShownPercent(IDC_WIN);
    });
    if (dWin == 0.0)
        state.SkipWithError("the opponents change showed no chances");
    state.counters["win"] = dWin;
}
BENCHMARK(BM_OpponentsChangeAtFlop)->Unit(benchmark::kMillisecond);

// Resident memory of this process with the Personal-mode window open after a flop click.
void BM_ResidentAfterFlopClick(benchmark::State& state)
{
    double dMegabytes = 0.0;
    RunInPersonalWindow([&] {
        PlaceHoleCardsAndTwoFlopCards();
        ClickCard(kTwoSpades);
        for (auto _ : state)
            dMegabytes = ResidentMegabytes();
    });
    state.counters["resident_MB"] = dMegabytes;
}
BENCHMARK(BM_ResidentAfterFlopClick)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
