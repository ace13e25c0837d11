// Several windows at once: nested modal runs beside a modeless window, ownership, activation,
// placement, stacking and minimising.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "demo_templates.h"
#include "platform/window_system.h"

namespace {
const char kErrorText[] = "An error had occured!\r\nPlease close the programm and try again";

class CNestApp : public CWinApp
{
public:
    CNestApp() : CWinApp("NestApp") {}
};

// Opens the tool area beside itself (at most one, its button disabled meanwhile) and a demo
// dialog modally; the demo's "New" opens a second modal level.
class COpenerDlg : public CDialog
{
public:
    COpenerDlg() : CDialog(IDD_OPENER) {}

    CAreaDlg* m_pArea = nullptr;
    int m_nAreaClosedCalls = 0;
    INT_PTR m_nDemoResult = 0;

protected:
    void OnOpenModeless()
    {
        if (m_pArea != nullptr)
            return;
        m_pArea = new CAreaDlg([this] {
            ++m_nAreaClosedCalls;
            m_pArea = nullptr;
            GetDlgItem(IDC_OPEN_MODELESS)->EnableWindow(TRUE);
        });
        if (!m_pArea->Create(IDD_MODELESS, this)) {
            delete m_pArea;
            m_pArea = nullptr;
            return;
        }
        GetDlgItem(IDC_OPEN_MODELESS)->EnableWindow(FALSE);
    }
    void OnOpenModal()
    {
        CDemoDlg demo;
        demo.m_pfnOnNew = [](CDemoDlg&) {
            CDialog placed(IDD_PLACED);
            placed.DoModal();
        };
        m_nDemoResult = demo.DoModal();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COpenerDlg, CDialog)
    ON_BN_CLICKED(IDC_OPEN_MODELESS, OnOpenModeless)
    ON_BN_CLICKED(IDC_OPEN_MODAL, OnOpenModal)
END_MESSAGE_MAP()

using WindowManagementTest = PlatformTest;

// Where a new window opened, and the frame centre the backend was told for it (x, y; empty: none).
struct Placement
{
    RECT rect;
    std::vector<int> centre;
};

// Opens a window of the template on monitors of these work areas (the first monitor's first) and
// with this frame, over an opener with its client origin at nOwnerX, nOwnerY (none when nOwnerX is
// negative): run modally, its owner disabled meanwhile, or created beside it.
Placement OpenOn(const std::vector<RECT>& workAreas, const FrameMargins& margins, int nTemplate,
                 bool bModal, int nOwnerX, int nOwnerY, const std::vector<RECT>& bounds = {})
{
    CTestDriver driver;
    if (bounds.empty())
        driver.Backend().SetWorkAreas(workAreas);
    else
        driver.Backend().SetMonitors(bounds, workAreas);
    driver.Backend().SetFrameMargins(margins);
    CDialog owner(IDD_OPENER);
    CDialog* pParent = nullptr;
    if (nOwnerX >= 0) {
        EXPECT_TRUE(owner.Create(IDD_OPENER));
        owner.ShowWindow(SW_SHOW);
        // Set directly: an owner may hang over the work area's edge, where no user move could put it.
        CWindowSystem::Get().MoveTopLevel(owner.m_hWnd, nOwnerX, nOwnerY);
        pParent = &owner;
    }
    CDialog dialog(static_cast<UINT>(nTemplate), pParent);
    Placement placed{};
    auto readPlace = [&] {
        dialog.GetWindowRect(&placed.rect);
        for (const CHeadlessBackend::Centre& told : driver.Backend().GetCentres())
            if (told.hWnd == dialog.m_hWnd)
                placed.centre = {told.x, told.y};
    };
    if (bModal) {
        driver.Do(readPlace).Press(Key::Escape);
        dialog.DoModal();
    } else {
        EXPECT_TRUE(dialog.Create(static_cast<UINT>(nTemplate), pParent));
        readPlace();
    }
    return placed;
}

HWND Find(int nTemplateId)
{
    return CTestDriver::FindWindow(nTemplateId);
}

bool Enabled(int nTemplateId)
{
    return CTestDriver::State(Find(nTemplateId))->bEnabled;
}

int OwnerOf(int nTemplateId)
{
    const WindowState* pOwner = CTestDriver::State(CTestDriver::State(Find(nTemplateId))->hOwner);
    return pOwner != nullptr ? pOwner->nId : 0;
}

TEST_F(WindowManagementTest, NestedModalRunsDisableOnlyTheirOwnerAndTheModelessWindowStaysUsable)
{
    CNestApp app;
    COpenerDlg opener;
    app.m_pMainWnd = &opener;
    const std::size_t nObjectsBefore = CWnd::GetObjectCount();

    m_driver.Click(IDC_OPEN_MODELESS)
        .Do([] {
            EXPECT_EQ(OwnerOf(IDD_MODELESS), IDD_OPENER);
            EXPECT_EQ(CTestDriver::ActiveTemplateId(), IDD_MODELESS);
            EXPECT_FALSE(CTestDriver::ControlState(IDD_OPENER, IDC_OPEN_MODELESS)->bEnabled);
        })
        .ClickIn(IDD_OPENER, IDC_OPEN_MODAL)  // a modal demo over the opener
        .Do([] {
            EXPECT_EQ(OwnerOf(IDD_DEMO), IDD_OPENER);  // no parent: the main window
            EXPECT_FALSE(Enabled(IDD_OPENER));
            EXPECT_TRUE(Enabled(IDD_MODELESS));
            EXPECT_EQ(CTestDriver::ActiveTemplateId(), IDD_DEMO);
        })
        .ClickIn(IDD_MODELESS, IDC_SITE)  // the modeless window works meanwhile
        .Do([&] {
            ASSERT_EQ(m_driver.ShellRequests().size(), 1u);
            EXPECT_EQ(m_driver.ShellRequests()[0].hOwner, Find(IDD_MODELESS));
            EXPECT_EQ(m_driver.ShellRequests()[0].strFile, "https://example.org/");
        })
        .ClickIn(IDD_OPENER, IDOK)   // dropped: the opener is disabled
        .ClickIn(IDD_DEMO, IDC_NEW)  // a second modal level, over the demo
        .Do([] {
            EXPECT_EQ(OwnerOf(IDD_PLACED), IDD_DEMO);
            EXPECT_FALSE(Enabled(IDD_DEMO));
            EXPECT_FALSE(Enabled(IDD_OPENER));
            EXPECT_TRUE(Enabled(IDD_MODELESS));
            EXPECT_EQ(CTestDriver::LiveWindows().size(), 4u);
        })
        .Do([] { AfxMessageBox(kErrorText); })  // and a message box over that
        .Do([&] {
            ASSERT_EQ(m_driver.MessageBoxes().size(), 1u);
            EXPECT_EQ(m_driver.MessageBoxes()[0].strCaption, "NestApp");
            EXPECT_EQ(m_driver.MessageBoxes()[0].strText, kErrorText);
            EXPECT_EQ(OwnerOf(0), IDD_PLACED);
            EXPECT_FALSE(Enabled(IDD_PLACED));
            EXPECT_EQ(CTestDriver::State(Find(0))->strText, "NestApp");
        })
        .Press(Key::Enter)  // closes the box
        .Do([] {
            EXPECT_EQ(Find(0), nullptr);
            EXPECT_TRUE(Enabled(IDD_PLACED));
            EXPECT_EQ(CTestDriver::ActiveTemplateId(), IDD_PLACED);
        })
        .Click(IDOK)  // ends the second level
        .Do([] {
            EXPECT_EQ(Find(IDD_PLACED), nullptr);
            EXPECT_TRUE(Enabled(IDD_DEMO));
            EXPECT_EQ(CTestDriver::ActiveTemplateId(), IDD_DEMO);
        })
        .CloseIn(IDD_MODELESS)  // the modeless window closes itself while the demo runs
        .Do([&] {
            EXPECT_EQ(opener.m_nAreaClosedCalls, 1);
            EXPECT_EQ(CAreaDlg::s_nLive, 0);
            EXPECT_TRUE(CTestDriver::ControlState(IDD_OPENER, IDC_OPEN_MODELESS)->bEnabled);
        })
        .PressIn(IDD_DEMO, Key::Escape)
        .Do([] {
            EXPECT_TRUE(Enabled(IDD_OPENER));
            EXPECT_EQ(CTestDriver::ActiveTemplateId(), IDD_OPENER);
        })
        .Click(IDOK);
    EXPECT_EQ(m_driver.RunModal(opener), IDOK);
    EXPECT_EQ(opener.m_nDemoResult, IDCANCEL);
    EXPECT_FALSE(m_driver.InputRanOut());
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
    EXPECT_TRUE(CTestDriver::LiveWindows().empty());
    EXPECT_EQ(CWnd::GetObjectCount(), nObjectsBefore);
    EXPECT_EQ(app.m_pMainWnd, nullptr);  // the main window is gone
}

TEST_F(WindowManagementTest, OwnedWindowGoesWithItsOwnerWithoutTellingIt)
{
    COpenerDlg opener;
    m_driver.Click(IDC_OPEN_MODELESS).ClickIn(IDD_OPENER, IDOK);
    m_driver.RunModal(opener);
    EXPECT_EQ(opener.m_nAreaClosedCalls, 0);
    EXPECT_EQ(CAreaDlg::s_nLive, 0);  // PostNcDestroy deleted it
    EXPECT_TRUE(CTestDriver::LiveWindows().empty());
}

TEST_F(WindowManagementTest, OwnedWindowsHideWhileTheirOwnerIsMinimised)
{
    COpenerDlg opener;
    m_driver.Click(IDC_OPEN_MODELESS)
        .MinimizeIn(IDD_OPENER)
        .Do([] { EXPECT_FALSE(CTestDriver::State(Find(IDD_MODELESS))->bVisible); })
        .RestoreIn(IDD_OPENER)
        .Do([] {
            EXPECT_TRUE(CTestDriver::State(Find(IDD_MODELESS))->bVisible);
            EXPECT_EQ(CTestDriver::ActiveTemplateId(), IDD_OPENER);
        })
        .ClickIn(IDD_OPENER, IDOK);
    m_driver.RunModal(opener);
}

// A window of a family as the window system has it: 'N' shown, 'M' minimised, 'H' hidden
// with its minimised owner, '-' hidden.
char Look(HWND hWnd)
{
    const WindowState* pState = CTestDriver::State(hWnd);
    if (pState->bVisible && pState->bHiddenWithOwner)
        return '?';  // both at once is no state a window can be in
    if (pState->bHiddenWithOwner)
        return pState->bMinimized ? '?' : 'H';
    if (!pState->bVisible)
        return '-';
    return pState->bMinimized ? 'M' : 'N';
}

TEST_F(WindowManagementTest, OwnedWindowsComeBackWithTheirOwnerWhateverTheOrderOfMinimiseAndRestore)
{
    // A window manager names the windows of a group in any order, and may iconify an owned
    // window before its owner. The family: an owner, a window it owns, and one owned by that.
    enum Window
    {
        kOwner,
        kOwned,
        kGrandOwned,
    };
    struct Step
    {
        bool bMinimize;
        Window eWindow;
    };
    struct Case
    {
        const char* pszName;
        std::vector<Step> steps;
        const char* pszLooks;  // owner, owned, grand-owned afterwards
    };
    const Step minOwner{true, kOwner}, minOwned{true, kOwned}, minGrand{true, kGrandOwned};
    const Step upOwner{false, kOwner}, upOwned{false, kOwned}, upGrand{false, kGrandOwned};
    // clang-format off
    const Case cases[] = {
        {"the owner minimised: the family leaves the screen with it", {minOwner}, "MHH"},
        {"and restored", {minOwner, upOwner}, "NNN"},
        {"the owned windows named after the owner on the way down", {minOwner, minOwned, minGrand}, "MHH"},
        {"an owned window named first on the way back restores the owner", {minOwner, upOwned}, "NNN"},
        {"so does the last of the chain", {minOwner, upGrand}, "NNN"},
        {"and the owner's record coming after changes nothing", {minOwner, upGrand, upOwner}, "NNN"},
        {"an owned window minimised on its own stays so while its owner is shown", {minOwned}, "NMH"},
        {"minimised on its own before its owner, it comes back with the owner", {minOwned, minOwner, upOwner}, "NNN"},
        {"the last of the chain before the owner", {minGrand, minOwner, upOwner}, "NNN"},
        {"the whole chain from the bottom up, restored from the top", {minGrand, minOwned, minOwner, upOwner}, "NNN"},
        {"and restored from the bottom", {minGrand, minOwned, minOwner, upGrand}, "NNN"},
        {"minimised twice, restored once", {minOwner, minOwner, upOwner}, "NNN"},
        {"an owned window restored on its own", {minOwned, upOwned}, "NNN"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestDriver driver;
        CDialog owner(IDD_OPENER);
        CDialog owned(IDD_MODELESS);
        CDialog grandOwned(IDD_PLACED);
        ASSERT_TRUE(owner.Create(IDD_OPENER));
        owner.ShowWindow(SW_SHOW);
        ASSERT_TRUE(owned.Create(IDD_MODELESS, &owner));
        owned.ShowWindow(SW_SHOW);
        ASSERT_TRUE(grandOwned.Create(IDD_PLACED, &owned));
        grandOwned.ShowWindow(SW_SHOW);
        const HWND ahWnd[] = {owner.m_hWnd, owned.m_hWnd, grandOwned.m_hWnd};
        for (const Step& step : c.steps) {
            if (step.bMinimize)
                InputMinimize(ahWnd[step.eWindow]);
            else
                InputRestore(ahWnd[step.eWindow]);
        }
        const std::string strLooks{Look(ahWnd[0]), Look(ahWnd[1]), Look(ahWnd[2])};
        EXPECT_EQ(strLooks, c.pszLooks);
        // A family back on the screen can be used: the owner takes the activation.
        if (strLooks == "NNN") {
            InputActivate(owner.m_hWnd);
            EXPECT_EQ(CTestDriver::ActiveWindow(), owner.m_hWnd);
        }
    }
}

TEST_F(WindowManagementTest, ActivatingADisabledOpenerBringsBackItsModalWindowEvenWhenMinimised)
{
    CNestApp app;
    COpenerDlg opener;
    app.m_pMainWnd = &opener;  // the demo's owner
    auto demoChanges = [&] {
        unsigned nWhat = 0;
        for (const CHeadlessBackend::Event& event : m_driver.Backend().GetEvents())
            if (event.eKind == CHeadlessBackend::Event::Changed && event.hWnd == Find(IDD_DEMO))
                nWhat |= event.nWhat;
        return nWhat;
    };
    m_driver.ClickIn(IDD_OPENER, IDC_OPEN_MODAL)
        .MinimizeIn(IDD_DEMO)  // the window manager iconified the modal window alone
        .Do([] {
            EXPECT_TRUE(CTestDriver::State(Find(IDD_DEMO))->bMinimized);
            EXPECT_NE(CTestDriver::ActiveTemplateId(), IDD_DEMO);
        })
        .Do([&] { m_driver.Backend().ClearEvents(); })
        .ActivateIn(IDD_OPENER)  // a click on the opener, or its taskbar entry
        .Do([&] {
            EXPECT_FALSE(CTestDriver::State(Find(IDD_DEMO))->bMinimized);
            EXPECT_TRUE(CTestDriver::State(Find(IDD_DEMO))->bVisible);
            EXPECT_EQ(CTestDriver::ActiveTemplateId(), IDD_DEMO);
            EXPECT_FALSE(Enabled(IDD_OPENER));
            // The backend hears of the restore and the activation, which bring the window back
            // on the screen and to the front.
            EXPECT_NE(demoChanges() & ChangeVisible, 0u);
            EXPECT_NE(demoChanges() & ChangeActive, 0u);
        })
        .Do([&] { m_driver.Backend().ClearEvents(); })
        // Shown all along as far as the window system knows, but gone from the screen (another
        // client unmapped it): the activation still goes to it, and says so to the backend.
        .Do([] { InputActivate(CTestDriver::FindWindow(IDD_OPENER)); })
        .Do([&] {
            EXPECT_EQ(CTestDriver::ActiveTemplateId(), IDD_DEMO);
            EXPECT_NE(demoChanges() & ChangeActive, 0u);
        })
        .PressIn(IDD_DEMO, Key::Escape)
        .Do([] {
            EXPECT_TRUE(Enabled(IDD_OPENER));
            EXPECT_EQ(CTestDriver::ActiveTemplateId(), IDD_OPENER);
        })
        .ClickIn(IDD_OPENER, IDOK);
    EXPECT_EQ(m_driver.RunModal(opener), IDOK);
    EXPECT_EQ(opener.m_nDemoResult, IDCANCEL);
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
}

TEST_F(WindowManagementTest, AModalWindowHiddenWithItsMinimisedOpenerComesBackWhicheverIsNamedFirst)
{
    for (const bool bModalFirst : {false, true}) {
        SCOPED_TRACE(bModalFirst ? "the modal window restored first" : "the opener restored first");
        CTestDriver driver;
        CNestApp app;
        COpenerDlg opener;
        app.m_pMainWnd = &opener;  // the demo's owner
        driver.ClickIn(IDD_OPENER, IDC_OPEN_MODAL)
            .MinimizeIn(IDD_OPENER)
            .Do([] {
                EXPECT_EQ(Look(Find(IDD_OPENER)), 'M');
                EXPECT_EQ(Look(Find(IDD_DEMO)), 'H');
            })
            .Do([bModalFirst] { InputRestore(Find(bModalFirst ? IDD_DEMO : IDD_OPENER)); })
            .Do([] {
                EXPECT_EQ(Look(Find(IDD_OPENER)), 'N');
                EXPECT_EQ(Look(Find(IDD_DEMO)), 'N');
                // The opener is still disabled: the activation goes to the window its run waits on.
                EXPECT_EQ(CTestDriver::ActiveTemplateId(), IDD_DEMO);
            })
            .PressIn(IDD_DEMO, Key::Escape)
            .ClickIn(IDD_OPENER, IDOK);
        EXPECT_EQ(driver.RunModal(opener), IDOK);
        EXPECT_EQ(opener.m_nDemoResult, IDCANCEL);
        EXPECT_EQ(driver.PendingSteps(), 0u);
    }
}

TEST_F(WindowManagementTest, EndDialogHidesAtOnceAndEndsTheLoopAfterTheHandler)
{
    CDemoDlg dlg;
    bool bHandlerFinished = false;
    dlg.m_pfnOnNew = [&](CDemoDlg& self) {
        self.EndDialog(77);
        EXPECT_FALSE(self.IsWindowVisible());
        EXPECT_NE(self.m_hWnd, nullptr);
        bHandlerFinished = true;
    };
    m_driver.Click(IDC_NEW).Click(IDOK);
    EXPECT_EQ(m_driver.RunModal(dlg), 77);
    EXPECT_TRUE(bHandlerFinished);
    EXPECT_EQ(m_driver.PendingSteps(), 1u);
}

TEST_F(WindowManagementTest, NothingReachesAnObjectAfterItsWindowIsDestroyed)
{
    int nClosed = 0;
    auto* pArea = new CAreaDlg([&] { ++nClosed; });
    ASSERT_TRUE(pArea->Create(IDD_MODELESS));
    const HWND hArea = pArea->m_hWnd;
    const HWND hSite = pArea->GetDlgItem(IDC_SITE)->m_hWnd;
    InputKey(hArea, Key::Escape);  // closes and deletes it
    EXPECT_EQ(nClosed, 1);
    EXPECT_EQ(CAreaDlg::s_nLive, 0);
    InputClick(hSite);
    InputKey(hArea, Key::Escape);
    InputCloseRequest(hArea);
    EXPECT_EQ(nClosed, 1);
    EXPECT_TRUE(m_driver.ShellRequests().empty());
}

// As from its taskbar entry's menu: a minimised window closes without being restored first, and
// a minimised owner that a modal run disables still refuses.
TEST_F(WindowManagementTest, AMinimisedWindowTakesTheCloseRequestAsItIs)
{
    std::vector<bool> minimisedAtClose;
    HWND hArea = nullptr;
    auto* pArea =
        new CAreaDlg([&] { minimisedAtClose.push_back(CTestDriver::State(hArea)->bMinimized); });
    ASSERT_TRUE(pArea->Create(IDD_MODELESS));
    hArea = pArea->m_hWnd;
    InputMinimize(hArea);
    InputCloseRequest(hArea);
    EXPECT_EQ(minimisedAtClose, std::vector<bool>{true});
    EXPECT_EQ(CAreaDlg::s_nLive, 0);

    CNestApp app;
    COpenerDlg opener;
    app.m_pMainWnd = &opener;  // the demo's owner
    m_driver.ClickIn(IDD_OPENER, IDC_OPEN_MODAL)
        .MinimizeIn(IDD_OPENER)
        .CloseIn(IDD_OPENER)  // dropped: the demo's run disables it
        .Do([] {
            EXPECT_NE(Find(IDD_DEMO), nullptr);
            EXPECT_TRUE(CTestDriver::State(Find(IDD_OPENER))->bMinimized);
        })
        .RestoreIn(IDD_OPENER)
        .PressIn(IDD_DEMO, Key::Escape)
        .MinimizeIn(IDD_OPENER)
        .CloseIn(IDD_OPENER)
        .Do([] { EXPECT_TRUE(CTestDriver::State(Find(IDD_OPENER))->bMinimized); });
    EXPECT_EQ(m_driver.RunModal(opener), IDCANCEL);
    EXPECT_EQ(opener.m_nDemoResult, IDCANCEL);
    EXPECT_EQ(m_driver.PendingSteps(), 1u);  // the run ended with the close
    EXPECT_TRUE(CTestDriver::LiveWindows().empty());
}

TEST_F(WindowManagementTest, CreateOfAMissingTemplateFailsWithoutAWindow)
{
    CDialog dialog(IDD_MISSING);
    EXPECT_FALSE(dialog.Create(IDD_MISSING));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(CTestDriver::LiveWindows().empty());
}

// A window opened over its owner, or without one, and where it goes.
struct PlaceCase
{
    const char* pszName;
    int nTemplate;
    bool bModal;           // run over a disabled owner
    int nOwnerX, nOwnerY;  // client origin of the owner; -1: no owner
    FrameMargins margins;
    RECT expected;
    std::vector<int> centre;  // the frame's centre the backend is told, x and y; empty: none
    std::vector<RECT> workAreas = {
        {0, 0, 1280, 1024}};        // one per monitor, the first monitor's first
    std::vector<RECT> bounds = {};  // the monitors' bounds where they differ from the work areas
};

void ExpectPlaced(const PlaceCase& c)
{
    SCOPED_TRACE(c.pszName);
    const Placement placed =
        OpenOn(c.workAreas, c.margins, c.nTemplate, c.bModal, c.nOwnerX, c.nOwnerY, c.bounds);
    EXPECT_EQ(placed.rect, c.expected);
    EXPECT_EQ(placed.centre, c.centre);
}

TEST_F(WindowManagementTest, NewWindowsArePlacedByTheirTemplatePositionAndKeptInTheWorkArea)
{
    // Work area 1280 x 1024. Sizes: demo 300 x 244, opener 240 x 146, placed 150 x 81, top 306 x 384.
    // A centred window's frame centre is the work area's (640, 512) whatever the frame, or the
    // owner's client centre (100 + 240 / 2, 100 + 146 / 2); a window placed by its corner tells none.
    // clang-format off
    const PlaceCase cases[] = {
        {"0,0 without owner: centred on the work area", IDD_DEMO, false, -1, -1, {}, {490, 390, 790, 634}, {640, 512}},
        {"centred with its frame", IDD_DEMO, false, -1, -1, {4, 24, 4, 4}, {490, 400, 790, 644}, {640, 512}},
        {"0,0 over a disabled owner: centred over it", IDD_DEMO, true, 100, 100, {}, {70, 51, 370, 295}, {220, 173}},
        {"0,0 beside an enabled owner: at its client origin", IDD_MODELESS, false, 100, 100, {}, {100, 100, 280, 198}, {}},
        {"a template position counts from the owner", IDD_PLACED, true, 100, 100, {}, {115, 133, 265, 214}, {}},
        {"there the frame's outer corner goes, the client inside it", IDD_PLACED, true, 100, 100, {4, 24, 4, 4}, {119, 157, 269, 238}, {}},
        {"and beside an enabled owner", IDD_MODELESS, false, 100, 100, {4, 24, 4, 4}, {104, 124, 284, 222}, {}},
        {"above the work area: moved down into it", IDD_TOPMOST, true, 100, 100, {}, {96, 0, 402, 384}, {}},
        {"past the right and bottom edges", IDD_PLACED, true, 1200, 1000, {}, {1130, 943, 1280, 1024}, {}},
        {"and with a frame", IDD_PLACED, true, 1200, 1000, {4, 24, 4, 4}, {1126, 939, 1276, 1020}, {}},
    };
    // clang-format on
    for (const PlaceCase& c : cases)
        ExpectPlaced(c);
}

TEST_F(WindowManagementTest, NewWindowsOpenOnTheMonitorOfTheirOwnersCentre)
{
    // A 1024 x 768 monitor with a 28-pixel panel at its bottom, and a 1280 x 1024 one right of it;
    // or the same two with the right one first; or two 1280 x 1024 ones stacked.
    const std::vector<RECT> leftFirst = {{0, 0, 1024, 740}, {1024, 0, 2304, 1024}};
    const std::vector<RECT> rightFirst = {{1024, 0, 2304, 1024}, {0, 0, 1024, 740}};
    const std::vector<RECT> stacked = {{0, 0, 1280, 1024}, {0, 1024, 1280, 2048}};
    // Sizes: demo 300 x 244, opener 240 x 146, placed 150 x 81 at 15, 33 pixels from its owner's
    // client origin, area 180 x 98. Centred over the opener at x, y, a demo's client origin is
    // x + (240 - 300) / 2, y + (146 - 244) / 2; pushed inside, a window is flush with the edges.
    // clang-format off
    const PlaceCase cases[] = {
        {"centred over its owner on the second monitor", IDD_DEMO, true, 1500, 400, {},
         {1470, 351, 1770, 595}, {1620, 473}, leftFirst},
        {"over an owner at the second's left edge: kept on the second", IDD_DEMO, true, 1030, 400, {},
         {1024, 351, 1324, 595}, {1174, 473}, leftFirst},
        {"over an owner at the second's far corner: inside it, frame included", IDD_DEMO, true, 2200, 950, {4, 24, 4, 4},
         {2000, 776, 2300, 1020}, {2150, 888}, leftFirst},
        {"no owner: centred on the first monitor", IDD_DEMO, false, -1, -1, {},
         {362, 248, 662, 492}, {512, 370}, leftFirst},
        {"no owner: on the first monitor wherever it lies", IDD_DEMO, false, -1, -1, {},
         {1514, 390, 1814, 634}, {1664, 512}, rightFirst},
        {"a template place past the second's far corner: kept on the second", IDD_PLACED, true, 2250, 1000, {},
         {2154, 943, 2304, 1024}, {}, leftFirst},
        {"a template place on the first, its owner's centre (1070, 673) on the second: on the second", IDD_PLACED,
         true, 950, 600, {}, {1024, 633, 1174, 714}, {}, leftFirst},
        {"a template place near the first's edge, its owner's centre there too: kept whole on the first", IDD_PLACED,
         true, 700, 600, {}, {715, 633, 865, 714}, {}, leftFirst},
        {"stacked: a template place on the upper, its owner's centre (220, 1053) on the lower: on the lower",
         IDD_PLACED, true, 100, 980, {}, {115, 1024, 265, 1105}, {}, stacked},
        {"stacked: beside an enabled owner whose centre is on the lower: on the lower", IDD_MODELESS, false, 100, 980,
         {}, {100, 1024, 280, 1122}, {}, stacked},
        {"beside an enabled owner on the second: at its client origin, inside the second", IDD_MODELESS, false, 2200, 100, {},
         {2124, 100, 2304, 198}, {}, rightFirst},
    };
    // clang-format on
    for (const PlaceCase& c : cases)
        ExpectPlaced(c);
}

TEST_F(WindowManagementTest, AWorkAreaThatCannotHoldTheWindowGivesWayToItsMonitor)
{
    // One 1280 x 1024 monitor with the work area told. A demo (300 x 244, 308 x 272 with the
    // frame) without an owner is centred on the area that holds it.
    const std::vector<RECT> monitor = {{0, 0, 1280, 1024}};
    const FrameMargins frame{4, 24, 4, 4};
    // clang-format off
    const PlaceCase cases[] = {
        {"10 x 10 inside the monitor: the monitor", IDD_DEMO, false, -1, -1, {}, {490, 390, 790, 634}, {640, 512},
         {{600, 500, 610, 510}}, monitor},
        {"high enough, too narrow: the monitor", IDD_DEMO, false, -1, -1, {}, {490, 390, 790, 634}, {640, 512},
         {{1000, 0, 1200, 1024}}, monitor},
        {"a panel's height off: the work area", IDD_DEMO, false, -1, -1, {}, {490, 178, 790, 422}, {640, 300},
         {{0, 0, 1280, 600}}, monitor},
        {"just the frame's size: the work area", IDD_DEMO, false, -1, -1, frame, {104, 124, 404, 368}, {254, 236},
         {{100, 100, 408, 372}}, monitor},
        {"a pixel narrower than the frame: the monitor", IDD_DEMO, false, -1, -1, frame, {490, 400, 790, 644},
         {640, 512}, {{100, 100, 407, 372}}, monitor},
        {"a template place over an owner: kept on the monitor, not in the work area", IDD_PLACED, true, 100, 100, {},
         {115, 133, 265, 214}, {}, {{600, 500, 610, 510}}, monitor},
    };
    // clang-format on
    for (const PlaceCase& c : cases)
        ExpectPlaced(c);
}

TEST_F(WindowManagementTest, TheWindowTakingAnothersPlaceOpensOnItsMonitor)
{
    // Two monitors side by side, the second first in the list; a demo (300 x 244) without an
    // owner is centred on the work area of the monitor of the window whose place it takes (its
    // centre or the nearest), told once; after that, and without one, on the first monitor.
    const std::vector<RECT> monitors = {{1024, 0, 2304, 1024}, {0, 0, 1024, 740}};
    struct Case
    {
        const char* pszName;
        int nOldX, nOldY;  // where the window that closes is; -1: none told
        RECT expected;
    };
    // clang-format off
    const Case cases[] = {
        {"from the left monitor", 100, 100, {362, 248, 662, 492}},
        {"from the right monitor", 1500, 300, {1514, 390, 1814, 634}},
        {"straddling, its centre (1060, 473) on the right", 940, 400, {1514, 390, 1814, 634}},
        {"from below every monitor, nearest the left", 300, 900, {362, 248, 662, 492}},
        {"none told: the first monitor", -1, -1, {1514, 390, 1814, 634}},
    };
    // clang-format on
    CWindowSystem& system = CWindowSystem::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestDriver driver;
        driver.Backend().SetWorkAreas(monitors);
        if (c.nOldX >= 0) {
            CDialog old(IDD_OPENER);
            ASSERT_TRUE(old.Create(IDD_OPENER));
            system.MoveTopLevel(old.m_hWnd, c.nOldX, c.nOldY);
            system.NoteSuccessorOf(old.m_hWnd);
            old.DestroyWindow();
        }
        CDialog next(IDD_DEMO);
        ASSERT_TRUE(next.Create(IDD_DEMO));
        RECT rect{};
        next.GetWindowRect(&rect);
        EXPECT_EQ(rect, c.expected);
        // Told once: the window after it opens on the first monitor.
        CDialog after(IDD_DEMO);
        ASSERT_TRUE(after.Create(IDD_DEMO));
        after.GetWindowRect(&rect);
        EXPECT_EQ(rect, (RECT{1514, 390, 1814, 634}));
    }
}

TEST_F(WindowManagementTest, AWindowRestoredWhereNoMonitorIsComesOntoTheNearest)
{
    // An opener (240 x 146) moved by the user, and the area it owns (180 x 98) opened at its client
    // origin, kept inside the work area of the opener's monitor; minimised, the monitors change,
    // restored. Of each window, the client area's centre counts.
    const std::vector<RECT> two = {{0, 0, 1024, 740}, {1024, 0, 2304, 1024}};
    const std::vector<RECT> leftOnly = {{0, 0, 1024, 740}};
    const std::vector<RECT> stacked = {{0, 0, 1024, 740}, {0, 740, 1024, 1508}};
    struct Case
    {
        const char* pszName;
        std::vector<RECT> after;  // the monitors as it is restored
        int nX, nY;               // the opener's client origin before
        RECT opener, area;        // after the restore
    };
    // clang-format off
    const Case cases[] = {
        {"the monitors unchanged", two, 1500, 300, {1500, 300, 1740, 446}, {1500, 300, 1680, 398}},
        {"the right one removed: both onto the left, flush with its right edge", leftOnly, 1500, 300,
         {784, 300, 1024, 446}, {844, 300, 1024, 398}},
        {"partly off the monitor, the centre on it: left where it is", leftOnly, 900, 650,
         {900, 650, 1140, 796}, {844, 642, 1024, 740}},
        {"the centre below the left one, another monitor there now", stacked, 300, 700,
         {300, 700, 540, 846}, {300, 642, 480, 740}},
        {"the centre below the left one, nothing there", leftOnly, 300, 700, {300, 594, 540, 740},
         {300, 642, 480, 740}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestDriver driver;
        driver.Backend().SetWorkAreas(two);
        COpenerDlg opener;
        ASSERT_TRUE(opener.Create(IDD_OPENER));
        opener.ShowWindow(SW_SHOW);
        InputMove(opener.m_hWnd, c.nX, c.nY);
        InputClick(CTestDriver::FindControl(IDD_OPENER, IDC_OPEN_MODELESS));
        ASSERT_NE(opener.m_pArea, nullptr);
        InputMinimize(opener.m_hWnd);
        driver.Backend().SetWorkAreas(c.after);
        InputRestore(opener.m_hWnd);
        RECT rect{};
        opener.GetWindowRect(&rect);
        EXPECT_EQ(rect, c.opener);
        opener.m_pArea->GetWindowRect(&rect);
        EXPECT_EQ(rect, c.area);
        opener.DestroyWindow();
    }
}

// Work areas and frames are read from other programs' properties, which may hold any value.
TEST_F(WindowManagementTest, HugeWorkAreasAndFramesLeaveTheWindowOnTheWorkArea)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case
    {
        const char* pszName;
        RECT workArea;
        FrameMargins margins;
        int nTemplate;
        bool bModal;           // run over a disabled owner
        int nOwnerX, nOwnerY;  // client origin of the owner; -1: no owner
        RECT expected;         // all 0: anywhere its client origin is on the work area
    };
    const RECT screen{0, 0, 1280, 1024};
    const FrameMargins hugeFrame{kMax, kMax, kMax, kMax};
    const FrameMargins frame{4, 24, 4, 4};
    // Sizes as above. Over an owner at 100, 100 a demo is centred as on any work area; centred on
    // the whole range of int, its 308 x 272 frame's centre is 0, 0.
    // clang-format off
    const Case cases[] = {
        {"the largest frame, centred without an owner", screen, hugeFrame, IDD_DEMO, false, -1, -1, {}},
        {"the largest frame, centred over an owner", screen, hugeFrame, IDD_DEMO, true, 100, 100, {}},
        {"the largest frame at a template place", screen, hugeFrame, IDD_PLACED, true, 100, 100, {}},
        {"a negative frame at a template place", screen, {kMin, kMin, kMin, kMin}, IDD_PLACED, true, 100, 100, {}},
        {"the whole range of int, centred without an owner", {kMin, kMin, kMax, kMax}, frame, IDD_DEMO, false, -1, -1,
         {-150, -112, 150, 132}},
        {"the whole range of int, centred over an owner", {kMin, kMin, kMax, kMax}, frame, IDD_DEMO, true, 100, 100,
         {70, 51, 370, 295}},
        {"up to the largest int, with the largest frame", {0, 0, kMax, kMax}, hugeFrame, IDD_DEMO, false, -1, -1, {}},
        {"and at a template place", {0, 0, kMax, kMax}, hugeFrame, IDD_PLACED, true, 100, 100, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const Placement placed =
            OpenOn({c.workArea}, c.margins, c.nTemplate, c.bModal, c.nOwnerX, c.nOwnerY);
        const bool bDemo = c.nTemplate == IDD_DEMO;
        EXPECT_EQ(placed.rect.Width(), bDemo ? 300 : 150);
        EXPECT_EQ(placed.rect.Height(), bDemo ? 244 : 81);
        if (c.expected != RECT{}) {
            EXPECT_EQ(placed.rect, c.expected);
            continue;
        }
        EXPECT_GE(placed.rect.left, c.workArea.left);
        EXPECT_LE(placed.rect.left, c.workArea.right);
        EXPECT_GE(placed.rect.top, c.workArea.top);
        EXPECT_LE(placed.rect.top, c.workArea.bottom);
    }
}

TEST_F(WindowManagementTest, AUsersMoveIsRecordedWhereverItPutsTheWindow)
{
    // Work area 1280 x 1024; the opener is 240 x 146. The program keeps its own placements inside
    // the work area, but a window the user moved stays where the user put it, even partly off
    // the screen, and nothing is sent back to move it.
    struct Case
    {
        const char* pszName;
        int x, y;
    };
    const Case cases[] = {
        {"inside the work area", 300, 200},
        {"partly past the right and bottom edges", 1200, 1000},
        {"partly past the left and top edges", -100, -50},
    };
    CDialog dialog(IDD_OPENER);
    ASSERT_TRUE(dialog.Create(IDD_OPENER));
    dialog.ShowWindow(SW_SHOW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_driver.Backend().ClearEvents();
        InputMove(dialog.m_hWnd, c.x, c.y);
        RECT rect{};
        dialog.GetWindowRect(&rect);
        EXPECT_EQ(rect, (RECT{c.x, c.y, c.x + 240, c.y + 146}));
        // One notice of the new place, no second move.
        const std::vector<CHeadlessBackend::Event>& events = m_driver.Backend().GetEvents();
        EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                [](const CHeadlessBackend::Event& event) {
                                    return event.nWhat & ChangeGeometry;
                                }),
                  1);
    }
}

TEST_F(WindowManagementTest, ControlsStackInTemplateOrderUntilOneIsRaised)
{
    CDemoDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_DEMO));
    const std::vector<int> zOrder = CTestDriver::ControlZOrder(dlg.m_hWnd);
    const std::vector<int> expected = {IDOK,        IDC_MULTI,  IDC_SLOT,    IDC_DISABLED,
                                       IDC_HIDDEN,  IDC_RADIO1, IDC_RADIO2,  IDC_NEW,
                                       IDC_RADIO3,  IDC_MARK,   IDC_CAPTION, IDC_GROUP,
                                       IDC_PICTURE, IDC_EDIT,   IDCANCEL};
    EXPECT_EQ(zOrder, expected);

    // The mark, created after the slot, lies beneath it until it is raised.
    dlg.GetDlgItem(IDC_MARK)->BringWindowToTop();
    std::vector<int> raised = expected;
    raised.erase(std::find(raised.begin(), raised.end(), IDC_MARK));
    raised.insert(raised.begin(), IDC_MARK);
    EXPECT_EQ(CTestDriver::ControlZOrder(dlg.m_hWnd), raised);
    // Raising changes neither the creation order nor the tab order.
    EXPECT_EQ(CTestDriver::State(dlg.m_hWnd)->controls.size(), expected.size());
    EXPECT_EQ(CWindowSystem::Get().GetNextTabStop(dlg.m_hWnd, nullptr, false),
              dlg.GetDlgItem(IDOK)->m_hWnd);
}

TEST_F(WindowManagementTest, TopmostAndOwnedWindowsKeepTheirPlaceInFront)
{
    CDialog owner(IDD_OPENER);
    CDialog owned(IDD_MODELESS);
    CDialog top(IDD_TOPMOST);
    CDialog other(IDD_DEMO);
    ASSERT_TRUE(owner.Create(IDD_OPENER));
    owner.ShowWindow(SW_SHOW);
    ASSERT_TRUE(owned.Create(IDD_MODELESS, &owner));
    ASSERT_TRUE(top.Create(IDD_TOPMOST));
    top.ShowWindow(SW_SHOW);
    ASSERT_TRUE(other.Create(IDD_DEMO));
    other.ShowWindow(SW_SHOW);
    InputActivate(owner.m_hWnd);

    std::vector<int> front;
    for (const LiveWindow& window : CTestDriver::LiveWindows())
        front.push_back(window.nTemplateId);
    EXPECT_EQ(front, (std::vector<int>{IDD_TOPMOST, IDD_MODELESS, IDD_OPENER, IDD_DEMO}));
    EXPECT_EQ(CTestDriver::ActiveTemplateId(), IDD_OPENER);
}
}  // namespace
