// What the X backend makes of the screen's numbers when it places a window or is given a size:
// the monitor a window goes on and its work area, the size a resized window keeps, and a frame
// measured from the window manager's frame window where the window manager tells none.
#pragma once

#include <optional>
#include <vector>

#include "platform/display_backend.h"

// A monitor as the X server lists it (RandR): its bounds, and whether the user made it the primary.
struct ToldMonitor
{
    RECT bounds;
    bool bPrimary = false;
};

// The monitor a window near *pNear goes on, by the rules of FindMonitor, and its work area. The
// primary monitor counts as the first, where a window without an owner opens (pNear nullptr); a
// screen that lists no monitor is one. The work area is the root's _NET_WORKAREA (four numbers a
// desktop: x, y, width, height) for the desktop shown, the first desktop's where that one has
// none, kept within the monitor; the whole monitor where none is told.
MonitorArea ChooseMonitor(const std::vector<ToldMonitor>& monitors, const RECT& screen,
                          const std::vector<long>& workAreas, std::optional<long> nDesktop,
                          const RECT* pNear);

struct WindowSize
{
    int nWidth = 0;
    int nHeight = 0;
    bool operator==(const WindowSize&) const = default;
};

// The size a window that was resized to `given` asks back for, or none when it keeps the size it
// was given. Under a window manager every size is its decision (a tile, a maximised or full-screen
// window): asking for another only starts a fight nobody wins. Without one, another client
// resized the window, and it takes its own size back.
std::optional<WindowSize> SizeToTakeBack(bool bWindowManagerRuns, const WindowSize& given,
                                         const WindowSize& own);

// The frame a window manager that tells no frame extents put around a client area, from the
// frame window that holds it (its ancestor just below the root): the margins between the two
// rectangles, in screen pixels. Zeros where that window is the client itself or does not hold it
// whole (a frame still being made).
FrameMargins MarginsOfFrameWindow(const RECT& client, const RECT& frame);
