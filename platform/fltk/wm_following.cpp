// The backend following the window manager: whether one runs, what it records of the windows
// (minimised, restored), windows it or another client takes off the screen or destroys, and
// families brought back by somebody else.

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/fltk/fltk_backend_class.h"
#include "platform/fltk/focus_protocol.h"
#include "platform/fltk/x11_hints.h"

namespace
{
// Timeout callback: looks again at a window that was unmapped (data: its handle).
void LookAgainAtUnmapped(void* pData)
{
    if (CFltkBackend* pBackend = InstalledBackend())
        pBackend->BringBackIfLost(static_cast<HWND>(pData));
}

// Timeout callback: puts right what a window manager that went away left.
void OnWindowManagerGone(void* /*pData*/)
{
    if (CFltkBackend* pBackend = InstalledBackend())
        pBackend->AfterWindowManagerGone();
}
}  // namespace

// The X window of a window was destroyed by another client (a script, a session manager),
// at any moment, even before it was first painted; a window manager's kill ends the whole
// client instead. Seen as the toolkit reads the event, where the window system may not run:
// the window is marked so that it paints no more (a paint would only give it a new back
// buffer), the minimise its unmapping looked like is taken back, and the rest waits for
// CloseDestroyedWindow. Of windows destroyed together, an owned one is closed before its
// owner, which a modal run over it would keep from closing.
void CFltkBackend::NoteDestroyedWindow(CDialogWindow& window, unsigned long nProcessed)
{
    m_errors.Filter().WindowDestroyed(fl_xid(&window), nProcessed, true);
    window.MarkXWindowDestroyed();
    const HWND hWnd = window.Handle();
    m_input.PushBefore(PendingInput{PendingInput::Destroyed, hWnd}, [&](const PendingInput& queued) {
        return queued.eKind == PendingInput::Destroyed && System().IsOwnedBy(hWnd, queued.hWnd);
    });
}

// A DestroyNotify for an X window the program no longer shows: the end of its own clean-up,
// or another client's destroy that overtook it (Esc pressed in a window as it is destroyed).
void CFltkBackend::NoteGoneXWindow(Window id, unsigned long nProcessed)
{
    m_errors.Filter().WindowDestroyed(id, nProcessed, false);
}

// The rest of an outside destroy, in this order:
//  1. Windows another client destroyed together may come in separate reads: whatever the
//     server has sent is read first, and an owned window destroyed meanwhile goes first, or
//     the modal run it holds would keep its owner from closing.
//  2. The toolkit's window is hidden with its ids intact, so that it frees what the server
//     did not free with the window (a pixmap back buffer), and a later show makes a new one.
//     Its errors, and those of requests sent since the destroy, fall in the destroy's range.
//  3. Only then the window system hears of it, as a click on the close box, minimised or not
//     (nothing is shown again before it has had its say). It may close the window, refuse,
//     or run a nested modal loop meanwhile.
//  4. A window the window system still shows gets a new X window; one it keeps minimised is
//     restored first.
void CFltkBackend::CloseDestroyedWindow(HWND hWnd)
{
    XSync(fl_display, False);
    Fl::check();
    if (m_input.Contains([&](const PendingInput& queued) {
            return queued.eKind == PendingInput::Destroyed && System().IsOwnedBy(queued.hWnd, hWnd);
        }))
    {
        m_input.Push(PendingInput{PendingInput::Destroyed, hWnd});
        return;
    }
    if (CDialogWindow* pWindow = Find(hWnd); pWindow != nullptr && pWindow->Life() == ScreenLife::Destroyed)
        pWindow->hide();
    InputCloseRequest(hWnd);
    // Refused while minimised: nothing could restore the window any more (its taskbar entry
    // went with its X window), so it is restored here.
    const WindowState* pState = System().GetState(hWnd);
    if (pState != nullptr && pState->bVisible && pState->bMinimized)
        InputRestore(hWnd);
    if (Find(hWnd) != nullptr)
        OnWindowChanged(hWnd, ChangeVisible | ChangeActive);
}

// A window manager started, stopped or was replaced: asked again on every event that may say
// so. What was learnt of the one before (its frames, its offer of the keyboard) goes with it.
void CFltkBackend::CheckWindowManager()
{
    const WindowManagerMark mark = ReadWindowManagerMark(&m_errors.Filter());
    if (mark == m_windowManager)
        return;
    const bool bWasRunning = m_windowManager.bRuns;
    m_windowManager = mark;
    m_focus.SetWindowManager(mark.bRuns);
    m_frames.Forget();
    if (bWasRunning && !mark.bRuns)
        Fl::add_timeout(0.0, &OnWindowManagerGone, nullptr);
}

// The window manager went away. One that was exiting may have taken the program's map
// requests and answered none: a window the window system shows that is still off the screen
// is mapped. Its record on a window the window system shows (Iconic, when the window was
// restored as it exited) would have the next window manager minimise the window again.
void CFltkBackend::AfterWindowManagerGone()
{
    if (m_focus.WindowManagerRuns())
        return;
    for (const auto& [hWnd, pWindow] : m_windows)
    {
        const WindowState* pState = System().GetState(hWnd);
        if (pState == nullptr || !pState->bVisible || pState->bMinimized || !pWindow->shown() ||
            pWindow->Life() != ScreenLife::Shown)
            continue;
        ForgetMinimisedRecord(fl_xid(pWindow.get()));
        if (ReadMapState(fl_xid(pWindow.get())) == XWindowMapState::Unmapped)
            pWindow->MapAgain();
    }
}

// The window manager's record on the window changed; the window system hears of it once the
// events read with the change are handled, and then only of the latest record.
void CFltkBackend::NoteWindowManagerRecord(CDialogWindow& window)
{
    // A window manager that exits withdraws the windows it held, naming itself nowhere.
    CheckWindowManager();
    if (window.Life() != ScreenLife::Destroyed && !m_input.Contains(PendingInput::WindowManagerRecord, window.Handle()))
        m_input.Push(PendingInput{PendingInput::WindowManagerRecord, window.Handle()});
}

// Where a window manager runs, minimised and restored are its word, believed only where X
// agrees: an Iconic record on a window still viewable is no minimise. Where none runs, only
// the program minimises a window; a minimised window somebody mapped is most often the server
// handing back the icons of a window manager that died, which a successor started at once
// takes over minimised as the record left on it says. It stays minimised until the user acts
// in it: a family restored at once would be on the screen as the successor looks, and come up
// under it as ordinary windows. Either way a window hidden with its minimised owner that
// somebody brings back (a pager activating it) brings the whole family back, itself in front.
void CFltkBackend::FollowWindowManager(HWND hWnd)
{
    CDialogWindow* pWindow = Find(hWnd);
    const WindowState* pState = System().GetState(hWnd);
    if (pWindow == nullptr || pState == nullptr || !pWindow->shown() || pWindow->Life() == ScreenLife::Destroyed)
        return;
    const Window id = fl_xid(pWindow);
    const XWindowMapState eMap = ReadMapState(id);
    WindowManagerState eRecord = ReadWindowManagerState(id);
    if (eRecord == WindowManagerState::Iconic && eMap == XWindowMapState::Viewable)
        eRecord = WindowManagerState::Normal;
    pWindow->NoteWindowManagerState(eRecord);
    const bool bOnScreen = eMap != XWindowMapState::Unmapped;
    if (pState->bHiddenWithOwner)
    {
        if (bOnScreen && (!m_focus.WindowManagerRuns() || eRecord == WindowManagerState::Normal))
            RestoreFamilyOf(hWnd);
        return;
    }
    if (!m_focus.WindowManagerRuns())
        return;
    switch (eRecord)
    {
    case WindowManagerState::Iconic:
        if (!pState->bMinimized)
            InputMinimize(hWnd);
        break;
    case WindowManagerState::Normal:
        if (pState->bMinimized)
        {
            // A restore the window manager recorded activates the window: the focus that
            // follows is asked with the record's time, later than the user's last click.
            m_focus.NoteRestoreRecord(ReadServerTime(id));
            InputRestore(hWnd);
        }
        pWindow->ReportPlace();
        break;
    case WindowManagerState::Withdrawn:
        break;
    }
}

// A click in a minimised window that is on the screen where no window manager runs, one that
// died having handed it back, restores it before it is activated.
void CFltkBackend::RestoreHandedBack(HWND hWnd)
{
    const WindowState* pState = System().GetState(hWnd);
    if (!m_focus.WindowManagerRuns() && pState != nullptr && pState->bMinimized)
        InputRestore(hWnd);
}

// The X window was mapped, by whoever did it. The active window takes the keyboard back once
// it is viewable: an unmapping (a reparent, a window manager exiting or starting) took it away.
void CFltkBackend::NoteMapped(CDialogWindow& window)
{
    const HWND hWnd = window.Handle();
    window.NoteMapped();
    m_focus.NoteMapped(fl_xid(&window), System().GetActiveWindow() == hWnd);
    const WindowState* pState = System().GetState(hWnd);
    if (pState != nullptr && (pState->bMinimized || pState->bHiddenWithOwner) &&
        !m_input.Contains(PendingInput::WindowManagerRecord, hWnd))
        m_input.Push(PendingInput{PendingInput::WindowManagerRecord, hWnd});
}

// The X window was unmapped. An unmap alone is no minimise: it may be a reparent, a window
// manager handing the window back, or another client. A window the window system shows is
// looked at again once the events read with the unmap are handled (under a window manager a
// little later, when its record of a minimise has come too).
void CFltkBackend::NoteUnmapped(CDialogWindow& window)
{
    window.NoteUnmapped();
    m_focus.NoteUnmapped(fl_xid(&window));
    if (window.Life() != ScreenLife::Lost)
        return;
    CheckWindowManager();
    const double fDelay = m_focus.WindowManagerRuns() ? kWindowManagerRecordDelay : 0.0;
    void* pData = static_cast<void*>(window.Handle());
    Fl::remove_timeout(&LookAgainAtUnmapped, pData);
    Fl::add_timeout(fDelay, &LookAgainAtUnmapped, pData);
}

// A window the window system shows that is off the screen, and not because the window
// manager minimised it, is mapped again: on this platform a window stays shown until the
// program hides it, and a modal run waiting on a window nobody can see would hold the
// program for good.
void CFltkBackend::BringBackIfLost(HWND hWnd)
{
    CDialogWindow* pWindow = Find(hWnd);
    const WindowState* pState = System().GetState(hWnd);
    if (pWindow == nullptr || pState == nullptr || pWindow->Life() != ScreenLife::Lost || !pState->bVisible ||
        pState->bMinimized || !pWindow->shown())
        return;
    const Window xid = fl_xid(pWindow);
    if (ReadMapState(xid) != XWindowMapState::Unmapped)
        return;
    if (m_focus.WindowManagerRuns() && ReadWindowManagerState(xid) == WindowManagerState::Iconic)
        return;
    pWindow->MapAgain();
}

// A window hidden with its minimised owner was brought back by somebody else: the window
// system restores the family, and the window brought back is the one activated.
void CFltkBackend::RestoreFamilyOf(HWND hWnd)
{
    if (CDialogWindow* pWindow = Find(hWnd))
        m_focus.NoteBroughtBack(fl_xid(pWindow));
    m_hBroughtBack = hWnd;
    InputRestore(hWnd);
    InputActivate(hWnd);
}

// Activating a window (its disabled opener passes the activation on to it) brings it back
// when another client took it off the screen.
void CFltkBackend::BringBackOnActivation(HWND hWnd, unsigned nWhat)
{
    if ((nWhat & ChangeActive) && System().GetActiveWindow() == hWnd)
        BringBackIfLost(hWnd);
}
