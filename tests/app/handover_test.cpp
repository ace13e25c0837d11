// Windows taking each other's place any number of times: one window in front, nothing piling up,
// and the window that began a Statistics chain found unchanged when it ends.
#include "app_test_support.h"

#include <cstdlib>
#include <vector>

#include "platform/window_input.h"
#include "resources/resource_ids.h"

namespace {
using ::PrintTo;  // names the rows of the case tables

class HandOverTest : public CAppTest
{};

// Start, "Expert mode", then by turns the Personal-mode window's "Expert" and the Expert-mode
// window's "Personal " or "Close", a thousand times. Each Personal-mode window is used a little
// first (a card placed, the opponents changed), and every new one must start fresh.
TEST_F(HandOverTest, ModeWindowsReplaceEachOtherAThousandTimesWithFlatCounts)
{
    constexpr int kHandOvers = 1000;
    constexpr int kAceOfSpadesButton = 1220;
    constexpr int kRadioThreeOpponents = 1036;
    constexpr int kRadioSevenOpponents = 1094;

    int nHandOvers = 0;
    int nExpertVisits = 0;
    ResourceCounts countsAtFirstExpert;
    ResourceCounts countsAtFirstPersonal;
    bool bFailed = false;
    m_driver.Click(IDC_MAIN_EXPERT);
    m_driver.SetIdle([&] {
        if (bFailed || nHandOvers == kHandOvers)
            return false;
        ++nHandOvers;
        const int nFront = CTestDriver::ActiveTemplateId();
        bFailed = LiveTemplates() != std::vector<int>{nFront} ||
                  AfxGetMainWnd()->GetSafeHwnd() != CTestDriver::FindWindow(nFront);
        EXPECT_FALSE(bFailed) << "after " << nHandOvers << " hand-overs";
        if (nFront == IDD_EXPERT) {
            if (nExpertVisits++ == 0) {
                countsAtFirstExpert = CurrentCounts();
            } else if (nExpertVisits % 100 == 0) {
                EXPECT_EQ(CurrentCounts(), countsAtFirstExpert)
                    << "after " << nHandOvers << " hand-overs";
            }
            // "Personal " and "Close" by turns.
            m_driver.Click(nExpertVisits % 2 ? IDC_EXPERT_PERSONAL : IDOK);
            return true;
        }
        EXPECT_EQ(nFront, IDD_PERSONAL);
        EXPECT_TRUE(CTestDriver::ControlState(IDD_PERSONAL, kAceOfSpadesButton)->bEnabled);
        EXPECT_TRUE(CTestDriver::ControlState(IDD_PERSONAL, kRadioSevenOpponents)->bChecked);
        if (nHandOvers == 2)
            countsAtFirstPersonal = CurrentCounts();
        m_driver.Click(kAceOfSpadesButton).Click(kRadioThreeOpponents).Do([&] {
            if (nHandOvers % 100 == 0) {
                EXPECT_EQ(CurrentCounts(), countsAtFirstPersonal)
                    << "after " << nHandOvers << " hand-overs";
            }
        });
        m_driver.Click(IDOK);  // "Expert"
        return true;
    });

    EXPECT_EQ(RunApp(), 0);
    EXPECT_EQ(nHandOvers, kHandOvers);
    EXPECT_FALSE(bFailed);
}

struct StatisticsOpener
{
    const char* pszName;
    void (*pfnOpen)(CTestDriver& driver);  // from the start window to the opener, used a little
    int nOpener;
    int nStatisticsButton;
};

// clang-format off
const StatisticsOpener kOpeners[] = {
    {"Start", [](CTestDriver&) {}, IDD_MAIN, IDC_MAIN_STATISTICS},
    {"Expert", [](CTestDriver& d) { d.Click(IDC_MAIN_EXPERT); }, IDD_EXPERT, IDC_EXPERT_STATISTICS},
    // Two hole cards and a flop (A spades, K spades; Q, J, 10 of spades) and five opponents, so
    // that cards, texts and the radio all have something to keep.
    {"Personal", [](CTestDriver& d) {
         d.Click(IDC_MAIN_PERSONAL).Click(1220).Click(1219).Click(1218).Click(1217).Click(1216).Click(1092);
     }, IDD_PERSONAL, IDC_STATISTICS},
};
// clang-format on

class StatisticsChainTest : public CAppTest, public ::testing::WithParamInterface<StatisticsOpener>
{};

// A hundred switches between the two Statistics windows, then Esc: exactly one Statistics window
// at every moment, owned by the opener, kept inside the work area, and the opener back in front
// exactly as it was.
TEST_P(StatisticsChainTest, HundredSwitchesThenEscReturnToTheOpenerUnchanged)
{
    constexpr int kSwitches = 100;
    const StatisticsOpener& opener = GetParam();
    const RECT workArea = m_driver.Backend().GetWorkArea(nullptr);
    opener.pfnOpen(m_driver);

    std::vector<ControlLook> lookBefore;
    ResourceCounts countsAtFirst;  // after the first switch
    m_driver.Do([&] { lookBefore = LookOf(opener.nOpener); }).Click(opener.nStatisticsButton);
    for (int i = 0; i <= kSwitches; ++i) {
        const int nFront = i % 2 == 0 ? IDD_STAT_CASINO : IDD_STAT_PLAYERS;
        m_driver.Do([&, i, nFront] {
            SCOPED_TRACE(i);
            ASSERT_EQ(LiveTemplates(), (std::vector<int>{nFront, opener.nOpener}));
            const LiveWindow front = CTestDriver::LiveWindows()[0];
            EXPECT_EQ(front.nOwnerTemplateId, opener.nOpener);
            EXPECT_FALSE(CTestDriver::LiveWindows()[1].bEnabled) << "the opener takes input";
            const RECT rect = CTestDriver::State(front.hWnd)->rect;
            EXPECT_GE(rect.left, workArea.left);
            EXPECT_GE(rect.top, workArea.top);
            EXPECT_LE(rect.right, workArea.right);
            EXPECT_LE(rect.bottom, workArea.bottom);
            // From the first switch on, the first window's object (held by the opener until the
            // chain ends) and one successor exist.
            if (i == 1) {
                countsAtFirst = CurrentCounts();
            } else if (i > 1) {
                EXPECT_EQ(CurrentCounts(), countsAtFirst);
            }
        });
        if (i < kSwitches)
            m_driver.Click(nFront == IDD_STAT_CASINO ? IDC_STAT_PLAYERS : IDC_STAT_CASINO);
    }
    bool bBack = false;
    m_driver.Press(Key::Escape).Do([&] {
        bBack = true;
        EXPECT_EQ(LiveTemplates(), std::vector<int>{opener.nOpener});
        EXPECT_EQ(CTestDriver::ActiveTemplateId(), opener.nOpener);
        EXPECT_TRUE(CTestDriver::LiveWindows()[0].bEnabled);
        EXPECT_EQ(LookOf(opener.nOpener), lookBefore);
    });

    RunApp();
    EXPECT_TRUE(bBack);
}

INSTANTIATE_TEST_SUITE_P(Openers, StatisticsChainTest, ::testing::ValuesIn(kOpeners),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Where each Statistics window opens when the work area has room for it: at its template place
// measured from the opener's client area, not centred over it; only the Players window stays on
// top of everything. The offsets are the templates' dialog units in pixels, rounded half away
// from zero: Casino (-2, -260) at 6 x 13 base units, Players (-2, -232) at 7 x 15.
struct StatisticsPlace
{
    const char* pszName;
    void (*pfnOpen)(CTestDriver& driver);  // from the start window to the Statistics window
    int nOpener;
    int nWindow;
    int nOffsetX;
    int nOffsetY;
    bool bTopmost;
};

// clang-format off
const StatisticsPlace kStatisticsPlaces[] = {
    {"CasinoOverStart", [](CTestDriver& d) { d.Click(IDC_MAIN_STATISTICS); }, IDD_MAIN, IDD_STAT_CASINO, -3, -423, false},
    {"PlayersOverStart", [](CTestDriver& d) { d.Click(IDC_MAIN_STATISTICS).Click(IDC_STAT_PLAYERS); },
     IDD_MAIN, IDD_STAT_PLAYERS, -4, -435, true},
    {"CasinoOverExpert", [](CTestDriver& d) { d.Click(IDC_MAIN_EXPERT).Click(IDC_EXPERT_STATISTICS); },
     IDD_EXPERT, IDD_STAT_CASINO, -3, -423, false},
    {"PlayersOverExpert",
     [](CTestDriver& d) { d.Click(IDC_MAIN_EXPERT).Click(IDC_EXPERT_STATISTICS).Click(IDC_STAT_PLAYERS); },
     IDD_EXPERT, IDD_STAT_PLAYERS, -4, -435, true},
};
// clang-format on

class StatisticsPlaceTest : public CAppTest, public ::testing::WithParamInterface<StatisticsPlace>
{};

TEST_P(StatisticsPlaceTest, OpensAtItsTemplatePlaceFromTheOpener)
{
    const StatisticsPlace& c = GetParam();
    // Tall enough that the window fits above the centred opener.
    m_driver.Backend().SetWorkArea(RECT{0, 0, 2400, 2400});
    c.pfnOpen(m_driver);
    bool bChecked = false;
    m_driver.Do([&] {
        bChecked = true;
        ASSERT_EQ(LiveTemplates(), (std::vector<int>{c.nWindow, c.nOpener}));
        const WindowState* pWindow = CTestDriver::State(CTestDriver::FindWindow(c.nWindow));
        const WindowState* pOpener = CTestDriver::State(CTestDriver::FindWindow(c.nOpener));
        EXPECT_EQ(pWindow->rect.left, pOpener->rect.left + c.nOffsetX);
        EXPECT_EQ(pWindow->rect.top, pOpener->rect.top + c.nOffsetY);
        EXPECT_EQ(pWindow->bTopmost, c.bTopmost);
        EXPECT_FALSE(pOpener->bTopmost);
    });

    RunApp();
    EXPECT_TRUE(bChecked);
}

INSTANTIATE_TEST_SUITE_P(Windows, StatisticsPlaceTest, ::testing::ValuesIn(kStatisticsPlaces),
                         [](const auto& info) { return std::string(info.param.pszName); });

// Two monitors side by side, or stacked, the first in the list being the left (upper) one.
const std::vector<RECT> kSideBySide = {{0, 0, 1024, 740}, {1024, 0, 2304, 1024}};
const std::vector<RECT> kStacked = {{0, 0, 1280, 1024}, {0, 1024, 1280, 2048}};

// Whether rect lies whole in area, and its centre, to a pixel, on the area's.
bool CentredIn(const RECT& rect, const RECT& area)
{
    return rect.left >= area.left && rect.top >= area.top && rect.right <= area.right &&
           rect.bottom <= area.bottom &&
           std::abs((rect.left + rect.right) - (area.left + area.right)) <= 1 &&
           std::abs((rect.top + rect.bottom) - (area.top + area.bottom)) <= 1;
}

bool Inside(const RECT& rect, const RECT& area)
{
    return rect.left >= area.left && rect.top >= area.top && rect.right <= area.right &&
           rect.bottom <= area.bottom;
}

void MoveWindowOf(int nTemplateId, int x, int y)
{
    InputMove(CTestDriver::FindWindow(nTemplateId), x, y);
}

using MonitorTest = CAppTest;

// A mode window opens centred on the monitor of the one it replaces, wherever the user moved that.
TEST_F(MonitorTest, AModeWindowOpensOnTheMonitorOfTheOneItReplaces)
{
    m_driver.Backend().SetWorkAreas(kSideBySide);
    bool bChecked = false;
    m_driver.Do([] { MoveWindowOf(IDD_MAIN, 1400, 200); })
        .Click(IDC_MAIN_EXPERT)
        .Do([&] {
            const RECT expert = CTestDriver::State(CTestDriver::FindWindow(IDD_EXPERT))->rect;
            EXPECT_TRUE(CentredIn(expert, kSideBySide[1]));
            MoveWindowOf(IDD_EXPERT, 10, 10);
        })
        .Click(IDC_EXPERT_PERSONAL)
        .Do([&] {
            const RECT personal = CTestDriver::State(CTestDriver::FindWindow(IDD_PERSONAL))->rect;
            EXPECT_TRUE(CentredIn(personal, kSideBySide[0]));
            MoveWindowOf(IDD_PERSONAL, 1100, 500);
        })
        .Click(IDOK)  // "Expert"
        .Do([&] {
            bChecked = true;
            const RECT expert = CTestDriver::State(CTestDriver::FindWindow(IDD_EXPERT))->rect;
            EXPECT_TRUE(CentredIn(expert, kSideBySide[1]));
        })
        .Press(Key::Escape);
    RunApp();
    EXPECT_TRUE(bChecked);
}

// The Statistics windows and the All-In area, placed by their templates from the opener, open on
// the monitor of the opener's centre, even where their template place is on another.
TEST_F(MonitorTest, OwnedWindowsOpenOnTheMonitorOfTheirOpenersCentre)
{
    struct Case
    {
        const char* pszName;
        std::vector<RECT> monitors;
        int nX, nY;  // where the start window is moved
        int nButton;
        int nWindow;
        std::size_t nMonitor;
    };
    // clang-format off
    const Case cases[] = {
        // Casino's template place is 423 pixels above the opener.
        {"Statistics, stacked, the start window wholly on the lower", kStacked, 300, 1300,
         IDC_MAIN_STATISTICS, IDD_STAT_CASINO, 1},
        {"Statistics, side by side, the start window on the right", kSideBySide, 1100, 500,
         IDC_MAIN_STATISTICS, IDD_STAT_CASINO, 1},
        {"All-In area, stacked, the start window wholly on the lower", kStacked, 300, 1300,
         IDC_MAIN_ALLIN, IDD_ALLIN, 1},
        {"All-In area, side by side, the start window straddling, its centre on the left", kSideBySide, 700, 200,
         IDC_MAIN_ALLIN, IDD_ALLIN, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestDriver driver;
        driver.Backend().SetWorkAreas(c.monitors);
        bool bChecked = false;
        driver.Do([&] { MoveWindowOf(IDD_MAIN, c.nX, c.nY); })
            .Click(c.nButton)
            .Do([&] {
                bChecked = true;
                const RECT start = CTestDriver::State(CTestDriver::FindWindow(IDD_MAIN))->rect;
                ASSERT_EQ(FindMonitor(c.monitors, start), c.nMonitor)
                    << "the start window's centre";
                const RECT owned = CTestDriver::State(CTestDriver::FindWindow(c.nWindow))->rect;
                EXPECT_TRUE(Inside(owned, c.monitors[c.nMonitor]));
            })
            .Press(Key::Escape)
            .Press(Key::Escape);
        driver.RunApplication();
        EXPECT_TRUE(bChecked);
    }
}
}  // namespace
