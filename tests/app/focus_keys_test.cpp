// Where the keyboard focus goes through the whole program: what a window remembers while another
// is in front, what a placed card or a window that closes leaves focused, what Enter and Esc do
// then, and where a window disabled by a modal run sends its activation.
#include "app_test_support.h"
#include "platform/window_system.h"
#include "resources/resource_ids.h"

namespace {
using ::PrintTo;  // names the rows of the case table

constexpr int kAs = 1;  // the cards by CardNumber: 13 x suit + face, ace 1
constexpr int kKs = 13;
constexpr int k2s = 2;
constexpr int k3s = 3;
constexpr int k2d = 15;
constexpr int kNoFocus = 0;
constexpr int kEnded = 0;
const std::vector<int> kNone;

int CardId(int nCard)
{
    return g_nCardButtonId[nCard];
}

struct FocusCase
{
    const char* pszName;
    void (*pfnSteps)(CTestDriver& driver);  // from the start window
    // After the steps: the active window, its focused control and the live windows, front to
    // back; an empty list means the program has ended.
    int nActiveAfter;
    int nFocusAfter;
    std::vector<int> anLiveAfter;
};

// --- A window gives the focus back to the control that had it. ---
void AllInClosedInStart(CTestDriver& d)
{
    d.Click(IDC_MAIN_ALLIN).Press(Key::Escape);
}
void AllInClosedInStartThenEnter(CTestDriver& d)
{
    AllInClosedInStart(d);
    d.Press(Key::Enter);
}
void AllInClosedInExpertThenEnter(CTestDriver& d)
{
    d.Click(IDC_MAIN_EXPERT).Click(IDC_EXPERT_ALLIN).Press(Key::Escape).Press(Key::Enter);
}
void AboutClosedInPersonal(CTestDriver& d)
{
    d.Click(IDC_MAIN_PERSONAL).Press(Key::Tab).Click(IDC_ABOUT).Press(Key::Escape);
}
// The remembered "All-In" is disabled when the opener comes back to the front (title bar,
// taskbar, Alt+Tab): no control has the focus, so Space and Enter press nothing and Tab goes on
// from "All-In".
void ExpertActivatedBesideItsAllIn(CTestDriver& d)
{
    d.Click(IDC_MAIN_EXPERT).Click(IDC_EXPERT_ALLIN).ActivateIn(IDD_EXPERT);
}
void ExpertActivatedBesideItsAllInThenSpace(CTestDriver& d)
{
    ExpertActivatedBesideItsAllIn(d);
    d.Press(Key::Space);
}
void ExpertActivatedBesideItsAllInThenEnter(CTestDriver& d)
{
    ExpertActivatedBesideItsAllIn(d);
    d.Press(Key::Enter);
}
void ExpertActivatedBesideItsAllInThenTab(CTestDriver& d)
{
    ExpertActivatedBesideItsAllIn(d);
    d.Press(Key::Tab);
}
void StartActivatedBesideItsAllIn(CTestDriver& d)
{
    d.Click(IDC_MAIN_ALLIN).ActivateIn(IDD_MAIN);
}
void StartActivatedBesideItsAllInThenSpace(CTestDriver& d)
{
    StartActivatedBesideItsAllIn(d);
    d.Press(Key::Space);
}
void StartActivatedBesideItsAllInThenEnter(CTestDriver& d)
{
    StartActivatedBesideItsAllIn(d);
    d.Press(Key::Enter);
}
void StartActivatedBesideItsAllInThenShiftTab(CTestDriver& d)
{
    StartActivatedBesideItsAllIn(d);
    d.Press(Key::Tab, true);
}

// --- A placed card takes the focus with it. ---
void CardPlaced(CTestDriver& d)
{
    d.Click(IDC_MAIN_PERSONAL).Click(CardId(kAs));
}
void CardPlacedThenEnter(CTestDriver& d)
{
    CardPlaced(d);
    d.Press(Key::Enter);
}
void CardPlacedThenEsc(CTestDriver& d)
{
    CardPlaced(d);
    d.Press(Key::Escape);
}
void CardPlacedThenTab(CTestDriver& d)
{
    CardPlaced(d);
    d.Press(Key::Tab);
}
void CardPlacedThenShiftTab(CTestDriver& d)
{
    CardPlaced(d);
    d.Press(Key::Tab, true);
}
void CardPlacedThenAltF4(CTestDriver& d)
{
    CardPlaced(d);
    d.Press(Key::AltF4);
}
void CardPlacedThenTabEsc(CTestDriver& d)
{
    CardPlacedThenTab(d);
    d.Press(Key::Escape);
}
void SpaceOnFocusedCard(CTestDriver& d)
{
    d.Click(IDC_MAIN_PERSONAL).Press(Key::Tab).Press(Key::Space);
}
void SpaceOnFocusedCardThenTab(CTestDriver& d)
{
    SpaceOnFocusedCard(d);
    d.Press(Key::Tab);
}
// Activated again, the window finds the card's button still disabled: still no focus.
void CardPlacedThenMinimisedAndRestored(CTestDriver& d)
{
    CardPlaced(d);
    d.MinimizeIn(IDD_PERSONAL).RestoreIn(IDD_PERSONAL);
}
void RestoredWithCardPlacedThenTab(CTestDriver& d)
{
    CardPlacedThenMinimisedAndRestored(d);
    d.Press(Key::Tab);
}

// --- Enter presses only a focused push button. ---
void SlotClicked(CTestDriver& d)
{
    d.Click(IDC_MAIN_PERSONAL).Click(CardId(kAs)).Click(CardId(kKs)).Click(IDC_SLOT_M1);
}
void SlotClickedThenEnter(CTestDriver& d)
{
    SlotClicked(d);
    d.Press(Key::Enter);
}
void RadioClickedThenEnter(CTestDriver& d)
{
    d.Click(IDC_MAIN_PERSONAL).Click(g_nPlayersRadioId[2]).Press(Key::Enter);
}
void RadioArrowUp(CTestDriver& d)
{
    d.Click(IDC_MAIN_PERSONAL).Click(g_nPlayersRadioId[2]).Press(Key::Up);
}
void FocusedCardEnter(CTestDriver& d)
{
    d.Click(IDC_MAIN_PERSONAL).Press(Key::Tab).Press(Key::Enter);
}
void FocusedButtonEsc(CTestDriver& d)
{
    d.Click(IDC_MAIN_PERSONAL).Press(Key::Tab).Press(Key::Escape);
}
void TabCycleInStart(CTestDriver& d)
{
    d.Press(Key::Tab).Press(Key::Tab);
}

// --- A disabled opener passes its activation on to the window its modal run waits on. ---
void AboutThenOpenerActivated(CTestDriver& d)
{
    d.Click(IDC_MAIN_ABOUT).ActivateIn(IDD_MAIN);
}
void AboutThenOpenerClicked(CTestDriver& d)
{
    d.Click(IDC_MAIN_ABOUT).ClickIn(IDD_MAIN, IDOK);
}
void AboutThenOpenerMinimisedAndRestored(CTestDriver& d)
{
    d.Click(IDC_MAIN_ABOUT).MinimizeIn(IDD_MAIN).RestoreIn(IDD_MAIN);
}
void RestoredThenEsc(CTestDriver& d)
{
    AboutThenOpenerMinimisedAndRestored(d);
    d.Press(Key::Escape);
}
void StatisticsThenOpenerRestored(CTestDriver& d)
{
    d.Click(IDC_MAIN_PERSONAL)
        .Click(IDC_STATISTICS)
        .Click(IDC_STAT_PLAYERS)
        .MinimizeIn(IDD_PERSONAL)
        .RestoreIn(IDD_PERSONAL);
}

// clang-format off
const FocusCase kFocusCases[] = {
    {"AllInClosedInStart",           AllInClosedInStart,           IDD_MAIN,    IDC_MAIN_ALLIN, {IDD_MAIN}},
    {"AllInClosedInStartThenEnter",  AllInClosedInStartThenEnter,  IDD_ALLIN,   IDCANCEL,       {IDD_ALLIN, IDD_MAIN}},
    {"AllInClosedInExpertThenEnter", AllInClosedInExpertThenEnter, IDD_ALLIN,   IDCANCEL,       {IDD_ALLIN, IDD_EXPERT}},
    {"AboutClosedInPersonal",        AboutClosedInPersonal,        IDD_PERSONAL, IDC_ABOUT,     {IDD_PERSONAL}},
    {"ExpertActivatedBesideItsAllIn", ExpertActivatedBesideItsAllIn, IDD_EXPERT, kNoFocus,      {IDD_ALLIN, IDD_EXPERT}},
    {"ExpertActivatedBesideItsAllInThenSpace", ExpertActivatedBesideItsAllInThenSpace, IDD_EXPERT, kNoFocus, {IDD_ALLIN, IDD_EXPERT}},
    {"ExpertActivatedBesideItsAllInThenEnter", ExpertActivatedBesideItsAllInThenEnter, IDD_EXPERT, kNoFocus, {IDD_ALLIN, IDD_EXPERT}},
    {"ExpertActivatedBesideItsAllInThenTab", ExpertActivatedBesideItsAllInThenTab, IDD_EXPERT, IDC_EXPERT_STATISTICS, {IDD_ALLIN, IDD_EXPERT}},
    {"StartActivatedBesideItsAllIn", StartActivatedBesideItsAllIn, IDD_MAIN,    kNoFocus,       {IDD_ALLIN, IDD_MAIN}},
    {"StartActivatedBesideItsAllInThenSpace", StartActivatedBesideItsAllInThenSpace, IDD_MAIN, kNoFocus, {IDD_ALLIN, IDD_MAIN}},
    {"StartActivatedBesideItsAllInThenEnter", StartActivatedBesideItsAllInThenEnter, IDD_MAIN, kNoFocus, {IDD_ALLIN, IDD_MAIN}},
    {"StartActivatedBesideItsAllInThenShiftTab", StartActivatedBesideItsAllInThenShiftTab, IDD_MAIN, IDOK, {IDD_ALLIN, IDD_MAIN}},

    {"CardPlaced",                   CardPlaced,                   IDD_PERSONAL, kNoFocus,      {IDD_PERSONAL}},
    {"CardPlacedThenEnter",          CardPlacedThenEnter,          IDD_PERSONAL, kNoFocus,      {IDD_PERSONAL}},
    {"CardPlacedThenEsc",            CardPlacedThenEsc,            IDD_PERSONAL, kNoFocus,      {IDD_PERSONAL}},
    {"CardPlacedThenTab",            CardPlacedThenTab,            IDD_PERSONAL, CardId(k2d),   {IDD_PERSONAL}},
    {"CardPlacedThenShiftTab",       CardPlacedThenShiftTab,       IDD_PERSONAL, CardId(kKs),   {IDD_PERSONAL}},
    {"CardPlacedThenAltF4",          CardPlacedThenAltF4,          kEnded,      kNoFocus,       kNone},
    {"CardPlacedThenTabEsc",         CardPlacedThenTabEsc,         kEnded,      kNoFocus,       kNone},
    {"SpaceOnFocusedCard",           SpaceOnFocusedCard,           IDD_PERSONAL, kNoFocus,      {IDD_PERSONAL}},
    {"SpaceOnFocusedCardThenTab",    SpaceOnFocusedCardThenTab,    IDD_PERSONAL, CardId(k3s),   {IDD_PERSONAL}},
    {"CardPlacedThenMinimisedAndRestored", CardPlacedThenMinimisedAndRestored, IDD_PERSONAL, kNoFocus, {IDD_PERSONAL}},
    {"RestoredWithCardPlacedThenTab", RestoredWithCardPlacedThenTab, IDD_PERSONAL, CardId(k2d), {IDD_PERSONAL}},

    {"SlotClicked",                  SlotClicked,                  IDD_PERSONAL, IDC_SLOT_M1,   {IDD_PERSONAL}},
    {"SlotClickedThenEnter",         SlotClickedThenEnter,         IDD_EXPERT,  IDOK,           {IDD_EXPERT}},
    {"RadioClickedThenEnter",        RadioClickedThenEnter,        IDD_EXPERT,  IDOK,           {IDD_EXPERT}},
    {"RadioArrowUp",                 RadioArrowUp,                 IDD_PERSONAL, g_nPlayersRadioId[3], {IDD_PERSONAL}},
    {"FocusedCardEnter",             FocusedCardEnter,             IDD_PERSONAL, kNoFocus,      {IDD_PERSONAL}},
    {"FocusedButtonEsc",             FocusedButtonEsc,             kEnded,      kNoFocus,       kNone},
    {"TabCycleInStart",              TabCycleInStart,              IDD_MAIN,    IDC_MAIN_STATISTICS, {IDD_MAIN}},

    {"AboutThenOpenerActivated",     AboutThenOpenerActivated,     IDD_ABOUT,   IDOK,           {IDD_ABOUT, IDD_MAIN}},
    {"AboutThenOpenerClicked",       AboutThenOpenerClicked,       IDD_ABOUT,   IDOK,           {IDD_ABOUT, IDD_MAIN}},
    {"AboutThenOpenerMinimisedAndRestored", AboutThenOpenerMinimisedAndRestored, IDD_ABOUT, IDOK, {IDD_ABOUT, IDD_MAIN}},
    {"RestoredThenEsc",              RestoredThenEsc,              IDD_MAIN,    IDC_MAIN_ABOUT, {IDD_MAIN}},
    {"StatisticsThenOpenerRestored", StatisticsThenOpenerRestored, IDD_STAT_PLAYERS, IDC_STAT_CASINO, {IDD_STAT_PLAYERS, IDD_PERSONAL}},
};
// clang-format on

class FocusKeysTest : public CAppTest, public ::testing::WithParamInterface<FocusCase>
{};

TEST_P(FocusKeysTest, StepsLeaveTheFocusWhereTheDialogsKeepIt)
{
    const FocusCase& c = GetParam();
    c.pfnSteps(m_driver);
    bool bChecked = false;
    m_driver.Do([&] {
        bChecked = true;
        EXPECT_EQ(CTestDriver::ActiveTemplateId(), c.nActiveAfter);
        EXPECT_EQ(CTestDriver::FocusId(), c.nFocusAfter);
        EXPECT_EQ(LiveTemplates(), c.anLiveAfter);
    });
    EXPECT_EQ(RunApp(), 0);
    EXPECT_EQ(bChecked, c.nActiveAfter != kEnded)
        << (bChecked ? "the program went on" : "the program ended");
    EXPECT_TRUE(m_driver.ShellRequests().empty());
}

INSTANTIATE_TEST_SUITE_P(Program, FocusKeysTest, ::testing::ValuesIn(kFocusCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

class DefaultFrameTest : public CAppTest
{};

// A card button that took the focus along is disabled once its card is placed: it is drawn as no
// default button, and the frame moves to no other button either.
TEST_F(DefaultFrameTest, APlacedCardMovesNoDefaultFrame)
{
    m_driver.Click(IDC_MAIN_PERSONAL).Press(Key::Tab).Press(Key::Space).Do([] {
        const HWND hPersonal = CTestDriver::FindWindow(IDD_PERSONAL);
        ASSERT_FALSE(CTestDriver::ControlState(IDD_PERSONAL, CardId(k2s))->bEnabled);
        EXPECT_EQ(CWindowSystem::Get().GetTabOrigin(hPersonal),
                  CTestDriver::FindControl(IDD_PERSONAL, CardId(k2s)));
        EXPECT_EQ(CWindowSystem::Get().GetDefaultButton(hPersonal), nullptr);
    });
    EXPECT_EQ(RunApp(), 0);
}
}  // namespace
