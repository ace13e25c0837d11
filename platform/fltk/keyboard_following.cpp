// The backend and the keyboard: what the X server and the window manager say of the focus, and
// the requests the focus rules decide, sent for the window the window system made active.

#include <FL/x.H>

#include "platform/fltk/fltk_backend_class.h"
#include "platform/fltk/focus_protocol.h"

bool CFltkBackend::HasKeyboard(CDialogWindow& window) const
{
    return window.shown() && m_focus.HasKeyboard(fl_xid(&window));
}

bool CFltkBackend::IsWindowViewable(CDialogWindow& window) const
{
    return window.shown() && m_focus.Viewable(fl_xid(&window));
}

void CFltkBackend::OnLeaving(CDialogWindow& window)
{
    if (window.shown())
        m_focus.NoteLeaving(fl_xid(&window));
}

// A window on its way off the screen (minimised, or withdrawn with its owner) may still be
// painted before its unmapping is read: a focus given to it then would have the window
// manager bring it back. A pager may also map it before the program restores it: the first
// paint comes then, and the restore, mapping nothing new, brings no other.
void CFltkBackend::OnViewable(CDialogWindow& window)
{
    const WindowState* pState = System().GetState(window.Handle());
    if (pState == nullptr)
        return;
    if (!pState->bVisible || pState->bMinimized || window.Life() != ScreenLife::Shown)
    {
        m_focus.NoteViewableUnshown(fl_xid(&window));
        return;
    }
    Send(m_focus.NoteViewable(fl_xid(&window), System().GetActiveWindow() == window.Handle()));
}

// Some window managers give the keyboard to a window they see restored once it is on the
// screen, after the program asked for it for the owned window that brought the family back:
// instead of following, that window asks again, once. False when hOwner is no such owner.
bool CFltkBackend::AskAgainForBroughtBack(HWND hOwner)
{
    const HWND hBroughtBack = m_hBroughtBack;
    CDialogWindow* pBroughtBack = Find(hBroughtBack);
    if (pBroughtBack == nullptr || !System().IsOwnedBy(hBroughtBack, hOwner) ||
        System().GetActiveWindow() != hBroughtBack || !pBroughtBack->shown())
        return false;
    m_hBroughtBack = nullptr;
    m_focus.NoteBroughtBack(fl_xid(pBroughtBack));
    Send(m_focus.Want(fl_xid(pBroughtBack)));
    return true;
}

// A click or key of the user in a window of the program, at server time nTime. A click in a
// window that has not got the keyboard may be the first since a window manager went away.
void CFltkBackend::NoteUserEvent(CDialogWindow& window, Time nTime, bool bClick)
{
    m_focus.NoteUserEvent(nTime);
    m_hBroughtBack = nullptr;
    SetUserTime(fl_xid(&window), m_focus.UserTime());
    if (bClick && !m_focus.HasKeyboard(fl_xid(&window)))
        CheckWindowManager();
}

// The window got or lost the keyboard. A window that gets it, from the window manager or
// another client, is what the window system activates, or passes the activation on from.
void CFltkBackend::NoteKeyboard(CDialogWindow& window, bool bHasKeyboard)
{
    m_focus.NoteKeyboard(fl_xid(&window), bHasKeyboard);
    window.OnKeyboardChanged();
    if (bHasKeyboard && System().GetActiveWindow() != window.Handle())
        PushInput(PendingInput{PendingInput::KeyboardCame, window.Handle()});
}

// The window manager offers the window the keyboard: the window system says which window
// takes it (a disabled opener's modal window), and that one is given it with the window
// manager's time once it is viewable.
void CFltkBackend::NoteTakeFocus(CDialogWindow& window, Time nTime)
{
    m_focus.NoteTakeFocus(fl_xid(&window), nTime);
    PushInput(PendingInput{PendingInput::KeyboardOffered, window.Handle()});
}

// Input the X server reported for a window (a click, a key, its activation) is being handed to
// the window system.
void CFltkBackend::BeginFollowing(HWND hWnd, bool bActivation)
{
    CDialogWindow* pWindow = Find(hWnd);
    m_focus.BeginFollowing(pWindow != nullptr && pWindow->shown() ? fl_xid(pWindow) : 0, bActivation);
}

bool CFltkBackend::StillOffered(HWND hWnd) const
{
    CDialogWindow* pWindow = Find(hWnd);
    return pWindow != nullptr && pWindow->shown() && m_focus.IsOffered(fl_xid(pWindow));
}

bool CFltkBackend::StillHasKeyboard(HWND hWnd) const
{
    CDialogWindow* pWindow = Find(hWnd);
    return pWindow != nullptr && pWindow->shown() && m_focus.HasKeyboard(fl_xid(pWindow));
}

// The keyboard for the window the window system made active last, if it is still active.
void CFltkBackend::SendWantedFocus()
{
    const HWND hWnd = m_hWantsKeyboard;
    m_hWantsKeyboard = nullptr;
    CDialogWindow* pWindow = Find(hWnd);
    if (pWindow != nullptr && pWindow->shown() && System().GetActiveWindow() == hWnd)
        Send(m_focus.Want(fl_xid(pWindow)));
}

// Sends what the focus rules decided. A focus given by the program itself can still meet a
// window that stopped being viewable on the way: the server's BadMatch then is no fault.
void CFltkBackend::Send(const CKeyboardFocus::Request& request)
{
    if (request.eKind == CKeyboardFocus::Request::Nothing)
        return;
    const Time nTime = request.bServerTimeNow ? ReadServerTime(request.window) : request.nTime;
    if (request.eKind == CKeyboardFocus::Request::SetFocus)
    {
        m_errors.Filter().FocusRequested(NextRequest(fl_display));
        GiveInputFocus(request.window, nTime);
    }
    else
    {
        AskToActivate(request.window, nTime, request.current);
    }
}
