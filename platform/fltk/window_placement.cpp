// Where the backend's windows go: the monitors and their work areas, read when a window is
// placed, the frames the window manager puts around windows, and the centre a window placed over
// its owner is asked for.

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/extensions/Xrandr.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/fltk/control_paint.h"
#include "platform/fltk/fltk_backend_class.h"
#include "platform/fltk/x11_hints.h"
#include "platform/x11/screen_geometry.h"

namespace {
// The monitors as the X server lists them now (RandR 1.5): they come and go while the program runs,
// and one the user sets (xrandr --setmonitor) sends no event. One round trip. Without RandR 1.5,
// the ones the toolkit read through Xinerama as it started.
std::vector<ToldMonitor> ReadMonitors()
{
    // Asked once: the server's extensions do not change.
    static const bool s_bMonitorList = [] {
        int nEventBase = 0;
        int nErrorBase = 0;
        int nMajor = 0;
        int nMinor = 0;
        constexpr int kMonitorsMinor = 5;  // RandR 1.5 lists monitors
        return XRRQueryExtension(fl_display, &nEventBase, &nErrorBase) != 0 &&
               XRRQueryVersion(fl_display, &nMajor, &nMinor) != 0 &&
               (nMajor > 1 || (nMajor == 1 && nMinor >= kMonitorsMinor));
    }();
    std::vector<ToldMonitor> monitors;
    if (s_bMonitorList) {
        int nCount = 0;
        XRRMonitorInfo* pInfo =
            XRRGetMonitors(fl_display, RootWindow(fl_display, fl_screen), True, &nCount);
        for (int n = 0; n < nCount && pInfo != nullptr; ++n) {
            const XRRMonitorInfo& info = pInfo[n];
            monitors.push_back(
                ToldMonitor{RECT{info.x, info.y, info.x + info.width, info.y + info.height},
                            info.primary != 0});
        }
        if (pInfo != nullptr)
            XRRFreeMonitors(pInfo);
        return monitors;
    }
    for (int n = 0; n < Fl::screen_count(); ++n) {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        Fl::screen_xywh(x, y, w, h, n);
        monitors.push_back(ToldMonitor{RECT{x, y, x + w, y + h}, n == 0});
    }
    return monitors;
}
}  // namespace

RECT CFltkBackend::GetWorkArea(const RECT* pNear)
{
    return GetMonitor(pNear).workArea;
}

MonitorArea CFltkBackend::GetMonitor(const RECT* pNear)
{
    // The toolkit keeps a window it shows on one of the monitors it knows: it learns them again,
    // or it would move a window placed on a monitor added since onto one that has gone.
    Fl::call_screen_init();
    const std::vector<ToldMonitor> monitors = ReadMonitors();
    std::vector<long> workAreas;
    std::optional<long> nDesktop;
    ReadWorkAreas(&workAreas, &nDesktop);
    const RECT screen{0, 0, DisplayWidth(fl_display, fl_screen),
                      DisplayHeight(fl_display, fl_screen)};
    return ChooseMonitor(monitors, screen, workAreas, nDesktop, pNear);
}

FrameMargins CFltkBackend::GetFrameMargins(DWORD dwStyle, DWORD dwExStyle, bool bOwned)
{
    FrameMargins frame;
    if (m_screen.WindowManagerRuns())
        frame = m_screen.Frames().Estimate(dwStyle, dwExStyle, bOwned);
    // A client edge is drawn inside the X window, around the window system's client area.
    if (dwExStyle & WS_EX_CLIENTEDGE) {
        frame.left += look::kEdgeWidth;
        frame.top += look::kEdgeWidth;
        frame.right += look::kEdgeWidth;
        frame.bottom += look::kEdgeWidth;
    }
    return frame;
}

void CFltkBackend::OnWindowCentred(HWND hWnd, int x, int y)
{
    CDialogWindow* pWindow = Find(hWnd);
    const WindowState* pState = System().GetState(hWnd);
    if (!m_screen.WindowManagerRuns() || pWindow == nullptr || pState == nullptr)
        return;
    if (m_screen.Frames().Knows(pState->dwStyle, pState->dwExStyle, pState->hOwner != nullptr))
        return;
    // Centred over its owner by the frame the window system estimated for it: the frame the
    // owner really has (a window manager that tells no extents) names the centre.
    const WindowState* pOwner = System().GetState(pState->hOwner);
    CDialogWindow* pOwnerWindow = Find(pState->hOwner);
    if (pOwner != nullptr && pOwnerWindow != nullptr && pOwnerWindow->shown() &&
        pOwnerWindow->visible()) {
        const FrameMargins margins = GetFrameMargins(pState->dwStyle, pState->dwExStyle, true);
        const int nEstimatedX =
            pOwner->rect.left + (pOwner->rect.Width() + margins.right - margins.left) / 2;
        const int nEstimatedY =
            pOwner->rect.top + (pOwner->rect.Height() + margins.bottom - margins.top) / 2;
        // Within the window system's rounding of the two halves.
        constexpr int kRounding = 3;
        if (std::abs(x - nEstimatedX) <= kRounding && std::abs(y - nEstimatedY) <= kRounding) {
            const RECT held = FrameRectOf(*pOwnerWindow);
            int nFrameX = held.left;
            int nFrameY = held.top;
            int nFrameWidth = held.Width();
            int nFrameHeight = held.Height();
            int nClientX = 0;
            int nClientY = 0;
            GetScreenPosition(fl_xid(pOwnerWindow), &nClientX, &nClientY);
            const RECT client{nClientX, nClientY, nClientX + pOwnerWindow->w(),
                              nClientY + pOwnerWindow->h()};
            if (RECT told{}; ReadToldFrame(fl_xid(pOwnerWindow), client, &told)) {
                nFrameX = told.left;
                nFrameY = told.top;
                nFrameWidth = told.Width();
                nFrameHeight = told.Height();
            }
            x = nFrameX + nFrameWidth / 2;
            y = nFrameY + nFrameHeight / 2;
        }
    }
    pWindow->PlaceByCentre(x, y);
}

void CFltkBackend::MeasureFrame(CDialogWindow& window)
{
    const WindowState* pState = System().GetState(window.Handle());
    m_screen.Frames().Note(pState->dwStyle, pState->dwExStyle, pState->hOwner != nullptr,
                           ReadFrameExtents(fl_xid(&window)));
}
