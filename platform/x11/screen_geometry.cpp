#include "platform/x11/screen_geometry.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {
constexpr std::size_t kWorkAreaFields = 4;

// A told number as an int: a property another client wrote may hold anything.
int AsInt(long nValue)
{
    return static_cast<int>(
        std::clamp<long>(nValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

MonitorArea ChooseMonitor(const std::vector<ToldMonitor>& monitors, const RECT& screen,
                          const std::vector<long>& workAreas, std::optional<long> nDesktop,
                          const RECT* pNear)
{
    std::vector<RECT> bounds;
    // The primary first, the others in the server's order.
    for (const ToldMonitor& monitor : monitors)
        if (monitor.bPrimary && monitor.bounds.Width() > 0 && monitor.bounds.Height() > 0)
            bounds.push_back(monitor.bounds);
    for (const ToldMonitor& monitor : monitors)
        if (!monitor.bPrimary && monitor.bounds.Width() > 0 && monitor.bounds.Height() > 0)
            bounds.push_back(monitor.bounds);
    if (bounds.empty())
        bounds.push_back(screen);
    const RECT monitor = bounds[pNear != nullptr ? FindMonitor(bounds, *pNear) : 0];

    const std::size_t nDesktops = workAreas.size() / kWorkAreaFields;
    if (nDesktops == 0)
        return MonitorArea{monitor, monitor};
    std::size_t nIndex = 0;
    if (nDesktop.has_value() && *nDesktop >= 0 && static_cast<unsigned long>(*nDesktop) < nDesktops)
        nIndex = static_cast<std::size_t>(*nDesktop);
    const long* pTold = &workAreas[nIndex * kWorkAreaFields];
    return MonitorArea{monitor, WorkAreaOnMonitor(AsInt(pTold[0]), AsInt(pTold[1]), AsInt(pTold[2]),
                                                  AsInt(pTold[3]), monitor)};
}

std::optional<WindowSize> SizeToTakeBack(bool bWindowManagerRuns, const WindowSize& given,
                                         const WindowSize& own)
{
    if (bWindowManagerRuns || given == own)
        return std::nullopt;
    return own;
}

FrameMargins MarginsOfFrameWindow(const RECT& client, const RECT& frame)
{
    if (frame == client || frame.left > client.left || frame.top > client.top ||
        frame.right < client.right || frame.bottom < client.bottom)
        return FrameMargins{};
    return FrameMargins{client.left - frame.left, client.top - frame.top,
                        frame.right - client.right, frame.bottom - client.bottom};
}
