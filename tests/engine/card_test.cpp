/*
 * Checks the card value type and two list helpers. A card keeps any rank and suit it is given,
 * negatives included, and a default card is rank 0, suit 0. IsCardInList matches rank and suit
 * together, and only within the first nCount entries. FillDeck overwrites kDeckSize entries with
 * every card, in suit-major order.
 */
#include "engine/card.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

TEST(CardTest, ConstructCopyAssign)
{
    const CCard def;
    EXPECT_EQ(def.GetRank(), 0);
    EXPECT_EQ(def.GetSuit(), 0);
    // Negative values are stored as given; cards like this serve as placeholders.
    const CCard placeholder(-3, -3);
    EXPECT_EQ(placeholder.GetRank(), -3);
    EXPECT_EQ(placeholder.GetSuit(), -3);

    const CCard src(12, 2);
    const CCard copy(src);
    EXPECT_EQ(copy.GetRank(), 12);
    EXPECT_EQ(copy.GetSuit(), 2);

    CCard a, b;
    (a = b = src);  // chained: assignment yields the card assigned to
    EXPECT_EQ(a.GetRank(), 12);
    EXPECT_EQ(b.GetSuit(), 2);
    EXPECT_EQ(src.GetRank(), 12);
}

TEST(CardTest, IsCardInListLooksOnlyInsideCount)
{
    // Entries 5 and 6 are placeholders, so they are seen only when the count reaches past index 4.
    const CCard list[7] = {{14, 0}, {13, 1}, {2, 3}, {9, 2}, {10, 0}, {-6, -6}, {-7, -7}};
    struct Case
    {
        CCard card;
        int nCount;
        bool bFound;
        const char* pszWhy;
    };
    const Case cases[] = {
        {{14, 0}, 0, false, "count 0 reads nothing"},
        {{14, 0}, -1, false, "a negative count reads nothing"},
        {{14, 0}, 1, true, "first entry"},
        {{10, 0}, 5, true, "last entry inside the count"},
        {{10, 0}, 4, false, "entry at the count is outside"},
        {{14, 1}, 7, false, "same rank, other suit"},
        {{13, 0}, 7, false, "same suit, other rank"},
        {{-6, -6}, 7, true, "placeholders compare like any card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhy);
        EXPECT_EQ(IsCardInList(list, c.card, c.nCount), c.bFound);
    }
}

TEST(CardTest, NonCardsMatchNoDeckCard)
{
    CCard deck[kDeckSize];
    FillDeck(deck);
    const CCard placeholders[7] = {{-1, -1}, {-2, -2}, {-3, -3}, {-4, -4},
                                   {-5, -5}, {-6, -6}, {-7, -7}};
    // Default cards (rank 0) and placeholders (negative ranks) fall outside the deck's ranks
    // 2..14, so neither list may match any of the 52 cards.
    const CCard defaults[7];
    for (const CCard& card : deck) {
        EXPECT_FALSE(IsCardInList(placeholders, card, 7));
        EXPECT_FALSE(IsCardInList(defaults, card, 7));
    }
}

TEST(CardTest, FillDeckLaysOutSuitMajorOrder)
{
    CCard deck[kDeckSize];
    for (CCard& card : deck)
        card = CCard(99, 99);  // whatever was there is overwritten
    FillDeck(deck);
    // In suit-major order the index is 13 * suit + rank - 2. Index 13 is therefore the two of suit
    // 1, and index 51 is the ace of suit 3.
    const std::pair<int, std::pair<int, int>> spots[] = {
        {0, {2, 0}}, {12, {14, 0}}, {13, {2, 1}}, {25, {14, 1}}, {51, {14, 3}}};
    for (auto [i, card] : spots) {
        EXPECT_EQ(deck[i].GetRank(), card.first) << i;
        EXPECT_EQ(deck[i].GetSuit(), card.second) << i;
    }
    std::set<std::pair<int, int>> seen;
    for (const CCard& card : deck) {
        EXPECT_GE(card.GetRank(), 2);
        EXPECT_LE(card.GetRank(), 14);
        EXPECT_GE(card.GetSuit(), 0);
        EXPECT_LE(card.GetSuit(), 3);
        seen.insert({card.GetRank(), card.GetSuit()});
    }
    // 52 distinct rank-suit pairs among 52 entries means no card repeats.
    EXPECT_EQ(seen.size(), 52u);
}

}  // namespace
