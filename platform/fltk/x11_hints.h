// What the window manager is told about a top-level window, and the few X11 requests FLTK has
// no call for. Everything here is a request: a window manager may ignore it, and without one
// (a bare X server) only stacking, focus and positions have an effect.
#pragma once

#include <X11/Xlib.h>

#include "platform/display_backend.h"
#include "platform/x11/x_error_filter.h"

struct WindowHints
{
    int x = 0, y = 0, w = 0, h = 0;  // where the window is, at a size it keeps
    Window owner = 0;            // WM_TRANSIENT_FOR: kept in front of its owner, 0 for none
    bool bToolWindow = false;    // narrow caption, no taskbar entry
    bool bTopmost = false;       // above every other window
    bool bSkipTaskbar = false;
    bool bCaption = true;
    bool bCloseBox = true;       // with a system menu
    bool bMinimizeBox = false;
    // The position names the centre of the frame, not the client area's corner: the window
    // manager puts its frame, whatever its size, around the centre of the requested area.
    bool bCentred = false;
};

// Looks up the names the hints use, once, before any window is shown: ApplyWindowHints then makes
// no round trip to the server.
void PrepareWindowHints();

// The place, size and frame hints (WM_NORMAL_HINTS, _MOTIF_WM_HINTS): the toolkit rewrites both
// whenever it resizes a window.
void WriteSizeHints(Window window, const WindowHints& hints);

// Sets every hint on a window the program has just mapped, in the same server grab: a window
// manager reads them when it frames the window.
void ApplyWindowHints(Window window, const WindowHints& hints);

// The keyboard, as ICCCM and the extended window manager hints want it asked for. nTime is the
// server time of the user's action that caused the request (CurrentTime only where there was
// none), so that a request cannot overtake a later one of the window manager or the user.

// Has the window answer WM_TAKE_FOCUS beside WM_DELETE_WINDOW: the window manager then hands the
// focus over with its own time. Set with the other hints, before a window manager frames it.
void AddTakeFocusProtocol(Window window);
// The time of a WM_TAKE_FOCUS message, or false for any other client message.
bool IsTakeFocusMessage(const XClientMessageEvent& message, Time* pTime);
// When the user last acted in the window (_NET_WM_USER_TIME): a window manager does not let a
// window the user did not ask for take the focus from one the user works in.
void SetUserTime(Window window, Time nTime);
// Asks the window manager to activate the window, as an application (not a pager) does; current
// is the program's window that has the keyboard now, or 0.
void AskToActivate(Window window, Time nTime, Window current);
// Gives the window the keyboard focus. Only for a viewable window, and only without a window
// manager or in answer to WM_TAKE_FOCUS.
void GiveInputFocus(Window window, Time nTime);
// The server's time now, for a request that no input of the user caused (the window was mapped
// again by somebody else): the window must select PropertyChangeMask. CurrentTime when the server
// does not answer within a moment (the window is gone).
Time ReadServerTime(Window window);

void RaiseWindow(Window window);

// Where the window's top-left corner is on the screen. Asks the server: a window manager's
// frame makes the position an X event reports relative to the frame.
void GetScreenPosition(Window window, int* pX, int* pY);

// The window manager's window the window was put in (or the window itself where there is none),
// on the screen. Asks the server.
void GetFrameRect(Window window, int* pX, int* pY, int* pWidth, int* pHeight);

// Asks for the window's client area at x, y of the screen, past the toolkit, which learns the
// outcome from the server like any move the window manager makes.
void RequestWindowMove(Window window, int x, int y);

// What marks a running window manager: the owner of the screen's ICCCM WM_Sn selection, the
// root's substructure redirect it holds, and the extended hints' check window (only while that
// window exists). Two marks differ when a window manager started, stopped or was replaced.
struct WindowManagerMark
{
    bool bRuns = false;
    Window selectionOwner = 0;
    bool bRedirect = false;
    Window checkWindow = 0;
    bool operator==(const WindowManagerMark&) const = default;
};
// Round trips; the error of asking about a check window that is gone is expected in
// *pErrorFilter.
WindowManagerMark ReadWindowManagerMark(CXErrorFilter* pErrorFilter);

// The frame a window manager put around the window, or zeros when it has not said.
FrameMargins ReadFrameExtents(Window window);

// What a window manager records of a top-level window (ICCCM WM_STATE): Withdrawn when it has
// not taken the window on, or says nothing.
enum class WindowManagerState
{
    Withdrawn,
    Normal,
    Iconic,  // minimised
};

// The window's WM_STATE, or, where a window manager sets none, Iconic when its extended hints say
// the window is hidden. A round trip.
WindowManagerState ReadWindowManagerState(Window window);
// Whether the event is a change of what the window manager records of the window: its WM_STATE
// or its extended-hints state (only seen on windows watched for property changes).
bool IsWindowManagerStateEvent(const XEvent& event);

// Whether the event is a change of the window's frame extents, which a window manager sets once
// it has framed the window.
bool IsFrameExtentsEvent(const XEvent& event);

// Has the changes of the root's records and of the WM_Sn selection's owner reported, keeping the
// events already selected on the root: a window manager that starts, exits or is replaced shows
// there.
void WatchWindowManagerChanges();
bool IsWindowManagerChangeEvent(const XEvent& event);
// Has the window's property changes reported, keeping the events already selected on it.
void WatchPropertyChanges(Window window);

// Asks the window manager to minimise the window (ICCCM WM_CHANGE_STATE); nothing happens where
// none runs.
void IconifyWindow(Window window);
// Takes the window off the screen and out of the window manager's hands; the X window stays, and
// mapping it again brings it back.
void WithdrawWindow(Window window);
// Whether the window is mapped, and viewable (mapped with every ancestor, so that it can take the
// keyboard); Unmapped also for a window that is gone. A round trip.
enum class XWindowMapState
{
    Unmapped,
    Unviewable,
    Viewable,
};
XWindowMapState ReadMapState(Window window);
