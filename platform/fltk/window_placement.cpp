// Where the backend's windows go: the monitors' work areas, the frames the window manager puts
// around windows, and the centre a window placed over its owner is asked for.

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdlib>
#include <vector>

#include "platform/fltk/control_paint.h"
#include "platform/fltk/fltk_backend_class.h"
#include "platform/fltk/x11_hints.h"

RECT CFltkBackend::GetWorkArea(const RECT* pNear)
{
    std::vector<RECT> monitors;
    for (int n = 0; n < Fl::screen_count(); ++n) {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        Fl::screen_xywh(x, y, w, h, n);
        monitors.push_back(RECT{x, y, x + w, y + h});
    }
    if (monitors.empty())
        monitors.push_back(
            RECT{0, 0, DisplayWidth(fl_display, fl_screen), DisplayHeight(fl_display, fl_screen)});
    const std::size_t nMonitor = pNear != nullptr ? FindMonitor(monitors, *pNear) : 0;
    // FLTK reads the root's _NET_WORKAREA, which any client may set, and which spans every
    // monitor: kept within this one before it is added up.
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    Fl::screen_work_area(x, y, w, h, static_cast<int>(nMonitor));
    return WorkAreaOnMonitor(x, y, w, h, monitors[nMonitor]);
}

FrameMargins CFltkBackend::GetFrameMargins(DWORD dwStyle, DWORD dwExStyle, bool bOwned)
{
    FrameMargins frame;
    if (m_focus.WindowManagerRuns())
        frame = m_frames.Estimate(dwStyle, dwExStyle, bOwned);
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
    if (!m_focus.WindowManagerRuns() || pWindow == nullptr || pState == nullptr)
        return;
    if (m_frames.Knows(pState->dwStyle, pState->dwExStyle, pState->hOwner != nullptr))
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
            int nFrameX = 0;
            int nFrameY = 0;
            int nFrameWidth = 0;
            int nFrameHeight = 0;
            GetFrameRect(fl_xid(pOwnerWindow), &nFrameX, &nFrameY, &nFrameWidth, &nFrameHeight);
            if (RECT told{};
                ReadToldFrame(fl_xid(pOwnerWindow), pOwnerWindow->w(), pOwnerWindow->h(), &told)) {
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
    m_frames.Note(pState->dwStyle, pState->dwExStyle, pState->hOwner != nullptr,
                  ReadFrameExtents(fl_xid(&window)));
}
