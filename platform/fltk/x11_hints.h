// What the window manager is told about a top-level window, and the few X11 requests FLTK has
// no call for. Everything here is a request: a window manager may ignore it, and without one
// (a bare X server) only stacking, focus and positions have an effect.
#pragma once

#include <X11/Xlib.h>

#include "platform/display_backend.h"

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

// Sets the hints on a window that has just been mapped. The requests go out together with the
// mapping, so a window manager reads them when it frames the window.
void ApplyWindowHints(Window window, const WindowHints& hints);

// The keyboard, as ICCCM and the extended window manager hints want it asked for. nTime is the
// server time of the user's action that caused the request (CurrentTime only where there was
// none), so that a request cannot overtake a later one of the window manager or the user.

// Also answers WM_TAKE_FOCUS: the window manager then hands the focus over with its own time.
// Call on a window that is not mapped yet.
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

// True when a window manager that follows the freedesktop conventions runs.
bool HasWindowManager();

// The frame a window manager put around the window, or zeros when it has not said.
FrameMargins ReadFrameExtents(Window window);

// Asks the window manager what frame it would put around a window with these hints, before any
// such window is mapped (the extended window manager hints' frame-extents request). Call it only
// while a window manager runs (HasWindowManager). False when the window manager does not offer
// the request or does not answer within nTimeoutMs.
bool EstimateFrameExtents(const WindowHints& hints, int nTimeoutMs, FrameMargins* pMargins);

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

// Has the root's property changes reported, keeping the events already selected on it: a window
// manager that starts names itself there.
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
// Whether the window is mapped (it may still be unviewable, inside an unmapped frame). A round trip.
bool IsWindowMapped(Window window);
