/*
 * Turns hand evaluations into texts and percentages. The combination text is built from the user's
 * best five. The "now" chance tries every unknown hole-card pair as the rival's and counts those
 * that beat the user. The "Win" chance does the same on every remaining turn and river, or river
 * alone, by valuing seven-card records with CalcHandValue and adding CountBeating per board. Both
 * chances turn the beaten count into the chance that no opponent holds a beating pair, as a
 * percent. pKnownCards is a working copy of the seven slots whose places 5 and 6 the enumerations
 * overwrite.
 */
#include "engine/odds.h"

#include <cstdio>

#include "engine/hand_value.h"
#include "engine/rival_pairs.h"

const char kOddsErrorText[] = "An error had occured!\r\nPlease close the programm and try again";

namespace {

// Cells never dealt hold 0.0 and so add exactly 1 each to the sum of terms; these take them out.
constexpr int kFlopCellsNotDealt = kDeckSize * kDeckSize - kFlopBoards;  // 1,623
constexpr int kTurnCellsNotDealt = kDeckSize - kTurnBoards;              // 6

// Adds the card of the hand's slot to the same slot of the record.
void AddSlot(SevenCards& cards, const CHand& hand, int nSlot)
{
    const CCard card = hand.GetCard(nSlot);
    cards.Add(nSlot, card.GetRank(), card.GetSuit());
}

// Copies all seven slots, placeholders included.
void CopySlots(const CHand& hand, CCard* pKnownCards)
{
    for (int i = 0; i < kHandSlots; ++i)
        pKnownCards[i] = hand.GetCard(i);
}

// Working data of one "Win" computation: the deck, and the user's record holding hole cards and
// flop, the rival's the flop alone. The working known cards receive a copy of the seven slots.
struct WinSetUp
{
    WinSetUp(const CHand& hand, CCard* pKnownCards)
    {
        FillDeck(aDeck);
        CopySlots(hand, pKnownCards);
        for (int i = 0; i < kFlopKnownCards; ++i) {
            AddSlot(user, hand, i);
            if (i >= 2)
                AddSlot(rival, hand, i);
        }
    }
    CCard aDeck[kDeckSize];
    SevenCards user;
    SevenCards rival;
};

}  // namespace

// Rank 1, the low ace of the five-high run, prints as an ace too; ranks outside 1..14 give an
// empty string.
std::string RankText(int nRank)
{
    switch (nRank) {
    case 1:
    case 14: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return nRank >= 2 && nRank <= 10 ? std::to_string(nRank) : std::string();
    }
}

// Reads the group rank from place 0 and the second group from place 3: e.g. K K 9 9 4 gives "Two
// Pairs: KK 99". Other codes, NoCombination included, give an empty string.
std::string CombinationText(int nCode, int nRank0, int nRank3)
{
    const std::string r0 = RankText(nRank0);
    const std::string r3 = RankText(nRank3);
    switch (nCode) {
    case HighCard: return "The Card is: " + r0;
    case Pair: return "Pair: " + r0 + r0;
    case TwoPairs: return "Two Pairs: " + r0 + r0 + " " + r3 + r3;
    case Three: return "Three: " + r0 + r0 + r0;
    case Strait: return "Strait with: " + r0 + " high";
    case Flush: return "Flush with: " + r0 + " high";
    case FullHouse: return "Full House: " + r0 + r0 + r0 + " " + r3 + r3;
    case Care: return "Care: " + r0 + r0 + r0 + r0;
    case StraitFlush: return "Strait Flush: " + r0 + " high";
    case FlushRoyal: return "            Flush Royal!!!";
    default: return std::string();
    }
}

CombinationResult EvaluateCombination(CHand& hand)
{
    // CountFirstFive must precede FindCombination.
    hand.CountFirstFive();
    CombinationResult result;
    result.m_nCode = hand.FindCombination(true);
    result.m_strText = CombinationText(result.m_nCode, hand.GetBestCard(0).GetRank(),
                                       hand.GetBestCard(3).GetRank());
    return result;
}

std::string FormatPercent(double dPercent)
{
    char szText[32];
    // E.g. 37.5 gives "37.50%".
    std::snprintf(szText, sizeof szText, "%.2lf%%", dPercent);
    return szText;
}

double NoBeaterChance(double dGood, int nPairs, int nOpponents)
{
    // Fewer good pairs than opponents leaves no way for every opponent to hold one.
    if (dGood < nOpponents)
        return 0.0;
    // The chance that nOpponents pairs drawn without repeats are all good: e.g. 900 good of 1000
    // with two opponents gives 0.9 * 899/999, about 0.81.
    double dChance = 1.0;
    for (int i = 0; i < nOpponents; ++i)
        dChance = ((dGood - i) / static_cast<double>(nPairs - i)) * dChance;
    return dChance;
}

ChanceResult CalcNowChance(const CHand& hand, int nKnown, int nMyComb, int nOpponents,
                           CCard* pKnownCards)
{
    CCard aDeck[kDeckSize];
    FillDeck(aDeck);
    // The rival hand shares the board slots and holds the user's best five as m_myBest, so
    // RivalBeatsMine compares each rival best five with the user's.
    CHand rivalHand;
    for (int i = 0; i < kHandSlots; ++i) {
        pKnownCards[i] = hand.GetCard(i);
        rivalHand.SetCard(i, pKnownCards[i].GetRank(), pKnownCards[i].GetSuit());
        if (i < kBestCards) {
            const CCard best = hand.GetBestCard(i);
            rivalHand.SetBestCard(i, best.GetRank(), best.GetSuit());
        }
    }

    ChanceResult result;
    int nPairs = 0;
    // Each street has its own pair count; any other nKnown returns the result as constructed.
    switch (nKnown) {
    case kFlopKnownCards: nPairs = kPairsAtFlop; break;
    case kTurnKnownCards: nPairs = kPairsAtTurn; break;
    case kRiverKnownCards: nPairs = kPairsAtRiver; break;
    default: return result;
    }

    double dBeaten = 0.0;
    // Each unordered pair of unknown cards, d < e, is tried once as the rival's hole cards.
    for (int d = 0; d < kDeckSize - 1; ++d) {
        if (IsCardInList(pKnownCards, aDeck[d], nKnown))
            continue;
        rivalHand.SetCard(0, aDeck[d].GetRank(), aDeck[d].GetSuit());
        for (int e = d + 1; e < kDeckSize; ++e) {
            if (IsCardInList(pKnownCards, aDeck[e], nKnown))
                continue;
            rivalHand.SetCard(1, aDeck[e].GetRank(), aDeck[e].GetSuit());
            // Slots 0 and 1 changed, so their counts must be rebuilt before evaluating.
            rivalHand.CountFirstFive();
            const int nCode = rivalHand.FindCombination(false);
            // A higher code, or the same code with a higher first differing rank, beats the user;
            // ties do not.
            if (nCode > nMyComb || (nCode == nMyComb && rivalHand.RivalBeatsMine()))
                dBeaten += 1.0;
        }
    }

    result.m_bOk = true;
    // Good pairs are those that do not beat the user.
    result.m_dPercent = NoBeaterChance(nPairs - dBeaten, nPairs, nOpponents) * 100;
    result.m_strText = FormatPercent(result.m_dPercent);
    return result;
}

void EnumerateFlopBoards(const CHand& hand, CCard* pKnownCards,
                         double adBeatenFlop[kDeckSize][kDeckSize])
{
    WinSetUp work(hand, pKnownCards);
    const CCard* aDeck = work.aDeck;
    SevenCards& user = work.user;
    SevenCards& rival = work.rival;
    CRivalPairCounter pairs(pKnownCards);

    // Each turn t with river r > t is one board; only cells with t < r among unknown cards are
    // written, and the rest stay 0.0.
    for (int t = 0; t < kDeckSize - 1; ++t) {
        if (IsCardInList(pKnownCards, aDeck[t], kFlopKnownCards))
            continue;
        // Places 5 and 6 of the working known cards follow the board being dealt.
        pKnownCards[5] = aDeck[t];
        const int nRivalT = rival.Add(5, aDeck[t].GetRank(), aDeck[t].GetSuit());
        const int nUserT = user.Add(5, aDeck[t].GetRank(), aDeck[t].GetSuit());
        for (int r = t + 1; r < kDeckSize; ++r) {
            if (IsCardInList(pKnownCards, aDeck[r], kTurnKnownCards))
                continue;
            pKnownCards[6] = aDeck[r];
            const int nRivalR = rival.Add(6, aDeck[r].GetRank(), aDeck[r].GetSuit());
            const int nUserR = user.Add(6, aDeck[r].GetRank(), aDeck[r].GetSuit());
            // The user's value is taken with both board cards in its record; CountBeating gets the
            // rival record with flop, turn and river.
            adBeatenFlop[t][r] += pairs.CountBeating(rival, CalcHandValue(user));
            // Each Undo restores the maximum saved by its matching Add, so the river comes out
            // before the turn; the other order would leave the maximum from after the turn.
            rival.Undo(6, nRivalR);
            user.Undo(6, nUserR);
        }
        rival.Undo(5, nRivalT);
        user.Undo(5, nUserT);
    }
}

void EnumerateTurnBoards(const CHand& hand, CCard* pKnownCards, double adBeatenTurn[kDeckSize])
{
    WinSetUp work(hand, pKnownCards);
    const CCard* aDeck = work.aDeck;
    SevenCards& user = work.user;
    SevenCards& rival = work.rival;
    CRivalPairCounter pairs(pKnownCards);
    // The turn comes from the hand, so both records hold it before the river loop.
    AddSlot(user, hand, 5);
    AddSlot(rival, hand, 5);

    for (int r = 0; r < kDeckSize; ++r) {
        // Known cards are skipped, and their cells stay 0.0.
        if (IsCardInList(pKnownCards, aDeck[r], kTurnKnownCards))
            continue;
        const int nUserR = user.Add(6, aDeck[r].GetRank(), aDeck[r].GetSuit());
        // The user's value needs only the user record, so it is taken before the rival's river is
        // added.
        const double dUser = CalcHandValue(user);
        const int nRivalR = rival.Add(6, aDeck[r].GetRank(), aDeck[r].GetSuit());
        pKnownCards[6] = aDeck[r];
        adBeatenTurn[r] += pairs.CountBeating(rival, dUser);
        rival.Undo(6, nRivalR);
        user.Undo(6, nUserR);
    }
}

double WinTerm(double dBeaten, int nOpponents)
{
    // A board that no rival pair beats gives exactly 1.0, so each undealt 0.0 cell also adds 1.
    if (dBeaten == 0.0)
        return 1.0;
    return NoBeaterChance(kRivalPairsPerBoard - dBeaten, kRivalPairsPerBoard, nOpponents);
}

double AverageFlopWin(const double adBeatenFlop[kDeckSize][kDeckSize], int nOpponents)
{
    double dWin = 0.0;
    for (int t = 0; t < kDeckSize; ++t)
        for (int r = 0; r < kDeckSize; ++r)
            dWin += WinTerm(adBeatenFlop[t][r], nOpponents);
    // Removing the undealt cells leaves the sum over dealt boards; dividing gives their mean as a
    // percent.
    return ((dWin - kFlopCellsNotDealt) / kFlopBoards) * 100;
}

double AverageTurnWin(const double adBeatenTurn[kDeckSize], int nOpponents)
{
    double dWin = 0.0;
    for (int r = 0; r < kDeckSize; ++r)
        dWin += WinTerm(adBeatenTurn[r], nOpponents);
    // Same as the flop average over the single river index.
    return ((dWin - kTurnCellsNotDealt) / kTurnBoards) * 100;
}

ChanceResult CalcWinChance(const CHand& hand, int nKnown, int nOpponents, CCard* pKnownCards)
{
    ChanceResult result;
    if (nKnown == kFlopKnownCards) {
        // Zeroed, so undealt cells read 0.0.
        double adBeatenFlop[kDeckSize][kDeckSize] = {};
        EnumerateFlopBoards(hand, pKnownCards, adBeatenFlop);
        result.m_dPercent = AverageFlopWin(adBeatenFlop, nOpponents);
    } else if (nKnown == kTurnKnownCards) {
        double adBeatenTurn[kDeckSize] = {};
        EnumerateTurnBoards(hand, pKnownCards, adBeatenTurn);
        result.m_dPercent = AverageTurnWin(adBeatenTurn, nOpponents);
    } else {
        // No board to complete: no chance and no text, but the working copy is refreshed as at
        // every call.
        CopySlots(hand, pKnownCards);
        return result;
    }
    // Only the flop and turn paths set m_bOk and the text.
    result.m_bOk = true;
    result.m_strText = FormatPercent(result.m_dPercent);
    return result;
}
