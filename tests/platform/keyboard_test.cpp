// Dialog keys: Tab order over visible, enabled tab stops, and what Enter, Space, Esc, F1, Alt+F4
// and the close box do against each kind of focused control.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "demo_templates.h"
#include "platform/window_system.h"

namespace {
// An application whose map sends F1's help command to the library's help handler.
class CHelpApp : public CWinApp
{
public:
    CHelpApp() : CWinApp("HelpApp") {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

class KeyboardTest : public PlatformTest
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dlg.Create(IDD_DEMO)); }

    std::vector<int> TabSequence(bool bShift, int nSteps)
    {
        std::vector<int> ids;
        for (int i = 0; i < nSteps; ++i) {
            InputKey(m_dlg.m_hWnd, Key::Tab, bShift);
            ids.push_back(CTestDriver::FocusId());
        }
        return ids;
    }

    CDemoDlg m_dlg;
};

TEST_F(KeyboardTest, TabWalksVisibleEnabledTabStopsInCreationOrder)
{
    m_dlg.ShowWindow(SW_SHOW);
    // The disabled and the hidden button, the radios (no tab stop) and the hidden edit are skipped.
    EXPECT_EQ(CTestDriver::FocusId(), IDOK);
    EXPECT_EQ(TabSequence(false, 5),
              (std::vector<int>{IDC_MULTI, IDC_SLOT, IDC_NEW, IDCANCEL, IDOK}));
    EXPECT_EQ(TabSequence(true, 5),
              (std::vector<int>{IDCANCEL, IDC_NEW, IDC_SLOT, IDC_MULTI, IDOK}));

    m_dlg.GetDlgItem(IDC_DISABLED)->EnableWindow(TRUE);
    m_dlg.GetDlgItem(IDC_HIDDEN)->ShowWindow(SW_SHOW);
    m_dlg.GetDlgItem(IDC_NEW)->ShowWindow(SW_HIDE);
    EXPECT_EQ(TabSequence(false, 5),
              (std::vector<int>{IDC_MULTI, IDC_SLOT, IDC_DISABLED, IDC_HIDDEN, IDCANCEL}));

    // Disabling or hiding the focused control leaves no control focused; Tab and Shift+Tab go on
    // from where it stood.
    m_dlg.GetDlgItem(IDC_SLOT)->SetFocus();
    m_dlg.GetDlgItem(IDC_SLOT)->EnableWindow(FALSE);
    EXPECT_EQ(CTestDriver::FocusId(), 0);
    EXPECT_EQ(TabSequence(false, 1), (std::vector<int>{IDC_DISABLED}));
    m_dlg.GetDlgItem(IDC_DISABLED)->ShowWindow(SW_HIDE);
    EXPECT_EQ(CTestDriver::FocusId(), 0);
    EXPECT_EQ(TabSequence(true, 1), (std::vector<int>{IDC_MULTI}));
}

TEST_F(KeyboardTest, KeysActOnTheFocusedControlOrTheDialog)
{
    struct Case
    {
        const char* pszName;
        int nFocus;  // 0: nothing focused
        Key eKey;
        std::vector<int> handled;  // before the closing close box, which is used only if still open
    };
    // The demo has no default push button, so Enter off a push button is the IDOK command.
    const Case cases[] = {
        {"Enter on a push button clicks it", IDC_MULTI, Key::Enter, {IDC_MULTI}},
        {"Enter on another push button", IDC_NEW, Key::Enter, {IDC_NEW}},
        {"Enter on an owner-drawn button is IDOK", IDC_SLOT, Key::Enter, {IDOK}},
        {"Enter on a radio is IDOK", IDC_RADIO2, Key::Enter, {IDOK}},
        {"Enter without focus does nothing", 0, Key::Enter, {}},
        {"Esc without focus does nothing", 0, Key::Escape, {}},
        {"Alt+F4 without focus is IDCANCEL", 0, Key::AltF4, {IDCANCEL}},
        {"Space clicks a push button", IDC_MULTI, Key::Space, {IDC_MULTI}},
        {"Space clicks an owner-drawn button", IDC_SLOT, Key::Space, {IDC_SLOT}},
        {"Space clicks a radio", IDC_RADIO3, Key::Space, {IDC_RADIO1}},
        {"Space on OK", IDOK, Key::Space, {IDOK}},
        {"Space without focus does nothing", 0, Key::Space, {}},
        {"Esc is IDCANCEL", IDC_NEW, Key::Escape, {IDCANCEL}},
        {"Alt+F4 is IDCANCEL", IDC_MULTI, Key::AltF4, {IDCANCEL}},
        {"F1 runs no handler of the window", IDC_MULTI, Key::F1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTestDriver driver;
        CDemoDlg dlg;
        driver.Do([&] {
            if (c.nFocus != 0)
                dlg.GetDlgItem(c.nFocus)->SetFocus();
            else
                dlg.SetFocus();
        });
        driver.Press(c.eKey).Do([&] {
            if (dlg.m_hWnd != nullptr)
                InputCloseRequest(dlg.m_hWnd);
        });
        driver.RunModal(dlg);
        std::vector<int> expected = c.handled;
        if (c.handled.empty() || (c.handled.back() != IDOK && c.handled.back() != IDCANCEL))
            expected.push_back(IDCANCEL);
        EXPECT_EQ(dlg.m_handled, expected);
    }
}

TEST_F(KeyboardTest, SpaceOnARadioChecksItWhenLetGo)
{
    m_dlg.ShowWindow(SW_SHOW);
    m_dlg.GetDlgItem(IDC_RADIO3)->SetFocus();
    InputKey(m_dlg.m_hWnd, Key::Space);
    EXPECT_FALSE(CTestDriver::ControlState(IDD_DEMO, IDC_RADIO3)->bChecked);
    InputKey(m_dlg.m_hWnd, Key::Space, false, KeyStroke::Up);
    EXPECT_TRUE(CTestDriver::ControlState(IDD_DEMO, IDC_RADIO3)->bChecked);
    EXPECT_FALSE(CTestDriver::ControlState(IDD_DEMO, IDC_RADIO2)->bChecked);
}

TEST_F(KeyboardTest, EnterPressesTheFirstDefaultButtonUnlessAPushButtonHasTheFocus)
{
    CDialog area(IDD_MODELESS);
    ASSERT_TRUE(area.Create(IDD_MODELESS));
    // Focus starts on "close", the first default button. Where the default frame goes as "Site"
    // is focused and disabled is the default-frame table's; here, what Enter then presses:
    // "Site" disabled while focused can be pressed no more, and with no control focused Enter
    // presses nothing.
    EXPECT_EQ(CWindowSystem::Get().GetDefaultButton(area.m_hWnd),
              area.GetDlgItem(IDCANCEL)->m_hWnd);
    area.GetDlgItem(IDC_SITE)->SetFocus();
    area.GetDlgItem(IDC_SITE)->EnableWindow(FALSE);
    EXPECT_EQ(CTestDriver::FocusId(), 0);
    InputKey(area.m_hWnd, Key::Enter);
    EXPECT_TRUE(area.IsWindowVisible());
    // Tab gives the focus to "close" again, which is the default then.
    InputKey(area.m_hWnd, Key::Tab);
    EXPECT_EQ(CTestDriver::FocusId(), IDCANCEL);
    EXPECT_EQ(CWindowSystem::Get().GetDefaultButton(area.m_hWnd),
              area.GetDlgItem(IDCANCEL)->m_hWnd);
    InputKey(area.m_hWnd, Key::Enter);  // "close": CDialog::OnCancel only hides a modeless window
    EXPECT_FALSE(area.IsWindowVisible());
    EXPECT_NE(area.m_hWnd, nullptr);
}

TEST_F(KeyboardTest, TheDefaultFrameIsNeverOnADisabledButton)
{
    struct Case
    {
        const char* pszName;
        std::function<void(CDialog&)> pfnStep;  // from "close" focused, the dialog's default button
        int nDefault;                           // 0: no button is drawn as the default
    };
    auto item = [](CDialog& area, int nId) { return area.GetDlgItem(nId); };
    // clang-format off
    const Case cases[] = {
        {"the focused push button", [&](CDialog& a) { item(a, IDC_SITE)->SetFocus(); }, IDC_SITE},
        {"hidden while focused it keeps the frame", [&](CDialog& a) { item(a, IDC_SITE)->SetFocus(); item(a, IDC_SITE)->ShowWindow(SW_HIDE); }, IDC_SITE},
        {"disabled while focused it gives the frame back", [&](CDialog& a) { item(a, IDC_SITE)->SetFocus(); item(a, IDC_SITE)->EnableWindow(FALSE); }, IDCANCEL},
        {"the dialog's default button disabled: no frame", [&](CDialog& a) { item(a, IDCANCEL)->EnableWindow(FALSE); }, 0},
        {"and enabled again", [&](CDialog& a) { item(a, IDCANCEL)->EnableWindow(FALSE); item(a, IDCANCEL)->EnableWindow(TRUE); }, IDCANCEL},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CDialog area(IDD_MODELESS);
        ASSERT_TRUE(area.Create(IDD_MODELESS));
        ASSERT_EQ(CTestDriver::FocusId(), IDCANCEL);
        c.pfnStep(area);
        const HWND hDefault = CWindowSystem::Get().GetDefaultButton(area.m_hWnd);
        EXPECT_EQ(hDefault, c.nDefault != 0 ? area.GetDlgItem(c.nDefault)->m_hWnd : nullptr);
        // The test templates' other default-styled button ("new") is disabled: never the default.
        EXPECT_NE(hDefault, area.GetDlgItem(IDC_INERT)->m_hWnd);
        area.DestroyWindow();
    }
}

TEST_F(KeyboardTest, FocusSetOnTheDialogItselfMovesTheDefaultFrameAndTellsTheDisplay)
{
    CDialog area(IDD_MODELESS);
    ASSERT_TRUE(area.Create(IDD_MODELESS));
    area.GetDlgItem(IDC_SITE)->SetFocus();
    area.GetDlgItem(IDC_SITE)->ShowWindow(SW_HIDE);
    ASSERT_EQ(CWindowSystem::Get().GetDefaultButton(area.m_hWnd),
              area.GetDlgItem(IDC_SITE)->m_hWnd);
    m_driver.Backend().ClearEvents();
    area.SetFocus();
    EXPECT_EQ(CWindowSystem::Get().GetDefaultButton(area.m_hWnd),
              area.GetDlgItem(IDCANCEL)->m_hWnd);
    // A display draws the frame from the state when it is told the focus changed.
    const std::vector<CHeadlessBackend::Event>& events = m_driver.Backend().GetEvents();
    EXPECT_TRUE(
        std::any_of(events.begin(), events.end(), [&](const CHeadlessBackend::Event& event) {
            return event.eKind == CHeadlessBackend::Event::Changed && event.hWnd == area.m_hWnd &&
                   (event.nWhat & ChangeFocus);
        }));
    // Set again where it already is, nothing changed and nothing is told.
    m_driver.Backend().ClearEvents();
    area.SetFocus();
    EXPECT_TRUE(m_driver.Backend().GetEvents().empty());
}

TEST_F(KeyboardTest, FocusSetOnTheDialogItselfForgetsWhereTheFocusWasLost)
{
    CDialog area(IDD_MODELESS);
    ASSERT_TRUE(area.Create(IDD_MODELESS));
    area.GetDlgItem(IDC_SITE)->SetFocus();
    area.GetDlgItem(IDC_SITE)->EnableWindow(FALSE);
    ASSERT_EQ(CWindowSystem::Get().GetTabOrigin(area.m_hWnd), area.GetDlgItem(IDC_SITE)->m_hWnd);
    // The focus put on the window itself: Tab starts from the top and the default frame goes
    // back to the first default button, as in a window that never had a focused control.
    area.SetFocus();
    EXPECT_EQ(CTestDriver::FocusId(), 0);
    EXPECT_EQ(CWindowSystem::Get().GetTabOrigin(area.m_hWnd), nullptr);
    EXPECT_EQ(CWindowSystem::Get().GetDefaultButton(area.m_hWnd),
              area.GetDlgItem(IDCANCEL)->m_hWnd);
    InputKey(area.m_hWnd, Key::Tab);
    EXPECT_EQ(CTestDriver::FocusId(), IDCANCEL);
}

TEST_F(KeyboardTest, CloseRequestIsRefusedOnlyWhileTheCancelButtonIsDisabled)
{
    CDemoDlg dlg;
    m_driver.Do([&] { dlg.GetDlgItem(IDCANCEL)->EnableWindow(FALSE); })
        .Close()
        .Do([&] { EXPECT_TRUE(dlg.m_handled.empty()); })
        .Press(Key::Escape);  // Esc still sends IDCANCEL
    EXPECT_EQ(m_driver.RunModal(dlg), IDCANCEL);
    EXPECT_EQ(dlg.m_handled, (std::vector<int>{IDCANCEL}));
}

TEST_F(KeyboardTest, F1AsksTheHelpEngineForTheTopicOfTheDialogWithTheFocus)
{
    CHelpApp app;
    m_dlg.ShowWindow(SW_SHOW);
    CDialog top(IDD_TOPMOST);
    ASSERT_TRUE(top.Create(IDD_TOPMOST));
    top.ShowWindow(SW_SHOW);
    InputKey(m_dlg.m_hWnd, Key::F1);
    InputKey(top.m_hWnd, Key::F1);
    ASSERT_EQ(m_driver.HelpRequests().size(), 2u);
    EXPECT_EQ(m_driver.HelpRequests()[0].nTopicId, IDD_DEMO);
    EXPECT_EQ(m_driver.HelpRequests()[1].nTopicId, IDD_TOPMOST);
    EXPECT_TRUE(m_dlg.m_handled.empty());
    EXPECT_TRUE(m_dlg.IsWindowVisible());
}
}  // namespace
