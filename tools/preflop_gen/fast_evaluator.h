// Seven-card hand values on the engine's HandValue scale, fast enough to value billions of
// hands: hands without five cards of one suit through a hash index over rank counts built from
// NoFlushHandValue, flushes and straight flushes through a table over the flush suit's ranks.
#pragma once

#include <cstdint>
#include <vector>

// Cards of the generator: index = suit * 13 + (rank - 2), suit 0..3, rank 2..14.
constexpr int kGenDeckSize = 52;
constexpr int kGenRanks = 13;
constexpr int kBoardCards = 5;

// What one board contributes to every hand that uses it, worked out once per deal.
struct BoardSummary
{
    std::uint64_t nRankCounts = 0;  // per rank a 3-bit count, rank r at bit 3 * (r - 2)
    int nFlushSuit = -1;            // the one suit with three or more board cards, else -1
    unsigned nFlushSuitMask = 0;    // ranks of that suit on the board, bit r - 2
    int nFlushSuitCount = 0;
};

class CFastEvaluator
{
public:
    // Builds both indexes; takes a few milliseconds.
    CFastEvaluator();

    BoardSummary SummariseBoard(const int nBoard[kBoardCards]) const;

    // HandValue of the board plus two hole cards; all seven cards different.
    std::uint32_t Evaluate(const BoardSummary& board, int nCard1, int nCard2) const
    {
        if (board.nFlushSuit >= 0) {
            unsigned nMask = board.nFlushSuitMask;
            int nCount = board.nFlushSuitCount;
            if (nCard1 / kGenRanks == board.nFlushSuit) {
                nMask |= 1u << (nCard1 % kGenRanks);
                ++nCount;
            }
            if (nCard2 / kGenRanks == board.nFlushSuit) {
                nMask |= 1u << (nCard2 % kGenRanks);
                ++nCount;
            }
            // Five of one suit among seven cards leave no room for a full house or four of a
            // kind, so the flush value is the hand's value.
            if (nCount >= 5)
                return m_nFlushValue[nMask];
        }
        return NoFlushValue(board.nRankCounts + RankCountUnit(nCard1) + RankCountUnit(nCard2));
    }

    // HandValue of seven ranks 2..14 (none more than four times) when no flush is possible;
    // 0 for ranks no deck can deal.
    std::uint32_t NoFlushValueOfRanks(const int nRanks[7]) const;

    // HandValue of a flush suit holding the ranks of nMask (bit r - 2 for rank r, 5..7 bits).
    std::uint32_t FlushValueOfMask(unsigned nMask) const { return m_nFlushValue[nMask]; }

private:
    static std::uint64_t RankCountUnit(int nCard)
    {
        return std::uint64_t{1} << (3 * (nCard % kGenRanks));
    }

    // Open addressing with linear probing; an entry packs the 39-bit rank counts with the
    // value above them, and 0 marks a free slot. Counts no deck can deal read 0.
    std::uint32_t NoFlushValue(std::uint64_t nRankCounts) const
    {
        std::size_t i = Slot(nRankCounts);
        while ((m_nEntries[i] & kCountsMask) != nRankCounts) {
            if (m_nEntries[i] == 0)
                return 0;
            i = (i + 1) & (m_nEntries.size() - 1);
        }
        return static_cast<std::uint32_t>(m_nEntries[i] >> kCountsBits);
    }

    std::size_t Slot(std::uint64_t nRankCounts) const
    {
        return static_cast<std::size_t>((nRankCounts * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
    }

    static constexpr int kCountsBits = 3 * kGenRanks;
    static constexpr std::uint64_t kCountsMask = (std::uint64_t{1} << kCountsBits) - 1;
    static constexpr int kSlotBits = 17;  // 131,072 slots for 49,205 entries

    std::vector<std::uint64_t> m_nEntries;
    std::vector<std::uint32_t> m_nFlushValue;  // indexed by a 13-bit rank mask
};
