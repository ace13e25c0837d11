// What the window manager is told about a top-level window, and the few X11 requests FLTK has
// no call for. Everything here is a request: a window manager may ignore it, and without one
// (a bare X server) only stacking, focus and positions have an effect.
#pragma once

#include <X11/Xlib.h>

#include "platform/display_backend.h"

struct WindowHints
{
    Window owner = 0;            // WM_TRANSIENT_FOR: kept in front of its owner, 0 for none
    bool bToolWindow = false;    // narrow caption, no taskbar entry
    bool bTopmost = false;       // above every other window
    bool bSkipTaskbar = false;
    bool bCaption = true;
    bool bCloseBox = true;       // with a system menu
    bool bMinimizeBox = false;
};

// Sets the hints on a window that has just been mapped, before the window manager frames it.
void ApplyWindowHints(Window window, const WindowHints& hints);

// Gives the window the keyboard focus (and asks a window manager to activate it). The window
// must be viewable.
void FocusWindow(Window window);

void RaiseWindow(Window window);

// True when a window manager that follows the freedesktop conventions runs.
bool HasWindowManager();

// The frame a window manager put around the window, or zeros when it has not said.
FrameMargins ReadFrameExtents(Window window);
