// Choosing a monitor and keeping a work area on it, as the backends do with what the X server and
// other clients tell them.
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <vector>

#include "platform/display_backend.h"

namespace {
// The int extremes probe the centre, end and size arithmetic at the edges of the range, where sums
// such as x + width or left + right cannot be formed directly in int.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// A 1024 x 768 monitor and a 1280 x 1024 one right of it, tops level.
const std::vector<RECT> kTwoMonitors = {{0, 0, 1024, 768}, {1024, 0, 2304, 1024}};

// FindMonitor returns the index of the monitor whose pixels hold the centre of near, else of the
// nearest one; right and bottom edges are exclusive, so column 1024 is the second monitor's. For
// the point (500, 900) the first monitor's last row is 767, 133 below, while the second starts at
// 1024, 524 to the right, so index 0 wins.
TEST(DisplayBackendTest, FindMonitorTakesTheOneHoldingTheCentreElseTheNearest)
{
    struct Case
    {
        const char* pszName;
        // A point is given as an empty rectangle whose centre is itself.
        RECT near;
        std::size_t nExpected;
    };
    // clang-format off
    const Case cases[] = {
        {"a point on the first", {500, 300, 500, 300}, 0},
        {"a point on the second", {2000, 900, 2000, 900}, 1},
        {"a rectangle starting on the first, centred on the second", {900, 100, 1300, 300}, 1},
        {"the first column of the second", {1024, 10, 1024, 10}, 1},
        {"the last column of the first", {1023, 10, 1023, 10}, 0},
        // 133 pixels below the first, 524 left of the second.
        {"below the shorter first", {500, 900, 500, 900}, 0},
        // 50 above the first; 50 above and 24 left of the second.
        {"above both, nearer the first", {1000, -50, 1000, -50}, 0},
        {"far right of both", {5000, 100, 5000, 100}, 1},
        {"the largest corner", {kMax, kMax, kMax, kMax}, 1},
        {"the smallest corner", {kMin, kMin, kMin, kMin}, 0},
        {"the whole range of int, centred on 0, 0", {kMin, kMin, kMax, kMax}, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(FindMonitor(kTwoMonitors, c.near), c.nExpected);
    }
}

// WorkAreaOnMonitor turns the corner and size it is told into edges and clips them to the monitor;
// a result with nothing on the monitor gives the whole monitor. For 0, 30, 2304 x 994 the edges
// are {0, 30, 2304, 1024}, which clip to {1024, 30, 2304, 1024}.
TEST(DisplayBackendTest, AWorkAreaIsKeptOnItsMonitor)
{
    struct Case
    {
        const char* pszName;
        // Corner and size, not edges; the largest corner with the largest size cannot be summed in
        // int, and kMin plus kMax ends at -1, left of the monitor.
        int x, y, nWidth, nHeight;  // as told
        RECT expected;
    };
    const RECT second = kTwoMonitors[1];
    // clang-format off
    const Case cases[] = {
        {"one spanning both monitors, a panel at the top", 0, 30, 2304, 994, {1024, 30, 2304, 1024}},
        {"inside the monitor, a panel at its bottom", 1024, 0, 1280, 1000, {1024, 0, 2304, 1000}},
        {"a part of the monitor", 1500, 100, 100, 100, {1500, 100, 1600, 200}},
        {"one on the first monitor only: the whole second", 0, 0, 1024, 768, second},
        {"corner and size of the largest int: the whole second", kMax, kMax, kMax, kMax, second},
        {"from 0 with the largest size", 0, 0, kMax, kMax, second},
        {"from the smallest int with the largest size: ends left of it", kMin, kMin, kMax, kMax, second},
        {"a negative size", 1100, 0, -5, 100, second},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(WorkAreaOnMonitor(c.x, c.y, c.nWidth, c.nHeight, second), c.expected);
    }
}
// AreaToHold keeps the work area only while the frame fits it in both width and height; otherwise
// it takes the whole monitor even when the frame is larger than that too. The panelled area is
// 1280 x 994, so 1280 x 995 already falls back.
TEST(DisplayBackendTest, AWorkAreaThatCannotHoldAFrameGivesWayToTheMonitor)
{
    const RECT monitor{1024, 0, 2304, 1024};
    struct Case
    {
        const char* pszName;
        RECT workArea;
        int nWidth, nHeight;  // the frame's
        RECT expected;
    };
    // A panel 30 pixels high takes the top of the second monitor.
    const RECT panelled{1024, 30, 2304, 1024};
    const RECT tiny{1500, 500, 1510, 510};
    // clang-format off
    const Case cases[] = {
        {"a small frame in a panelled area", panelled, 300, 200, panelled},
        {"just the area's size", panelled, 1280, 994, panelled},
        {"a pixel higher than the area", panelled, 1280, 995, monitor},
        {"a pixel wider than the area", panelled, 1281, 10, monitor},
        {"a 10 x 10 area", tiny, 308, 272, monitor},
        {"a frame of no size in it", tiny, 0, 0, tiny},
        {"larger than the monitor too: the monitor still", panelled, 5000, 5000, monitor},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(AreaToHold(MonitorArea{monitor, c.workArea}, c.nWidth, c.nHeight), c.expected);
    }
}

// HoldsCentre tests the centre against the monitor with exclusive right and bottom edges. The
// centre of {2300, 10, 2308, 10} is x 2304, the right edge itself, so it is not held; {1500, 1000,
// 1500, 1048} centres on row 1024, just past the last row 1023.
TEST(DisplayBackendTest, AMonitorHoldsTheCentreOfARectangleOnItsPixels)
{
    const RECT second = kTwoMonitors[1];
    struct Case
    {
        const char* pszName;
        RECT rect;
        bool bHeld;
    };
    // clang-format off
    const Case cases[] = {
        {"wholly on it", {1500, 100, 1800, 400}, true},
        {"straddling, the centre on it", {900, 100, 1300, 300}, true},
        {"straddling, the centre on the first", {800, 100, 1200, 300}, false},
        {"the centre on its first column", {1020, 10, 1028, 10}, true},
        {"the centre on its right edge, past its last column", {2300, 10, 2308, 10}, false},
        {"the centre on its last row", {1500, 1023, 1500, 1023}, true},
        {"the centre just below it", {1500, 1000, 1500, 1048}, false},
        {"hanging off its bottom, the centre below", {1500, 1000, 1800, 1300}, false},
        {"the whole range of int", {kMin, kMin, kMax, kMax}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(HoldsCentre(second, c.rect), c.bHeld);
    }
}
}  // namespace
