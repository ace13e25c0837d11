// The program's start and end: both tables complete before the start window is first shown, the
// start window centred, the mode windows taking its place, and one orderly shutdown whichever
// way the last window ends.
#include <cmath>
#include <cstring>

#include "app/odds_app.h"
#include "app_test_support.h"
#include "platform/display_backend.h"
#include "resources/resource_ids.h"
#include "tables/rank_table.h"

namespace {
using ::PrintTo;  // names the rows of the case tables

// RankKey of seven ranks given high to low: a base-15 number.
double RankKeyOf(std::initializer_list<int> ranks)
{
    double dKey = 0.0;
    for (int nRank : ranks)
        dKey = dKey * 15 + nRank;
    return dKey;
}

// What the tables hold at a moment: the first row of the value table (four aces and three kings,
// the largest key) and pre-flop cells of suited ace-king and a pair of aces.
struct TableReading
{
    double dFirstKey = 0.0;
    double dFirstValue = 0.0;
    double dSuitedAceKingVsSeven = 0.0;
    double dAcesVsOne = 0.0;
};

TableReading ReadTables()
{
    // CardNumbers: ace of spades 1, king of spades 13, ace of diamonds 14.
    return TableReading{g_RankTable.m_dKey[0], g_RankTable.m_dValue[0],
                        theApp.m_preflopTable.GetWinPercent(1, 13, 7),
                        theApp.m_preflopTable.GetWinPercent(1, 14, 1)};
}

void ExpectTablesFilled(const TableReading& reading)
{
    EXPECT_EQ(reading.dFirstKey, RankKeyOf({14, 14, 14, 14, 13, 13, 13}));
    EXPECT_EQ(reading.dFirstValue, 6834373.0);
    EXPECT_NEAR(reading.dSuitedAceKingVsSeven, 26.00, 0.005);
    EXPECT_NEAR(reading.dAcesVsOne, 84.93, 0.005);
}

// Passes everything to the driver's backend, and reads the tables at the moment the start window
// first becomes visible.
class CShowWatcher final : public IDisplayBackend
{
public:
    explicit CShowWatcher(IDisplayBackend& inner) : m_inner(inner) {}

    void OnWindowCreated(HWND hWnd) override { m_inner.OnWindowCreated(hWnd); }
    void OnWindowDestroyed(HWND hWnd) override { m_inner.OnWindowDestroyed(hWnd); }
    void OnWindowChanged(HWND hWnd, unsigned nWhat) override
    {
        const WindowState* pState = CTestDriver::State(hWnd);
        if ((nWhat & ChangeVisible) && pState != nullptr && pState->bTopLevel &&
            pState->nId == IDD_MAIN && pState->bVisible && m_nShown++ == 0)
            m_atFirstShow = ReadTables();
        m_inner.OnWindowChanged(hWnd, nWhat);
    }
    bool WaitForInput() override { return m_inner.WaitForInput(); }
    RECT GetWorkArea(const RECT* pNear) override { return m_inner.GetWorkArea(pNear); }
    FrameMargins GetFrameMargins(DWORD dwStyle, DWORD dwExStyle, bool bOwned) override
    {
        return m_inner.GetFrameMargins(dwStyle, dwExStyle, bOwned);
    }

    int m_nShown = 0;
    TableReading m_atFirstShow;

private:
    IDisplayBackend& m_inner;
};

void ClearTables()
{
    std::memset(&g_RankTable, 0, sizeof(g_RankTable));
    theApp.m_preflopTable = CPreflopTable{};
}

const std::vector<std::string> kOneOrderlyRun = {"AfxEnableControlContainer", "CoInitialize",
                                                 "Enable3dControls", "CoUninitialize"};

class StartupTest : public CAppTest
{};

TEST_F(StartupTest, TablesAreCompleteWhenTheStartWindowIsFirstShown)
{
    ClearTables();
    CShowWatcher watcher(m_driver.Backend());
    SetDisplayBackend(&watcher);
    m_driver.Press(Key::Escape);

    EXPECT_EQ(RunApp(), 0);

    ASSERT_EQ(watcher.m_nShown, 1);
    ExpectTablesFilled(watcher.m_atFirstShow);
    SetDisplayBackend(&m_driver.Backend());
}

TEST_F(StartupTest, StartWindowOpensCentredWithTheFocusOnCloseAndTheApplicationIcon)
{
    // An off-origin work area and a frame, so that a window merely put at the origin or centred
    // without its frame is caught.
    const RECT workArea{200, 100, 1800, 1100};
    const FrameMargins margins{4, 30, 4, 4};
    m_driver.Backend().SetWorkArea(workArea);
    m_driver.Backend().SetFrameMargins(margins);
    RECT client;
    int nFocus = 0;
    HICON hIconBig = nullptr;
    HICON hIconSmall = nullptr;
    m_driver.Do([&] {
        const WindowState* pState = CTestDriver::State(CTestDriver::FindWindow(IDD_MAIN));
        client = pState->rect;
        hIconBig = pState->hIconBig;
        hIconSmall = pState->hIconSmall;
        nFocus = CTestDriver::FocusId();
    });
    m_driver.Press(Key::Escape);

    RunApp();

    const double dOuterCentreX = (client.left - margins.left + client.right + margins.right) / 2.0;
    const double dOuterCentreY = (client.top - margins.top + client.bottom + margins.bottom) / 2.0;
    EXPECT_NEAR(dOuterCentreX, (workArea.left + workArea.right) / 2.0, 1.0);
    EXPECT_NEAR(dOuterCentreY, (workArea.top + workArea.bottom) / 2.0, 1.0);
    EXPECT_GT(client.Width(), 0);
    EXPECT_EQ(nFocus, IDOK);  // "Close"
    EXPECT_EQ(hIconBig, theApp.LoadIcon(IDI_APP));
    EXPECT_EQ(hIconSmall, theApp.LoadIcon(IDI_APP));
}

// Every way the last window of the mode chain can end: one orderly shutdown, exit status 0, no
// window and no main window left, and ExitInstance (CoUninitialize) run exactly once.
struct EndingCase
{
    const char* pszName;
    void (*pfnScript)(CTestDriver& driver);
};

const EndingCase kEndings[] = {
    {"StartClose", [](CTestDriver& d) { d.Click(IDOK); }},
    {"StartEsc", [](CTestDriver& d) { d.Press(Key::Escape); }},
    {"StartEnterAtOnce", [](CTestDriver& d) { d.Press(Key::Enter); }},
    {"StartAltF4", [](CTestDriver& d) { d.Close(); }},
    {"ExpertEsc", [](CTestDriver& d) { d.Click(IDC_MAIN_EXPERT).Press(Key::Escape); }},
    {"ExpertCloseBox", [](CTestDriver& d) { d.Click(IDC_MAIN_EXPERT).Close(); }},
    {"PersonalEsc", [](CTestDriver& d) { d.Click(IDC_MAIN_PERSONAL).Press(Key::Escape); }},
    {"PersonalCloseBox", [](CTestDriver& d) { d.Click(IDC_MAIN_PERSONAL).Close(); }},
    {"PersonalAfterExpertEsc",
     [](CTestDriver& d) {
         d.Click(IDC_MAIN_EXPERT)
             .Click(IDOK)
             .Click(IDOK)
             .Click(IDC_EXPERT_PERSONAL)
             .Press(Key::Escape);
     }},
};

class EndingTest : public CAppTest, public ::testing::WithParamInterface<EndingCase>
{};

TEST_P(EndingTest, EndsTheProgramOnceAndCleanly)
{
    GetParam().pfnScript(m_driver);

    EXPECT_EQ(RunApp(), 0);

    EXPECT_FALSE(m_driver.InputRanOut()) << "the program did not end by itself";
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
    EXPECT_TRUE(LiveTemplates().empty());
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(GetPlatformCallLog(), kOneOrderlyRun);
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingTest, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(StartupTest, ModeWindowsTakeTheStartWindowsPlaceAsTheMainWindow)
{
    struct Step
    {
        int nClick;      // in the window in front
        int nSuccessor;  // the one window left, which is the main window
    };
    const Step steps[] = {
        {IDC_MAIN_PERSONAL, IDD_PERSONAL},    // "Personal mode"
        {IDOK, IDD_EXPERT},                   // "Expert"
        {IDC_EXPERT_PERSONAL, IDD_PERSONAL},  // "Personal "
        {IDOK, IDD_EXPERT},                   // "Expert"
        {IDOK, IDD_PERSONAL},                 // "Close" of the Expert-mode window
    };
    for (const Step& step : steps) {
        m_driver.Click(step.nClick).Do([&] {
            SCOPED_TRACE(step.nSuccessor);
            EXPECT_EQ(LiveTemplates(), std::vector<int>{step.nSuccessor});
            EXPECT_EQ(CTestDriver::ActiveTemplateId(), step.nSuccessor);
            ASSERT_NE(AfxGetMainWnd(), nullptr);
            EXPECT_EQ(AfxGetMainWnd()->GetSafeHwnd(), CTestDriver::FindWindow(step.nSuccessor));
        });
    }
    m_driver.Press(Key::Escape);

    EXPECT_EQ(RunApp(), 0);
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
    EXPECT_EQ(GetPlatformCallLog(), kOneOrderlyRun);
}

TEST_F(StartupTest, StartWindowThatCannotBeMadeEndsTheProgramWithoutFillingTheTables)
{
    ClearTables();
    CHiddenTemplates hidden({IDD_MAIN});

    EXPECT_EQ(RunApp(), 0);

    EXPECT_EQ(g_RankTable.m_dKey[0], 0.0);
    EXPECT_EQ(theApp.m_preflopTable.GetWinPercent(1, 13, 7), 0.0);
    EXPECT_TRUE(LiveTemplates().empty());
    EXPECT_TRUE(m_driver.MessageBoxes().empty());
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(GetPlatformCallLog(), kOneOrderlyRun);
}

// A successor that cannot be made ends the mode chain as if it had been closed; its object is
// gone by then and must not stay named as the main window.
TEST_F(StartupTest, SuccessorThatCannotBeMadeEndsTheProgram)
{
    for (int nSuccessor : {IDD_PERSONAL, IDD_EXPERT}) {
        SCOPED_TRACE(nSuccessor);
        CHiddenTemplates hidden({nSuccessor});
        ClearPlatformCallLog();
        m_driver.Click(nSuccessor == IDD_PERSONAL ? IDC_MAIN_PERSONAL : IDC_MAIN_EXPERT);

        EXPECT_EQ(RunApp(), 0);

        EXPECT_EQ(m_driver.PendingSteps(), 0u);
        EXPECT_TRUE(LiveTemplates().empty());
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        EXPECT_EQ(GetPlatformCallLog(), kOneOrderlyRun);
    }
}

}  // namespace
