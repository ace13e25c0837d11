#include "platform/window_input.h"

#include "platform/window_system.h"
#include "platform/wnd.h"

namespace
{
CWindowSystem& System()
{
    return CWindowSystem::Get();
}

// The window can take input: it exists, is shown, enabled and not minimised.
bool AcceptsInput(HWND hWnd)
{
    const WindowState* pState = System().GetState(hWnd);
    return pState != nullptr && pState->bTopLevel && pState->bVisible && pState->bEnabled && !pState->bMinimized;
}

bool IsUsableControl(HWND hControl)
{
    const WindowState* pState = System().GetState(hControl);
    return pState != nullptr && !pState->bTopLevel && pState->bVisible && pState->bEnabled;
}

// A button pressed by mouse or by Space.
void PressButton(HWND hControl)
{
    const WindowState* pState = System().GetState(hControl);
    const HWND hDlg = pState->hParent;
    const int nId = pState->nId;
    switch (pState->eKind)
    {
    case ControlKind::RadioButton:
        System().SetFocus(hControl);
        System().CheckRadioInGroup(hControl);
        break;
    case ControlKind::PushButton:
    case ControlKind::OwnerDrawButton:
        System().SetFocus(hControl);
        break;
    case ControlKind::Edit:
        System().SetFocus(hControl);
        return;
    default:
        return;  // statics and group boxes report no clicks
    }
    SendCommand(hDlg, nId);
}

void MoveFocus(HWND hWnd, bool bPrevious)
{
    const WindowState* pState = System().GetState(hWnd);
    const HWND hNext = System().GetNextTabStop(hWnd, pState->hFocus, bPrevious);
    if (hNext != nullptr)
        System().SetFocus(hNext);
}
}  // namespace

void SendCommand(HWND hWnd, int nID)
{
    if (CWnd* pObject = System().GetObject(hWnd))
        pObject->OnCommand(static_cast<UINT>(nID), BN_CLICKED);
}

void InputClick(HWND hControl)
{
    const HWND hDlg = System().GetTopLevel(hControl);
    if (hDlg == hControl || !AcceptsInput(hDlg))
        return;
    System().Activate(hDlg);
    if (IsUsableControl(hControl))
        PressButton(hControl);
}

void InputKey(HWND hWnd, Key eKey, bool bShift)
{
    if (!AcceptsInput(hWnd))
        return;
    System().Activate(hWnd);
    const HWND hFocus = System().GetState(hWnd)->hFocus;
    switch (eKey)
    {
    case Key::Tab:
        MoveFocus(hWnd, bShift);
        break;
    case Key::Enter:
    {
        const HWND hDefault = System().GetDefaultButton(hWnd);
        if (hDefault == nullptr)
            SendCommand(hWnd, IDOK);
        else if (System().IsWindowEnabled(hDefault))
            SendCommand(hWnd, System().GetState(hDefault)->nId);
        break;
    }
    case Key::Space:
        if (IsUsableControl(hFocus))
            PressButton(hFocus);
        break;
    case Key::Escape:
        SendCommand(hWnd, IDCANCEL);
        break;
    case Key::F1:
        SendCommand(hWnd, ID_HELP);
        break;
    case Key::AltF4:
        InputCloseRequest(hWnd);
        break;
    }
}

void InputCloseRequest(HWND hWnd)
{
    if (!AcceptsInput(hWnd))
        return;
    const HWND hCancel = System().GetDlgItem(hWnd, IDCANCEL);
    if (hCancel != nullptr && !System().IsWindowEnabled(hCancel))
        return;
    SendCommand(hWnd, IDCANCEL);
}

void InputActivate(HWND hWnd)
{
    if (AcceptsInput(hWnd))
        System().Activate(hWnd);
}

void InputMinimize(HWND hWnd)
{
    const WindowState* pState = System().GetState(hWnd);
    if (pState != nullptr && pState->bTopLevel && pState->bVisible)
        System().Minimize(hWnd);
}

void InputRestore(HWND hWnd)
{
    System().Restore(hWnd);
}

void InputMove(HWND hWnd, int x, int y)
{
    const WindowState* pState = System().GetState(hWnd);
    if (pState == nullptr || !pState->bTopLevel)
        return;
    System().MoveTopLevel(hWnd, x, y);
    System().KeepInsideWorkArea(hWnd);
}
