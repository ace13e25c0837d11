// The picture windows as a user meets them: the focus order of their buttons, the buttons that
// stay disabled and do nothing, and modal picture windows that leave their opener as it was.
#include "app_test_support.h"
#include "resources/resource_ids.h"

namespace {
using ::PrintTo;  // names the rows of the case tables

void OpenNothing(CTestDriver&) {}
void OpenExpert(CTestDriver& d)
{
    d.Click(IDC_MAIN_EXPERT);
}
void OpenAllIn(CTestDriver& d)
{
    d.Click(IDC_MAIN_ALLIN);
}
void OpenPlayersCards(CTestDriver& d)
{
    d.Click(IDC_MAIN_EXPERT).Click(IDC_INSERT_CARDS);
}
void OpenAbout(CTestDriver& d)
{
    d.Click(IDC_MAIN_ABOUT);
}
void OpenCasino(CTestDriver& d)
{
    d.Click(IDC_MAIN_STATISTICS);
}
void OpenStatPlayers(CTestDriver& d)
{
    d.Click(IDC_MAIN_STATISTICS).Click(IDC_STAT_PLAYERS);
}

struct FocusCycle
{
    const char* pszName;
    void (*pfnOpen)(CTestDriver& driver);
    int nWindow;
    std::vector<int> anFocus;  // the focus at opening, then after each Tab, back to the first
};

// clang-format off
const FocusCycle kFocusCycles[] = {
    {"Start", OpenNothing, IDD_MAIN, {IDOK, IDC_MAIN_ALLIN, IDC_MAIN_STATISTICS, IDC_MAIN_PERSONAL, IDC_MAIN_EXPERT,
                                      IDC_MAIN_HOME_SITE, IDC_MAIN_ABOUT, IDOK}},
    // "New hand" is disabled and skipped.
    {"Expert", OpenExpert, IDD_EXPERT, {IDOK, IDC_EXPERT_ALLIN, IDC_EXPERT_STATISTICS, IDC_EXPERT_PERSONAL,
                                        IDC_EXPERT_ABOUT, IDC_INSERT_CARDS, IDC_EXPERT_HOME_SITE, IDOK}},
    // "clear" and "new" are disabled and skipped.
    {"AllIn", OpenAllIn, IDD_ALLIN, {IDCANCEL, IDC_ALLIN_HOME_SITE, IDCANCEL}},
    // "Save " and "Clear All" are disabled: "close" is the only stop.
    {"PlayersCards", OpenPlayersCards, IDD_PLAYERS_CARDS, {IDOK, IDOK}},
    {"About", OpenAbout, IDD_ABOUT, {IDOK, IDOK}},
    {"StatCasino", OpenCasino, IDD_STAT_CASINO, {IDC_STAT_PLAYERS, IDC_STAT_PLAYERS}},
    {"StatPlayers", OpenStatPlayers, IDD_STAT_PLAYERS, {IDC_STAT_CASINO, IDC_STAT_CASINO}},
};
// clang-format on

class FocusCycleTest : public CAppTest, public ::testing::WithParamInterface<FocusCycle>
{};

TEST_P(FocusCycleTest, TabVisitsTheEnabledButtonsInTemplateOrder)
{
    const FocusCycle& cycle = GetParam();
    cycle.pfnOpen(m_driver);
    std::vector<int> anSeen;
    auto record = [&] {
        EXPECT_EQ(CTestDriver::ActiveTemplateId(), cycle.nWindow);
        anSeen.push_back(CTestDriver::FocusId());
    };
    m_driver.Do(record);
    for (std::size_t i = 1; i < cycle.anFocus.size(); ++i)
        m_driver.Press(Key::Tab).Do(record);

    RunApp();
    EXPECT_EQ(anSeen, cycle.anFocus);
}

INSTANTIATE_TEST_SUITE_P(Windows, FocusCycleTest, ::testing::ValuesIn(kFocusCycles),
                         [](const auto& info) { return std::string(info.param.pszName); });

struct InertButton
{
    const char* pszName;
    void (*pfnOpen)(CTestDriver& driver);
    int nWindow;
    int nButton;
};

// clang-format off
const InertButton kInertButtons[] = {
    {"ExpertNewHand", OpenExpert, IDD_EXPERT, IDC_EXPERT_NEW_HAND},
    {"AllInNew", OpenAllIn, IDD_ALLIN, IDC_ALLIN_NEW},
    {"AllInClear", OpenAllIn, IDD_ALLIN, IDC_ALLIN_CLEAR},
    {"PlayersCardsSave", OpenPlayersCards, IDD_PLAYERS_CARDS, IDC_PLAYERS_CARDS_SAVE},
    {"PlayersCardsClearAll", OpenPlayersCards, IDD_PLAYERS_CARDS, IDC_PLAYERS_CARDS_CLEAR_ALL},
};
// clang-format on

class InertButtonTest : public CAppTest, public ::testing::WithParamInterface<InertButton>
{};

TEST_P(InertButtonTest, IsShownDisabledAndDoesNothing)
{
    const InertButton& button = GetParam();
    button.pfnOpen(m_driver);
    std::vector<ControlLook> lookBefore;
    std::vector<int> anLiveBefore;
    m_driver.Do([&] {
        const WindowState* pState = CTestDriver::ControlState(button.nWindow, button.nButton);
        ASSERT_NE(pState, nullptr);
        EXPECT_TRUE(pState->bVisible);
        EXPECT_FALSE(pState->bEnabled);
        lookBefore = LookOf(button.nWindow);
        anLiveBefore = LiveTemplates();
    });
    bool bChecked = false;
    m_driver.ClickIn(button.nWindow, button.nButton).Do([&] {
        bChecked = true;
        EXPECT_EQ(LookOf(button.nWindow), lookBefore);
        EXPECT_EQ(LiveTemplates(), anLiveBefore);
    });

    RunApp();
    EXPECT_TRUE(bChecked);
    EXPECT_TRUE(m_driver.ShellRequests().empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, InertButtonTest, ::testing::ValuesIn(kInertButtons),
                         [](const auto& info) { return std::string(info.param.pszName); });

struct ModalOpening
{
    const char* pszName;
    void (*pfnOpen)(CTestDriver& driver);  // to the opener, used a little
    int nOpener;
    int nButton;
    int nWindow;
};

// The Personal-mode window with the hole cards and a flop placed (A and K of spades; Q, J, 10 of
// spades) and four opponents.
void OpenPersonalInUse(CTestDriver& d)
{
    d.Click(IDC_MAIN_PERSONAL)
        .Click(1220)
        .Click(1219)
        .Click(1218)
        .Click(1217)
        .Click(1216)
        .Click(1091);
}

// clang-format off
const ModalOpening kModalOpenings[] = {
    {"AboutFromStart", OpenNothing, IDD_MAIN, IDC_MAIN_ABOUT, IDD_ABOUT},
    {"AboutFromExpert", OpenExpert, IDD_EXPERT, IDC_EXPERT_ABOUT, IDD_ABOUT},
    {"AboutFromPersonal", OpenPersonalInUse, IDD_PERSONAL, IDC_ABOUT, IDD_ABOUT},
    {"PlayersCardsFromExpert", OpenExpert, IDD_EXPERT, IDC_INSERT_CARDS, IDD_PLAYERS_CARDS},
};
// clang-format on

class ModalOpeningTest : public CAppTest, public ::testing::WithParamInterface<ModalOpening>
{};

// Opened twice: each time over its disabled opener, centred on it, and gone on "close" with the
// opener in front and usable exactly as it was.
TEST_P(ModalOpeningTest, RunsOverItsOpenerAndLeavesItAsItWas)
{
    const ModalOpening& c = GetParam();
    c.pfnOpen(m_driver);
    std::vector<ControlLook> lookBefore;
    m_driver.Do([&] { lookBefore = LookOf(c.nOpener); });
    std::vector<RECT> rects;
    for (int nOpening = 0; nOpening < 2; ++nOpening) {
        m_driver.ClickIn(c.nOpener, c.nButton).Do([&] {
            ASSERT_EQ(LiveTemplates(), (std::vector<int>{c.nWindow, c.nOpener}));
            const std::vector<LiveWindow> windows = CTestDriver::LiveWindows();
            EXPECT_EQ(windows[0].nOwnerTemplateId, c.nOpener);
            EXPECT_FALSE(windows[1].bEnabled);
            const RECT rect = CTestDriver::State(windows[0].hWnd)->rect;
            const RECT opener = CTestDriver::State(windows[1].hWnd)->rect;
            EXPECT_NEAR((rect.left + rect.right) / 2.0, (opener.left + opener.right) / 2.0, 1.0);
            EXPECT_NEAR((rect.top + rect.bottom) / 2.0, (opener.top + opener.bottom) / 2.0, 1.0);
            rects.push_back(rect);
        });
        m_driver.ClickIn(c.nWindow, IDOK).Do([&] {
            EXPECT_EQ(LiveTemplates(), std::vector<int>{c.nOpener});
            EXPECT_EQ(CTestDriver::ActiveTemplateId(), c.nOpener);
            EXPECT_TRUE(CTestDriver::LiveWindows()[0].bEnabled);
            EXPECT_EQ(LookOf(c.nOpener), lookBefore);
        });
    }

    RunApp();
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], rects[1]);
}

INSTANTIATE_TEST_SUITE_P(Windows, ModalOpeningTest, ::testing::ValuesIn(kModalOpenings),
                         [](const auto& info) { return std::string(info.param.pszName); });

// A picture window that cannot be made: nothing shows, nothing is reported, and the window whose
// button was clicked carries on in front and usable exactly as it was. After a switch between the
// Statistics windows this is the end of the Statistics windows, as if closed.
struct FailedOpening
{
    const char* pszName;
    int nMissing;                          // the template that cannot be found
    void (*pfnOpen)(CTestDriver& driver);  // to the opener, used a little
    int nOpener;
    void (*pfnAct)(CTestDriver& driver);  // the clicks that try to open it
};

// clang-format off
const FailedOpening kFailedOpenings[] = {
    {"AboutFromStart", IDD_ABOUT, OpenNothing, IDD_MAIN, [](CTestDriver& d) { d.Click(IDC_MAIN_ABOUT); }},
    {"AboutFromPersonal", IDD_ABOUT, OpenPersonalInUse, IDD_PERSONAL, [](CTestDriver& d) { d.Click(IDC_ABOUT); }},
    {"PlayersCardsFromExpert", IDD_PLAYERS_CARDS, OpenExpert, IDD_EXPERT,
     [](CTestDriver& d) { d.Click(IDC_INSERT_CARDS); }},
    {"CasinoFromStart", IDD_STAT_CASINO, OpenNothing, IDD_MAIN, [](CTestDriver& d) { d.Click(IDC_MAIN_STATISTICS); }},
    {"CasinoFromPersonal", IDD_STAT_CASINO, OpenPersonalInUse, IDD_PERSONAL,
     [](CTestDriver& d) { d.Click(IDC_STATISTICS); }},
    {"StatPlayersAfterSwitch", IDD_STAT_PLAYERS, OpenExpert, IDD_EXPERT,
     [](CTestDriver& d) { d.Click(IDC_EXPERT_STATISTICS).Click(IDC_STAT_PLAYERS); }},
};
// clang-format on

class FailedOpeningTest : public CAppTest, public ::testing::WithParamInterface<FailedOpening>
{};

TEST_P(FailedOpeningTest, LeavesTheOpenerInFrontAsItWas)
{
    const FailedOpening& c = GetParam();
    CHiddenTemplates hidden({c.nMissing});
    c.pfnOpen(m_driver);
    std::vector<ControlLook> lookBefore;
    m_driver.Do([&] { lookBefore = LookOf(c.nOpener); });
    c.pfnAct(m_driver);
    bool bChecked = false;
    m_driver.Do([&] {
        bChecked = true;
        EXPECT_EQ(LiveTemplates(), std::vector<int>{c.nOpener});
        EXPECT_EQ(CTestDriver::ActiveTemplateId(), c.nOpener);
        EXPECT_TRUE(CTestDriver::LiveWindows()[0].bEnabled);
        EXPECT_EQ(LookOf(c.nOpener), lookBefore);
        EXPECT_TRUE(m_driver.MessageBoxes().empty());
    });

    RunApp();
    EXPECT_TRUE(bChecked) << "the program ended";
}

INSTANTIATE_TEST_SUITE_P(Windows, FailedOpeningTest, ::testing::ValuesIn(kFailedOpenings),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
