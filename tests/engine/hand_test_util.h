// Helpers shared by the engine tests: cards written as "As", "Td", "9h" (rank letter, then
// s spades, d diamonds, c clubs, h hearts), hands built from such strings, the value table.
#pragma once

#include <string>
#include <vector>

#include "engine/card.h"
#include "engine/hand.h"
#include "tables/rank_table.h"

namespace test_util {

inline int ParseRank(char c)
{
    switch (c) {
    case 'T': return 10;
    case 'J': return 11;
    case 'Q': return 12;
    case 'K': return 13;
    case 'A': return 14;
    case 'P': return -1;  // placeholder or filler; the digit after it gives the value
    default: return c - '0';
    }
}

inline int ParseSuit(char c)
{
    switch (c) {
    case 's': return 0;
    case 'd': return 1;
    case 'c': return 2;
    default: return 3;
    }
}

// "As" is a real card, "1s" the ace counted low, "P6" the non-card (-6, -6), "P1" the filler
// (-1, -1), "P0" the closing card (0, 0).
inline CCard Card(const char* psz)
{
    if (psz[0] == 'P')
        return CCard(-(psz[1] - '0'), -(psz[1] - '0'));
    return CCard(ParseRank(psz[0]), ParseSuit(psz[1]));
}

// "As Kd 7c": cards separated by blanks.
inline std::vector<CCard> Cards(const std::string& str)
{
    std::vector<CCard> cards;
    for (size_t i = 0; i + 1 < str.size(); ++i) {
        if (str[i] == ' ')
            continue;
        cards.push_back(Card(str.c_str() + i));
        ++i;
    }
    return cards;
}

inline std::string CardName(CCard card)
{
    static const char szRanks[] = "?123456789TJQKA";
    static const char szSuits[] = "sdch";
    std::string str;
    if (card.GetRank() <= 0 && card.GetRank() == card.GetSuit())
        return str.append(1, 'P').append(std::to_string(-card.GetRank()));
    str += card.GetRank() >= 1 && card.GetRank() <= 14 ? szRanks[card.GetRank()] : '?';
    str += card.GetSuit() >= 0 && card.GetSuit() < 4 ? szSuits[card.GetSuit()] : '?';
    return str;
}

inline std::string CardNames(const CCard* pCards, int nCount)
{
    std::string str;
    for (int i = 0; i < nCount; ++i) {
        if (i)
            str += ' ';
        str += CardName(pCards[i]);
    }
    return str;
}

// Puts the cards into slots 0.. and the window's placeholders (-(i+1), -(i+1)) into the rest.
inline void FillHand(CHand& hand, const std::vector<CCard>& cards)
{
    for (int i = 0; i < kHandSlots; ++i) {
        if (i < static_cast<int>(cards.size()))
            hand.SetCard(i, cards[i].GetRank(), cards[i].GetSuit());
        else
            hand.SetCard(i, -(i + 1), -(i + 1));
    }
}

// The value table as the program fills it at start-up, filled once per test program.
inline void EnsureRankTable()
{
    static const bool bFilled = (FillRankTable(&g_RankTable), true);
    (void)bFilled;
}

}  // namespace test_util
