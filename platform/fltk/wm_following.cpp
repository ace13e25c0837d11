// The backend following the window manager: whether one runs, what it records of the windows
// (minimised, restored), windows it or another client takes off the screen or destroys, and
// families brought back by somebody else.

#include <FL/Fl.H>
#include <FL/x.H>

#include <chrono>
#include <utility>
#include <vector>

#include "platform/fltk/fltk_backend_class.h"
#include "platform/fltk/focus_protocol.h"
#include "platform/fltk/x11_hints.h"

namespace {
// Timeout callback: looks again at a window that was unmapped (data: its handle).
void LookAgainAtUnmapped(void* pData)
{
    if (CFltkBackend* pBackend = InstalledBackend())
        pBackend->BringBackIfLost(static_cast<HWND>(pData));
}

// Timeout callback: reads again what the window manager records of a window (data: its
// handle).
void LookAgainAtRecord(void* pData)
{
    CFltkBackend* pBackend = InstalledBackend();
    if (pBackend == nullptr)
        return;
    if (CDialogWindow* pWindow = pBackend->Find(static_cast<HWND>(pData)))
        pBackend->NoteWindowManagerRecord(*pWindow);
}

// Timeout callback: the wait of an owned window recorded minimised for its owner's record is over
// (data: its handle).
void EndOwnerWaitLater(void* pData)
{
    if (CFltkBackend* pBackend = InstalledBackend())
        pBackend->EndOwnerWait(static_cast<HWND>(pData));
}

// Timeout callback: puts right what a window manager that went away, or was replaced, left.
void OnWindowManagerChanged(void* /*pData*/)
{
    if (CFltkBackend* pBackend = InstalledBackend())
        pBackend->AfterWindowManagerChanged();
}

// Timeout callback: a window manager that started has had a moment to give the keyboard.
void OnManagerArrived(void* /*pData*/)
{
    if (CFltkBackend* pBackend = InstalledBackend())
        pBackend->KeyboardAfterManagerArrived();
}
}  // namespace

void CFltkBackend::NoteDestroyedWindow(CDialogWindow& window, unsigned long nProcessed)
{
    m_errors.Filter().WindowDestroyed(fl_xid(&window), nProcessed, true);
    window.MarkXWindowDestroyed();
    const HWND hWnd = window.Handle();
    m_input.PushBefore(
        PendingInput{PendingInput::Destroyed, hWnd}, [&](const PendingInput& queued) {
            return queued.eKind == PendingInput::Destroyed && System().IsOwnedBy(hWnd, queued.hWnd);
        });
}

void CFltkBackend::NoteGoneXWindow(Window id, unsigned long nProcessed)
{
    m_errors.Filter().WindowDestroyed(id, nProcessed, false);
}

void CFltkBackend::CloseDestroyedWindow(HWND hWnd)
{
    XSync(fl_display, False);
    Fl::check();
    if (m_input.Contains([&](const PendingInput& queued) {
            return queued.eKind == PendingInput::Destroyed && System().IsOwnedBy(queued.hWnd, hWnd);
        })) {
        m_input.Push(PendingInput{PendingInput::Destroyed, hWnd});
        return;
    }
    if (CDialogWindow* pWindow = Find(hWnd);
        pWindow != nullptr && pWindow->Life() == ScreenLife::Destroyed)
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

void CFltkBackend::CheckWindowManager()
{
    if (!m_screen.ShouldReadMark())
        return;
    const WindowManagerMark mark = ReadWindowManagerMark(&m_errors.Filter());
    const bool bWasRunning = m_screen.WindowManagerRuns();
    if (!m_screen.Take(mark, std::chrono::steady_clock::now()))
        return;
    AwaitHandOver();
    if (bWasRunning) {
        Fl::remove_timeout(&OnWindowManagerChanged, nullptr);
        Fl::add_timeout(0.0, &OnWindowManagerChanged, nullptr);
    }
    Fl::remove_timeout(&OnManagerArrived, nullptr);
    if (mark.bRuns)
        Fl::add_timeout(FamilyTimes::kKeyboardWaitUnderManager, &OnManagerArrived, nullptr);
}

void CFltkBackend::EndTurn()
{
    HandOnHeldChanges();
    if (!m_screen.EndTurn())
        return;
    CheckWindowManager();
    // The read put off to the turn's end is made: the next turn may read again.
    m_screen.EndTurn();
}

void CFltkBackend::AfterWindowManagerChanged()
{
    const bool bNone = !m_screen.WindowManagerRuns();
    for (const auto& [hWnd, pWindow] : m_windows) {
        const WindowState* pState = System().GetState(hWnd);
        if (pState == nullptr || !pState->bVisible || pState->bMinimized || !pWindow->shown() ||
            pWindow->Life() != ScreenLife::Shown)
            continue;
        const Window id = fl_xid(pWindow.get());
        if (bNone) {
            ForgetMinimisedRecord(id);
            // The size the window manager gave went with it.
            pWindow->KeepSize();
        }
        if (MapStateOf(*pWindow) == XWindowMapState::Unmapped && !IsKeptOffScreen(*pWindow))
            pWindow->MapAgain();
    }
}

bool CFltkBackend::IsKeptOffScreen(CDialogWindow& window)
{
    const Window id = fl_xid(&window);
    return m_screen.WindowManagerRuns() &&
           (ReadWindowManagerState(id) == WindowManagerState::Iconic ||
            IsAwayOnAnotherDesktop(id) || IsRolledUp(id, InMappedFrame(window)));
}

void CFltkBackend::NoteWindowManagerRecord(CDialogWindow& window)
{
    // A window manager that exits withdraws the windows it held, naming itself nowhere. Asked
    // before the record is followed, once for every record of the turn.
    WindowManagerMayHaveChanged();
    if (window.Life() != ScreenLife::Destroyed &&
        !m_input.Contains(PendingInput::WindowManagerRecord, window.Handle()))
        m_input.Push(PendingInput{PendingInput::WindowManagerRecord, window.Handle()});
}

void CFltkBackend::NoteActivationAsked(CDialogWindow& window)
{
    window.Record().NoteActivationAsked(std::chrono::steady_clock::now());
}

void CFltkBackend::FollowWindowManager(HWND hWnd)
{
    FollowRecord(hWnd);
    KeepFamily(hWnd);
}

void CFltkBackend::FollowRecord(HWND hWnd)
{
    CDialogWindow* pWindow = Find(hWnd);
    const WindowState* pState = System().GetState(hWnd);
    if (pWindow == nullptr || pState == nullptr || !pWindow->shown() ||
        pWindow->Life() == ScreenLife::Destroyed)
        return;
    const Window id = fl_xid(pWindow);
    const XWindowMapState eMap = MapStateOf(*pWindow);
    // Taken off the screen with the rest of the desktop the user left: the window comes back
    // with it, as it is.
    if (eMap != XWindowMapState::Viewable && m_screen.WindowManagerRuns() &&
        IsAwayOnAnotherDesktop(id))
        return;
    WindowManagerState eRecord = ReadWindowManagerState(id);
    if (eRecord == WindowManagerState::Iconic && eMap == XWindowMapState::Viewable &&
        IsHandedOver(*pWindow)) {
        // A window manager that goes away maps the windows it kept minimised, as it hands them
        // back; the one taking over reads their records and keeps them so or shows them. Taken
        // for restored now, the family would come back while the new one minimises the window
        // again.
        void* pData = static_cast<void*>(hWnd);
        Fl::remove_timeout(&LookAgainAtRecord, pData);
        Fl::add_timeout(FamilyTimes::kRecordAfterUnmap, &LookAgainAtRecord, pData);
        return;
    }
    if (eRecord == WindowManagerState::Iconic &&
        (eMap == XWindowMapState::Viewable || IsRolledUp(id, InMappedFrame(*pWindow))))
        eRecord = WindowManagerState::Normal;
    pWindow->NoteWindowManagerState(eRecord);
    const bool bOnScreen = eMap != XWindowMapState::Unmapped;
    if (pState->bHiddenWithOwner) {
        StopOwnerWait(hWnd);
        if (bOnScreen && (!m_screen.WindowManagerRuns() || eRecord == WindowManagerState::Normal))
            RestoreFamilyOf(hWnd);
        return;
    }
    if (!m_screen.WindowManagerRuns())
        return;
    switch (eRecord) {
    case WindowManagerState::Iconic:
        if (pState->bMinimized)
            break;
        // A window manager that minimises an owner with the windows it owns may record the owned
        // one first: minimised alone, it would pass the activation to the owner, whose
        // activation the manager takes for a restore. Its owner's record is waited for, once.
        // An owner a modal window disables takes no activation: the window is minimised at once,
        // ready to come back when the owner is activated.
        // Another change of its record on the way (a manager writes WM_STATE and the extended
        // hints' states apart) waits with it.
        if (pState->hOwner != nullptr && System().IsWindowEnabled(pState->hOwner)) {
            const auto [itWait, bNew] = m_waitingForOwner.try_emplace(hWnd, false);
            if (bNew)
                Fl::add_timeout(FamilyTimes::kOwnerRecordWait, &EndOwnerWaitLater,
                                static_cast<void*>(hWnd));
            if (!itWait->second)
                break;
        }
        StopOwnerWait(hWnd);
        m_focus.FollowMinimiseRecord();
        InputMinimize(hWnd);
        break;
    case WindowManagerState::Normal:
        StopOwnerWait(hWnd);
        if (pState->bMinimized) {
            // A pager activated a window this one owns, and the manager restores the family
            // from its owner: the window the pager asked for comes back in front, as when the
            // manager restores it first.
            if (const HWND hOwned = HiddenOwnedActivated(hWnd)) {
                RestoreFamilyOf(hOwned);
                break;
            }
            // A restore the window manager recorded activates the window: the focus that
            // follows is asked with the record's time, later than the user's last click.
            m_focus.NoteRestoreRecord(ReadServerTime(id));
            InputRestore(hWnd);
        }
        pWindow->ReportPlace();
        break;
    case WindowManagerState::Withdrawn: break;
    }
}

HWND CFltkBackend::HiddenOwnedActivated(HWND hOwner) const
{
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::pair<HWND, Window>> hidden;
    HWND hAsked = nullptr;
    for (const auto& [hWnd, pWindow] : m_windows) {
        const WindowState* pState = System().GetState(hWnd);
        if (pState == nullptr || !pState->bHiddenWithOwner || !System().IsOwnedBy(hWnd, hOwner) ||
            !pWindow->shown())
            continue;
        const Window id = fl_xid(pWindow.get());
        if (m_focus.HasKeyboard(id))
            return hWnd;
        // The request reaches the program before the manager's answer: the window asked for is
        // known whatever order the manager maps the family and gives the keyboard in.
        if (pWindow->Record().ActivationAskedWithin(now, FamilyTimes::kActivationAnswer))
            hAsked = hWnd;
        hidden.emplace_back(hWnd, id);
    }
    if (hAsked != nullptr || hidden.empty())
        return hAsked;
    // Asked of X too: the manager may have given the keyboard to the window before it recorded
    // the owner restored, and the event that says so may not be read yet.
    const Window focus = ReadKeyboardFocus();
    for (const auto& [hWnd, id] : hidden)
        if (focus == id)
            return hWnd;
    return nullptr;
}

bool CFltkBackend::IsHandedOver(CDialogWindow& window) const
{
    if (!m_screen.WindowManagerRuns())
        return false;
    const auto now = std::chrono::steady_clock::now();
    // Let go by a manager still naming itself: one that exits does so as it hands back what it
    // held, and stops naming itself a moment later.
    if (window.Record().HandedBackWithin(now, FamilyTimes::kHandOver))
        return true;
    return m_screen.SecondsSinceChange(now) < FamilyTimes::kHandOver && !window.Record().Framed();
}

void CFltkBackend::RestoreHandedBack(HWND hWnd)
{
    const WindowState* pState = System().GetState(hWnd);
    if (!m_screen.WindowManagerRuns() && pState != nullptr && pState->bMinimized)
        InputRestore(hWnd);
}

void CFltkBackend::NoteMapped(CDialogWindow& window)
{
    const HWND hWnd = window.Handle();
    window.NoteMapped();
    m_focus.NoteMapped(fl_xid(&window), System().GetActiveWindow() == hWnd);
    const WindowState* pState = System().GetState(hWnd);
    if (pState == nullptr || (!pState->bMinimized && !pState->bHiddenWithOwner))
        return;
    // Mapped while the program keeps it off the screen: a window manager's restore, or one that
    // died handing back what it held. Which is asked before the map is followed: taken for the
    // first, the family would come back with the wrong window in front.
    WindowManagerMayHaveChanged();
    if (!m_input.Contains(PendingInput::WindowManagerRecord, hWnd))
        m_input.Push(PendingInput{PendingInput::WindowManagerRecord, hWnd});
}

void CFltkBackend::NoteUnmapped(CDialogWindow& window)
{
    window.NoteUnmapped();
    m_focus.NoteUnmapped(fl_xid(&window));
    if (window.Life() != ScreenLife::Lost)
        return;
    CheckWindowManager();
    const double fDelay = m_screen.WindowManagerRuns() ? FamilyTimes::kRecordAfterUnmap : 0.0;
    void* pData = static_cast<void*>(window.Handle());
    Fl::remove_timeout(&LookAgainAtUnmapped, pData);
    Fl::add_timeout(fDelay, &LookAgainAtUnmapped, pData);
}

void CFltkBackend::BringBackIfLost(HWND hWnd)
{
    CDialogWindow* pWindow = Find(hWnd);
    const WindowState* pState = System().GetState(hWnd);
    if (pWindow == nullptr || pState == nullptr || pWindow->Life() != ScreenLife::Lost ||
        !pState->bVisible || pState->bMinimized || !pWindow->shown())
        return;
    if (MapStateOf(*pWindow) != XWindowMapState::Unmapped)
        return;
    if (!IsKeptOffScreen(*pWindow))
        pWindow->MapAgain();
}

void CFltkBackend::EndOwnerWait(HWND hWnd)
{
    const auto it = m_waitingForOwner.find(hWnd);
    if (it == m_waitingForOwner.end())
        return;
    it->second = true;
    if (CDialogWindow* pWindow = Find(hWnd))
        NoteWindowManagerRecord(*pWindow);
}

void CFltkBackend::StopOwnerWait(HWND hWnd)
{
    if (m_waitingForOwner.erase(hWnd) != 0)
        Fl::remove_timeout(&EndOwnerWaitLater, static_cast<void*>(hWnd));
}

void CFltkBackend::RestoreFamilyOf(HWND hWnd)
{
    m_hBroughtBack = hWnd;
    m_broughtBackAt = std::chrono::steady_clock::now();
    if (CDialogWindow* pWindow = Find(hWnd))
        m_focus.NoteBroughtBack(fl_xid(pWindow));
    InputRestore(hWnd);
    InputActivate(hWnd);
}

void CFltkBackend::BringBackOnActivation(HWND hWnd, unsigned nWhat)
{
    if ((nWhat & ChangeActive) && System().GetActiveWindow() == hWnd)
        BringBackIfLost(hWnd);
}
