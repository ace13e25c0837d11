// The playing card of the odds engine and the deck every enumeration of unseen cards walks.
#pragma once

constexpr int kDeckSize = 52;
constexpr int kSuits = 4;
constexpr int kRanksPerSuit = 13;

// A card held by value: rank 2..14 (ace 14) and suit 0..3 for a real card. Ranks of 1 or less
// mark the low ace of the five-high straight, the default card (0, 0), slot placeholders and
// "no card" (-1, -1); the card stores whatever it is given and never validates it.
class CCard
{
public:
    CCard(int nRank = 0, int nSuit = 0) : m_nRank(nRank), m_nSuit(nSuit) {}
    CCard(const CCard& card) = default;
    virtual ~CCard() = default;

    CCard& operator=(const CCard& card) = default;

    int GetRank() const { return m_nRank; }
    int GetSuit() const { return m_nSuit; }

private:
    int m_nRank;
    int m_nSuit;
};

// True when one of the first nCount entries of pList has the card's rank and suit; a count of
// 0 or less searches nothing. Reads only entries 0..nCount-1.
inline bool IsCardInList(const CCard* pList, CCard card, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        if (pList[i].GetRank() == card.GetRank() && pList[i].GetSuit() == card.GetSuit())
            return true;
    return false;
}

// Writes the 52 real cards into pDeck[0..51] in suit-major order: index = suit * 13 + (rank - 2).
void FillDeck(CCard* pDeck);
