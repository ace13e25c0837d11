#include "platform/window_input.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/window_system.h"
#include "platform/wnd.h"

namespace {
CWindowSystem& System()
{
    return CWindowSystem::Get();
}

// The window can take input: it exists, is shown, enabled and not minimised.
bool AcceptsInput(HWND hWnd)
{
    const WindowState* pState = System().GetState(hWnd);
    return pState != nullptr && pState->bTopLevel && pState->bVisible && pState->bEnabled &&
           !pState->bMinimized;
}

bool IsUsableControl(HWND hControl)
{
    const WindowState* pState = System().GetState(hControl);
    return pState != nullptr && !pState->bTopLevel && pState->bVisible && pState->bEnabled;
}

// The button Space holds down: clicked when Space is let go, unless it lost the focus meanwhile.
HWND g_hPushedByKey = nullptr;

void SetPushedByKey(HWND hButton)
{
    if (hButton == g_hPushedByKey)
        return;
    const HWND hWas = std::exchange(g_hPushedByKey, hButton);
    System().Invalidate(hWas);
    System().Invalidate(hButton);
}

// Every input ends with the push of a button that has lost the focus (to another control or
// window, or hidden, disabled or destroyed): Space let go later clicks nothing, even when the
// focus has come back by then. The focus moves only while input is handled.
class CPushEndsWithFocus
{
public:
    CPushEndsWithFocus() = default;
    ~CPushEndsWithFocus()
    {
        if (g_hPushedByKey != nullptr && System().GetFocus() != g_hPushedByKey)
            SetPushedByKey(nullptr);
    }
    CPushEndsWithFocus(const CPushEndsWithFocus&) = delete;
    CPushEndsWithFocus& operator=(const CPushEndsWithFocus&) = delete;
};

bool IsButton(HWND hControl)
{
    switch (System().GetState(hControl)->eKind) {
    case ControlKind::PushButton:
    case ControlKind::OwnerDrawButton:
    case ControlKind::RadioButton: return true;
    default: return false;
    }
}

// A button pressed by mouse or by Space.
void PressButton(HWND hControl)
{
    const WindowState* pState = System().GetState(hControl);
    const HWND hDlg = pState->hParent;
    const int nId = pState->nId;
    switch (pState->eKind) {
    case ControlKind::RadioButton:
        System().SetFocus(hControl);
        System().CheckRadioInGroup(hControl);
        break;
    case ControlKind::PushButton:
    case ControlKind::OwnerDrawButton: System().SetFocus(hControl); break;
    case ControlKind::Edit: System().SetFocus(hControl); return;
    default: return;  // statics and group boxes report no clicks
    }
    SendCommand(hDlg, nId);
}

// An arrow key on a focused radio button moves to a neighbour in its group and selects it as a
// click would. Up and Down go by where the radios are drawn (the nearest one above or below),
// so a column numbered from the bottom still moves the way the arrow points; Left and Right go
// by creation order. Disabled or hidden radios are passed over; the ends do not wrap.
void MoveInRadioGroup(HWND hFocus, Key eKey)
{
    const WindowState* pFocus = System().GetState(hFocus);
    if (pFocus == nullptr || pFocus->bTopLevel || pFocus->eKind != ControlKind::RadioButton)
        return;
    const std::vector<HWND> group = System().GetRadioGroup(hFocus);
    const auto itSelf = std::find(group.begin(), group.end(), hFocus);
    HWND hTarget = nullptr;
    if (eKey == Key::Left || eKey == Key::Right) {
        if (eKey == Key::Right) {
            for (auto it = itSelf + 1; it < group.end() && hTarget == nullptr; ++it)
                if (IsUsableControl(*it))
                    hTarget = *it;
        } else {
            for (auto it = itSelf; it > group.begin() && hTarget == nullptr; --it)
                if (IsUsableControl(*(it - 1)))
                    hTarget = *(it - 1);
        }
    } else {
        const bool bUp = eKey == Key::Up;
        int nBestDistance = 0;
        for (HWND hMember : group) {
            if (hMember == hFocus || !IsUsableControl(hMember))
                continue;
            const int nDistance = bUp ? pFocus->rect.top - System().GetState(hMember)->rect.top
                                      : System().GetState(hMember)->rect.top - pFocus->rect.top;
            if (nDistance > 0 && (hTarget == nullptr || nDistance < nBestDistance)) {
                hTarget = hMember;
                nBestDistance = nDistance;
            }
        }
    }
    if (hTarget != nullptr)
        PressButton(hTarget);
}

void MoveFocus(HWND hWnd, bool bPrevious)
{
    const HWND hNext = System().GetNextTabStop(hWnd, System().GetTabOrigin(hWnd), bPrevious);
    if (hNext != nullptr)
        System().SetFocus(hNext);
}

// Space let go in hWnd: the button it pushed there is clicked if it still has the focus.
void ReleaseSpace(HWND hWnd)
{
    const HWND hPushed = g_hPushedByKey;
    SetPushedByKey(nullptr);
    if (hPushed != nullptr && AcceptsInput(hWnd) && System().GetTopLevel(hPushed) == hWnd &&
        System().GetFocus() == hPushed && IsUsableControl(hPushed))
        PressButton(hPushed);
}
}  // namespace

void SendCommand(HWND hWnd, int nID)
{
    if (CWnd* pObject = System().GetObject(hWnd))
        pObject->OnCommand(static_cast<UINT>(nID), BN_CLICKED);
}

void InputClick(HWND hControl)
{
    const CPushEndsWithFocus pushEnds;
    const HWND hDlg = System().GetTopLevel(hControl);
    if (hDlg == nullptr)
        return;
    if (hDlg == hControl || !AcceptsInput(hDlg)) {
        // A click on a window that a modal run has disabled brings the run's window forward.
        InputActivate(hDlg);
        return;
    }
    System().Activate(hDlg);
    if (IsUsableControl(hControl)) {
        // A click on the button Space holds down is its click: Space let go adds none.
        if (hControl == g_hPushedByKey)
            SetPushedByKey(nullptr);
        PressButton(hControl);
    }
}

void InputKey(HWND hWnd, Key eKey, bool bShift, KeyStroke eStroke)
{
    const CPushEndsWithFocus pushEnds;
    if (eStroke == KeyStroke::Up) {
        if (eKey == Key::Space)
            ReleaseSpace(hWnd);
        return;
    }
    if (!AcceptsInput(hWnd))
        return;
    System().Activate(hWnd);
    const HWND hFocus = System().GetState(hWnd)->hFocus;
    switch (eKey) {
    case Key::Tab: MoveFocus(hWnd, bShift); break;
    case Key::Enter: {
        // With no control focused, Enter and Esc are no commands of the window.
        if (hFocus == nullptr)
            break;
        // A dialog whose default button is disabled has no command for Enter.
        if (const HWND hDefault = System().GetDefaultButton(hWnd); hDefault != nullptr)
            SendCommand(hWnd, System().GetState(hDefault)->nId);
        else if (System().GetDefPushButton(hWnd) == nullptr)
            SendCommand(hWnd, IDOK);
        break;
    }
    case Key::Space:
        // A button is clicked when Space is let go; an edit only takes the focus.
        if (eStroke == KeyStroke::Down && IsUsableControl(hFocus)) {
            if (IsButton(hFocus))
                SetPushedByKey(hFocus);
            else
                PressButton(hFocus);
        }
        break;
    case Key::Escape:
        if (hFocus != nullptr)
            SendCommand(hWnd, IDCANCEL);
        break;
    case Key::F1: SendCommand(hWnd, ID_HELP); break;
    case Key::AltF4: InputCloseRequest(hWnd); break;
    case Key::Up:
    case Key::Down:
    case Key::Left:
    case Key::Right: MoveInRadioGroup(hFocus, eKey); break;
    }
}

void InputKeyboardLost(HWND hWnd)
{
    if (g_hPushedByKey != nullptr && System().GetTopLevel(g_hPushedByKey) == hWnd)
        SetPushedByKey(nullptr);
}

bool IsButtonPushedByKey(HWND hButton)
{
    return hButton != nullptr && hButton == g_hPushedByKey;
}

void InputCloseRequest(HWND hWnd)
{
    const CPushEndsWithFocus pushEnds;
    // A minimised window is closed from its taskbar entry's menu without being restored first.
    const WindowState* pState = System().GetState(hWnd);
    if (pState == nullptr || !pState->bTopLevel || !pState->bVisible || !pState->bEnabled)
        return;
    const HWND hCancel = System().GetDlgItem(hWnd, IDCANCEL);
    if (hCancel != nullptr && !System().IsWindowEnabled(hCancel))
        return;
    SendCommand(hWnd, IDCANCEL);
}

void InputActivate(HWND hWnd)
{
    const CPushEndsWithFocus pushEnds;
    const WindowState* pState = System().GetState(hWnd);
    if (pState != nullptr && pState->bTopLevel && pState->bVisible && !pState->bMinimized)
        System().ActivateOrLastPopup(hWnd);
}

void InputMinimize(HWND hWnd)
{
    const CPushEndsWithFocus pushEnds;
    const WindowState* pState = System().GetState(hWnd);
    if (pState != nullptr && pState->bTopLevel && pState->bVisible)
        System().Minimize(hWnd);
}

void InputRestore(HWND hWnd)
{
    const CPushEndsWithFocus pushEnds;
    System().Restore(hWnd);
}

void InputMove(HWND hWnd, int x, int y)
{
    const WindowState* pState = System().GetState(hWnd);
    if (pState == nullptr || !pState->bTopLevel)
        return;
    // Recorded where the user put it, even partly off the screen: only the program's own moves
    // are kept inside the work area.
    System().MoveTopLevel(hWnd, x, y);
}
