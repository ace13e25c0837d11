// The Personal-mode window: the calculator. The user places cards into seven slots (two hole
// cards, the flop, the turn, the river) with 52 card buttons, takes them back with the slots,
// chooses one to nine opponents and reads the pre-flop percentage, the combination and the
// "Now" and "Win" chances.
#pragma once

#include "engine/card.h"
#include "engine/hand.h"
#include "platform/framework.h"
#include "resources/resource_ids.h"

class CPreflopTable;
struct SevenCards;

constexpr int kOpponentMarkers = 2 * kPlayersRows;  // a pair of small card backs per opponent
constexpr int kStartPlayers = 6;                    // radio index of "7": seven opponents

// The 52 card buttons with the CardNumber each stands for; one handler per button, named after
// its card.
// clang-format off
#define PERSONAL_CARD_BUTTONS(X)                                                                      \
    X(AceSpades, 1)    X(2Spades, 2)    X(3Spades, 3)    X(4Spades, 4)    X(5Spades, 5)             \
    X(6Spades, 6)      X(7Spades, 7)    X(8Spades, 8)    X(9Spades, 9)    X(10Spades, 10)           \
    X(JackSpades, 11)  X(QueenSpades, 12) X(KingSpades, 13)                                         \
    X(AceDiamonds, 14) X(2Diamonds, 15) X(3Diamonds, 16) X(4Diamonds, 17) X(5Diamonds, 18)          \
    X(6Diamonds, 19)   X(7Diamonds, 20) X(8Diamonds, 21) X(9Diamonds, 22) X(10Diamonds, 23)         \
    X(JackDiamonds, 24) X(QueenDiamonds, 25) X(KingDiamonds, 26)                                    \
    X(AceClubs, 27)    X(2Clubs, 28)    X(3Clubs, 29)    X(4Clubs, 30)    X(5Clubs, 31)             \
    X(6Clubs, 32)      X(7Clubs, 33)    X(8Clubs, 34)    X(9Clubs, 35)    X(10Clubs, 36)            \
    X(JackClubs, 37)   X(QueenClubs, 38) X(KingClubs, 39)                                           \
    X(AceHearts, 40)   X(2Hearts, 41)   X(3Hearts, 42)   X(4Hearts, 43)   X(5Hearts, 44)            \
    X(6Hearts, 45)     X(7Hearts, 46)   X(8Hearts, 47)   X(9Hearts, 48)   X(10Hearts, 49)           \
    X(JackHearts, 50)  X(QueenHearts, 51) X(KingHearts, 52)
// clang-format on

class CPersonalDlg : public CDialog
{
public:
    explicit CPersonalDlg(CWnd* pParent = nullptr);

    // The pre-flop table the window reads; the application hands over its own at start-up,
    // before any Personal-mode window opens. Without one every pre-flop value reads 0.00%.
    static void SetPreflopTable(const CPreflopTable* pTable);

    // --- The odds of the hand under study. The window asks for them only with K = 5..7 known
    // cards in slots 0..K-1 of m_hand. ---

    // Evaluates the hand: hides the pre-flop value, writes the combination text, then "Now" and
    // "Win" through CalcNow.
    void ShowCombination();
    // "Now" for nOpponents (1..9) from the last evaluation; with five or six known cards also
    // "Win", with seven "Win" is "Now". Any other number of known cards shows the error box.
    void CalcNow(int nMyComb, int nOpponents);
    // "Win" for nOpponents over every completion of the board (five or six known cards).
    void CalcWin(int nMyComb, int nOpponents);
    static double CalcHandValue(const SevenCards& cards);
    static double LookupHandValue(double dKey);

    // --- Controls, in the order the data exchange binds them. ---
    CButton m_btnHomeSite;
    CStatic m_staticSuitHearts;
    CStatic m_staticSuitDiamonds;
    CStatic m_staticSuitClubs;
    CStatic m_staticSuitSpades;
    CButton m_radioPlayers;
    CStatic m_staticCombination;
    CButton m_btnStatistics;
    // Marker j is control 1253 - j: pair k (k = 1..9, the k-th opponent) is 1234 + 2k, 1235 + 2k.
    CStatic m_staticOpponent[kOpponentMarkers];
    CButton m_btnNew;
    CStatic m_staticParkedMark;
    // The card buttons face by face (Q, K, J, A, 9 .. 2, 10), each face spades, hearts,
    // diamonds, clubs; CardButton finds the one of a CardNumber.
    CButton m_btnCard[kCardNumberCount];
    CBitmapButton m_btnSlotM2;
    CBitmapButton m_btnSlotM1;
    CBitmapButton m_btnSlotT5;
    CBitmapButton m_btnSlotT4;
    CBitmapButton m_btnSlotT3;
    CBitmapButton m_btnSlotT2;
    CBitmapButton m_btnSlotT1;

    // --- Values exchanged with controls. ---
    CString m_strHiddenText;         // 1079, a hidden copy of the combination text
    int m_nPlayers = kStartPlayers;  // radio index 0..8; opponents = m_nPlayers + 1
    CString m_strCombination;        // 1307
    CString m_strWin;                // 1235
    CString m_strNow;                // 1193
    CString m_strStartText;          // what 1307 shows when the window opens: nothing

    // --- The card state. Between handlers: K = m_nCardCount counts the non-zero slots; slot i of
    // m_hand holds the card of m_nSlotCard[i] or the placeholder (-(i + 1), -(i + 1)); every card
    // in a slot or parked has its button disabled and no other; the river is filled only with the
    // turn; a parked river leaves slots 5 and 6 empty and shows the cross. ---
    int m_nSlotCard[kSlotCount] = {};  // CardNumber per slot, 0 = empty
    int m_nCardCount = 0;              // K, 0..7; a parked river is not counted
    CHand m_hand;
    CCard m_knownCards[kHandSlots];  // the odds computations' working copy of m_hand
    bool m_bHandEvaluated = false;   // m_nCombination and m_hand's best five are current
    int m_nCombination = 0;          // CombinationCode of the last evaluation
    CCard m_parkedCard;              // rank and suit of the parked river, while m_nParkedCard
    int m_nParkedCard = 0;           // CardNumber of the parked river card, 0 = none

    CFont m_fontWin;    // "Win :" and its value
    CFont m_fontBig;    // "My Combination:", the combination text, 1079
    CFont m_fontNow;    // "Now :", its value, the pre-flop value
    CFont m_fontCards;  // the card buttons and the players digits
    CButton* m_pCardButton[kCardNumberCount + 1] = {};  // by CardNumber; entry 0 unused

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // "Expert" (and Enter): hands the window over to the Expert-mode window.
    void OnOK() override;

#define PERSONAL_DECLARE_CARD_HANDLER(name, nCard) void OnCard##name();
    PERSONAL_CARD_BUTTONS(PERSONAL_DECLARE_CARD_HANDLER)
#undef PERSONAL_DECLARE_CARD_HANDLER
    void OnNew();
    void OnSlotM1();
    void OnSlotM2();
    void OnSlotT1();
    void OnSlotT2();
    void OnSlotT3();
    void OnSlotT4();
    void OnSlotT5();
    void OnPlayersRadio();
    void OnStatistics();
    void OnAbout();
    void OnHomeSite();

    void BuildCardButtonTable();
    void SetCardFonts();
    void PickCard(int nCard);
    void SetSlotPicture(int nSlot, int nCard);
    void EnableCardButton(int nCard);
    void EnableAllCardButtons();
    void ResetHand();
    void ShowPreflopOdds();
    void ShowOpponentMarkers(int nPlayers);

    DECLARE_MESSAGE_MAP()

private:
    void OnCardButton(int nCard);
    void TakeBackHoleOrFlopCard(int nSlot);
    // Empties a slot of the card state and keeps K counting the filled ones. The slot's picture
    // and its card's button are left to the caller: a parked river keeps both.
    void ClearSlot(int nSlot);
    // The parked river has gone back, under the turn or to its button; the cross goes with it.
    void DropParkedCard();
    // The evaluation test: at least five cards with the hole cards and the flop all placed.
    bool CanEvaluate() const;
    void ShowParkedMark();
    CButton& CardButton(int nCard);
    CBitmapButton& SlotButton(int nSlot);
    CStatic& OpponentMarker(int nControlId);
};
