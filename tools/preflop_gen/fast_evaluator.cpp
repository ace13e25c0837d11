/*
 * Values seven-card hands from two tables that the constructor fills: a flush table indexed by the
 * flush suit's 13-bit rank mask, and a linear-probing index from packed rank counts to
 * NoFlushHandValue. SummariseBoard folds the board once per deal, so that Evaluate only adds the
 * two hole cards to it.
 */
#include "tools/preflop_gen/fast_evaluator.h"

#include "tables/rank_table.h"

namespace {

constexpr int kAce = 14;
constexpr int kHandCards = 7;
constexpr std::uint32_t kFlushBase = 6 * 759375;          // category Flush times 15^5
constexpr std::uint32_t kStraightFlushBase = 9 * 759375;  // category StraitFlush times 15^5

// Packs five ranks as base-15 digits, the first most significant. Digits of at most 14 keep the
// result below 15^5, clear of the next category; 14,13,12,11,10 gives 755500.
std::uint32_t Base15(const int nDigits[5])
{
    std::uint32_t nValue = 0;
    for (int i = 0; i < 5; ++i)
        nValue = nValue * 15 + static_cast<std::uint32_t>(nDigits[i]);
    return nValue;
}

bool HasRank(unsigned nMask, int nRank)
{
    // Rank 1 is read as the ace at bit 12, which lets the straight test reach the wheel.
    return (nMask >> ((nRank == 1 ? kAce : nRank) - 2)) & 1u;
}

// Flush or straight flush made by the ranks of one suit (five to seven of them).
std::uint32_t FlushSuitValue(unsigned nMask)
{
    int d[5];
    // The top 5 checks 5,4,3,2 and the ace as 1. The wheel's digits 5,4,3,2,1 give 267331, below
    // the 6-high straight flush's 321572.
    for (int nTop = kAce; nTop >= 5; --nTop) {
        bool bRun = true;
        for (int i = 0; i < 5 && bRun; ++i)
            bRun = HasRank(nMask, nTop - i);
        if (bRun) {
            for (int i = 0; i < 5; ++i)
                d[i] = nTop - i;  // the wheel's ace is the 1 at the end
            return kStraightFlushBase + Base15(d);
        }
    }
    int n = 0;
    for (int r = kAce; r >= 2 && n < 5; --r)
        if (HasRank(nMask, r))
            d[n++] = r;
    return kFlushBase + Base15(d);
}

std::uint64_t CountsOfRanks(const int nRanks[kHandCards])
{
    std::uint64_t nCounts = 0;
    for (int i = 0; i < kHandCards; ++i)
        nCounts += std::uint64_t{1} << (3 * (nRanks[i] - 2));
    return nCounts;
}

}  // namespace

CFastEvaluator::CFastEvaluator()
    : m_nEntries(std::size_t{1} << kSlotBits, 0), m_nFlushValue(std::size_t{1} << kGenRanks, 0)
{
    for (unsigned nMask = 0; nMask < m_nFlushValue.size(); ++nMask)
        if (__builtin_popcount(nMask) >= 5)
            m_nFlushValue[nMask] = FlushSuitValue(nMask);

    // Every multiset of seven ranks with no rank more than four times, as non-increasing lists.
    int r[kHandCards];
    auto insert = [&] {
        const std::uint64_t nCounts = CountsOfRanks(r);
        const auto nValue = static_cast<std::uint64_t>(NoFlushHandValue(r));
        std::size_t i = Slot(nCounts);
        // Seven counted cards make every key nonzero, so a filled entry never looks like a free
        // slot.
        while (m_nEntries[i] != 0)
            i = (i + 1) & (m_nEntries.size() - 1);
        m_nEntries[i] = nCounts | (nValue << kCountsBits);
    };
    auto fill = [&](auto&& self, int nAt, int nMaxRank) -> void {
        if (nAt == kHandCards) {
            insert();
            return;
        }
        for (int nRank = nMaxRank; nRank >= 2; --nRank) {
            // The list is non-increasing, so the same rank four places back means four copies are
            // already placed.
            if (nAt >= 4 && r[nAt - 4] == nRank)
                continue;  // a fifth card of one rank
            r[nAt] = nRank;
            self(self, nAt + 1, nRank);
        }
    };
    fill(fill, 0, kAce);
}

BoardSummary CFastEvaluator::SummariseBoard(const int nBoard[kBoardCards]) const
{
    BoardSummary board;
    int nSuitCount[4] = {};
    unsigned nSuitMask[4] = {};
    for (int i = 0; i < kBoardCards; ++i) {
        const int nSuit = nBoard[i] / kGenRanks;
        ++nSuitCount[nSuit];
        nSuitMask[nSuit] |= 1u << (nBoard[i] % kGenRanks);
        board.nRankCounts += RankCountUnit(nBoard[i]);
    }
    for (int s = 0; s < 4; ++s) {
        // Five board cards leave at most one suit with three or more cards, and only such a suit
        // can reach five with two hole cards.
        if (nSuitCount[s] >= 3) {
            board.nFlushSuit = s;
            board.nFlushSuitMask = nSuitMask[s];
            board.nFlushSuitCount = nSuitCount[s];
        }
    }
    return board;
}

std::uint32_t CFastEvaluator::NoFlushValueOfRanks(const int nRanks[7]) const
{
    // Out-of-range ranks stop here, before their shift could go negative. Five or more cards of
    // one rank match no entry and read 0.
    for (int i = 0; i < kHandCards; ++i)
        if (nRanks[i] < 2 || nRanks[i] > kAce)
            return 0;
    return NoFlushValue(CountsOfRanks(nRanks));
}
