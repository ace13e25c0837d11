// Shared by the Personal-mode window's tests: the tables and resources the window needs, card
// names, what the window shows, and the odds the engine gives for a set of known cards.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/odds.h"
#include "engine/preflop_table.h"
#include "platform/display_backend.h"
#include "platform/painter.h"
#include "platform/resource_lookup.h"
#include "platform/testing/test_driver.h"
#include "platform/window_system.h"
#include "resources/resource_ids.h"
#include "tables/rank_table.h"
#include "windows/personal/personal_dlg.h"

namespace personal_test {

// Both tables filled once per test program, as the start window fills them before any window
// shows, and the program's templates and pictures in place. Returns the pre-flop table the
// windows read.
inline const CPreflopTable& PrepareWindows()
{
    static CPreflopTable s_preflopTable;
    static const bool s_bFilled = [] {
        FillRankTable(&g_RankTable);
        s_preflopTable.Fill();
        return true;
    }();
    (void)s_bFilled;
    CPersonalDlg::SetPreflopTable(&s_preflopTable);
    SetDialogTemplateFinder(&FindDialogTemplate);
    SetBitmapFinder(&FindBitmap);
    return s_preflopTable;
}

// "As" (ace of spades), "Td", "7c", "Kh": face A 2..9 T J Q K, suit s d c h; the CardNumber is
// 13 x suit + face with suits spades 0, diamonds 1, clubs 2, hearts 3 and the ace as face 1.
inline int Card(const std::string& strName)
{
    const std::string kFaces = "A23456789TJQK";
    const std::string kSuits = "sdch";
    const auto nFace = kFaces.find(strName.at(0));
    const auto nSuit = kSuits.find(strName.at(1));
    if (strName.size() != 2 || nFace == std::string::npos || nSuit == std::string::npos)
        ADD_FAILURE() << "no such card: " << strName;
    return 13 * static_cast<int>(nSuit) + static_cast<int>(nFace) + 1;
}

// The card's rank (2..14, ace 14) and suit as the engine counts them.
inline int RankOf(int nCard)
{
    const int nFace = (nCard - 1) % 13 + 1;
    return nFace == 1 ? 14 : nFace;
}
inline int SuitOf(int nCard)
{
    return (nCard - 1) / 13;
}

inline const WindowState& Control(int nId)
{
    const WindowState* pState = CTestDriver::ControlState(IDD_PERSONAL, nId);
    if (pState == nullptr) {
        ADD_FAILURE() << "the Personal-mode window has no control " << nId;
        static const WindowState s_none;
        return s_none;
    }
    return *pState;
}

// The picture a slot button shows: the bitmap loaded as all four of its pictures, or -1 when
// they differ.
inline int SlotPicture(int nSlot)
{
    const WindowState& slot = Control(g_nSlotId[nSlot]);
    for (int nPicture : slot.anButtonBitmap)
        if (nPicture != slot.anButtonBitmap[0])
            return -1;
    return slot.anButtonBitmap[0];
}

// The slot pictures as a screen shows them. A display shows the pictures loaded into a bitmap
// button only from the next redraw of the button or of its window on, so a slot whose picture
// changes without a redraw keeps showing its old card. Installed over the driver's backend for
// its own lifetime (declare it after the driver); every call is passed on.
class CShownSlots final : public IDisplayBackend
{
public:
    using Pictures = std::array<int, kButtonPictureCount>;

    explicit CShownSlots(CTestDriver& driver)
        : m_inner(driver.Backend()), m_pPrevious(SetDisplayBackend(this))
    {}
    ~CShownSlots() override { SetDisplayBackend(m_pPrevious); }
    CShownSlots(const CShownSlots&) = delete;
    CShownSlots& operator=(const CShownSlots&) = delete;

    const Pictures& Shown(int nSlot) const { return m_aShown[static_cast<std::size_t>(nSlot)]; }

    void OnWindowCreated(HWND hWnd) override { m_inner.OnWindowCreated(hWnd); }
    void OnWindowDestroyed(HWND hWnd) override { m_inner.OnWindowDestroyed(hWnd); }
    void OnWindowChanged(HWND hWnd, unsigned nWhat) override
    {
        m_inner.OnWindowChanged(hWnd, nWhat);
        if ((nWhat & ChangeRedraw) != 0)
            Redraw(hWnd);
    }
    bool WaitForInput() override { return m_inner.WaitForInput(); }
    RECT GetWorkArea(const RECT* pNear) override { return m_inner.GetWorkArea(pNear); }
    FrameMargins GetFrameMargins(DWORD dwStyle, DWORD dwExStyle, bool bOwned) override
    {
        return m_inner.GetFrameMargins(dwStyle, dwExStyle, bOwned);
    }

private:
    void Redraw(HWND hWnd)
    {
        const WindowState* pState = CTestDriver::State(hWnd);
        if (pState == nullptr)
            return;
        const HWND hDlg = pState->bTopLevel ? hWnd : pState->hParent;
        const WindowState* pDlg = CTestDriver::State(hDlg);
        if (pDlg == nullptr || pDlg->nId != IDD_PERSONAL)
            return;
        for (int i = 0; i < kSlotCount; ++i) {
            const WindowState* pSlot =
                CTestDriver::State(CWindowSystem::Get().GetDlgItem(hDlg, g_nSlotId[i]));
            if (pSlot != nullptr && (hWnd == hDlg || hWnd == pSlot->hWnd))
                m_aShown[static_cast<std::size_t>(i)] = pSlot->anButtonBitmap;
        }
    }

    IDisplayBackend& m_inner;
    IDisplayBackend* m_pPrevious = nullptr;
    std::array<Pictures, kSlotCount> m_aShown{};
};

// Whether a text shows in a static: visible with a non-empty text.
inline bool ShowsText(int nId)
{
    const WindowState& control = Control(nId);
    return control.bVisible && !control.strText.empty();
}

// Visible opponent marker pairs, counted from the bottom row; -1 when a pair is half shown.
inline int VisibleMarkerPairs()
{
    int nPairs = 0;
    for (const auto& anPair : g_nOpponentMarkerId) {
        const bool bFirst = Control(anPair[0]).bVisible;
        if (bFirst != Control(anPair[1]).bVisible)
            return -1;
        nPairs += bFirst ? 1 : 0;
    }
    return nPairs;
}

// The selected radio's number of opponents; 0 when none or several are selected.
inline int CheckedOpponents()
{
    int nChecked = 0;
    for (int nRow = 0; nRow < kPlayersRows; ++nRow)
        if (Control(g_nPlayersRadioId[nRow]).bChecked)
            nChecked = nChecked == 0 ? nRow + 1 : -1;
    return nChecked < 0 ? 0 : nChecked;
}

struct OddsTexts
{
    std::string strCombination;
    std::string strNow;
    std::string strWin;
};

// What the engine gives for the known cards (5..7 of them, in slot order) against nOpponents,
// computed apart from the window: the combination text, "Now" and "Win" ("Win" is "Now" once the
// river is known).
inline OddsTexts EngineOdds(const std::vector<int>& known, int nOpponents)
{
    CHand hand;
    const int nKnown = static_cast<int>(known.size());
    for (int i = 0; i < kHandSlots; ++i) {
        if (i < nKnown)
            hand.SetCard(i, RankOf(known[static_cast<std::size_t>(i)]),
                         SuitOf(known[static_cast<std::size_t>(i)]));
        else
            hand.SetCard(i, -(i + 1), -(i + 1));
    }
    const CombinationResult combination = EvaluateCombination(hand);
    CCard aWork[kHandSlots];
    const ChanceResult now = CalcNowChance(hand, nKnown, combination.m_nCode, nOpponents, aWork);
    OddsTexts texts{combination.m_strText, now.m_strText, now.m_strText};
    if (nKnown < kRiverKnownCards)
        texts.strWin = CalcWinChance(hand, nKnown, nOpponents, aWork).m_strText;
    return texts;
}

}  // namespace personal_test
