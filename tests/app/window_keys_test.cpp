// Where each key leads in each window: Esc, Enter at the focus the window opens with, the close
// request (close box, Alt+F4) and F1.
#include "app_test_support.h"
#include "resources/resource_ids.h"

namespace {
using ::PrintTo;  // names the rows of the case tables

enum class Input
{
    Esc,
    Enter,
    CloseRequest,
    F1,
};

struct KeyCase
{
    const char* pszName;
    void (*pfnOpen)(CTestDriver& driver);  // from the start window to the window under test
    int nWindow;                           // the template of the window under test
    Input eInput;
    // Where the input leads: the window then active and the live windows, front to back; an
    // empty list means the program has ended. F1 leads nowhere: one help request, nothing else.
    int nActiveAfter;
    std::vector<int> anLiveAfter;
};

void OpenNothing(CTestDriver&) {}
void OpenExpert(CTestDriver& d)
{
    d.Click(IDC_MAIN_EXPERT);
}
void OpenPersonal(CTestDriver& d)
{
    d.Click(IDC_MAIN_PERSONAL);
}
void OpenAllInFromStart(CTestDriver& d)
{
    d.Click(IDC_MAIN_ALLIN);
}
void OpenAllInFromExpert(CTestDriver& d)
{
    d.Click(IDC_MAIN_EXPERT).Click(IDC_EXPERT_ALLIN);
}
void OpenPlayersCards(CTestDriver& d)
{
    d.Click(IDC_MAIN_EXPERT).Click(IDC_INSERT_CARDS);
}
void OpenCasinoFromStart(CTestDriver& d)
{
    d.Click(IDC_MAIN_STATISTICS);
}
void OpenPlayersFromStart(CTestDriver& d)
{
    d.Click(IDC_MAIN_STATISTICS).Click(IDC_STAT_PLAYERS);
}
void OpenCasinoFromExpert(CTestDriver& d)
{
    d.Click(IDC_MAIN_EXPERT).Click(IDC_EXPERT_STATISTICS);
}
void OpenCasinoFromPersonal(CTestDriver& d)
{
    d.Click(IDC_MAIN_PERSONAL).Click(IDC_STATISTICS);
}
void OpenAboutFromStart(CTestDriver& d)
{
    d.Click(IDC_MAIN_ABOUT);
}
void OpenAboutFromExpert(CTestDriver& d)
{
    d.Click(IDC_MAIN_EXPERT).Click(IDC_EXPERT_ABOUT);
}
void OpenAboutFromPersonal(CTestDriver& d)
{
    d.Click(IDC_MAIN_PERSONAL).Click(IDC_ABOUT);
}

constexpr int kEnded = 0;
const std::vector<int> kNone;

// clang-format off
const KeyCase kKeyCases[] = {
    // Start window: Esc, Enter on "Close" and the close request end the program.
    {"StartEsc",   OpenNothing, IDD_MAIN, Input::Esc,          kEnded, kNone},
    {"StartEnter", OpenNothing, IDD_MAIN, Input::Enter,        kEnded, kNone},
    {"StartClose", OpenNothing, IDD_MAIN, Input::CloseRequest, kEnded, kNone},
    {"StartF1",    OpenNothing, IDD_MAIN, Input::F1,           IDD_MAIN, {IDD_MAIN}},
    // Expert-mode window: Enter on "Close" hands over to a Personal-mode window.
    {"ExpertEsc",   OpenExpert, IDD_EXPERT, Input::Esc,          kEnded, kNone},
    {"ExpertEnter", OpenExpert, IDD_EXPERT, Input::Enter,        IDD_PERSONAL, {IDD_PERSONAL}},
    {"ExpertClose", OpenExpert, IDD_EXPERT, Input::CloseRequest, kEnded, kNone},
    {"ExpertF1",    OpenExpert, IDD_EXPERT, Input::F1,           IDD_EXPERT, {IDD_EXPERT}},
    // Personal-mode window: Enter right after opening is "Expert".
    {"PersonalEsc",   OpenPersonal, IDD_PERSONAL, Input::Esc,          kEnded, kNone},
    {"PersonalEnter", OpenPersonal, IDD_PERSONAL, Input::Enter,        IDD_EXPERT, {IDD_EXPERT}},
    {"PersonalClose", OpenPersonal, IDD_PERSONAL, Input::CloseRequest, kEnded, kNone},
    {"PersonalF1",    OpenPersonal, IDD_PERSONAL, Input::F1,           IDD_PERSONAL, {IDD_PERSONAL}},
    // All-In area: every way out closes it alone; its opener stays.
    {"AllInStartEsc",    OpenAllInFromStart,  IDD_ALLIN, Input::Esc,          IDD_MAIN, {IDD_MAIN}},
    {"AllInStartEnter",  OpenAllInFromStart,  IDD_ALLIN, Input::Enter,        IDD_MAIN, {IDD_MAIN}},
    {"AllInStartClose",  OpenAllInFromStart,  IDD_ALLIN, Input::CloseRequest, IDD_MAIN, {IDD_MAIN}},
    {"AllInStartF1",     OpenAllInFromStart,  IDD_ALLIN, Input::F1,           IDD_ALLIN, {IDD_ALLIN, IDD_MAIN}},
    {"AllInExpertEsc",   OpenAllInFromExpert, IDD_ALLIN, Input::Esc,          IDD_EXPERT, {IDD_EXPERT}},
    {"AllInExpertEnter", OpenAllInFromExpert, IDD_ALLIN, Input::Enter,        IDD_EXPERT, {IDD_EXPERT}},
    {"AllInExpertClose", OpenAllInFromExpert, IDD_ALLIN, Input::CloseRequest, IDD_EXPERT, {IDD_EXPERT}},
    // Players Cards window: "close" (Enter), Esc and the close box all go back to Expert mode.
    {"PlayersCardsEsc",   OpenPlayersCards, IDD_PLAYERS_CARDS, Input::Esc,          IDD_EXPERT, {IDD_EXPERT}},
    {"PlayersCardsEnter", OpenPlayersCards, IDD_PLAYERS_CARDS, Input::Enter,        IDD_EXPERT, {IDD_EXPERT}},
    {"PlayersCardsClose", OpenPlayersCards, IDD_PLAYERS_CARDS, Input::CloseRequest, IDD_EXPERT, {IDD_EXPERT}},
    {"PlayersCardsF1",    OpenPlayersCards, IDD_PLAYERS_CARDS, Input::F1,           IDD_PLAYERS_CARDS, {IDD_PLAYERS_CARDS, IDD_EXPERT}},
    // Statistics windows: Esc and the close box return to the opener; Enter switches.
    {"CasinoStartEsc",      OpenCasinoFromStart,    IDD_STAT_CASINO, Input::Esc,          IDD_MAIN, {IDD_MAIN}},
    {"CasinoStartEnter",    OpenCasinoFromStart,    IDD_STAT_CASINO, Input::Enter,        IDD_STAT_PLAYERS, {IDD_STAT_PLAYERS, IDD_MAIN}},
    {"CasinoStartClose",    OpenCasinoFromStart,    IDD_STAT_CASINO, Input::CloseRequest, IDD_MAIN, {IDD_MAIN}},
    {"CasinoStartF1",       OpenCasinoFromStart,    IDD_STAT_CASINO, Input::F1,           IDD_STAT_CASINO, {IDD_STAT_CASINO, IDD_MAIN}},
    {"PlayersStartEsc",     OpenPlayersFromStart,   IDD_STAT_PLAYERS, Input::Esc,         IDD_MAIN, {IDD_MAIN}},
    {"PlayersStartEnter",   OpenPlayersFromStart,   IDD_STAT_PLAYERS, Input::Enter,       IDD_STAT_CASINO, {IDD_STAT_CASINO, IDD_MAIN}},
    {"PlayersStartClose",   OpenPlayersFromStart,   IDD_STAT_PLAYERS, Input::CloseRequest, IDD_MAIN, {IDD_MAIN}},
    {"PlayersStartF1",      OpenPlayersFromStart,   IDD_STAT_PLAYERS, Input::F1,          IDD_STAT_PLAYERS, {IDD_STAT_PLAYERS, IDD_MAIN}},
    {"CasinoExpertEsc",     OpenCasinoFromExpert,   IDD_STAT_CASINO, Input::Esc,          IDD_EXPERT, {IDD_EXPERT}},
    {"CasinoExpertEnter",   OpenCasinoFromExpert,   IDD_STAT_CASINO, Input::Enter,        IDD_STAT_PLAYERS, {IDD_STAT_PLAYERS, IDD_EXPERT}},
    {"CasinoPersonalEsc",   OpenCasinoFromPersonal, IDD_STAT_CASINO, Input::Esc,          IDD_PERSONAL, {IDD_PERSONAL}},
    {"CasinoPersonalEnter", OpenCasinoFromPersonal, IDD_STAT_CASINO, Input::Enter,        IDD_STAT_PLAYERS, {IDD_STAT_PLAYERS, IDD_PERSONAL}},
    // About box: "close" (Enter) and Esc close it; it has no close box, but the window manager's
    // close request (Alt+F4) is its Cancel command as in every dialog.
    {"AboutStartEsc",      OpenAboutFromStart,    IDD_ABOUT, Input::Esc,          IDD_MAIN, {IDD_MAIN}},
    {"AboutStartEnter",    OpenAboutFromStart,    IDD_ABOUT, Input::Enter,        IDD_MAIN, {IDD_MAIN}},
    {"AboutStartClose",    OpenAboutFromStart,    IDD_ABOUT, Input::CloseRequest, IDD_MAIN, {IDD_MAIN}},
    {"AboutStartF1",       OpenAboutFromStart,    IDD_ABOUT, Input::F1,           IDD_ABOUT, {IDD_ABOUT, IDD_MAIN}},
    {"AboutExpertEsc",     OpenAboutFromExpert,   IDD_ABOUT, Input::Esc,          IDD_EXPERT, {IDD_EXPERT}},
    {"AboutExpertEnter",   OpenAboutFromExpert,   IDD_ABOUT, Input::Enter,        IDD_EXPERT, {IDD_EXPERT}},
    {"AboutPersonalEsc",   OpenAboutFromPersonal, IDD_ABOUT, Input::Esc,          IDD_PERSONAL, {IDD_PERSONAL}},
    {"AboutPersonalEnter", OpenAboutFromPersonal, IDD_ABOUT, Input::Enter,        IDD_PERSONAL, {IDD_PERSONAL}},
};
// clang-format on

class WindowKeysTest : public CAppTest, public ::testing::WithParamInterface<KeyCase>
{};

TEST_P(WindowKeysTest, InputLeadsWhereTheWindowSays)
{
    const KeyCase& c = GetParam();
    c.pfnOpen(m_driver);
    HWND hWindow = nullptr;
    std::vector<ControlLook> lookBefore;
    m_driver.Do([&] {
        hWindow = CTestDriver::FindWindow(c.nWindow);
        ASSERT_EQ(CTestDriver::ActiveTemplateId(), c.nWindow)
            << "the window under test is not in front";
        lookBefore = LookOf(c.nWindow);
    });
    switch (c.eInput) {
    case Input::Esc: m_driver.Press(Key::Escape); break;
    case Input::Enter: m_driver.Press(Key::Enter); break;
    case Input::CloseRequest: m_driver.Close(); break;
    case Input::F1: m_driver.Press(Key::F1); break;
    }
    bool bChecked = false;
    m_driver.Do([&] {
        bChecked = true;
        EXPECT_EQ(CTestDriver::ActiveTemplateId(), c.nActiveAfter);
        EXPECT_EQ(LiveTemplates(), c.anLiveAfter);
        if (c.eInput == Input::F1) {
            EXPECT_EQ(LookOf(c.nWindow), lookBefore);
        }
    });

    EXPECT_EQ(RunApp(), 0);

    if (c.nActiveAfter == kEnded) {
        EXPECT_FALSE(bChecked) << "the program went on";
        EXPECT_TRUE(LiveTemplates().empty());
        EXPECT_EQ(m_driver.PendingSteps(), 1u);
    } else {
        EXPECT_TRUE(bChecked) << "the program ended";
    }
    if (c.eInput == Input::F1) {
        ASSERT_EQ(m_driver.HelpRequests().size(), 1u);
        EXPECT_EQ(m_driver.HelpRequests()[0].nTopicId, c.nWindow);
        EXPECT_EQ(m_driver.HelpRequests()[0].hWindow, hWindow);
    } else {
        EXPECT_TRUE(m_driver.HelpRequests().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowKeysTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
