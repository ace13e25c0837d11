// A display backend that shows nothing: it keeps a log of what the window system told it and
// takes its input from a callback (the test driver's script).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/display_backend.h"

class CHeadlessBackend final : public IDisplayBackend
{
public:
    struct Event
    {
        enum Kind
        {
            Created,
            Destroyed,
            Changed,
        };
        Kind eKind = Changed;
        HWND hWnd = nullptr;
        unsigned nWhat = 0;  // WindowChange flags of a Changed event
    };
    // A window placed with its frame centred on x, y.
    struct Centre
    {
        HWND hWnd = nullptr;
        int x = 0;
        int y = 0;
    };

    void OnWindowCreated(HWND hWnd) override { m_events.push_back({Event::Created, hWnd, 0}); }
    void OnWindowDestroyed(HWND hWnd) override { m_events.push_back({Event::Destroyed, hWnd, 0}); }
    void OnWindowChanged(HWND hWnd, unsigned nWhat) override
    {
        m_events.push_back({Event::Changed, hWnd, nWhat});
    }
    bool WaitForInput() override { return m_pfnNextInput ? m_pfnNextInput() : false; }
    RECT GetWorkArea(const RECT* pNear) override { return GetMonitor(pNear).workArea; }
    MonitorArea GetMonitor(const RECT* pNear) override
    {
        const std::vector<RECT>& bounds = m_bounds.empty() ? m_workAreas : m_bounds;
        const std::size_t nMonitor = pNear != nullptr ? FindMonitor(bounds, *pNear) : 0;
        return MonitorArea{bounds[nMonitor], m_workAreas[nMonitor]};
    }
    FrameMargins GetFrameMargins(DWORD /*dwStyle*/, DWORD /*dwExStyle*/, bool /*bOwned*/) override
    {
        return m_margins;
    }
    void OnWindowCentred(HWND hWnd, int x, int y) override { m_centres.push_back({hWnd, x, y}); }

    // Feeds one piece of input; false when there is none left.
    void SetInputSource(std::function<bool()> pfnNextInput)
    {
        m_pfnNextInput = std::move(pfnNextInput);
    }
    void SetWorkArea(RECT workArea) { m_workAreas = {workArea}; }
    // One per monitor, the first monitor's first, at least one; each stands for its monitor's
    // bounds as well.
    void SetWorkAreas(std::vector<RECT> workAreas)
    {
        m_workAreas = std::move(workAreas);
        m_bounds.clear();
    }
    // Monitors whose bounds differ from their work areas, in the same order.
    void SetMonitors(std::vector<RECT> bounds, std::vector<RECT> workAreas)
    {
        m_workAreas = std::move(workAreas);
        m_bounds = std::move(bounds);
    }
    void SetFrameMargins(FrameMargins margins) { m_margins = margins; }

    const std::vector<Event>& GetEvents() const { return m_events; }
    void ClearEvents() { m_events.clear(); }
    const std::vector<Centre>& GetCentres() const { return m_centres; }

private:
    std::function<bool()> m_pfnNextInput;
    std::vector<RECT> m_workAreas{RECT{0, 0, 1280, 1024}};
    std::vector<RECT> m_bounds;  // none: the work areas
    FrameMargins m_margins;
    std::vector<Event> m_events;
    std::vector<Centre> m_centres;
};
