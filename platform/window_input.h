// Input, as backends (and the test driver) hand it to the window system. Each function applies
// the dialog rules: input to a hidden, disabled or minimised window, or to a hidden or disabled
// control, is dropped; handlers run before the function returns.
#pragma once

#include "platform/win_types.h"

enum class Key
{
    Tab,
    Enter,
    Space,
    Escape,
    F1,
    AltF4,
    Up,
    Down,
    Left,
    Right,
};

// What became of a key: pressed, pressed again while it is held (its auto-repeat, or a key held
// since before the window had the keyboard), or let go.
enum class KeyStroke
{
    Down,
    Repeat,
    Up,
};

// A mouse click on a control: activates its window, focuses a button, checks an automatic radio
// button (and unchecks the rest of its group) and reports the click to the dialog. A click on a
// disabled window activates the window its modal run is waiting on instead.
void InputClick(HWND hControl);
// A key pressed, repeated or let go while the top-level window hWnd has the keyboard focus. Enter
// presses the focused push button, else the default button (IDOK without one), and does so again
// on each repeat; while no control has the focus Enter and Esc do nothing and Tab counts from
// where the focus stood. Space pushes the focused button down and clicks it when let go in the
// same window, the button still focused; its repeats do nothing, and the push ends without a
// click when the button loses the focus. Only Space acts on a key's release.
void InputKey(HWND hWnd, Key eKey, bool bShift = false, KeyStroke eStroke = KeyStroke::Down);
// Another client took the keyboard from the window hWnd: a button Space holds down there comes
// up without a click.
void InputKeyboardLost(HWND hWnd);
// Whether Space holds the button down: drawn pushed while the button shows the focus.
bool IsButtonPushedByKey(HWND hButton);
// The close box or the window manager's close: the IDCANCEL command, unless the window has a
// disabled control with that id. A minimised window takes it too.
void InputCloseRequest(HWND hWnd);
// The user brought the window to the front (a click on its frame, the window manager). A window
// disabled by a modal run passes the activation on to the window the run is waiting on.
void InputActivate(HWND hWnd);
void InputMinimize(HWND hWnd);
void InputRestore(HWND hWnd);
// The user moved the window; x, y is the new client origin. It stays where the user put it.
void InputMove(HWND hWnd, int x, int y);

// Runs a command in a dialog as a click of control nID would (no checks): IDOK, IDCANCEL, ID_HELP.
void SendCommand(HWND hWnd, int nID);
