// The backend keeping each family of windows whole: it reads what X and the window manager record
// of a family's windows, has KeepFamilyWhole decide what puts the family's rules back, and sends
// that. Run after a window's record changes, an activation, a desktop change, and whenever a
// window manager appears, exits or is replaced.

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/fltk/fltk_backend_class.h"
#include "platform/fltk/focus_protocol.h"
#include "platform/fltk/repair_log.h"
#include "platform/fltk/unread_events.h"
#include "platform/fltk/x11_atoms.h"
#include "platform/fltk/x11_hints.h"
#include "platform/window_input.h"
#include "platform/x11/family_rules.h"

namespace {
constexpr long kOnEveryDesktop = 0xffffffffL;
// The source "a pager or the user" of a request: the move follows the user's own, of the owner.
constexpr long kSourceUser = 2;

// The input that looks at a family for the cause given (hOwner: its owner).
PendingInput FamilyLookInput(FamilyLook eLook, HWND hOwner)
{
    return PendingInput{eLook == FamilyLook::Restacked ? PendingInput::FamilyRestacked
                                                       : PendingInput::Family,
                        hOwner};
}

// Timeout callback: a family is looked at again for the cause eLook (data: its owner). Queued as
// input: what it hands the window system runs where outside events do, never inside another
// input's handling.
template <FamilyLook eLook>
void LookAtFamily(void* pData)
{
    if (CFltkBackend* pBackend = InstalledBackend())
        pBackend->QueueFamilyInput(FamilyLookInput(eLook, static_cast<HWND>(pData)));
}

// The timeout callback for a look of cause eLook.
Fl_Timeout_Handler LookAtFamilyFor(FamilyLook eLook)
{
    return eLook == FamilyLook::Restacked ? &LookAtFamily<FamilyLook::Restacked>
                                          : &LookAtFamily<FamilyLook::Changed>;
}

// Timeout callback: a wait of the family's ran out (data: its owner). Apart from the looks asked
// for a change, which a new decision must not take back.
void LookAtFamilyAfterWait(void* pData)
{
    if (CFltkBackend* pBackend = InstalledBackend())
        pBackend->QueueFamilyInput(PendingInput{PendingInput::Family, static_cast<HWND>(pData)});
}

// Timeout callback: every family is looked at after a window manager came, went or was replaced.
void LookAtEveryFamily(void* /*pData*/)
{
    if (CFltkBackend* pBackend = InstalledBackend())
        pBackend->QueueFamilyInput(PendingInput{PendingInput::HandOverOver, nullptr});
}

// The family decision's clock: seconds on the steady clock.
double ClockSeconds(std::chrono::steady_clock::time_point when)
{
    return std::chrono::duration<double>(when.time_since_epoch()).count();
}

// The desktop the window manager keeps the window on; none where it tells none or keeps it on
// every desktop.
std::optional<long> ReadDesktop(Window window)
{
    const std::vector<long> desktop = RecordedItems(window, RecordedProperty::NetWmDesktop);
    if (desktop.empty() || (desktop[0] & kOnEveryDesktop) == kOnEveryDesktop)
        return std::nullopt;
    return desktop[0] & kOnEveryDesktop;
}

// Whether X has sent events of a family's windows that can change what is read of them: their
// records, their mapping, their parent and the keyboard.
bool HasUnreadEvents(const std::vector<Window>& ids)
{
    bool bFound = false;
    LookAtUnreadEvents([&](const XEvent& event) {
        switch (event.type) {
        case PropertyNotify:
        case MapNotify:
        case UnmapNotify:
        case ReparentNotify:
        case FocusIn:
        case FocusOut:
            if (std::find(ids.begin(), ids.end(), event.xany.window) != ids.end())
                bFound = true;
            break;
        default: break;
        }
    });
    return bFound;
}

// The record the program keeps of a window, from what the family decision took it to say.
WindowManagerState KeptState(ToldWindowState eState)
{
    switch (eState) {
    case ToldWindowState::Normal: return WindowManagerState::Normal;
    case ToldWindowState::Iconic: return WindowManagerState::Iconic;
    case ToldWindowState::Withdrawn: break;
    }
    return WindowManagerState::Withdrawn;
}

}  // namespace

ToldWindowState ToldState(WindowManagerState eState)
{
    switch (eState) {
    case WindowManagerState::Normal: return ToldWindowState::Normal;
    case WindowManagerState::Iconic: return ToldWindowState::Iconic;
    case WindowManagerState::Withdrawn: break;
    }
    return ToldWindowState::Withdrawn;
}
HWND CFltkBackend::FamilyOwnerOf(HWND hWnd) const
{
    const WindowState* pState = System().GetState(hWnd);
    while (pState != nullptr && pState->hOwner != nullptr) {
        hWnd = pState->hOwner;
        pState = System().GetState(hWnd);
    }
    return pState != nullptr ? hWnd : nullptr;
}

void CFltkBackend::NoteTopLevelEvent(const XEvent& event)
{
    CStackingOrder& order = m_screen.Stacking();
    Window moved = 0;
    switch (event.type) {
    case CreateNotify: {
        const XCreateWindowEvent& made = event.xcreatewindow;
        order.Made(made.window, made.x, made.y, made.width, made.height, made.border_width);
        order.Added(made.window, event.xany.serial);
        return;
    }
    case DestroyNotify:
        order.Removed(event.xdestroywindow.window, event.xany.serial);
        m_screen.RootChildDestroyed(event.xdestroywindow.window);
        return;
    case ReparentNotify:
        if (event.xreparent.parent == event.xreparent.event)
            order.Added(event.xreparent.window, event.xany.serial);
        else
            order.Removed(event.xreparent.window, event.xany.serial);
        return;
    case MapNotify:
    case UnmapNotify: {
        const Window shown = event.type == MapNotify ? event.xmap.window : event.xunmap.window;
        order.Mapped(shown, event.type == MapNotify);
        // A frame that comes or goes takes the window it holds with it.
        for (const auto& [hMember, pWindow] : m_windows)
            if (pWindow->shown() && pWindow->Record().Framed() && TopLevelOf(*pWindow) == shown)
                NoteViewableChange(*pWindow);
        return;
    }
    case ConfigureNotify: {
        const XConfigureEvent& configured = event.xconfigure;
        order.Placed(configured.window, configured.x, configured.y, configured.width,
                     configured.height, configured.border_width);
        if (!order.Restacked(configured.window, configured.above, event.xany.serial))
            return;
        moved = configured.window;
        break;
    }
    case CirculateNotify:
        if (!order.Circulated(event.xcirculate.window, event.xcirculate.place == PlaceOnTop,
                              event.xany.serial))
            return;
        moved = event.xcirculate.window;
        break;
    default: return;
    }
    // A window manager may raise an owner alone and say nothing else of it: neither window's
    // record changes, and the keyboard may stay where it was. A window alone on the screen has
    // no order to keep.
    for (const auto& [hMember, pWindow] : m_windows)
        if (pWindow->shown() &&
            (pWindow->Record().TopLevel() == moved || fl_xid(pWindow.get()) == moved))
            if (const HWND hOwner = FamilyOwnerOf(hMember); hOwner != nullptr && ShowsOwned(hOwner))
                QueueFamilyInput(FamilyLookInput(FamilyLook::Restacked, hOwner));
}

bool CFltkBackend::ShowsOwned(HWND hOwner) const
{
    for (const auto& [hMember, pWindow] : m_windows)
        if (hMember != hOwner && pWindow->shown() && System().IsOwnedBy(hMember, hOwner))
            return true;
    return false;
}

bool CFltkBackend::KeepFamily(HWND hWnd, FamilyLook eLook)
{
    const HWND hOwner = FamilyOwnerOf(hWnd);
    const WindowState* pOwnerState = System().GetState(hOwner);
    // A family the program does not show is none to keep.
    if (pOwnerState == nullptr || !pOwnerState->bVisible)
        return true;
    const HWND hLastActive = System().GetLastActivePopup(hOwner);
    HWND hFront = hOwner;
    std::uint64_t nFrontStamp = 0;
    // The order is kept from what X tells of the root's children; read again only where an event
    // named a window it did not hold.
    CStackingOrder& order = m_screen.Stacking();
    if (!order.Known())
        ReadStackingOrder();
    const auto nowTime = std::chrono::steady_clock::now();
    FamilyScene scene;
    scene.bWindowManager = m_screen.WindowManagerRuns();
    scene.fNow = ClockSeconds(nowTime);
    scene.fManagerChangedAt = scene.fNow - m_screen.SecondsSinceChange(nowTime);
    const auto timeOf = [&](const auto& clocks) -> std::optional<double> {
        const auto it = clocks.find(hOwner);
        if (it == clocks.end())
            return std::nullopt;
        return ClockSeconds(it->second);
    };
    scene.fKeyboardAskedAt = timeOf(m_keyboardAskedAt);
    scene.fRaisedAt = timeOf(m_familyRaisedAt);
    if (const auto itLooked = m_familyLookedAt.find(hOwner); itLooked != m_familyLookedAt.end())
        scene.fLookedAt = itLooked->second;
    std::vector<HWND> handles;
    for (const auto& [hMember, pWindow] : m_windows) {
        const WindowState* pState = System().GetState(hMember);
        if (pState == nullptr || !pWindow->shown() || pWindow->Life() == ScreenLife::Destroyed ||
            (hMember != hOwner && !System().IsOwnedBy(hMember, hOwner)) ||
            (!pState->bVisible && !pState->bHiddenWithOwner))
            continue;
        // A record of the family read and not yet followed: the family is judged once it is
        // (FollowWindowManager), or a fresh minimise would be taken for one the program undid.
        if (m_input.Contains(PendingInput::WindowManagerRecord, hMember))
            return false;
        const Window id = fl_xid(pWindow.get());
        FamilyWindow window;
        window.id = id;
        window.bOwner = hMember == hOwner;
        window.bShown = pState->bVisible && !pState->bMinimized && !pState->bHiddenWithOwner;
        window.bViewable = MapStateOf(*pWindow) == XWindowMapState::Viewable;
        window.eRecord = ToldState(ReadWindowManagerState(id));
        // Rolled up into its title bar, a window is on the screen whatever its record says.
        if (window.eRecord == ToldWindowState::Iconic && scene.bWindowManager &&
            IsRolledUp(id, InMappedFrame(*pWindow)))
            window.eRecord = ToldWindowState::Normal;
        window.nDesktop = scene.bWindowManager ? ReadDesktop(id) : std::nullopt;
        if (window.bViewable)
            window.nStackPlace = order.PlaceOf(TopLevelOf(*pWindow));
        window.bHasKeyboard = m_focus.HasKeyboard(id);
        window.bLastActive = hMember == hLastActive;
        window.bActive = hMember == System().GetActiveWindow();
        if (hMember == m_hBroughtBack)
            window.fBroughtBackAt = ClockSeconds(m_broughtBackAt);
        if (!window.bOwner && (hFront == hOwner || pState->nActivationStamp > nFrontStamp)) {
            hFront = hMember;
            nFrontStamp = pState->nActivationStamp;
        }
        scene.windows.push_back(window);
        handles.push_back(hMember);
    }
    // The reads above are newer than what the program has followed of the family while X has
    // sent events of it that are not read yet: a minimise the window manager is making now would
    // be taken for one it kept after the program's restore, and undone. The family is looked at
    // again once they are followed.
    std::vector<Window> ids;
    for (const FamilyWindow& window : scene.windows)
        ids.push_back(window.id);
    if (HasUnreadEvents(ids)) {
        Fl::add_timeout(0.0, LookAtFamilyFor(eLook), static_cast<void*>(hOwner));
        return true;
    }
    for (std::size_t i = 0; i < scene.windows.size(); ++i)
        scene.windows[i].bFront = handles[i] == hFront;
    scene.bRestackOnly = eLook == FamilyLook::Restacked;
    const auto handleOf = [&](unsigned long id) -> HWND {
        for (std::size_t i = 0; i < scene.windows.size(); ++i)
            if (scene.windows[i].id == id)
                return handles[i];
        return nullptr;
    };

    const FamilyDecision decision = ::KeepFamilyWhole(scene);
    if (decision.fLookedAt)
        m_familyLookedAt[hOwner] = *decision.fLookedAt;
    Fl::remove_timeout(&LookAtFamilyAfterWait, static_cast<void*>(hOwner));
    if (decision.fLookAgainAt)
        Fl::add_timeout(*decision.fLookAgainAt - scene.fNow, &LookAtFamilyAfterWait,
                        static_cast<void*>(hOwner));
    for (const FamilyAction& action : decision.actions) {
        const HWND hTarget = handleOf(action.window);
        if (Find(hTarget) == nullptr)
            continue;
        NoteRepair(action);
        SendFamilyAction(action, hTarget);
        if (action.eKind == FamilyAction::RaiseAbove)
            m_familyRaisedAt[hOwner] = nowTime;
    }
    XFlush(fl_display);
    return true;
}

void CFltkBackend::SendFamilyAction(const FamilyAction& action, HWND hTarget)
{
    CDialogWindow* pWindow = Find(hTarget);
    if (pWindow == nullptr)
        return;
    switch (action.eKind) {
    case FamilyAction::Map: pWindow->MapAgain(); break;
    case FamilyAction::Withdraw:
        if (pWindow->Life() != ScreenLife::Withdrawn)
            pWindow->Withdraw();
        break;
    case FamilyAction::RaiseAbove: RaiseWindow(action.window); break;
    case FamilyAction::MoveToDesktop:
        SendToRoot(action.window, GetAtom(XAtom::NetWmDesktop), action.nDesktop, kSourceUser, 0);
        break;
    case FamilyAction::Restore:
        if (m_screen.WindowManagerRuns()) {
            // A restore the window manager recorded activates the window: the focus that follows
            // is asked with the record's time, later than the user's last click. Only a restore
            // decided with no change of the record heard asks the server for its time now.
            const std::optional<unsigned long>& recordTime = pWindow->Record().StateTime();
            m_focus.NoteRestoreRecord(recordTime ? *recordTime : ReadServerTime(action.window));
        }
        InputRestore(hTarget);
        break;
    case FamilyAction::BringBack: RestoreFamilyOf(hTarget); break;
    case FamilyAction::Activate: InputActivate(hTarget); break;
    case FamilyAction::AskToActivate:
        AskToActivate(action.window, ReadServerTime(action.window), 0);
        break;
    case FamilyAction::GiveKeyboard:
        Send(CKeyboardFocus::Request{CKeyboardFocus::Request::SetFocus, action.window, 0, true});
        break;
    case FamilyAction::KeepRecord: pWindow->Record().NoteFollowed(KeptState(action.eRecord)); break;
    case FamilyAction::Minimise:
        m_focus.FollowMinimiseRecord();
        InputMinimize(hTarget);
        break;
    case FamilyAction::TakePlace: pWindow->ReportPlace(); break;
    }
}

void CFltkBackend::QueueFamilyInput(const PendingInput& input)
{
    if (!m_input.Contains(input.eKind, input.hWnd))
        m_input.Push(input);
}

void CFltkBackend::KeepFamilySoon(HWND hWnd)
{
    // Some window managers raise a window after they give it the keyboard: the family is looked
    // at once the events read with the change are handled, and again when the decision says.
    const HWND hOwner = FamilyOwnerOf(hWnd);
    if (hOwner == nullptr)
        return;
    m_keyboardAskedAt[hOwner] = std::chrono::steady_clock::now();
    void* pData = static_cast<void*>(hOwner);
    const Fl_Timeout_Handler now = LookAtFamilyFor(FamilyLook::Changed);
    Fl::remove_timeout(now, pData);
    Fl::add_timeout(0.0, now, pData);
}

void CFltkBackend::AwaitHandOver()
{
    // Each family's decision says when a successor has had its time.
    Fl::remove_timeout(&LookAtEveryFamily, nullptr);
    Fl::add_timeout(0.0, &LookAtEveryFamily, nullptr);
}

void CFltkBackend::AfterHandOver()
{
    std::vector<HWND> owners;
    for (const auto& [hWnd, pWindow] : m_windows)
        if (FamilyOwnerOf(hWnd) == hWnd)
            owners.push_back(hWnd);
    // A family with a record not yet followed is looked at again after it.
    bool bAgain = false;
    for (HWND hOwner : owners)
        bAgain = !KeepFamily(hOwner) || bAgain;
    if (bAgain)
        QueueFamilyInput(PendingInput{PendingInput::HandOverOver, nullptr});
}
