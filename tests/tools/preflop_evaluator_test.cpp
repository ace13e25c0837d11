// The generator's fast evaluator against the slow rules: the seven-card value table's own
// NoFlushHandValue for hands without a flush, and a plain flush rule written here.
#include "tools/preflop_gen/fast_evaluator.h"

#include "tables/rank_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t kFlush = 6 * 759375;          // category 6 times 15^5
constexpr std::uint32_t kStraightFlush = 9 * 759375;  // category 9 times 15^5

std::uint32_t Base15(std::vector<int> digits)
{
    std::uint32_t n = 0;
    for (int d : digits)
        n = n * 15 + static_cast<std::uint32_t>(d);
    return n;
}

// Ranks of one suit, five to seven of them: the highest run of five (ace also low) makes a
// straight flush, else the five highest make a flush.
std::uint32_t PlainFlushValue(std::vector<int> ranks)
{
    std::sort(ranks.rbegin(), ranks.rend());
    if (ranks.front() == 14)
        ranks.push_back(1);
    for (std::size_t i = 0; i + 4 < ranks.size(); ++i)
        if (ranks[i] - ranks[i + 4] == 4)  // distinct and descending, so five in a row
            return kStraightFlush +
                   Base15({ranks[i], ranks[i] - 1, ranks[i] - 2, ranks[i] - 3, ranks[i] - 4});
    return kFlush + Base15({ranks[0], ranks[1], ranks[2], ranks[3], ranks[4]});
}

unsigned MaskOf(const std::vector<int>& ranks)
{
    unsigned n = 0;
    for (int r : ranks)
        n |= 1u << (r - 2);
    return n;
}

class FastEvaluator : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_pEvaluator = new CFastEvaluator; }
    static void TearDownTestSuite() { delete s_pEvaluator; }
    static const CFastEvaluator* s_pEvaluator;
};
const CFastEvaluator* FastEvaluator::s_pEvaluator = nullptr;

TEST_F(FastEvaluator, EveryRankMultisetMatchesTheTableRule)
{
    int nRows = 0;
    int r[7];
    for (r[0] = 14; r[0] >= 2; --r[0])
        for (r[1] = r[0]; r[1] >= 2; --r[1])
            for (r[2] = r[1]; r[2] >= 2; --r[2])
                for (r[3] = r[2]; r[3] >= 2; --r[3])
                    for (r[4] = r[3]; r[4] >= 2; --r[4])
                        for (r[5] = r[4]; r[5] >= 2; --r[5])
                            for (r[6] = r[5]; r[6] >= 2; --r[6]) {
                                if (r[0] == r[4] || r[1] == r[5] || r[2] == r[6]) {
                                    ASSERT_EQ(s_pEvaluator->NoFlushValueOfRanks(r), 0u)
                                        << "five of one rank";
                                    continue;
                                }
                                ++nRows;
                                ASSERT_EQ(s_pEvaluator->NoFlushValueOfRanks(r), NoFlushHandValue(r))
                                    << r[0] << r[1] << r[2] << r[3] << r[4] << r[5] << r[6];
                            }
    EXPECT_EQ(nRows, kRankTableRows);
}

TEST_F(FastEvaluator, KnownHandsWithoutAFlush)
{
    struct Case
    {
        int nRanks[7];
        std::uint32_t nValue;
    };
    const Case cases[] = {
        {{14, 14, 14, 14, 13, 13, 13}, 6834373},  // four aces, king
        {{14, 14, 14, 5, 4, 3, 2}, 4064206},      // five-high straight beats three aces
        {{14, 14, 13, 13, 12, 12, 11}, 3037257},  // aces and kings, queen
        {{14, 13, 11, 9, 2, 3, 4}, 1514614},      // ace-high
        {{3, 3, 3, 2, 2, 2, 2}, 6183483},         // four twos, three
    };
    for (const Case& c : cases)
        EXPECT_EQ(s_pEvaluator->NoFlushValueOfRanks(c.nRanks), c.nValue);
}

TEST_F(FastEvaluator, EveryFlushSuitMatchesThePlainRule)
{
    int nChecked = 0;
    for (unsigned nMask = 0; nMask < (1u << 13); ++nMask) {
        std::vector<int> ranks;
        for (int r = 2; r <= 14; ++r)
            if (nMask & (1u << (r - 2)))
                ranks.push_back(r);
        if (ranks.size() < 5 || ranks.size() > 7)
            continue;
        ++nChecked;
        ASSERT_EQ(s_pEvaluator->FlushValueOfMask(nMask), PlainFlushValue(ranks))
            << "mask " << nMask;
    }
    EXPECT_EQ(nChecked, 1287 + 1716 + 1716);  // C(13,5) + C(13,6) + C(13,7)
}

TEST_F(FastEvaluator, KnownFlushes)
{
    struct Case
    {
        std::vector<int> ranks;
        std::uint32_t nValue;
        const char* pszWhy;
    };
    const Case cases[] = {
        {{14, 13, 12, 11, 10}, kStraightFlush + Base15({14, 13, 12, 11, 10}), "royal flush"},
        {{14, 5, 4, 3, 2}, kStraightFlush + Base15({5, 4, 3, 2, 1}), "five-high straight flush"},
        {{14, 13, 12, 5, 4, 3, 2},
         kStraightFlush + Base15({5, 4, 3, 2, 1}),
         "wheel beats ace-high flush"},
        {{14, 7, 6, 5, 4, 3, 2},
         kStraightFlush + Base15({7, 6, 5, 4, 3}),
         "seven-high before the wheel"},
        {{14, 9, 8, 7, 6, 5},
         kStraightFlush + Base15({9, 8, 7, 6, 5}),
         "ace above the run plays no part"},
        {{14, 11, 9, 6, 3}, kFlush + Base15({14, 11, 9, 6, 3}), "ace-high flush"},
        {{13, 12, 9, 7, 4, 2}, kFlush + Base15({13, 12, 9, 7, 4}), "sixth card plays no part"},
        {{7, 5, 4, 3, 2}, kFlush + Base15({7, 5, 4, 3, 2}), "lowest flush"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhy);
        EXPECT_EQ(s_pEvaluator->FlushValueOfMask(MaskOf(c.ranks)), c.nValue);
    }
    // The lowest straight flush is above four aces with a king, the highest value without one.
    EXPECT_GT(kStraightFlush + Base15({5, 4, 3, 2, 1}), 6834373u);
}

// Whole seven-card hands through the board path the simulation uses, against the slow rules.
TEST_F(FastEvaluator, RandomHandsThroughTheBoardPath)
{
    std::mt19937 random(12345);
    std::vector<int> deck(kGenDeckSize);
    for (int c = 0; c < kGenDeckSize; ++c)
        deck[c] = c;
    int nFlushes = 0;
    for (int nHand = 0; nHand < 200000; ++nHand) {
        std::shuffle(deck.begin(), deck.end(), random);
        int nRanks[7];
        int nSuitCount[4] = {};
        for (int i = 0; i < 7; ++i) {
            nRanks[i] = deck[i] % 13 + 2;
            ++nSuitCount[deck[i] / 13];
        }
        std::uint32_t nExpected = static_cast<std::uint32_t>(NoFlushHandValue(nRanks));
        for (int s = 0; s < 4; ++s) {
            if (nSuitCount[s] >= 5) {
                std::vector<int> suitRanks;
                for (int i = 0; i < 7; ++i)
                    if (deck[i] / 13 == s)
                        suitRanks.push_back(nRanks[i]);
                nExpected = PlainFlushValue(suitRanks);
                ++nFlushes;
            }
        }
        const BoardSummary board = s_pEvaluator->SummariseBoard(&deck[2]);
        ASSERT_EQ(s_pEvaluator->Evaluate(board, deck[0], deck[1]), nExpected) << "hand " << nHand;
    }
    EXPECT_GT(nFlushes, 4000);  // about 3 % of seven-card hands hold a flush
}

}  // namespace
