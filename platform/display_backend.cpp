#include "platform/display_backend.h"

#include <algorithm>
#include <cstdint>

namespace {
// Used until a real backend is installed: shows nothing and never has input, so a modal loop
// started without a backend returns at once instead of hanging.
class CNullBackend final : public IDisplayBackend
{
public:
    void OnWindowCreated(HWND /*hWnd*/) override {}
    void OnWindowDestroyed(HWND /*hWnd*/) override {}
    void OnWindowChanged(HWND /*hWnd*/, unsigned /*nWhat*/) override {}
    bool WaitForInput() override { return false; }
    RECT GetWorkArea(const RECT* /*pNear*/) override { return RECT{0, 0, 1024, 768}; }
};

IDisplayBackend* g_pBackend = nullptr;

// As a double, which keeps the order of any 64-bit squares.
double Square(std::int64_t n)
{
    return static_cast<double>(n) * static_cast<double>(n);
}
}  // namespace

std::size_t FindMonitor(const std::vector<RECT>& monitors, const RECT& near)
{
    // In 64 bits, where the centre and the distances of any coordinates fit.
    const std::int64_t nX = (std::int64_t{near.left} + near.right) / 2;
    const std::int64_t nY = (std::int64_t{near.top} + near.bottom) / 2;
    std::size_t nBest = 0;
    double dBest = 0.0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        // A monitor's pixels run from left to right - 1: a centre on its right edge is on the
        // monitor beside it.
        const RECT& monitor = monitors[i];
        const std::int64_t nDx =
            std::max({std::int64_t{monitor.left} - nX, std::int64_t{0}, nX - monitor.right + 1});
        const std::int64_t nDy =
            std::max({std::int64_t{monitor.top} - nY, std::int64_t{0}, nY - monitor.bottom + 1});
        const double dDistance = Square(nDx) + Square(nDy);
        if (dDistance == 0.0)
            return i;
        if (i == 0 || dDistance < dBest) {
            nBest = i;
            dBest = dDistance;
        }
    }
    return nBest;
}

RECT WorkAreaOnMonitor(int x, int y, int nWidth, int nHeight, const RECT& monitor)
{
    // The far edges are summed in 64 bits, where no int corner and size can overflow.
    const int nLeft = std::max(x, monitor.left);
    const int nTop = std::max(y, monitor.top);
    const std::int64_t nRight =
        std::min(std::int64_t{x} + std::max(nWidth, 0), std::int64_t{monitor.right});
    const std::int64_t nBottom =
        std::min(std::int64_t{y} + std::max(nHeight, 0), std::int64_t{monitor.bottom});
    if (nRight <= nLeft || nBottom <= nTop)
        return monitor;
    return RECT{nLeft, nTop, static_cast<int>(nRight), static_cast<int>(nBottom)};
}

RECT AreaToHold(const MonitorArea& monitor, int nOuterWidth, int nOuterHeight)
{
    const RECT& workArea = monitor.workArea;
    if (nOuterWidth <= workArea.Width() && nOuterHeight <= workArea.Height())
        return workArea;
    return monitor.bounds;
}

bool HoldsCentre(const RECT& monitor, const RECT& rect)
{
    const std::int64_t nX = (std::int64_t{rect.left} + rect.right) / 2;
    const std::int64_t nY = (std::int64_t{rect.top} + rect.bottom) / 2;
    return nX >= monitor.left && nX < monitor.right && nY >= monitor.top && nY < monitor.bottom;
}

IDisplayBackend* SetDisplayBackend(IDisplayBackend* pBackend)
{
    IDisplayBackend* pPrevious = g_pBackend;
    g_pBackend = pBackend;
    return pPrevious;
}

IDisplayBackend& GetDisplayBackend()
{
    static CNullBackend s_nullBackend;
    return g_pBackend != nullptr ? *g_pBackend : s_nullBackend;
}
