// The backend following the window manager: whether one runs, what it records of the windows
// (minimised, restored), windows it or another client takes off the screen or destroys, and
// families brought back by somebody else.

#include <FL/Fl.H>
#include <FL/x.H>

#include <chrono>
#include <utility>
#include <vector>

#include "platform/fltk/fltk_backend_class.h"
#include "platform/fltk/repair_log.h"
#include "platform/fltk/unread_events.h"
#include "platform/fltk/x11_hints.h"

namespace {
// The window log's line for what a record's follow sends, of the window whose record changed;
// none for what the record's change itself told.
const char* FollowedLine(FamilyAction::Kind eKind)
{
    switch (eKind) {
    case FamilyAction::Minimise: return "record followed: minimised";
    case FamilyAction::Restore: return "record followed: restored";
    case FamilyAction::BringBack: return "record followed: family brought back";
    case FamilyAction::KeepRecord:
    case FamilyAction::TakePlace:
    case FamilyAction::Map:
    case FamilyAction::Withdraw:
    case FamilyAction::RaiseAbove:
    case FamilyAction::MoveToDesktop:
    case FamilyAction::Activate:
    case FamilyAction::GiveKeyboard:
    case FamilyAction::AskToActivate: break;
    }
    return nullptr;
}

// Timeout callback: looks again at a window that was unmapped (data: its handle).
void LookAgainAtUnmapped(void* pData)
{
    if (CFltkBackend* pBackend = InstalledBackend())
        pBackend->BringBackIfLost(static_cast<HWND>(pData));
}

// Timeout callback: reads again what the window manager records of a window, when its decision
// said (data: its handle).
void LookAgainAtRecord(void* pData)
{
    CFltkBackend* pBackend = InstalledBackend();
    if (pBackend == nullptr)
        return;
    if (CDialogWindow* pWindow = pBackend->Find(static_cast<HWND>(pData)))
        pBackend->NoteWindowManagerRecord(*pWindow);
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
    // A window manager that exits withdraws the windows it held, naming itself nowhere: asked
    // before the record is followed, once for every record of the turn, where its leaving is not
    // told otherwise.
    m_screen.RecordChanged(IsWindowManagerSelectionWatched(), window.Record().Framed());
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
    const auto nowTime = std::chrono::steady_clock::now();
    const auto clock = [](std::chrono::steady_clock::time_point when) {
        return std::chrono::duration<double>(when.time_since_epoch()).count();
    };
    FamilyScene scene;
    scene.bWindowManager = m_screen.WindowManagerRuns();
    scene.fNow = clock(nowTime);
    scene.fManagerChangedAt = scene.fNow - m_screen.SecondsSinceChange(nowTime);
    ChangedRecord& changed = scene.changed.emplace();
    changed.id = id;
    changed.eRecord = ToldState(ReadWindowManagerState(id));
    changed.bViewable = eMap == XWindowMapState::Viewable;
    changed.bMapped = eMap != XWindowMapState::Unmapped;
    changed.bAwayOnAnotherDesktop = !changed.bViewable && IsAwayOnAnotherDesktop(id);
    changed.bRolledUp = changed.eRecord == ToldWindowState::Iconic && !changed.bViewable &&
                        IsRolledUp(id, InMappedFrame(*pWindow));
    changed.bMinimised = pState->bMinimized;
    changed.bHiddenWithOwner = pState->bHiddenWithOwner;
    changed.bOwnedByEnabled = pState->hOwner != nullptr && System().IsWindowEnabled(pState->hOwner);
    // The arrival of an Iconic record X agrees with, kept while its follow waits.
    if (changed.eRecord == ToldWindowState::Iconic && !changed.bViewable && !changed.bRolledUp &&
        !changed.bMinimised && !changed.bHiddenWithOwner)
        m_iconicRecordAt.try_emplace(hWnd, nowTime);
    if (const auto it = m_iconicRecordAt.find(hWnd); it != m_iconicRecordAt.end())
        changed.fIconicRecordAt = clock(it->second);
    // And of a Normal record on a minimised window X does not show.
    if (changed.eRecord == ToldWindowState::Normal && !changed.bViewable && changed.bMinimised)
        m_normalRecordAt.try_emplace(hWnd, nowTime);
    if (const auto it = m_normalRecordAt.find(hWnd); it != m_normalRecordAt.end())
        changed.fNormalRecordAt = clock(it->second);
    if (const auto& handedBack = pWindow->Record().HandedBackAt())
        changed.fHandedBackAt = clock(*handedBack);
    changed.bFramed = pWindow->Record().Framed();
    std::vector<HWND> hidden;
    if (pState->bMinimized) {
        for (const auto& [hOwned, pOwned] : m_windows) {
            const WindowState* pOwnedState = System().GetState(hOwned);
            if (pOwnedState == nullptr || !pOwnedState->bHiddenWithOwner ||
                !System().IsOwnedBy(hOwned, hWnd) || !pOwned->shown())
                continue;
            ChangedRecord::Hidden window;
            window.id = fl_xid(pOwned.get());
            window.bHasKeyboard = m_focus.HasKeyboard(window.id);
            if (const auto& asked = pOwned->Record().ActivationAskedAt())
                window.fActivationAskedAt = clock(*asked);
            changed.hidden.push_back(window);
            hidden.push_back(hOwned);
        }
        // The manager may have given the keyboard to the window before it recorded the owner
        // restored, and the event that says so may not be read yet: the events waiting are
        // looked at too.
        if (!changed.hidden.empty()) {
            std::vector<Window> ids;
            Window focused = 0;
            for (const ChangedRecord::Hidden& window : changed.hidden) {
                ids.push_back(window.id);
                if (window.bHasKeyboard)
                    focused = window.id;
            }
            focused = KeyboardAfterUnreadEvents(ids, focused);
            for (ChangedRecord::Hidden& window : changed.hidden)
                window.bFocused = window.id == focused;
        }
    }
    const auto handleOf = [&](unsigned long window) -> HWND {
        for (std::size_t i = 0; i < hidden.size(); ++i)
            if (changed.hidden[i].id == window)
                return hidden[i];
        return window == id ? hWnd : nullptr;
    };

    const FamilyDecision decision = KeepFamilyWhole(scene);
    void* pData = static_cast<void*>(hWnd);
    Fl::remove_timeout(&LookAgainAtRecord, pData);
    // The record waits for the owner's, or for a manager taking over, only while the decision
    // says when to read it again.
    if (!decision.fLookAgainAt) {
        m_iconicRecordAt.erase(hWnd);
        m_normalRecordAt.erase(hWnd);
    } else {
        Fl::add_timeout(*decision.fLookAgainAt - scene.fNow, &LookAgainAtRecord, pData);
    }
    for (const FamilyAction& action : decision.actions) {
        const HWND hTarget = handleOf(action.window);
        if (hTarget == nullptr)
            continue;
        if (const char* pszLine = FollowedLine(action.eKind))
            NoteWindowLife(pszLine, id);
        SendFamilyAction(action, hTarget);
    }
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
    NoteWindowLife("lost: unmapped while shown", fl_xid(&window));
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
    if (IsKeptOffScreen(*pWindow))
        NoteWindowLife("lost, and kept off the screen by the window manager", fl_xid(pWindow));
    else
        pWindow->MapAgain();
}

void CFltkBackend::StopOwnerWait(HWND hWnd)
{
    if (m_iconicRecordAt.erase(hWnd) != 0)
        Fl::remove_timeout(&LookAgainAtRecord, static_cast<void*>(hWnd));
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
