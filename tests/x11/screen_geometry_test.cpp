// The monitor a window goes on and its work area, the size a resized window keeps, and a frame
// measured from the window manager's frame window: each from what X tells.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "platform/x11/screen_geometry.h"

namespace {
bool operator==(const FrameMargins& a, const FrameMargins& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A 2304 x 1024 screen: a 1024 x 768 monitor on the left, a 1280 x 1024 one right of it.
const RECT kScreen{0, 0, 2304, 1024};
const RECT kLeft{0, 0, 1024, 768};
const RECT kRight{1024, 0, 2304, 1024};

TEST(ScreenGeometry, TheMonitorIsTheOneNearTheWindowAndThePrimaryCountsFirst)
{
    const RECT onRight{1500, 100, 1600, 200};
    const RECT onLeft{100, 100, 200, 200};
    struct Case
    {
        const char* pszName;
        std::vector<ToldMonitor> monitors;
        const RECT* pNear;
        RECT expected;
    };
    // clang-format off
    const Case cases[] = {
        {"near a window on the right", {{kLeft}, {kRight}}, &onRight, kRight},
        {"near a window on the left", {{kLeft}, {kRight}}, &onLeft, kLeft},
        {"no window: the first listed", {{kLeft}, {kRight}}, nullptr, kLeft},
        {"no window: the primary, listed second", {{kLeft}, {kRight, true}}, nullptr, kRight},
        {"the right one removed: the left for a window on the right", {{kLeft}}, &onRight, kLeft},
        {"none listed: the screen", {}, &onRight, kScreen},
        {"only monitors of no size listed: the screen", {{RECT{5, 5, 5, 900}}, {RECT{0, 0, 100, 0}}}, nullptr,
         kScreen},
        {"one of no size left out", {{RECT{1500, 100, 1500, 100}}, {kLeft}}, &onRight, kLeft},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const MonitorArea monitor = ChooseMonitor(c.monitors, kScreen, {}, std::nullopt, c.pNear);
        EXPECT_EQ(monitor.bounds, c.expected);
        EXPECT_EQ(monitor.workArea, c.expected) << "no work area told: the whole monitor";
    }
}

TEST(ScreenGeometry, TheWorkAreaIsTheDesktopShownsKeptOnTheMonitor)
{
    const RECT onRight{1500, 100, 1600, 200};
    const std::vector<ToldMonitor> monitors = {{kLeft}, {kRight}};
    struct Case
    {
        const char* pszName;
        std::vector<long> workAreas;
        std::optional<long> nDesktop;
        RECT expected;
    };
    // clang-format off
    const Case cases[] = {
        {"one desktop, a panel along the top of the screen", {0, 30, 2304, 994}, 0, {1024, 30, 2304, 1024}},
        {"the second desktop shown", {0, 0, 2304, 1024, 0, 50, 2304, 900}, 1, {1024, 50, 2304, 950}},
        {"no desktop told: the first", {0, 40, 2304, 984, 0, 50, 2304, 900}, std::nullopt, {1024, 40, 2304, 1024}},
        {"a desktop past the list: the first", {0, 40, 2304, 984}, 3, {1024, 40, 2304, 1024}},
        {"a negative desktop: the first", {0, 40, 2304, 984, 0, 50, 2304, 900}, -1, {1024, 40, 2304, 1024}},
        {"fewer than four numbers: none told", {0, 40, 2304}, 0, kRight},
        {"ten by ten, below every monitor: the monitor", {1500, 1100, 10, 10}, 0, kRight},
        {"ten by ten on the monitor: kept, for the window system to judge", {1500, 500, 10, 10}, 0,
         {1500, 500, 1510, 510}},
        {"numbers past int", {LONG_MIN, LONG_MIN, LONG_MAX, LONG_MAX}, 0, kRight},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const MonitorArea monitor =
            ChooseMonitor(monitors, kScreen, c.workAreas, c.nDesktop, &onRight);
        EXPECT_EQ(monitor.bounds, kRight);
        EXPECT_EQ(monitor.workArea, c.expected);
    }
}

TEST(ScreenGeometry, UnderAWindowManagerAWindowKeepsTheSizeItIsGiven)
{
    const WindowSize own{426, 289};
    struct Case
    {
        const char* pszName;
        bool bWindowManager;
        WindowSize given;
        std::optional<WindowSize> expected;
    };
    // clang-format off
    const Case cases[] = {
        {"a tile, under a window manager", true, {1278, 1002}, std::nullopt},
        {"smaller than its own, under a window manager", true, {200, 100}, std::nullopt},
        {"its own size, under a window manager", true, own, std::nullopt},
        {"another client's resize, without one", false, {1278, 1002}, own},
        {"only the height changed, without one", false, {426, 300}, own},
        {"its own size, without one", false, own, std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(SizeToTakeBack(c.bWindowManager, c.given, own), c.expected);
    }
}

TEST(ScreenGeometry, AFrameIsMeasuredFromTheFrameWindowThatHoldsTheClient)
{
    const RECT client{500, 400, 926, 689};
    struct Case
    {
        const char* pszName;
        RECT frame;
        FrameMargins expected;
    };
    // clang-format off
    const Case cases[] = {
        {"a title bar and a border", {496, 378, 930, 693}, {4, 22, 4, 4}},
        {"a title bar only", {500, 378, 926, 689}, {0, 22, 0, 0}},
        {"the client itself (no reparenting)", client, {}},
        {"a frame being made, 1 x 1", {496, 378, 497, 379}, {}},
        {"a frame that misses the client's bottom", {496, 378, 930, 680}, {}},
        {"a frame beside the client", {0, 0, 300, 300}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_TRUE(MarginsOfFrameWindow(client, c.frame) == c.expected);
    }
}
}  // namespace
