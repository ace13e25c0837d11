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
};

// Looks up the names the hints use, once, before any window is shown: ApplyWindowHints then makes
// no round trip to the server.
void PrepareWindowHints();

// Sets the hints on a window that has just been mapped. The requests go out together with the
// mapping, so a window manager reads them when it frames the window.
void ApplyWindowHints(Window window, const WindowHints& hints);

// Gives the window the keyboard focus (and asks a window manager to activate it). The window
// must be viewable.
void FocusWindow(Window window);

void RaiseWindow(Window window);

// Where the window's top-left corner is on the screen. Asks the server: a window manager's
// frame makes the position an X event reports relative to the frame.
void GetScreenPosition(Window window, int* pX, int* pY);

// True when a window manager that follows the freedesktop conventions runs.
bool HasWindowManager();

// The frame a window manager put around the window, or zeros when it has not said.
FrameMargins ReadFrameExtents(Window window);

// Asks the window manager what frame it would put around a window with these hints, before any
// such window is mapped (the extended window manager hints' frame-extents request). Call it only
// while a window manager runs (HasWindowManager). False when the window manager does not offer
// the request or does not answer within nTimeoutMs.
bool EstimateFrameExtents(const WindowHints& hints, int nTimeoutMs, FrameMargins* pMargins);
