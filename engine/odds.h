// The odds of the hand under study, without any window: the combination text, the "Now" chance
// (no opponent beats the user with the cards known now) and the "Win" chance (none beats the
// user at the showdown, over every way the missing community cards can fall).
#pragma once

#include <string>

#include "engine/card.h"
#include "engine/hand.h"

constexpr int kFlopKnownCards = 5;   // hole cards and flop
constexpr int kTurnKnownCards = 6;   // and the turn
constexpr int kRiverKnownCards = 7;  // and the river

// Pairs one opponent can hold: C(47, 2), C(46, 2), C(45, 2) at five, six and seven known cards.
constexpr int kPairsAtFlop = 1081;
constexpr int kPairsAtTurn = 1035;
constexpr int kPairsAtRiver = 990;
constexpr int kRivalPairsPerBoard = kPairsAtRiver;  // once the board is complete
constexpr int kFlopBoards = kPairsAtFlop;           // turn and river drawn from 47 unseen cards
constexpr int kTurnBoards = 46;                     // the river drawn from 46 unseen cards

// The text to show when an odds computation is asked for with a number of known cards it does
// not handle.
extern const char kOddsErrorText[];

// "A" for an ace (rank 14, or 1 counted low), "2".."10", "J", "Q", "K"; empty for anything else.
std::string RankText(int nRank);

// The text under "My Combination:" for a code, from the ranks of best cards 0 and 3; empty for a
// code outside 1..10.
std::string CombinationText(int nCode, int nRank0, int nRank3);

struct CombinationResult
{
    int m_nCode = NoCombination;  // CombinationCode, 1..10 for five to seven known cards
    std::string m_strText;        // as CombinationText gives it
};

// Evaluates the user's hand: recounts slots 0..4, finds the best five into the hand's own best
// five (read back with CHand::GetBestCard) and names the combination.
CombinationResult EvaluateCombination(CHand& hand);

// A percentage as shown: two decimals and a percent sign ("%.2lf%%").
std::string FormatPercent(double dPercent);

// Chance that nOpponents different pairs, drawn from nPairs pairs of which dGood do not beat the
// user, all come from those dGood: 0 when dGood < nOpponents, else the product over
// i = 0..n-1 of (dGood - i) / (nPairs - i), multiplied up in that order from 1.0.
double NoBeaterChance(double dGood, int nPairs, int nOpponents);

struct ChanceResult
{
    bool m_bOk = false;       // false: the number of known cards is not one this chance handles
    double m_dPercent = 0.0;  // 0..100
    std::string m_strText;    // m_dPercent as FormatPercent gives it; empty when !m_bOk
};

// "Now": hand slots 0..nKnown-1 hold the known cards (the rest placeholders) and its best five
// hold the user's best five for code nMyComb (EvaluateCombination has run). Every unseen pair is
// valued with the known community cards; a pair beats the user with a higher code, or the same
// code and higher ranks at the first difference. nKnown must be 5, 6 or 7.
// pKnownCards (7 entries) is working storage: it receives a copy of the seven slots.
ChanceResult CalcNowChance(const CHand& hand, int nKnown, int nMyComb, int nOpponents,
                           CCard* pKnownCards);

// "Win": the mean, over every completion of the board, of the chance that none of nOpponents
// holds a pair whose seven-card HandValue is higher than the user's. nKnown must be 5 or 6;
// otherwise no chance is computed and no text made. pKnownCards (7 entries) is working storage:
// it receives a copy of the seven slots at every call, and after a computation entries 5 and 6
// are left holding the last turn and river tried.
ChanceResult CalcWinChance(const CHand& hand, int nKnown, int nOpponents, CCard* pKnownCards);

// The stages of "Win", for callers that need the per-board counts. Each beaten cell [t][r] (or
// [r]) receives, for the board completed by deck cards t (turn) and r (river), the number of
// the 990 rival pairs whose HandValue beats the user's; cells of boards never dealt stay 0.0.
// The tables must be all 0.0 on entry. pKnownCards is working storage as for CalcWinChance.
void EnumerateFlopBoards(const CHand& hand, CCard* pKnownCards,
                         double adBeatenFlop[kDeckSize][kDeckSize]);
void EnumerateTurnBoards(const CHand& hand, CCard* pKnownCards, double adBeatenTurn[kDeckSize]);

// Chance that no opponent beats the user on one completed board where dBeaten pairs beat him.
double WinTerm(double dBeaten, int nOpponents);

// The mean of WinTerm over the dealt boards, in percent; every cell is summed in index order.
double AverageFlopWin(const double adBeatenFlop[kDeckSize][kDeckSize], int nOpponents);
double AverageTurnWin(const double adBeatenTurn[kDeckSize], int nOpponents);
