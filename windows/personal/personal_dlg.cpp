#include "windows/personal/personal_dlg.h"

#include <memory>

#include "engine/hand_value.h"
#include "engine/odds.h"
#include "engine/preflop_table.h"
#include "windows/handover.h"
#include "windows/home_page.h"

namespace {

const CPreflopTable* s_pPreflopTable = nullptr;

constexpr int kFacesPerSuit = 13;
constexpr int kSuitsInDeck = 4;

// The order the card-button members are declared in: face by face, each face spades, hearts,
// diamonds, clubs (suits as CardNumber counts them: spades 0, diamonds 1, clubs 2, hearts 3).
constexpr int kFaceDeclared[kFacesPerSuit] = {12, 13, 11, 1, 9, 8, 7, 6, 5, 4, 3, 2, 10};
constexpr int kSuitDeclared[kSuitsInDeck] = {0, 3, 1, 2};

constexpr int DeclaredCard(int nIndex)
{
    return kFacesPerSuit * kSuitDeclared[nIndex % kSuitsInDeck] +
           kFaceDeclared[nIndex / kSuitsInDeck];
}

// The member index of each CardNumber's button; entry 0 is no card.
struct CardMemberTable
{
    int anIndex[kCardNumberCount + 1] = {};
    constexpr CardMemberTable()
    {
        for (int i = 0; i < kCardNumberCount; ++i)
            anIndex[DeclaredCard(i)] = i;
    }
};
constexpr CardMemberTable kCardMember;

// Fonts of the window, in tenths of a point.
constexpr char kResultFace[] = "Monotype Corsiva";
constexpr int kBigPoints = 230;
constexpr int kNowPoints = 200;
constexpr int kWinPoints = 200;
constexpr char kCardFace[] = "Tahoma";
constexpr int kCardPoints = 128;

constexpr int kTurnSlot = 5;
constexpr int kRiverSlot = 6;
constexpr int kFirstBoardSlot = 2;
constexpr int kEvaluatedSlots = 5;  // hole cards and flop

// Slots get the card back in this order when the window opens and when the hand is cleared.
constexpr int kSlotLoadOrder[kSlotCount] = {2, 3, 4, 5, 6, 0, 1};

// Opponent-marker controls: 1253 is the first marker member, 1236 the last; pair k is
// 1234 + 2k and 1235 + 2k.
constexpr int kFirstMarkerId = 1253;
constexpr int kSecondPairFirstId = 1238;
constexpr int MarkerPairId(int nPair, int nWhich)
{
    return 1234 + 2 * nPair + nWhich;
}

// A card's rank (2..14, ace 14) and suit (0..3) from its CardNumber.
int CardRank(int nCard)
{
    const int nRank = nCard % kFacesPerSuit;
    return nRank < 2 ? nRank + kFacesPerSuit : nRank;
}

int CardSuit(int nCard)
{
    return (nCard - 1) / kFacesPerSuit;
}

bool IsCardNumber(int nCard)
{
    return nCard >= 1 && nCard <= kCardNumberCount;
}

void LoadCardBack(CBitmapButton& button)
{
    button.LoadBitmaps(IDB_CARD_BACK, IDB_CARD_BACK, IDB_CARD_BACK, IDB_CARD_BACK);
}

// What an empty slot holds in the hand: a non-card of its own, so that it matches no real card
// and no other empty slot when the odds look cards up.
CCard SlotPlaceholder(int nSlot)
{
    return CCard(-(nSlot + 1), -(nSlot + 1));
}

// What m_parkedCard holds once its card has gone back: a non-card apart from every placeholder.
CCard NoParkedCard()
{
    return CCard(-11, -11);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPersonalDlg, CDialog)
#define PERSONAL_MAP_CARD_HANDLER(name, nCard) ON_BN_CLICKED(g_nCardButtonId[nCard], OnCard##name)
    PERSONAL_CARD_BUTTONS(PERSONAL_MAP_CARD_HANDLER)
#undef PERSONAL_MAP_CARD_HANDLER
    ON_BN_CLICKED(IDC_NEW, OnNew)
    ON_BN_CLICKED(IDC_SLOT_M1, OnSlotM1)
    ON_BN_CLICKED(IDC_SLOT_M2, OnSlotM2)
    ON_BN_CLICKED(IDC_SLOT_T1, OnSlotT1)
    ON_BN_CLICKED(IDC_SLOT_T2, OnSlotT2)
    ON_BN_CLICKED(IDC_SLOT_T3, OnSlotT3)
    ON_BN_CLICKED(IDC_SLOT_T4, OnSlotT4)
    ON_BN_CLICKED(IDC_SLOT_T5, OnSlotT5)
    ON_BN_CLICKED(g_nPlayersRadioId[0], OnPlayersRadio)
    ON_BN_CLICKED(g_nPlayersRadioId[1], OnPlayersRadio)
    ON_BN_CLICKED(g_nPlayersRadioId[2], OnPlayersRadio)
    ON_BN_CLICKED(g_nPlayersRadioId[3], OnPlayersRadio)
    ON_BN_CLICKED(g_nPlayersRadioId[4], OnPlayersRadio)
    ON_BN_CLICKED(g_nPlayersRadioId[5], OnPlayersRadio)
    ON_BN_CLICKED(g_nPlayersRadioId[6], OnPlayersRadio)
    ON_BN_CLICKED(g_nPlayersRadioId[7], OnPlayersRadio)
    ON_BN_CLICKED(g_nPlayersRadioId[8], OnPlayersRadio)
    ON_BN_CLICKED(IDC_STATISTICS, OnStatistics)
    ON_BN_CLICKED(IDC_ABOUT, OnAbout)
    ON_BN_CLICKED(IDC_HOME_SITE, OnHomeSite)
END_MESSAGE_MAP()

CPersonalDlg::CPersonalDlg(CWnd* pParent) : CDialog(IDD_PERSONAL, pParent) {}

void CPersonalDlg::SetPreflopTable(const CPreflopTable* pTable)
{
    s_pPreflopTable = pTable;
}

void CPersonalDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HOME_SITE, m_btnHomeSite);
    DDX_Control(pDX, IDC_SUIT_HEARTS, m_staticSuitHearts);
    DDX_Control(pDX, IDC_SUIT_DIAMONDS, m_staticSuitDiamonds);
    DDX_Control(pDX, IDC_SUIT_CLUBS, m_staticSuitClubs);
    DDX_Control(pDX, IDC_SUIT_SPADES, m_staticSuitSpades);
    DDX_Control(pDX, IDC_PLAYERS_RADIO_FIRST, m_radioPlayers);
    DDX_Control(pDX, IDC_COMBINATION, m_staticCombination);
    DDX_Control(pDX, IDC_STATISTICS, m_btnStatistics);
    for (int j = 0; j < kOpponentMarkers; ++j)
        DDX_Control(pDX, kFirstMarkerId - j, m_staticOpponent[j]);
    DDX_Control(pDX, IDC_NEW, m_btnNew);
    DDX_Control(pDX, IDC_PARKED_MARK, m_staticParkedMark);
    for (int i = 0; i < kCardNumberCount; ++i)
        DDX_Control(pDX, g_nCardButtonId[DeclaredCard(i)], m_btnCard[i]);
    DDX_Control(pDX, IDC_SLOT_M2, m_btnSlotM2);
    DDX_Control(pDX, IDC_SLOT_M1, m_btnSlotM1);
    DDX_Control(pDX, IDC_SLOT_T5, m_btnSlotT5);
    DDX_Control(pDX, IDC_SLOT_T4, m_btnSlotT4);
    DDX_Control(pDX, IDC_SLOT_T3, m_btnSlotT3);
    DDX_Control(pDX, IDC_SLOT_T2, m_btnSlotT2);
    DDX_Control(pDX, IDC_SLOT_T1, m_btnSlotT1);
    DDX_Text(pDX, IDC_HIDDEN_TEXT, m_strHiddenText);
    DDX_Radio(pDX, IDC_PLAYERS_RADIO_FIRST, m_nPlayers);
    DDX_Text(pDX, IDC_COMBINATION, m_strCombination);
    DDX_Text(pDX, IDC_WIN, m_strWin);
    DDX_Text(pDX, IDC_NOW, m_strNow);
}

BOOL CPersonalDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateData(TRUE);
    BuildCardButtonTable();
    SetCardFonts();

    for (int nSlot : kSlotLoadOrder)
        LoadCardBack(SlotButton(nSlot));
    Invalidate(TRUE);

    // The marker routine remembers its last argument across windows; -1 forgets it, so that
    // this window's markers follow this window's choice.
    ShowOpponentMarkers(-1);
    for (int nId = kSecondPairFirstId; nId <= kFirstMarkerId; ++nId)
        OpponentMarker(nId).ShowWindow(SW_HIDE);
    UpdateData(FALSE);
    ShowOpponentMarkers(m_nPlayers);

    ResetHand();

    m_fontBig.CreatePointFont(kBigPoints, kResultFace);
    m_fontNow.CreatePointFont(kNowPoints, kResultFace);
    m_fontWin.CreatePointFont(kWinPoints, kResultFace);
    GetDlgItem(IDC_NOW)->SetFont(&m_fontNow);
    GetDlgItem(IDC_HIDDEN_TEXT)->SetFont(&m_fontBig);
    GetDlgItem(IDC_WIN)->SetFont(&m_fontWin);
    GetDlgItem(IDC_COMBINATION_CAPTION)->SetFont(&m_fontBig);
    GetDlgItem(IDC_COMBINATION)->SetFont(&m_fontBig);
    GetDlgItem(IDC_NOW_CAPTION)->SetFont(&m_fontNow);
    GetDlgItem(IDC_WIN_CAPTION)->SetFont(&m_fontWin);
    GetDlgItem(IDC_PREFLOP)->SetFont(&m_fontNow);

    GetDlgItem(IDC_COMBINATION)->SetWindowText(m_strStartText);
    // Read before writing: the start text went into the control directly and has to reach
    // m_strCombination; writing first would replace it with the member's text.
    UpdateData(TRUE);
    UpdateData(FALSE);
    return TRUE;
}

void CPersonalDlg::OnOK()
{
    m_fontNow.DeleteObject();
    m_fontWin.DeleteObject();
    m_fontBig.DeleteObject();
    RequestHandOver(IDD_EXPERT);
    CDialog::OnOK();
}

void CPersonalDlg::OnStatistics()
{
    if (std::unique_ptr<CDialog> pStatistics = CreateDialogById(IDD_STAT_CASINO))
        RunWindowChain(*pStatistics);
}

void CPersonalDlg::OnAbout()
{
    if (std::unique_ptr<CDialog> pAbout = CreateDialogById(IDD_ABOUT))
        pAbout->DoModal();
}

void CPersonalDlg::OnHomeSite()
{
    OpenHomePage(this);
}

// --- Card buttons ---

void CPersonalDlg::BuildCardButtonTable()
{
    for (int nCard = 1; nCard <= kCardNumberCount; ++nCard)
        m_pCardButton[nCard] = &m_btnCard[kCardMember.anIndex[nCard]];
}

void CPersonalDlg::SetCardFonts()
{
    m_fontCards.CreatePointFont(kCardPoints, kCardFace);
    for (int nCard = 1; nCard <= kCardNumberCount; ++nCard)
        m_pCardButton[nCard]->SetFont(&m_fontCards);
    for (int nId : g_nPlayersLabelId)
        GetDlgItem(nId)->SetFont(&m_fontCards);
}

CButton& CPersonalDlg::CardButton(int nCard)
{
    return m_btnCard[kCardMember.anIndex[nCard]];
}

#define PERSONAL_DEFINE_CARD_HANDLER(name, nCard)                                                  \
    void CPersonalDlg::OnCard##name()                                                              \
    {                                                                                              \
        OnCardButton(nCard);                                                                       \
    }
PERSONAL_CARD_BUTTONS(PERSONAL_DEFINE_CARD_HANDLER)
#undef PERSONAL_DEFINE_CARD_HANDLER

void CPersonalDlg::OnCardButton(int nCard)
{
    CButton& button = CardButton(nCard);
    if (m_nCardCount < kSlotCount)
        button.EnableWindow(FALSE);
    PickCard(nCard);
}

void CPersonalDlg::EnableCardButton(int nCard)
{
    if (IsCardNumber(nCard))
        CardButton(nCard).EnableWindow(TRUE);
}

void CPersonalDlg::EnableAllCardButtons()
{
    for (CButton& button : m_btnCard)
        button.EnableWindow(TRUE);
    Invalidate(TRUE);
}

// --- Placing a card ---

void CPersonalDlg::PickCard(int nCard)
{
    if (m_nCardCount >= kSlotCount)
        return;
    const int nRank = CardRank(nCard);
    const int nSuit = CardSuit(nCard);
    int nSlot = 0;
    while (m_nSlotCard[nSlot] != 0)
        ++nSlot;

    if (nSlot == kTurnSlot && m_nParkedCard != 0) {
        // The parked river comes back under the new turn; T5 has shown it all along and its
        // button has stayed disabled.
        m_nSlotCard[kRiverSlot] = m_nParkedCard;
        m_hand.SetCard(kRiverSlot, m_parkedCard.GetRank(), m_parkedCard.GetSuit());
        ++m_nCardCount;
        DropParkedCard();
    }

    m_nSlotCard[nSlot] = nCard;
    SetSlotPicture(nSlot, nCard);
    m_hand.SetCard(nSlot, nRank, nSuit);
    ++m_nCardCount;

    if (m_nCardCount < kEvaluatedSlots && m_nSlotCard[0] != 0 && m_nSlotCard[1] != 0)
        ShowPreflopOdds();
    else if (CanEvaluate())
        ShowCombination();
}

void CPersonalDlg::SetSlotPicture(int nSlot, int nCard)
{
    if (nSlot < 0 || nSlot >= kSlotCount)
        return;
    CBitmapButton& button = SlotButton(nSlot);
    if (IsCardNumber(nCard)) {
        const UINT nBitmap = static_cast<UINT>(g_nCardBitmapId[nCard]);
        button.LoadBitmaps(nBitmap, nBitmap, nBitmap, nBitmap);
    }
    button.Invalidate(TRUE);
}

CBitmapButton& CPersonalDlg::SlotButton(int nSlot)
{
    CBitmapButton* const apSlot[kSlotCount] = {&m_btnSlotM1, &m_btnSlotM2, &m_btnSlotT1,
                                               &m_btnSlotT2, &m_btnSlotT3, &m_btnSlotT4,
                                               &m_btnSlotT5};
    return *apSlot[nSlot];
}

bool CPersonalDlg::CanEvaluate() const
{
    if (m_nCardCount < kEvaluatedSlots)
        return false;
    for (int nSlot = 0; nSlot < kEvaluatedSlots; ++nSlot)
        if (m_nSlotCard[nSlot] == 0)
            return false;
    return true;
}

// --- Taking cards back ---

void CPersonalDlg::OnSlotM1()
{
    TakeBackHoleOrFlopCard(0);
}
void CPersonalDlg::OnSlotM2()
{
    TakeBackHoleOrFlopCard(1);
}
void CPersonalDlg::OnSlotT1()
{
    TakeBackHoleOrFlopCard(2);
}
void CPersonalDlg::OnSlotT2()
{
    TakeBackHoleOrFlopCard(3);
}
void CPersonalDlg::OnSlotT3()
{
    TakeBackHoleOrFlopCard(4);
}

void CPersonalDlg::TakeBackHoleOrFlopCard(int nSlot)
{
    if (m_nSlotCard[nSlot] == 0)
        return;
    CBitmapButton& button = SlotButton(nSlot);
    LoadCardBack(button);
    EnableCardButton(m_nSlotCard[nSlot]);
    ClearSlot(nSlot);
    m_bHandEvaluated = false;
    m_strWin.Empty();
    m_strHiddenText.Empty();
    m_strCombination.Empty();
    m_strNow.Empty();
    // The hole cards sit apart from the board; after them the whole window is redrawn.
    if (nSlot < kFirstBoardSlot)
        Invalidate(TRUE);
    else
        button.Invalidate(TRUE);
    ShowPreflopOdds();
    // Write before reading: the texts emptied above must reach the controls before the controls
    // are read back, or the odds of the old hand would return into the members.
    UpdateData(FALSE);
    UpdateData(TRUE);
}

void CPersonalDlg::OnSlotT4()
{
    if (m_nSlotCard[kTurnSlot] == 0)
        return;
    // There is no river without a turn, so a placed river is parked until the next turn card.
    const bool bParking = m_nSlotCard[kRiverSlot] != 0;
    if (bParking) {
        m_parkedCard = m_hand.GetCard(kRiverSlot);
        m_nParkedCard = m_nSlotCard[kRiverSlot];
        ClearSlot(kRiverSlot);
    }
    LoadCardBack(m_btnSlotT4);
    EnableCardButton(m_nSlotCard[kTurnSlot]);
    ClearSlot(kTurnSlot);
    m_bHandEvaluated = false;
    if (CanEvaluate())
        ShowCombination();
    m_btnSlotT4.Invalidate(TRUE);
    if (bParking)
        ShowParkedMark();
    // ShowCombination has written out whatever it changed, so members and controls agree and the
    // order of this pair does not matter.
    UpdateData(FALSE);
    UpdateData(TRUE);
}

void CPersonalDlg::OnSlotT5()
{
    // The river goes back to its button whether it is placed or parked; a parked one has already
    // left its slot and K.
    const int nRiver = m_nSlotCard[kRiverSlot] != 0 ? m_nSlotCard[kRiverSlot] : m_nParkedCard;
    if (nRiver == 0)
        return;
    LoadCardBack(m_btnSlotT5);
    m_btnSlotT5.Invalidate(TRUE);
    EnableCardButton(nRiver);
    ClearSlot(kRiverSlot);
    DropParkedCard();
    if (CanEvaluate())
        ShowCombination();
    // As after T4, members and controls already agree: the order does not matter.
    UpdateData(TRUE);
    UpdateData(FALSE);
}

void CPersonalDlg::ClearSlot(int nSlot)
{
    if (m_nSlotCard[nSlot] != 0)
        --m_nCardCount;
    m_nSlotCard[nSlot] = 0;
    const CCard placeholder = SlotPlaceholder(nSlot);
    m_hand.SetCard(nSlot, placeholder.GetRank(), placeholder.GetSuit());
}

void CPersonalDlg::DropParkedCard()
{
    m_parkedCard = NoParkedCard();
    m_nParkedCard = 0;
    m_staticParkedMark.ShowWindow(SW_HIDE);
}

void CPersonalDlg::ShowParkedMark()
{
    // The cross lies inside T5, which the template stacks above it; it must be seen.
    m_staticParkedMark.BringWindowToTop();
    m_staticParkedMark.ShowWindow(SW_SHOW);
}

// --- New hand ---

void CPersonalDlg::OnNew()
{
    ResetHand();
}

void CPersonalDlg::ResetHand()
{
    m_strHiddenText.Empty();
    m_strNow.Empty();
    m_strWin.Empty();
    m_strCombination.Empty();
    GetDlgItem(IDC_PREFLOP)->SetWindowText("");
    DropParkedCard();
    m_bHandEvaluated = false;
    UpdateData(FALSE);
    for (int nSlot = 0; nSlot < kSlotCount; ++nSlot) {
        ClearSlot(nSlot);
        m_knownCards[nSlot] = SlotPlaceholder(nSlot);
    }
    m_nCombination = 0;
    EnableAllCardButtons();
    for (int nSlot : kSlotLoadOrder)
        LoadCardBack(SlotButton(nSlot));
    Invalidate(TRUE);
}

// --- Opponents and the pre-flop value ---

void CPersonalDlg::OnPlayersRadio()
{
    UpdateData(TRUE);
    ShowPreflopOdds();
    if (m_bHandEvaluated)
        CalcNow(m_nCombination, m_nPlayers + 1);
    ShowOpponentMarkers(m_nPlayers);
}

void CPersonalDlg::ShowOpponentMarkers(int nPlayers)
{
    // One for the whole run: the argument of the last call, whichever window made it.
    static int s_nLastPlayers = 0;
    if (nPlayers > s_nLastPlayers && nPlayers >= 1 && nPlayers <= kPlayersRows - 1) {
        for (int nPair = nPlayers + 1; nPair >= 2; --nPair) {
            OpponentMarker(MarkerPairId(nPair, 0)).ShowWindow(SW_SHOW);
            OpponentMarker(MarkerPairId(nPair, 1)).ShowWindow(SW_SHOW);
        }
    } else if (nPlayers < s_nLastPlayers && nPlayers >= 0 && nPlayers <= kPlayersRows - 2) {
        for (int nPair = nPlayers + 2; nPair <= kPlayersRows; ++nPair) {
            OpponentMarker(MarkerPairId(nPair, 0)).ShowWindow(SW_HIDE);
            OpponentMarker(MarkerPairId(nPair, 1)).ShowWindow(SW_HIDE);
        }
    }
    s_nLastPlayers = nPlayers;
}

CStatic& CPersonalDlg::OpponentMarker(int nControlId)
{
    return m_staticOpponent[kFirstMarkerId - nControlId];
}

void CPersonalDlg::ShowPreflopOdds()
{
    CWnd* pPreflop = GetDlgItem(IDC_PREFLOP);
    if (m_nSlotCard[0] != 0 && m_nSlotCard[1] != 0 && m_nCardCount == 2) {
        const double dPercent =
            s_pPreflopTable != nullptr
                ? s_pPreflopTable->GetWinPercent(m_nSlotCard[0], m_nSlotCard[1], m_nPlayers + 1)
                : 0.0;
        pPreflop->SetWindowText(FormatPercent(dPercent).c_str());
        pPreflop->ShowWindow(SW_SHOW);
        m_strNow.Empty();
        UpdateData(FALSE);
    } else {
        pPreflop->SetWindowText("");
        pPreflop->ShowWindow(SW_HIDE);
    }
}

// --- The odds ---

void CPersonalDlg::ShowCombination()
{
    GetDlgItem(IDC_PREFLOP)->ShowWindow(SW_HIDE);
    const CombinationResult result = EvaluateCombination(m_hand);
    m_nCombination = result.m_nCode;
    if (m_nCombination >= HighCard && m_nCombination <= FlushRoyal) {
        m_bHandEvaluated = true;
        m_strCombination = result.m_strText;
        m_strHiddenText = result.m_strText;
    }
    UpdateData(FALSE);
    CalcNow(m_nCombination, m_nPlayers + 1);
}

void CPersonalDlg::CalcNow(int nMyComb, int nOpponents)
{
    const ChanceResult now = CalcNowChance(m_hand, m_nCardCount, nMyComb, nOpponents, m_knownCards);
    if (!now.m_bOk) {
        AfxMessageBox(kOddsErrorText, MB_OK);
        return;
    }
    if (m_nCardCount == kRiverKnownCards)
        m_strWin = now.m_strText;
    m_strNow = now.m_strText;
    GetDlgItem(IDC_NOW)->ShowWindow(SW_SHOW);
    GetDlgItem(IDC_WIN)->ShowWindow(SW_SHOW);
    UpdateData(FALSE);
    if (m_nCardCount == kRiverKnownCards)
        return;
    CalcWin(nMyComb, nOpponents);
    UpdateData(FALSE);
}

void CPersonalDlg::CalcWin(int /*nMyComb*/, int nOpponents)
{
    // Only a finished flop or turn can be completed; anything else is a caller's error, and a
    // made-up "0.00%" would read as a real chance.
    const ChanceResult win = CalcWinChance(m_hand, m_nCardCount, nOpponents, m_knownCards);
    if (!win.m_bOk) {
        AfxMessageBox(kOddsErrorText, MB_OK);
        return;
    }
    m_strWin = win.m_strText;
    UpdateData(FALSE);
}

double CPersonalDlg::CalcHandValue(const SevenCards& cards)
{
    return ::CalcHandValue(cards);
}

double CPersonalDlg::LookupHandValue(double dKey)
{
    return ::LookupHandValue(dKey);
}
