// The seam between the window system and whatever shows its windows.
//
// The window system owns every window and control and all of their behaviour: focus, tab order,
// default button, activation, modal loops, ownership, placement and stacking. A backend only
// mirrors that state and feeds input back. It must:
//  - build its own representation of a top-level window and all its controls when told
//    OnWindowCreated (the window is still hidden then), and drop it on OnWindowDestroyed (the
//    state is still readable during that call, freed right after);
//  - on OnWindowChanged read the new state through CWindowSystem::GetState and show it; a change
//    of a control is reported on the control's handle. Pictures loaded into a bitmap button are
//    only shown from the next ChangeRedraw on;
//  - in WaitForInput block until the user (or a script) has done something, hand it to the
//    window system through the functions of window_input.h and return true; return false only
//    when no input can ever come again, which ends every modal loop;
//  - never change window state itself and never run input in another thread.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win_types.h"

// Extra pixels around a top-level window's client area (title bar and frame), used to keep the
// whole window inside the work area.
struct FrameMargins
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A monitor: its bounds, and the part of it windows may occupy (its work area), in screen pixels.
struct MonitorArea
{
    RECT bounds;
    RECT workArea;
};

class IDisplayBackend
{
public:
    virtual ~IDisplayBackend() = default;

    virtual void OnWindowCreated(HWND hWnd) = 0;
    virtual void OnWindowDestroyed(HWND hWnd) = 0;
    virtual void OnWindowChanged(HWND hWnd, unsigned nWhat) = 0;
    virtual bool WaitForInput() = 0;

    // The part of a monitor's screen windows may occupy, in screen pixels: of the monitor holding
    // the centre of *pNear, else of the one nearest to it; nullptr names the first monitor, where a
    // window without an owner opens.
    virtual RECT GetWorkArea(const RECT* pNear) = 0;
    // The monitor GetWorkArea chooses, with its bounds: a backend that tells none has a monitor no
    // larger than its work area.
    virtual MonitorArea GetMonitor(const RECT* pNear)
    {
        const RECT workArea = GetWorkArea(pNear);
        return MonitorArea{workArea, workArea};
    }
    // The frame around a top-level window of this style; an owned window may get another frame
    // than one without an owner.
    virtual FrameMargins GetFrameMargins(DWORD /*dwStyle*/, DWORD /*dwExStyle*/, bool /*bOwned*/)
    {
        return {};
    }
    // A new top-level window, not shown yet, was placed with its frame centred on x, y (screen
    // pixels), its client area where the margins GetFrameMargins gave put it. Where the real frame
    // may differ, a backend asks for that centre; the move it then reports makes the window
    // system's record true.
    virtual void OnWindowCentred(HWND /*hWnd*/, int /*x*/, int /*y*/) {}
};

// Of the monitors' bounds, the index of the one holding the centre of near, else of the one
// nearest to it; the first of equals wins, and no monitor at all gives 0.
std::size_t FindMonitor(const std::vector<RECT>& monitors, const RECT& near);

// A work area told as corner and size, kept within the monitor's bounds before anything is added
// up: told by another client, it may hold anything. One that misses the monitor leaves all of it.
RECT WorkAreaOnMonitor(int x, int y, int nWidth, int nHeight, const RECT& monitor);

// Where a window whose frame is nOuterWidth x nOuterHeight is kept on the monitor: in its work
// area, or, where that cannot hold the frame (another client may tell a work area of any size), in
// the monitor's bounds.
RECT AreaToHold(const MonitorArea& monitor, int nOuterWidth, int nOuterHeight);

// Whether the centre of rect, as FindMonitor takes it, is one of the monitor's pixels.
bool HoldsCentre(const RECT& monitor, const RECT& rect);

// The backend in use; nullptr installs one that shows nothing and never has input. Returns the one
// installed before (nullptr for that placeholder).
IDisplayBackend* SetDisplayBackend(IDisplayBackend* pBackend);
IDisplayBackend& GetDisplayBackend();
