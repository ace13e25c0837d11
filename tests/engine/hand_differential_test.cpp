// The evaluator and the seven-card hand value against a plain evaluator written here: score every
// five-card subset, keep the best. Run over every rank pattern of five, six and seven cards and
// over a seeded random set of hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "engine/hand.h"
#include "engine/hand_value.h"
#include "tests/engine/hand_test_util.h"

namespace {

// Category 1..9 (a royal flush is the ace-high straight flush) and the five deciding ranks in the
// order hands are compared.
struct Score
{
    int nCategory = 0;
    std::array<int, 5> anDigits{};

    bool operator<(const Score& other) const
    {
        if (nCategory != other.nCategory)
            return nCategory < other.nCategory;
        return anDigits < other.anDigits;
    }
    int Code() const { return nCategory == 9 && anDigits[0] == 14 ? 10 : nCategory; }
    double Value() const
    {
        double d = nCategory;
        for (int nDigit : anDigits)
            d = d * 15 + nDigit;
        return d;
    }
};

Score ScoreFive(const CCard* pFive)
{
    std::array<int, 5> ranks;
    bool bFlush = true;
    for (int i = 0; i < 5; ++i) {
        ranks[i] = pFive[i].GetRank();
        bFlush = bFlush && pFive[i].GetSuit() == pFive[0].GetSuit();
    }
    std::sort(ranks.begin(), ranks.end(), std::greater<int>());

    // Groups ordered by size, then rank: the comparison order of every paired hand.
    std::vector<std::pair<int, int>> groups;  // size, rank
    for (int i = 0; i < 5;) {
        int j = i;
        while (j < 5 && ranks[j] == ranks[i])
            ++j;
        groups.push_back({j - i, ranks[i]});
        i = j;
    }
    std::sort(groups.begin(), groups.end(), std::greater<>());
    std::array<int, 5> grouped;
    int k = 0;
    for (const auto& [nSize, nRank] : groups)
        for (int n = 0; n < nSize; ++n)
            grouped[k++] = nRank;

    const bool bDistinct = groups.size() == 5;
    bool bStraight = bDistinct && ranks[0] - ranks[4] == 4;
    std::array<int, 5> straight = ranks;
    if (bDistinct && ranks == std::array<int, 5>{14, 5, 4, 3, 2}) {
        bStraight = true;
        straight = {5, 4, 3, 2, 1};
    }

    if (bStraight && bFlush)
        return {9, straight};
    if (groups[0].first == 4)
        return {8, grouped};
    if (groups[0].first == 3 && groups[1].first == 2)
        return {7, grouped};
    if (bFlush)
        return {6, ranks};
    if (bStraight)
        return {5, straight};
    if (groups[0].first == 3)
        return {4, grouped};
    if (groups[0].first == 2 && groups[1].first == 2)
        return {3, grouped};
    if (groups[0].first == 2)
        return {2, grouped};
    return {1, ranks};
}

Score ScoreBest(const std::vector<CCard>& cards)
{
    const int n = static_cast<int>(cards.size());
    Score best;
    for (unsigned nMask = 0; nMask < (1u << n); ++nMask) {
        if (__builtin_popcount(nMask) != 5)
            continue;
        CCard five[5];
        int k = 0;
        for (int i = 0; i < n; ++i)
            if (nMask & (1u << i))
                five[k++] = cards[i];
        best = std::max(best, ScoreFive(five));
    }
    return best;
}

SevenCards Record(const std::vector<CCard>& cards)
{
    SevenCards record;
    for (int i = 0; i < 7; ++i)
        record.Add(i, cards[i].GetRank(), cards[i].GetSuit());
    return record;
}

// Evaluates the cards as the user's hand and checks code, best-five ranks and, with seven cards,
// the HandValue against the plain evaluator. Returns false on the first mismatch.
bool CheckHand(const std::vector<CCard>& cards)
{
    CHand hand;
    test_util::FillHand(hand, cards);
    hand.CountFirstFive();
    const int nCode = hand.FindCombination(true);
    const Score expected = ScoreBest(cards);
    const std::string strCards = test_util::CardNames(cards.data(), static_cast<int>(cards.size()));
    EXPECT_EQ(expected.Code(), nCode) << strCards;
    bool bOk = expected.Code() == nCode;
    for (int i = 0; i < kBestCards; ++i) {
        const CCard best = hand.GetBestCard(i);
        EXPECT_EQ(expected.anDigits[i], best.GetRank()) << strCards << " best card " << i;
        bOk = bOk && expected.anDigits[i] == best.GetRank();
        // Every best card is one of the hand's cards (the low ace as the ace of its suit).
        const CCard dealt(best.GetRank() == 1 ? 14 : best.GetRank(), best.GetSuit());
        const bool bHeld = IsCardInList(cards.data(), dealt, static_cast<int>(cards.size()));
        EXPECT_TRUE(bHeld) << strCards << " best card " << i;
        bOk = bOk && bHeld;
    }
    if (cards.size() == 7) {
        EXPECT_EQ(expected.Value(), CalcHandValue(Record(cards))) << strCards;
        bOk = bOk && expected.Value() == CalcHandValue(Record(cards));
    }
    return bOk;
}

class PlainEvaluatorComparison : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test_util::EnsureRankTable(); }
};

// Every multiset of n ranks (none more than four times), dealt twice: once with suits spread so
// that flushes are rare, once with the first card of each rank in spades so that they are common.
TEST_F(PlainEvaluatorComparison, EveryRankPatternOfFiveSixAndSevenCards)
{
    for (int n = 5; n <= 7; ++n) {
        int nPatterns = 0;
        int nMismatches = 0;
        std::vector<int> ranks(n, 14);
        for (;;) {
            bool bValid = true;
            for (int i = 0; i + 4 < n; ++i)
                bValid = bValid && ranks[i] != ranks[i + 4];
            if (bValid) {
                ++nPatterns;
                for (int nVariant = 0; nVariant < 2; ++nVariant) {
                    std::vector<CCard> cards;
                    for (int i = 0; i < n; ++i) {
                        int nOccurrence = 0;
                        while (nOccurrence < i && ranks[i - nOccurrence - 1] == ranks[i])
                            ++nOccurrence;
                        const int nSuit =
                            nVariant == 0 ? (nOccurrence + ranks[i]) % 4 : nOccurrence;
                        cards.push_back(CCard(ranks[i], nSuit));
                    }
                    // Vary which slot holds which card.
                    std::rotate(cards.begin(), cards.begin() + nPatterns % n, cards.end());
                    if (!CheckHand(cards) && ++nMismatches > 5)
                        FAIL() << "too many mismatches";
                }
            }
            // Next non-increasing sequence of ranks 14..2.
            int i = n - 1;
            while (i >= 0 && ranks[i] == 2)
                --i;
            if (i < 0)
                break;
            --ranks[i];
            for (int j = i + 1; j < n; ++j)
                ranks[j] = ranks[i];
        }
        // Coefficients of x^n in (1 + x + x^2 + x^3 + x^4)^13.
        const int nExpected = n == 5 ? 6175 : n == 6 ? 18395 : 49205;
        EXPECT_EQ(nExpected, nPatterns) << n << " cards";
    }
}

TEST_F(PlainEvaluatorComparison, SeededRandomHands)
{
    std::mt19937 rng(20240611);
    std::vector<CCard> deck(kDeckSize);
    FillDeck(deck.data());
    const std::pair<int, int> sizes[] = {{5, 40000}, {6, 40000}, {7, 150000}};
    for (const auto& [n, nHands] : sizes) {
        int nMismatches = 0;
        for (int h = 0; h < nHands; ++h) {
            std::shuffle(deck.begin(), deck.end(), rng);
            if (!CheckHand(std::vector<CCard>(deck.begin(), deck.begin() + n)) && ++nMismatches > 5)
                FAIL() << "too many mismatches";
        }
    }
}

// The "Now" comparison: user and rival share the community cards; the rival beats the user
// exactly when the plain evaluator scores the rival strictly higher.
TEST_F(PlainEvaluatorComparison, RivalBeatsMineOnSharedBoards)
{
    std::mt19937 rng(7);
    std::vector<CCard> deck(kDeckSize);
    FillDeck(deck.data());
    int nBeaten = 0;
    int nTies = 0;
    const int nDeals = 120000;
    for (int h = 0; h < nDeals; ++h) {
        std::shuffle(deck.begin(), deck.end(), rng);
        const int nKnown = 5 + h % 3;
        const std::vector<CCard> mine(deck.begin(), deck.begin() + nKnown);
        std::vector<CCard> rival = mine;
        rival[0] = deck[nKnown];
        rival[1] = deck[nKnown + 1];

        CHand hand;
        test_util::FillHand(hand, mine);
        hand.CountFirstFive();
        const int nMine = hand.FindCombination(true);
        test_util::FillHand(hand, rival);
        hand.CountFirstFive();
        const int nRival = hand.FindCombination(false);
        const bool bBeats = nRival > nMine || (nRival == nMine && hand.RivalBeatsMine());

        const Score scoreMine = ScoreBest(mine);
        const Score scoreRival = ScoreBest(rival);
        ASSERT_EQ(scoreMine < scoreRival, bBeats)
            << test_util::CardNames(mine.data(), nKnown) << " vs "
            << test_util::CardNames(rival.data(), nKnown);
        nBeaten += bBeats;
        nTies += !(scoreMine < scoreRival) && !(scoreRival < scoreMine);
    }
    // Both outcomes and ties must actually occur for the comparison to mean anything.
    EXPECT_GT(nBeaten, nDeals / 10);
    EXPECT_GT(nTies, 100);
}

}  // namespace
