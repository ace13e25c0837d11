// Lookup of the pre-flop table by two card numbers and a number of opponents.
// Expected percentages are the published reference rows (AA, KK, 22, AKs, AKo, 87o, 72o).
#include "engine/preflop_table.h"

#include <gtest/gtest.h>

namespace {

// Card numbers: 13 * suit + face, face 1 = ace .. 13 = king; suits spades, diamonds, clubs, hearts.
constexpr int kAceSpades = 1, kAceDiamonds = 14, kAceClubs = 27, kAceHearts = 40;
// Each king's number is a multiple of 13, e.g. 26 = 13 * 1 + 13 for diamonds, so a king ends its
// suit's run of numbers and the next suit's ace follows right after it.
constexpr int kKingSpades = 13, kKingDiamonds = 26, kKingClubs = 39, kKingHearts = 52;
constexpr int kTwoSpades = 2, kTwoDiamonds = 15, kTwoClubs = 28;
// 87o is the eight of spades with the seven of diamonds, and 72o the seven of spades with the two
// of diamonds, so each pair of cards is in two different suits.
constexpr int kSevenSpades = 7, kSevenDiamonds = 20, kEightSpades = 8;

// Each test gets a fresh table, which SetUp fills before the test body runs; an unfilled table
// reads zero, as the last test shows.
class PreflopLookup : public ::testing::Test
{
protected:
    void SetUp() override { m_table.Fill(); }
    CPreflopTable m_table;
};

// One lookup request and its expected result; the two card numbers may come in either order and
// may lie outside the deck.
struct LookupCase
{
    int nCard1;
    int nCard2;
    int nOpponents;
    // Compared with EXPECT_EQ, so it must equal the stored double exactly, as the same decimal
    // literal does.
    double dExpected;
    // Passed to SCOPED_TRACE so that a failing expectation names its case.
    const char* pszWhy;
};

TEST_F(PreflopLookup, ReadsTheCellOfTheClass)
{
    // Pairs and offsuit hands read block 0 and suited hands block 1; the opponent count picks the
    // cell, e.g. AA against 4 opponents reads 56.81.
    const LookupCase cases[] = {
        {kAceSpades, kAceDiamonds, 1, 84.93, "AA, first cell of the row"},
        {kAceSpades, kAceDiamonds, 4, 56.81, "AA, an interpolated cell"},
        {kAceSpades, kAceDiamonds, 9, 31.36, "AA, last cell of the row"},
        {kAceSpades, kKingSpades, 1, 66.22, "AKs reads block 1"},
        {kAceSpades, kKingDiamonds, 1, 64.47, "AKo reads block 0"},
        {kKingHearts, kAceHearts, 1, 66.22, "AKs in hearts, higher card first"},
        {kTwoSpades, kTwoClubs, 1, 49.39, "22, first row of block 0"},
        {kTwoSpades, kTwoClubs, 9, 12.15, "22 against nine"},
        {kKingSpades, kKingDiamonds, 6, 38.39, "KK against six"},
        {kEightSpades, kSevenDiamonds, 8, 11.68, "87o against eight"},
        {kSevenSpades, kTwoDiamonds, 9, 5.86, "72o against nine, the smallest value"},
        {kTwoDiamonds, kSevenSpades, 9, 5.86, "72o, lower card first"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.pszWhy);
        EXPECT_EQ(m_table.GetWinPercent(c.nCard1, c.nCard2, c.nOpponents), c.dExpected);
    }
}

TEST_F(PreflopLookup, RequestsThatNameNoClassReadZero)
{
    // Each request here is rejected: a card outside 1..kDeckSize, an opponent count outside
    // 1..kMaxOpponents, or one card given twice; each one must read 0.0.
    const LookupCase cases[] = {
        {5, 5, 1, 0.0, "the same card twice"},
        {5, 5, 9, 0.0, "the same card twice, nine opponents"},
        {kAceSpades, kAceDiamonds, 0, 0.0, "no opponents"},
        {kAceSpades, kAceDiamonds, 10, 0.0, "ten opponents"},
        {kAceSpades, kAceDiamonds, -1, 0.0, "negative opponents"},
        {0, kAceSpades, 1, 0.0, "card 0 is no card"},
        {kAceSpades, 0, 1, 0.0, "card 0 second"},
        {-1, kAceSpades, 1, 0.0, "card -1"},
        {-11, kAceSpades, 1, 0.0, "card -11 would decode as a two"},
        {kAceSpades, -12, 1, 0.0, "card -12 would decode as an ace"},
        {53, kAceSpades, 1, 0.0, "card 53, one past the deck"},
        {kAceSpades, 53, 1, 0.0, "card 53 second"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.pszWhy);
        EXPECT_EQ(m_table.GetWinPercent(c.nCard1, c.nCard2, c.nOpponents), c.dExpected);
    }
    // Every card paired with itself reads zero at every valid opponent count, not just card 5.
    for (int nCard = 1; nCard <= kDeckSize; ++nCard)
        for (int n = 1; n <= kMaxOpponents; ++n)
            EXPECT_EQ(m_table.GetWinPercent(nCard, nCard, n), 0.0) << nCard << " twice, " << n;
}

// Every king number with every ace number: same suit is AKs, else AKo; kings and aces among
// themselves are KK and AA. This pins the decoding of faces 13 and 1 in all four suits.
TEST_F(PreflopLookup, DecodesKingsAndAcesInEverySuit)
{
    // Both arrays list the suits in the same order, so i == j means the same suit.
    const int nKings[] = {kKingSpades, kKingDiamonds, kKingClubs, kKingHearts};
    const int nAces[] = {kAceSpades, kAceDiamonds, kAceClubs, kAceHearts};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            SCOPED_TRACE(testing::Message() << "suits " << i << ", " << j);
            // The same suit gives AKs (66.22) and different suits give AKo (64.47), both against
            // one opponent.
            EXPECT_EQ(m_table.GetWinPercent(nKings[i], nAces[j], 1), i == j ? 66.22 : 64.47);
            // Two kings or two aces of one suit would be the same card, which reads zero, so only
            // i != j is checked here.
            if (i != j) {
                EXPECT_EQ(m_table.GetWinPercent(nKings[i], nKings[j], 1), 82.12);
                EXPECT_EQ(m_table.GetWinPercent(nAces[i], nAces[j], 1), 84.93);
            }
        }
    }
}

TEST_F(PreflopLookup, CardOrderDoesNotMatter)
{
    // Covers all 52 * 52 ordered pairs, the same card twice included, and the opponent counts 0
    // and 10 outside the valid range, so rejected requests must also agree in both orders; ASSERT
    // stops at the first mismatch.
    for (int a = 1; a <= kDeckSize; ++a)
        for (int b = 1; b <= kDeckSize; ++b)
            for (int n = 0; n <= kMaxOpponents + 1; ++n)
                ASSERT_EQ(m_table.GetWinPercent(a, b, n), m_table.GetWinPercent(b, a, n))
                    << a << ", " << b << ", " << n;
}

// Block 0 above the diagonal and block 1 on or above it belong to no class.
TEST_F(PreflopLookup, FillLeavesCellsOutsideTheClassesEmpty)
{
    // Reads m_dWin directly as [block][lower rank index][higher rank index][opponents - 1].
    for (int lo = 0; lo < kPreflopRanks; ++lo)
        for (int hi = 0; hi < kPreflopRanks; ++hi)
            for (int n = 0; n < kMaxOpponents; ++n) {
                // Block 0 holds the pairs on the diagonal and the offsuit classes with lo < hi, so
                // only its cells with lo > hi must stay zero.
                if (lo > hi) {
                    ASSERT_EQ(m_table.m_dWin[0][lo][hi][n], 0.0) << lo << ", " << hi;
                }
                // Block 1 holds only suited classes, and no suited pair exists, so its diagonal
                // must stay zero as well.
                if (lo >= hi) {
                    ASSERT_EQ(m_table.m_dWin[1][lo][hi][n], 0.0) << lo << ", " << hi;
                }
            }
}

// A table that was never filled must read zero for every well-formed request; the table is const,
// so GetWinPercent has to work on a const object.
TEST(PreflopLookupBeforeFill, EveryLookupReadsZero)
{
    const CPreflopTable table;
    for (int a = 1; a <= kDeckSize; ++a)
        for (int b = 1; b <= kDeckSize; ++b)
            for (int n = 1; n <= kMaxOpponents; ++n)
                ASSERT_EQ(table.GetWinPercent(a, b, n), 0.0) << a << ", " << b << ", " << n;
}

}  // namespace
