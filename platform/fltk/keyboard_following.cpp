// The backend and the keyboard: what the X server and the window manager say of the focus, and
// the requests the focus rules decide, sent for the window the window system made active.

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/fltk/fltk_backend_class.h"
#include "platform/fltk/focus_protocol.h"
#include "platform/fltk/repair_log.h"
#include "platform/fltk/root_focus.h"

namespace {
// Timeout callback: the wait for the keyboard asked for a window ended.
void LookAtAwaitedKeyboard(void* /*pData*/)
{
    if (CFltkBackend* pBackend = InstalledBackend())
        pBackend->AfterKeyboardWait();
}
}  // namespace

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

void CFltkBackend::OnViewable(CDialogWindow& window)
{
    const WindowState* pState = System().GetState(window.Handle());
    if (pState == nullptr)
        return;
    if (!pState->bVisible || pState->bMinimized || window.Life() != ScreenLife::Shown) {
        m_focus.NoteViewableUnshown(fl_xid(&window));
        return;
    }
    Send(m_focus.NoteViewable(fl_xid(&window), System().GetActiveWindow() == window.Handle()));
}

bool CFltkBackend::AskAgainForBroughtBack(HWND hOwner)
{
    // The window brought back is the active one, in front of the owner the keyboard came to.
    const HWND hActive = System().GetActiveWindow();
    CDialogWindow* pActive = Find(hActive);
    if (pActive == nullptr || !pActive->shown() || !System().IsOwnedBy(hActive, hOwner) ||
        m_focus.BroughtBack() != fl_xid(pActive))
        return false;
    Send(m_focus.AskAgainForBroughtBack(fl_xid(pActive)));
    return true;
}

void CFltkBackend::NoteUserEvent(CDialogWindow& window, Time nTime, bool bClick)
{
    m_focus.NoteUserEvent(nTime, fl_xid(&window));
    SetUserTime(fl_xid(&window), m_focus.UserTime());
    if (bClick && !m_focus.HasKeyboard(fl_xid(&window)))
        CheckWindowManager();
}

void CFltkBackend::NoteKeyboard(CDialogWindow& window, bool bHasKeyboard)
{
    NoteWindowLife(bHasKeyboard ? "keyboard came" : "keyboard went", fl_xid(&window));
    m_focus.NoteKeyboard(fl_xid(&window), bHasKeyboard);
    window.OnKeyboardChanged();
    if (bHasKeyboard && System().GetActiveWindow() != window.Handle())
        PushInput(PendingInput{PendingInput::KeyboardCame, window.Handle()});
}

void CFltkBackend::NoteTakeFocus(CDialogWindow& window, Time nTime)
{
    NoteWindowLife("keyboard offered", fl_xid(&window));
    m_focus.NoteTakeFocus(fl_xid(&window), nTime);
    PushInput(PendingInput{PendingInput::KeyboardOffered, window.Handle()});
}

void CFltkBackend::BeginFollowing(HWND hWnd, bool bActivation)
{
    CDialogWindow* pWindow = Find(hWnd);
    m_focus.BeginFollowing(pWindow != nullptr && pWindow->shown() ? fl_xid(pWindow) : 0,
                           bActivation);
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

void CFltkBackend::SendWantedFocus()
{
    const HWND hWnd = m_hWantsKeyboard;
    m_hWantsKeyboard = nullptr;
    CDialogWindow* pWindow = Find(hWnd);
    if (pWindow != nullptr && pWindow->shown() && System().GetActiveWindow() == hWnd)
        Send(m_focus.Want(fl_xid(pWindow)));
}

CDialogWindow* CFltkBackend::ShownActiveWindow() const
{
    const HWND hActive = System().GetActiveWindow();
    CDialogWindow* pActive = Find(hActive);
    const WindowState* pState = System().GetState(hActive);
    if (pActive == nullptr || !pActive->shown() || pActive->Life() != ScreenLife::Shown ||
        pState == nullptr || !pState->bVisible || pState->bMinimized)
        return nullptr;
    return pActive;
}

void CFltkBackend::StartRootFocus()
{
    FollowRootFocus(m_rootFocus);
}

void CFltkBackend::AfterKeyboardWait()
{
    const CDialogWindow* pActive = ShownActiveWindow();
    // Where the keyboard is, as X's events have said so far: a window of the program's, or else
    // nobody's or another client's.
    const CKeyboardFocus::WindowId focused = m_focus.Current();
    const bool bElsewhere = focused == 0 && !m_rootFocus.IsNobodys();
    NoteWindowLife("keyboard wait over", m_focus.Awaited());
    Send(m_focus.AfterWait(pActive != nullptr ? fl_xid(pActive) : 0, focused, bElsewhere));
}

void CFltkBackend::KeyboardAfterManagerArrived()
{
    if (!m_screen.WindowManagerRuns() || !m_rootFocus.IsNobodys())
        return;
    if (const CDialogWindow* pActive = ShownActiveWindow())
        Send(m_focus.Want(fl_xid(pActive)));
}

void CFltkBackend::Send(const CKeyboardFocus::Request& request)
{
    if (m_focus.TakeWaitStarted()) {
        Fl::remove_timeout(&LookAtAwaitedKeyboard, nullptr);
        Fl::add_timeout(KeyboardWait(m_screen.WindowManagerRuns()), &LookAtAwaitedKeyboard,
                        nullptr);
    }
    if (request.eKind == CKeyboardFocus::Request::Nothing)
        return;
    const Time nTime = request.bServerTimeNow ? ReadServerTime(request.window) : request.nTime;
    const bool bSet = request.eKind == CKeyboardFocus::Request::SetFocus;
    // A request with no time overrides whatever the window manager did before it arrives.
    NoteWindowLife(bSet ? (nTime == CurrentTime ? "keyboard set, no time" : "keyboard set")
                        : (nTime == CurrentTime ? "activation asked, no time" : "activation asked"),
                   request.window);
    if (bSet) {
        m_errors.Filter().FocusRequested(NextRequest(fl_display));
        GiveInputFocus(request.window, nTime);
    } else {
        AskToActivate(request.window, nTime, request.current);
    }
}
