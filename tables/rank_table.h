// The seven-card value table: every multiset of seven ranks that one deck can deal, keyed by its
// RankKey (the ranks sorted high to low, read as a base-15 number), with the HandValue those ranks
// make when no five cards share a suit. Filled once at start-up, read-only afterwards.
#pragma once

// 49,205 is the coefficient of x^7 in (1 + x + x^2 + x^3 + x^4)^13: seven ranks of thirteen,
// none more than four times.
constexpr int kRankTableRows = 49205;

// Hand categories as they appear as the leading base-15 digit of a HandValue.
constexpr int kHandValueBase = 15;
constexpr double kCategoryUnit = 759375.0;  // 15^5: one step of the category digit

// A plain record: two arrays back to back, no count. Readers search indices 0..kRankTableRows-1.
struct RankTable
{
    double m_dKey[kRankTableRows];    // RankKey of each row, strictly descending
    double m_dValue[kRankTableRows];  // HandValue of the row's ranks without a flush
};

// Zero-initialised static storage: every key and value is 0.0 until FillRankTable runs.
extern RankTable g_RankTable;

// HandValue of seven ranks (each 2..14, any order, none more than four times) when no flush is
// possible. Outside that domain the result is unspecified but the call is safe.
double NoFlushHandValue(const int nRanks[7]);

// Writes all rows of *pTable in descending key order. Cannot fail; reads nothing of *pTable.
// Called once at start-up, before any window is shown.
void FillRankTable(RankTable* pTable);
