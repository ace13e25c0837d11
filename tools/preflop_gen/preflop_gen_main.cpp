// preflop_gen: simulates every starting-hand class against one to nine opponents and writes the
// C++ data file of the pre-flop table.
//   preflop_gen [--deals N] [--seed S] [--threads T] [--out FILE]
// The same seed and deal count give the same file whatever the thread count. A summary of the
// reference rows against their simulated values goes to standard error.
#include "tools/preflop_gen/preflop_rows.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// 6,250,000 deals put the standard error of a rate at or below 0.02 points even at 50 %.
constexpr long long kDefaultDeals = 6250000;
constexpr std::uint64_t kDefaultSeed = 20240531;
constexpr int kDefaultThreads = 2;

bool ParseArguments(int argc, char** argv, GeneratorRun* pRun, std::string* pOut)
{
    for (int i = 1; i < argc; ++i) {
        const char* pszName = argv[i];
        if (i + 1 >= argc)
            return false;
        const char* pszValue = argv[++i];
        char* pEnd = nullptr;
        if (std::strcmp(pszName, "--out") == 0) {
            *pOut = pszValue;
            continue;
        }
        const unsigned long long nValue = std::strtoull(pszValue, &pEnd, 10);
        if (pEnd == pszValue || *pEnd != '\0')
            return false;
        if (std::strcmp(pszName, "--deals") == 0 && nValue > 0)
            pRun->nDealsPerClass = static_cast<long long>(nValue);
        else if (std::strcmp(pszName, "--seed") == 0)
            pRun->nSeed = nValue;
        else if (std::strcmp(pszName, "--threads") == 0 && nValue > 0 && nValue <= 64)
            pRun->nThreads = static_cast<int>(nValue);
        else
            return false;
    }
    return true;
}

std::string Percent(int nHundredths)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%6.2f", nHundredths / 100.0);
    return sz;
}

}  // namespace

int main(int argc, char** argv)
{
    GeneratorRun run;
    run.nDealsPerClass = kDefaultDeals;
    run.nSeed = kDefaultSeed;
    run.nThreads = kDefaultThreads;
    std::string outPath;
    if (!ParseArguments(argc, argv, &run, &outPath)) {
        std::fprintf(stderr,
                     "usage: preflop_gen [--deals N] [--seed S] [--threads T] [--out FILE]\n");
        return 2;
    }

    const CFastEvaluator evaluator;
    const std::vector<PreflopClass> classes = AllPreflopClasses();
    const auto start = std::chrono::steady_clock::now();
    const std::vector<DealCounts> counts =
        SimulateClasses(evaluator, classes, run.nDealsPerClass, run.nSeed, run.nThreads);
    run.dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::vector<RowHundredths> rows;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const RowHundredths simulated = RowFromCounts(counts[i]);
        const RowHundredths* pReference = FindReferenceRow(classes[i]);
        rows.push_back(pReference ? *pReference : simulated);
        if (pReference) {
            std::cerr << PreflopClassName(classes[i]) << "\n  reference";
            for (int v : *pReference)
                std::cerr << Percent(v);
            std::cerr << "\n  simulated";
            for (int v : simulated)
                std::cerr << Percent(v);
            std::cerr << '\n';
        }
    }
    const double dDealsPerSecond = static_cast<double>(run.nDealsPerClass) *
                                   static_cast<double>(classes.size()) / run.dSeconds;
    std::fprintf(stderr, "%lld deals per class in %.1f s on %d threads: %.3g deals/s\n",
                 run.nDealsPerClass, run.dSeconds, run.nThreads, dDealsPerSecond);

    const std::string text = RenderValuesFile(classes, rows, run);
    if (outPath.empty()) {
        std::cout << text;
        return 0;
    }
    std::ofstream out(outPath, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}
