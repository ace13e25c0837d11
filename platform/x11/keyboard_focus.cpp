#include "platform/x11/keyboard_focus.h"

#include <X11/X.h>

#include <cstdint>

bool IsLaterTime(XServerTime a, XServerTime b)
{
    if (a == 0)
        return false;
    if (b == 0)
        return true;
    // The clock is 32 bits wide: a time up to half its range after another is later, even across
    // the wrap.
    const auto nAhead = static_cast<std::uint32_t>(a - b);
    return nAhead != 0 && nAhead < (1u << 31);
}

XServerTime LaterTime(XServerTime a, XServerTime b)
{
    return IsLaterTime(b, a) ? b : a;
}

void CKeyboardFocus::NoteUserEvent(XServerTime nTime, WindowId window)
{
    m_nUserTime = LaterTime(m_nUserTime, nTime);
    ++m_nUserEvents;
    m_userEventWindow = window;
    m_broughtBack = 0;
    // What the user does now outdates an offer the window manager made before.
    if (m_offer.window != 0 && IsLaterTime(nTime, m_offer.nTime))
        m_offer = Offer{};
}

void CKeyboardFocus::NoteTakeFocus(WindowId window, XServerTime nTime)
{
    m_offer = Offer{window, 0, nTime};
}

void CKeyboardFocus::NoteKeyboard(WindowId window, bool bHasKeyboard)
{
    WindowFocus& state = m_windows[window];
    state.bHasKeyboard = bHasKeyboard;
    // The focus set came, or the window it was set on went before it could: the keyboard is where
    // the events say again.
    if (bHasKeyboard && m_focusSet != 0) {
        const auto it = m_windows.find(m_focusSet);
        if (window == m_focusSet || it == m_windows.end() || !it->second.bViewable)
            m_focusSet = 0;
    }
    if (bHasKeyboard) {
        state.bPending = false;
        state.bTakeBack = false;
        if (m_awaited.window == window)
            m_awaited = Wait{};
    }
}

bool CKeyboardFocus::HasKeyboard(WindowId window) const
{
    const auto it = m_windows.find(window);
    return it != m_windows.end() && it->second.bHasKeyboard;
}

bool CKeyboardFocus::Viewable(WindowId window) const
{
    const auto it = m_windows.find(window);
    return it != m_windows.end() && it->second.bViewable;
}

void CKeyboardFocus::NoteMapAsked(WindowId window)
{
    m_windows[window].bMapAsked = true;
}

void CKeyboardFocus::NoteMapped(WindowId window, bool bActive)
{
    WindowFocus& state = m_windows[window];
    // A map the program asked for comes with the activation that asked for it; another request
    // would only come late, maybe after the user has minimised the window again.
    state.bRefocusOnView = bActive && !state.bMapAsked;
    state.bMapAsked = false;
}

CKeyboardFocus::Request CKeyboardFocus::NoteViewable(WindowId window, bool bActive)
{
    WindowFocus& state = m_windows[window];
    state.bViewable = true;
    if (state.bRefocusOnView) {
        state.bRefocusOnView = false;
        if (bActive) {
            state.bPending = true;
            state.bTakeBack = true;
        }
    }
    if (!state.bPending)
        return Request{};
    state.bPending = false;
    return Decide(window, state);
}

void CKeyboardFocus::NoteUnmapped(WindowId window)
{
    m_windows[window].bViewable = false;
    if (m_awaited.window == window)
        m_awaited = Wait{};
    if (m_offer.target == window)
        m_offer = Offer{};
}

void CKeyboardFocus::NoteLeaving(WindowId window)
{
    WindowFocus& state = m_windows[window];
    const bool bHasKeyboard = state.bHasKeyboard;
    state = WindowFocus{};
    state.bHasKeyboard = bHasKeyboard;
    if (m_offer.target == window)
        m_offer = Offer{};
    if (m_awaited.window == window)
        m_awaited = Wait{};
}

void CKeyboardFocus::NoteBroughtBack(WindowId window)
{
    WindowFocus& state = m_windows[window];
    state.bTakeBack = true;
    state.bBroughtBack = true;
    m_broughtBack = window;
}

CKeyboardFocus::Request CKeyboardFocus::AskAgainForBroughtBack(WindowId window)
{
    if (window == 0 || window != m_broughtBack)
        return Request{};
    NoteBroughtBack(window);
    m_broughtBack = 0;
    return Want(window);
}

void CKeyboardFocus::Forget(WindowId window)
{
    m_windows.erase(window);
    if (m_broughtBack == window)
        m_broughtBack = 0;
    if (m_offer.target == window || m_offer.window == window)
        m_offer = Offer{};
    if (m_awaited.window == window)
        m_awaited = Wait{};
}

void CKeyboardFocus::BeginFollowing(WindowId window, bool bActivation)
{
    m_following = window;
    m_bFollowingActivation = bActivation;
}

void CKeyboardFocus::EndFollowing()
{
    // An offer is answered by the activation it asked for, or not at all. One that came while
    // other input was handled waits for its own: the input handled before it (the keyboard
    // coming to the window the user left) must not drop the offer to the window the user opened.
    if (m_offer.target == 0 && m_bFollowingActivation && m_following == m_offer.window)
        m_offer = Offer{};
    m_following = 0;
    m_bFollowingActivation = false;
    m_bFollowingMinimise = false;
}

CKeyboardFocus::Request CKeyboardFocus::Want(WindowId window)
{
    WindowFocus& state = m_windows[window];
    // The window manager's offer goes to the window the activation it asked for names: the
    // window offered, or the modal window a disabled one passes the activation on to.
    if (m_offer.window != 0 && m_offer.target == 0 && m_bFollowingActivation &&
        m_following == m_offer.window)
        m_offer.target = window;
    if (!state.bViewable) {
        state.bPending = true;
        return Request{};
    }
    return Decide(window, state);
}

CKeyboardFocus::Request CKeyboardFocus::Decide(WindowId window, WindowFocus& state)
{
    const bool bTakeBack = state.bTakeBack;
    state.bTakeBack = false;
    const bool bBroughtBack = state.bBroughtBack;
    state.bBroughtBack = false;
    // Where no window manager runs, the program's own focus for another window may be on its way.
    const bool bFocusGoingElsewhere =
        !WindowManagerRuns() && m_focusSet != 0 && m_focusSet != window;
    if (state.bHasKeyboard && !bBroughtBack && !bFocusGoingElsewhere)
        return Request{};
    if (m_offer.target == window) {
        const Request request{Request::SetFocus, window, m_offer.nTime};
        m_offer = Offer{};
        Await(window);
        return request;
    }
    // A focus passed on from a window the window manager activated carries no time of the
    // user's: the window manager's change it follows is at least as late as now. So does one
    // taking back the keyboard after a map nobody asked for.
    const bool bNow = bTakeBack || (m_bFollowingActivation && window != m_following);
    Request request;
    request.window = window;
    request.bServerTimeNow = bNow;
    request.nTime = bNow ? 0 : LaterTime(m_nUserTime, m_nRecordTime);
    // A focus set with the user's time is refused where a window manager that has gone moved
    // the focus later: awaited as much as an activation asked for.
    Await(window);
    if (!WindowManagerRuns()) {
        request.eKind = Request::SetFocus;
        m_focusSet = window;
        return request;
    }
    // The window manager gave the window the keyboard with the input that activated it, or has
    // moved it on since: asking now could only undo a later change.
    if (window == m_following && !bTakeBack) {
        // The user's click or key went to the window: the focus another client holds is older.
        m_awaited.bUserInput = m_userEventWindow == window;
        return Request{};
    }
    if (m_bFollowingMinimise && !bTakeBack)
        return Request{};
    request.eKind = Request::AskActivate;
    request.current = Current();
    return request;
}

void CKeyboardFocus::Await(WindowId window)
{
    m_awaited = Wait{window, m_nUserEvents, true, false};
}

bool CKeyboardFocus::TakeWaitStarted()
{
    const bool bStarted = m_awaited.bStarted;
    m_awaited.bStarted = false;
    return bStarted;
}

CKeyboardFocus::Request CKeyboardFocus::AfterWait(WindowId wanted, WindowId xFocus,
                                                  bool bFocusElsewhere)
{
    const Wait awaited = m_awaited;
    m_awaited = Wait{};
    const WindowId window = awaited.window;
    // Another window in front, the user's input since (it asks anew where it needs to), or the
    // keyboard taken by another client since the program asked: the wait has nothing to put
    // right. X having the focus in
    // the window already says its focus event is on its way.
    if (window == 0 || window != wanted || awaited.nUserEvents != m_nUserEvents ||
        (bFocusElsewhere && !awaited.bUserInput) || xFocus == window)
        return Request{};
    const auto it = m_windows.find(window);
    if (it == m_windows.end() || !it->second.bViewable || it->second.bHasKeyboard)
        return Request{};
    if (!WindowManagerRuns())
        m_focusSet = window;
    // Starts no wait of its own: a window that cannot take the keyboard even so is not given it
    // again until the program activates it again.
    return Request{Request::SetFocus, window, 0, true};
}

CKeyboardFocus::WindowId CKeyboardFocus::Current() const
{
    for (const auto& [window, state] : m_windows)
        if (state.bHasKeyboard)
            return window;
    return 0;
}

void CRootFocus::Start(WindowId focus, WindowId root)
{
    m_bNobodys = focus == None || focus == PointerRoot || focus == root;
}

void CRootFocus::NoteEvent(bool bFocusIn, int nMode, int nDetail)
{
    // A grab moves the keyboard's events for its time, not the focus: its start and end are told
    // as a change to the grabbing window and back.
    if (nMode == NotifyGrab || nMode == NotifyUngrab)
        return;
    // Under PointerRoot the pointer's windows, the root among them, hear of it too: the focus
    // stays where the event before said.
    if (nDetail == NotifyPointer)
        return;
    if (!bFocusIn) {
        // The focus left the root itself, None or PointerRoot for a window below, or left the
        // root's tree: a FocusIn of the same change follows where it lands on nothing again.
        m_bNobodys = false;
        return;
    }
    switch (nDetail) {
    case NotifyVirtual:
    case NotifyNonlinearVirtual:
        // The root is passed on the way to a window below it.
        m_bNobodys = false;
        break;
    case NotifyAncestor:
    case NotifyInferior:
    case NotifyNonlinear:
        // The root itself has the focus.
    case NotifyPointerRoot:
    case NotifyDetailNone: m_bNobodys = true; break;
    default: break;
    }
}
