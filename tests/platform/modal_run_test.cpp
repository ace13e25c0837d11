// Modal runs of one window: creation, initialisation, the command map, the end and the clean-up.
#include <gtest/gtest.h>

#include "demo_templates.h"
#include "platform/window_system.h"

namespace {
using ModalRunTest = PlatformTest;

TEST_F(ModalRunTest, ClicksReachTheirHandlersOnlyOnVisibleEnabledButtons)
{
    struct Case
    {
        int nClicked;
        std::vector<int> handled;  // in order, the Esc that ends the run included
        INT_PTR nResult;
    };
    const Case cases[] = {
        {IDC_MULTI, {IDC_MULTI, IDCANCEL}, IDCANCEL},
        {IDC_SLOT, {IDC_SLOT, IDCANCEL}, IDCANCEL},      // owner-drawn
        {IDC_RADIO2, {IDC_RADIO1, IDCANCEL}, IDCANCEL},  // the radios share one handler
        {IDC_NEW, {IDC_NEW, IDCANCEL}, IDCANCEL},
        {IDC_DISABLED, {IDCANCEL}, IDCANCEL},
        {IDC_HIDDEN, {IDCANCEL}, IDCANCEL},
        {IDC_CAPTION, {IDCANCEL}, IDCANCEL},  // statics and group boxes report no clicks
        {IDC_GROUP, {IDCANCEL}, IDCANCEL},
        {IDC_PICTURE, {IDCANCEL}, IDCANCEL},
        {IDC_EDIT, {IDCANCEL}, IDCANCEL},  // hidden and disabled
        {IDOK, {IDOK}, IDOK},              // not in the map: the virtual OnOK
        {IDCANCEL, {IDCANCEL}, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nClicked);
        CTestDriver driver;
        CDemoDlg dlg;
        driver.Click(c.nClicked);
        if (c.nClicked != IDOK && c.nClicked != IDCANCEL)
            driver.Press(Key::Escape);
        EXPECT_EQ(driver.RunModal(dlg), c.nResult);
        EXPECT_EQ(dlg.m_handled, c.handled);
        EXPECT_FALSE(driver.InputRanOut());
    }
}

TEST_F(ModalRunTest, AutoRadioChecksItselfUnchecksItsGroupAndReportsEveryClick)
{
    CDemoDlg dlg;
    dlg.m_nRadio = 1;
    m_driver.Click(IDC_RADIO1).Click(IDC_RADIO1).Click(IDC_RADIO3).Do([] {
        EXPECT_FALSE(CTestDriver::ControlState(IDD_DEMO, IDC_RADIO1)->bChecked);
        EXPECT_FALSE(CTestDriver::ControlState(IDD_DEMO, IDC_RADIO2)->bChecked);
        EXPECT_TRUE(CTestDriver::ControlState(IDD_DEMO, IDC_RADIO3)->bChecked);
    });
    m_driver.Click(IDOK);
    EXPECT_EQ(m_driver.RunModal(dlg), IDOK);
    EXPECT_EQ(dlg.m_handled, (std::vector<int>{IDC_RADIO1, IDC_RADIO1, IDC_RADIO1, IDOK}));
    EXPECT_EQ(dlg.m_nRadio, 2);  // CDialog::OnOK read the controls back
}

TEST_F(ModalRunTest, WindowIsInitialisedHiddenThenShownActiveAndFocusedAndGoneAfterwards)
{
    CDemoDlg dlg;
    dlg.m_strCaption = "start";
    m_driver.Do([&] {
        EXPECT_EQ(dlg.m_nInitDialogCalls, 1);
        EXPECT_FALSE(dlg.m_bVisibleDuringInit);
        const std::vector<LiveWindow> windows = CTestDriver::LiveWindows();
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_TRUE(windows[0].bVisible);
        EXPECT_EQ(windows[0].hOwner, nullptr);
        EXPECT_EQ(CTestDriver::ActiveWindow(), dlg.m_hWnd);
        EXPECT_EQ(CTestDriver::FocusId(), IDOK);  // the first visible, enabled tab stop
        EXPECT_EQ(CTestDriver::ControlState(IDD_DEMO, IDC_CAPTION)->strText, "start");
        EXPECT_EQ(CTestDriver::State(dlg.m_hWnd)->strText, "  Demo");  // leading blanks kept
    });
    m_driver.Click(IDOK);
    EXPECT_EQ(m_driver.RunModal(dlg), IDOK);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_btnSlot.m_hWnd, nullptr);
    EXPECT_EQ(CWindowSystem::Get().CountWindows(), 0u);
    EXPECT_EQ(CTestDriver::ActiveWindow(), nullptr);
}

// A window that chose no focus has never had a focused control: once shown and active it gives
// the focus to its first tab stop, as a window activated again would.
TEST_F(ModalRunTest, OnInitDialogReturningFalseKeepsTheFocusItChoseElseTheFirstTabStop)
{
    struct Case
    {
        int nInitFocusId;
        int nExpectedFocus;
    };
    for (const Case c : {Case{0, IDOK}, Case{IDC_NEW, IDC_NEW}}) {
        SCOPED_TRACE(c.nInitFocusId);
        CTestDriver driver;
        CDemoDlg dlg;
        dlg.m_bInitResult = FALSE;
        dlg.m_nInitFocusId = c.nInitFocusId;
        driver.Do([&] { EXPECT_EQ(CTestDriver::FocusId(), c.nExpectedFocus); }).Press(Key::Escape);
        driver.RunModal(dlg);
    }
}

TEST_F(ModalRunTest, WindowThatCannotBeCreatedReturnsMinusOneShowingNothing)
{
    CDemoDlg opener;
    ASSERT_TRUE(opener.Create(IDD_DEMO));
    m_driver.Backend().ClearEvents();
    CDialog missing(IDD_MISSING, &opener);
    m_driver.Do([] { ADD_FAILURE() << "no loop may run"; });
    EXPECT_EQ(m_driver.RunModal(missing), -1);
    EXPECT_TRUE(m_driver.Backend().GetEvents().empty());
    EXPECT_EQ(m_driver.PendingSteps(), 1u);
    EXPECT_TRUE(opener.IsWindowEnabled());
    EXPECT_EQ(CTestDriver::LiveWindows().size(), 1u);
}

TEST_F(ModalRunTest, RunWithoutInputEndsInsteadOfHanging)
{
    CDemoDlg dlg;
    EXPECT_EQ(m_driver.RunModal(dlg), -1);
    EXPECT_TRUE(m_driver.InputRanOut());
    EXPECT_TRUE(CTestDriver::LiveWindows().empty());
}
}  // namespace
