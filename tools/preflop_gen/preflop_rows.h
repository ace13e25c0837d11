// From deal counts to the rows of the pre-flop data file: percentages in integer hundredths,
// the interpolated columns, the reference rows that are kept verbatim, and the file's text.
#pragma once

#include "tools/preflop_gen/preflop_sim.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using RowHundredths = std::array<int, kMaxOpponents>;  // [opponents - 1], percent * 100

// 100 * nHits / nDeals in hundredths of a percent, rounded half up; exact integer arithmetic.
int PercentHundredths(long long nHits, long long nDeals);

// Mean of two hundredths values rounded half up, as a decimal rounding of the exact mean would.
int MeanHundredths(int nA, int nB);

// Columns 1, 2, 3, 5, 7 and 9 from the counts (column 1 a win outright against one opponent,
// the others no opponent better), columns 4, 6 and 8 the mean of their neighbours.
RowHundredths RowFromCounts(const DealCounts& counts);

// The reference row of the class, or nullptr when the class has none.
const RowHundredths* FindReferenceRow(const PreflopClass& cls);

struct GeneratorRun
{
    long long nDealsPerClass = 0;
    std::uint64_t nSeed = 0;
    int nThreads = 0;
    double dSeconds = 0.0;  // wall time of the simulation
};

// The C++ source of the data file: one literal row per class, in the order of classes.
std::string RenderValuesFile(const std::vector<PreflopClass>& classes,
                             const std::vector<RowHundredths>& rows, const GeneratorRun& run);
