// The keyboard, as ICCCM and the extended window manager hints want it asked for. nTime is the
// server time of the user's action that caused the request (CurrentTime only where there was
// none), so that a request cannot overtake a later one of the window manager or the user.
#pragma once

#include <X11/Xlib.h>

// Has the window answer WM_TAKE_FOCUS and _NET_WM_PING beside WM_DELETE_WINDOW: the window
// manager then hands the focus over with its own time, and can tell the program busy from hung.
// Set with the other hints, before a window manager frames it.
void AddWindowProtocols(Window window);
// Answers a window manager's _NET_WM_PING, sent to one of the program's windows, and says
// whether the message was one.
bool AnswerPing(const XClientMessageEvent& message);
// The time of a WM_TAKE_FOCUS message, or false for any other client message.
bool IsTakeFocusMessage(const XClientMessageEvent& message, Time* pTime);
// A request of another client (a pager, a task bar, wmctrl) that the window manager activate the
// window, as it reaches a client that watches the root's children; false for the program's own,
// which it sends as an application.
bool IsActivationAskedByOthers(const XClientMessageEvent& message);
// When the user last acted in the window (_NET_WM_USER_TIME): a window manager does not let a
// window the user did not ask for take the focus from one the user works in.
void SetUserTime(Window window, Time nTime);
// Asks the window manager to activate the window, as an application (not a pager) does; current
// is the program's window that has the keyboard now, or 0.
void AskToActivate(Window window, Time nTime, Window current);
// Gives the window the keyboard focus. Only for a viewable window, and only without a window
// manager or in answer to WM_TAKE_FOCUS.
void GiveInputFocus(Window window, Time nTime);
// Where X has the keyboard now: a round trip. The root's focus events tell each change after.
Window ReadKeyboardFocus();
// The server's time now, for a request that no input of the user caused (the window was mapped
// again by somebody else): the window must select PropertyChangeMask. CurrentTime when the server
// does not answer within a moment (the window is gone).
Time ReadServerTime(Window window);
