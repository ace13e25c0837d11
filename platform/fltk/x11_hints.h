// What the window manager is told about a top-level window, and the few X11 requests FLTK has
// no call for. Everything here is a request: a window manager may ignore it, and without one
// (a bare X server) only stacking, focus and positions have an effect.
#pragma once

#include <X11/Xlib.h>

#include "platform/x11/stacking_order.h"

struct WindowHints
{
    int x = 0, y = 0, w = 0, h = 0;  // where the window is, at a size it keeps
    Window owner = 0;                // WM_TRANSIENT_FOR: kept in front of its owner, 0 for none
    bool bToolWindow =
        false;              // no taskbar entry; a utility window (narrow caption) without an owner
    bool bTopmost = false;  // above every other window
    bool bSkipTaskbar = false;
    bool bCaption = true;
    bool bCloseBox = true;  // with a system menu
    bool bMinimizeBox = false;
    // A modal run's window over its owner (_NET_WM_STATE_MODAL): the window manager keeps it in
    // front of the owner and gives it the keyboard when the owner is activated.
    bool bModal = false;
    // The position names the centre of the frame, not the client area's corner: the window
    // manager puts its frame, whatever its size, around the centre of the requested area.
    bool bCentred = false;
};

// Looks up the names the hints use, once, before any window is shown: ApplyWindowHints then makes
// no round trip to the server.
void PrepareWindowHints();

// Makes the program's group leader once: an unmapped window that every top-level window shown
// from then on names as its group (WM_HINTS window_group) and its client leader
// (WM_CLIENT_LEADER), so that a window manager minimises, restores, stacks and focuses the
// program's windows as one family. It carries the class (WM_CLASS) FLTK gives the windows
// of the program named pszName. Returns the leader.
Window MakeGroupLeader(const char* pszName);

// The place, size and frame hints (WM_NORMAL_HINTS, _MOTIF_WM_HINTS): the toolkit rewrites both
// whenever it resizes a window.
void WriteSizeHints(Window window, const WindowHints& hints);

// Sets every hint on a window the program has just mapped, in the same server grab: a window
// manager reads them when it frames the window.
void ApplyWindowHints(Window window, const WindowHints& hints);

void RaiseWindow(Window window);

// Where the window's top-left corner is on the screen. Asks the server: a window manager's
// frame makes the position an X event reports relative to the frame.
void GetScreenPosition(Window window, int* pX, int* pY);

// The window manager's window the window was put in: its ancestor just below the root, or the
// window itself where there is none. Round trips: X tells a window's new parent, not that
// parent's own.
Window FrameOf(Window window);
// Whether a top-level window (a child of the root) is mapped, and where it is on the screen, as
// the server has it now; false where it is gone. A round trip.
bool ReadTopLevelFacts(Window window, TopLevelFacts* pFacts);

// Asks for the window's client area at x, y of the screen, past the toolkit, which learns the
// outcome from the server like any move the window manager makes.
void RequestWindowMove(Window window, int x, int y);

// Adds the events of mask to those the program has selected on the window.
void SelectMoreEvents(Window window, long nMask);
// Has the window's property changes reported, keeping the events already selected on it.
void WatchPropertyChanges(Window window);
// Has the server tell of the root's children (made, destroyed, reparented, configured,
// circulated), and of the keyboard focus coming to the root's tree or leaving it, keeping the
// events already selected on the root.
void WatchRoot();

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
