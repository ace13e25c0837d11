// Where the program's keyboard focus may go on an X display, and with what time it is asked for.
//
// The rules are ICCCM's and the extended window manager hints': a focus request carries the
// server time of the user's action that caused it, so that it cannot overtake a later change of
// the window manager or the user; a window manager that offers a window the keyboard
// (WM_TAKE_FOCUS) hands it over with its own time; a window that is not viewable cannot take the
// keyboard at all; where a window manager runs, the program asks it to activate a window rather
// than set the focus itself. The backend reports what X says of the program's windows and sends
// the requests decided here. Knows no display: windows are X ids and times plain numbers.
#pragma once

#include <map>

#include "platform/x11/screen_record.h"

// X server times: milliseconds on a 32-bit clock that wraps after 49.7 days. 0 is CurrentTime,
// "no time known".
using XServerTime = unsigned long;

// Whether a is later than b as the protocol compares times: within half the clock's range after
// it. A known time is later than none.
bool IsLaterTime(XServerTime a, XServerTime b);
XServerTime LaterTime(XServerTime a, XServerTime b);

class CKeyboardFocus
{
public:
    using WindowId = unsigned long;

    struct Request
    {
        enum Kind
        {
            Nothing,
            SetFocus,     // XSetInputFocus on the window
            AskActivate,  // _NET_ACTIVE_WINDOW to the window manager, as an application
        };
        Kind eKind = Nothing;
        WindowId window = 0;
        XServerTime nTime = 0;
        // The time is the server's now, which only a round trip tells: no input of the user
        // caused the request.
        bool bServerTimeNow = false;
        WindowId current = 0;  // AskActivate: the program's window that has the keyboard, or 0
        bool operator==(const Request&) const = default;
    };

    // Whether a window manager runs is the screen's record's.
    explicit CKeyboardFocus(const CScreenRecord& screen) : m_screen(screen) {}

    // --- What X says ---
    bool WindowManagerRuns() const { return m_screen.WindowManagerRuns(); }
    // A click or key of the user in one of the program's windows (0 where it is not told).
    void NoteUserEvent(XServerTime nTime, WindowId window = 0);
    XServerTime UserTime() const { return m_nUserTime; }
    // The window manager recorded a restore of a window at nTime: the activation that follows is
    // as late as that.
    void NoteRestoreRecord(XServerTime nTime) { m_nRecordTime = LaterTime(m_nRecordTime, nTime); }
    // The window manager offers the window the keyboard (WM_TAKE_FOCUS) at nTime.
    void NoteTakeFocus(WindowId window, XServerTime nTime);
    // Whether the window manager's latest offer of the keyboard is for the window and untaken.
    bool IsOffered(WindowId window) const
    {
        return m_offer.window == window && m_offer.target == 0;
    }
    // The window got or lost the keyboard (a real FocusIn or FocusOut).
    void NoteKeyboard(WindowId window, bool bHasKeyboard);
    bool HasKeyboard(WindowId window) const;
    // The program maps the window (shows it, or brings it back): the map comes with the
    // activation that asked for it.
    void NoteMapAsked(WindowId window);
    // The window was mapped, by whoever did it. bActive: the window system's active window.
    void NoteMapped(WindowId window, bool bActive);
    // The window was exposed (it is viewable now) or painted for the first time since its map.
    // bActive: the window system's active window. Returns the request a pending focus needs.
    Request NoteViewable(WindowId window, bool bActive);
    // The window is viewable while the program does not show it (minimised, or hidden with its
    // owner): on its way off the screen, or mapped by somebody else before the program restores
    // it. Nothing is asked for it now, but a restore that finds it viewable already, and so
    // brings no new exposure, can ask for the keyboard at once.
    void NoteViewableUnshown(WindowId window) { m_windows[window].bViewable = true; }
    // The window was unmapped, by whoever did it: it cannot take the keyboard until it is
    // viewable again.
    void NoteUnmapped(WindowId window);
    // The program takes the window off the screen (hides, minimises or withdraws it): a focus
    // asked for it before is not asked any more.
    void NoteLeaving(WindowId window);
    bool Viewable(WindowId window) const;
    // The window was brought back by somebody else (a pager) while hidden with its owner: the
    // program's restore of the owner takes the keyboard there, so it is asked for again, with the
    // server's time of then, even where the window has it now.
    void NoteBroughtBack(WindowId window);
    // The window brought back that may still ask once more for the keyboard, should it land in
    // its owner (a window manager that activates the owner it restored): until the user acts or
    // it has asked. 0 for none.
    WindowId BroughtBack() const { return m_broughtBack; }
    // That once more: the request it needs now, as at its bringing back; nothing for another window.
    Request AskAgainForBroughtBack(WindowId window);
    // The X window went away for good.
    void Forget(WindowId window);

    // --- Input being handed to the window system ---
    // Input X reported for the window (a click, a key, or its activation by the window manager
    // when bActivation) is being handled; EndFollowing when it is done. An offer of the keyboard
    // to the window activated is dropped then if not taken; an offer to another window waits for
    // its own activation.
    void BeginFollowing(WindowId window, bool bActivation);
    // The window manager minimised a window and the program follows its record: the window the
    // program makes active in its place is the window manager's to give the keyboard to. It may
    // be taking that one off the screen too in the same minimise (the owner after the window it
    // owns), and an activation asked for now would undo that. Until EndFollowing, the window made
    // active is awaited rather than asked for.
    void FollowMinimiseRecord() { m_bFollowingMinimise = true; }
    void EndFollowing();

    // --- Deciding ---
    // The window system made the window active: the request to send now, if any. A window that
    // is not viewable yet gets the keyboard asked for once it is.
    Request Want(WindowId window);

    // --- The keyboard given where the window manager does not ---
    // A window manager that went away, one that only looks as if it ran (a client holding its
    // selection, a check window left naming itself) or one that ignores the request leaves the
    // window the program asked the keyboard for without it, and the keys go nowhere. Each
    // request, and each activation the window manager is trusted to have given the keyboard
    // with, is awaited: the backend looks again a short wait later.
    // True once after each such request or activation: the wait starts (again) now.
    bool TakeWaitStarted();
    // The window awaited; 0 for none.
    WindowId Awaited() const { return m_awaited.window; }
    // The wait ended. wanted: the program's window in front now, which may take the keyboard, or
    // 0; xFocus: the program's window the X server has the focus in, or 0; bFocusElsewhere: the
    // focus is in another client's window (not on nothing, the pointer's root or the root). The
    // program gives the window the keyboard itself, with the server's time of now, only while it
    // is still the one in front, the user has not acted since and nobody else took the keyboard
    // (unless the user's click or key in the window itself started the wait): a window manager's
    // decision (the user clicked another program) stands.
    Request AfterWait(WindowId wanted, WindowId xFocus, bool bFocusElsewhere);
    // The program's window that has the keyboard, as its focus events last said; 0 for none.
    WindowId Current() const;

private:
    struct WindowFocus
    {
        bool bViewable = false;
        bool bHasKeyboard = false;
        bool bPending = false;   // wanted while it could not take the keyboard
        bool bTakeBack = false;  // the pending focus is the one an outside unmapping took away
        bool bMapAsked = false;  // the program mapped it and the map has not been seen yet
        bool bRefocusOnView =
            false;                  // mapped by somebody else while active: takes the keyboard back
        bool bBroughtBack = false;  // brought back with its family: asked for even while it has it
    };
    Request Decide(WindowId window, WindowFocus& state);

    std::map<WindowId, WindowFocus> m_windows;
    const CScreenRecord& m_screen;
    XServerTime m_nUserTime = 0;
    XServerTime m_nRecordTime = 0;
    WindowId m_following = 0;
    bool m_bFollowingActivation = false;
    bool m_bFollowingMinimise = false;
    // The window the program last set the focus on where no window manager runs, until the
    // keyboard is seen to come to it or to another window after it left: meanwhile the window
    // that had the keyboard may have lost it, whatever its last event said (the focus reverts to
    // the root when the window it was set on goes).
    WindowId m_focusSet = 0;
    WindowId m_broughtBack = 0;
    struct Offer
    {
        WindowId window = 0;  // the window the window manager offered the keyboard; 0 for none
        WindowId target = 0;  // the window the offer was passed on to; 0 before it is
        XServerTime nTime = 0;
    };
    Offer m_offer;
    // User events seen, so that a wait can tell whether the user acted since it began, and the
    // window of the last.
    unsigned long m_nUserEvents = 0;
    WindowId m_userEventWindow = 0;
    struct Wait
    {
        WindowId window = 0;
        unsigned long nUserEvents = 0;  // m_nUserEvents when it was asked for
        bool bStarted = false;          // not yet taken by the backend
        bool bUserInput = false;        // for the user's click or key in the window
    };
    Wait m_awaited;
    void Await(WindowId window);
};

// Whether the keyboard is nobody's: on no window (None), on whichever window the pointer is in
// (PointerRoot), or on the root itself, where it goes when the window that had it goes. The
// program's own windows' events cannot tell that from the keyboard in another client's window;
// the root's can, as X sends them whenever the focus comes to the root's tree or leaves it. A
// change between two windows below the root reaches the root not at all, and changes nothing
// here either. Knows no display: windows are X ids; modes and details are X's numbers.
class CRootFocus
{
public:
    using WindowId = unsigned long;

    // Where X had the focus once the root's focus events were selected (None, PointerRoot, a
    // window); root: the root window of the screen watched.
    void Start(WindowId focus, WindowId root);
    // A focus event the server sent the root (FocusIn when bFocusIn, else FocusOut), with its
    // mode (NotifyNormal...) and detail (NotifyAncestor...).
    void NoteEvent(bool bFocusIn, int nMode, int nDetail);
    bool IsNobodys() const { return m_bNobodys; }

private:
    // Nothing known before the start: as the keyboard somebody else's, which the program leaves.
    bool m_bNobodys = false;
};
