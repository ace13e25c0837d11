// Monte Carlo deals of one starting-hand class against nine opponents, one deal serving all
// nine opponent counts: the first n opponents of a deal are the table for n opponents.
#pragma once

#include "engine/preflop_table.h"
#include "tools/preflop_gen/fast_evaluator.h"

#include <cstdint>
#include <string>
#include <vector>

struct PreflopClass
{
    int nBlock = 0;     // 0: pair or offsuit, 1: suited
    int nLowRank = 2;   // 2..14
    int nHighRank = 2;  // 2..14, not below nLowRank
};

// The 169 classes in the order the table's data lists them: block, lower rank, higher rank.
std::vector<PreflopClass> AllPreflopClasses();

// "AA", "AKs", "72o".
std::string PreflopClassName(const PreflopClass& cls);

struct DealCounts
{
    long long nDeals = 0;
    long long nBeatsFirst = 0;                // better than opponent 1; a tie is not counted
    long long nUnbeaten[kMaxOpponents] = {};  // [n - 1]: none of opponents 1..n better; ties count

    void Add(const DealCounts& other);
};

// nDeals random deals of the class from one stream. The hand holds its higher rank in suit 0
// and its lower rank in suit 0 (suited) or 1; the other 50 cards are dealt to the board and to
// opponents 1..9, every deal equally likely.
DealCounts SimulateDeals(const CFastEvaluator& evaluator, const PreflopClass& cls, long long nDeals,
                         std::uint64_t nStreamSeed);

// Deals per chunk of work; every chunk has its own stream, so the counts depend only on the
// seed and the deal count, never on the number of threads or the order chunks run in.
constexpr long long kChunkDeals = 250000;

std::uint64_t ChunkSeed(std::uint64_t nSeed, const PreflopClass& cls, long long nChunk);

// nDealsPerClass deals of every class in chunks of nChunkDeals, spread over nThreads threads;
// one result per class.
std::vector<DealCounts> SimulateClasses(const CFastEvaluator& evaluator,
                                        const std::vector<PreflopClass>& classes,
                                        long long nDealsPerClass, std::uint64_t nSeed, int nThreads,
                                        long long nChunkDeals = kChunkDeals);
