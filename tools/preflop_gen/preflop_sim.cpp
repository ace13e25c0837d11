/*
 * Lists the starting-hand classes, names them and runs Monte Carlo deals for them. SimulateClasses
 * splits each class's deals into fixed-size chunks and hands them to threads through a shared
 * atomic counter. Each chunk seeds its own stream through ChunkSeed, runs SimulateDeals and writes
 * only its own result slot, and the per-chunk counts are summed per class once all threads have
 * joined.
 */
#include "tools/preflop_gen/preflop_sim.h"

#include "tools/preflop_gen/random_stream.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

namespace {

constexpr int kAce = 14;
constexpr int kOtherCards = kGenDeckSize - 2;
constexpr int kDealtCards = kBoardCards + 2 * kMaxOpponents;

int GenCard(int nRank, int nSuit)
{
    return nSuit * kGenRanks + (nRank - 2);
}

char RankLetter(int nRank)
{
    return "23456789TJQKA"[nRank - 2];
}

}  // namespace

std::vector<PreflopClass> AllPreflopClasses()
{
    std::vector<PreflopClass> classes;
    // Block 0 lets the higher rank equal the lower, so the pairs fall there with the offsuit
    // hands; block 1 starts one rank higher and holds only suited hands.
    for (int nBlock = 0; nBlock < kPreflopBlocks; ++nBlock)
        for (int nLow = 2; nLow <= kAce; ++nLow)
            for (int nHigh = nLow + nBlock; nHigh <= kAce; ++nHigh)
                classes.push_back({nBlock, nLow, nHigh});
    return classes;
}

std::string PreflopClassName(const PreflopClass& cls)
{
    // The higher rank comes first, and a pair gets no suffix.
    std::string name{RankLetter(cls.nHighRank), RankLetter(cls.nLowRank)};
    if (cls.nLowRank != cls.nHighRank)
        name += cls.nBlock == 1 ? 's' : 'o';
    return name;
}

void DealCounts::Add(const DealCounts& other)
{
    nDeals += other.nDeals;
    nBeatsFirst += other.nBeatsFirst;
    for (int i = 0; i < kMaxOpponents; ++i)
        nUnbeaten[i] += other.nUnbeaten[i];
}

DealCounts SimulateDeals(const CFastEvaluator& evaluator, const PreflopClass& cls, long long nDeals,
                         std::uint64_t nStreamSeed)
{
    const int nHole1 = GenCard(cls.nHighRank, 0);
    // A pair takes suits 0 and 1, so the two hole cards always differ.
    const int nHole2 = GenCard(cls.nLowRank, cls.nBlock == 1 ? 0 : 1);
    int nDeck[kOtherCards];
    int n = 0;
    for (int c = 0; c < kGenDeckSize; ++c)
        if (c != nHole1 && c != nHole2)
            nDeck[n++] = c;

    CRandomStream stream(nStreamSeed);
    DealCounts counts;
    counts.nDeals = nDeals;
    for (long long d = 0; d < nDeals; ++d) {
        // A partial Fisher-Yates shuffle draws the dealt cards uniformly from any starting order,
        // so the deck need not be restored between deals.
        for (int i = 0; i < kDealtCards; ++i)
            std::swap(nDeck[i], nDeck[i + static_cast<int>(stream.Below(kOtherCards - i))]);

        // The shuffle leaves the board in nDeck[0..4], which SummariseBoard reads, with opponent
        // k's two cards following it in order.
        const BoardSummary board = evaluator.SummariseBoard(nDeck);
        const std::uint32_t nHand = evaluator.Evaluate(board, nHole1, nHole2);
        const int* pOpponent = nDeck + kBoardCards;
        for (int i = 0; i < kMaxOpponents; ++i, pOpponent += 2) {
            const std::uint32_t nRival = evaluator.Evaluate(board, pOpponent[0], pOpponent[1]);
            if (i == 0 && nHand > nRival)
                ++counts.nBeatsFirst;
            if (nRival > nHand)
                break;  // beaten at this table size and every larger one
            ++counts.nUnbeaten[i];
        }
    }
    return counts;
}

std::uint64_t ChunkSeed(std::uint64_t nSeed, const PreflopClass& cls, long long nChunk)
{
    const auto nClassKey =
        static_cast<std::uint64_t>(cls.nBlock * 256 + cls.nLowRank * 16 + cls.nHighRank);
    return MixBits(MixBits(nSeed ^ MixBits(nClassKey + 1)) + static_cast<std::uint64_t>(nChunk));
}

std::vector<DealCounts> SimulateClasses(const CFastEvaluator& evaluator,
                                        const std::vector<PreflopClass>& classes,
                                        long long nDealsPerClass, std::uint64_t nSeed, int nThreads,
                                        long long nChunkDeals)
{
    // The chunk count rounds up: 6,250,000 deals make 25 chunks of 250,000, while 6,300,000 make
    // 26, the last trimmed to 50,000 by the min below.
    const long long nChunks = (nDealsPerClass + nChunkDeals - 1) / nChunkDeals;
    const long long nItems = static_cast<long long>(classes.size()) * nChunks;
    std::vector<DealCounts> chunkCounts(static_cast<std::size_t>(nItems));
    std::atomic<long long> nNext{0};

    auto work = [&] {
        // Items are numbered class by class, and the atomic post-increment gives each item to
        // exactly one thread.
        for (long long item = nNext++; item < nItems; item = nNext++) {
            const PreflopClass& cls = classes[static_cast<std::size_t>(item / nChunks)];
            const long long nChunk = item % nChunks;
            const long long nFirst = nChunk * nChunkDeals;
            const long long nDeals = std::min(nChunkDeals, nDealsPerClass - nFirst);
            chunkCounts[static_cast<std::size_t>(item)] =
                SimulateDeals(evaluator, cls, nDeals, ChunkSeed(nSeed, cls, nChunk));
        }
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < nThreads; ++t)
        threads.emplace_back(work);
    // The calling thread works too, so nThreads includes it, and a count of 1 or less starts no
    // extra thread.
    work();
    for (std::thread& thread : threads)
        thread.join();

    std::vector<DealCounts> counts(classes.size());
    // Integer sums do not depend on which thread ran a chunk or when, so the totals follow from
    // the seed and the deal count alone.
    for (long long item = 0; item < nItems; ++item)
        counts[static_cast<std::size_t>(item / nChunks)].Add(
            chunkCounts[static_cast<std::size_t>(item)]);
    return counts;
}
