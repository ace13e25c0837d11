// Choosing a monitor and keeping a work area on it, as the backends do with what the X server and
// other clients tell them.
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <vector>

#include "platform/display_backend.h"

namespace {
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// A 1024 x 768 monitor and a 1280 x 1024 one right of it, tops level.
const std::vector<RECT> kTwoMonitors = {{0, 0, 1024, 768}, {1024, 0, 2304, 1024}};

TEST(DisplayBackendTest, FindMonitorTakesTheOneHoldingTheCentreElseTheNearest)
{
    struct Case
    {
        const char* pszName;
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

TEST(DisplayBackendTest, AWorkAreaIsKeptOnItsMonitor)
{
    struct Case
    {
        const char* pszName;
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
}  // namespace
