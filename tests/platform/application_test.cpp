// The application object: start and end, the main window, and windows that take each other's
// place a thousand times without anything piling up.
#include <gtest/gtest.h>

#include <memory>

#include "demo_templates.h"
#include "platform/window_system.h"

namespace {
// Runs a demo window as the main window; "New" hands its place to a fresh one (clearing the main
// window first, so its end does not end the program), "Multi" opens a tool area beside it.
class CChainApp : public CWinApp
{
public:
    CChainApp() : CWinApp(nullptr) {}

    BOOL InitInstance() override
    {
        AfxEnableControlContainer();
        CoInitialize(nullptr);
        Enable3dControls();
        CDemoDlg first;
        m_pMainWnd = &first;
        RunChain(first);
        return FALSE;
    }

    int ExitInstance() override
    {
        CoUninitialize();
        ++m_nExitCalls;
        return CWinApp::ExitInstance() + 5;
    }

    int m_nExitCalls = 0;
    int m_nWindowsRun = 0;

private:
    void Prepare(CDemoDlg& dlg)
    {
        dlg.m_pfnOnNew = [this](CDemoDlg& self) {
            m_pMainWnd = nullptr;
            m_bHandOver = true;
            self.CDialog::OnOK();
        };
        dlg.m_pfnOnMulti = [](CDemoDlg& self) {
            auto* pArea = new CAreaDlg([] {});
            if (!pArea->Create(IDD_MODELESS, &self))
                delete pArea;
        };
    }

    void RunChain(CDemoDlg& first)
    {
        CDemoDlg* pCurrent = &first;
        std::unique_ptr<CDemoDlg> pSuccessor;
        for (;;) {
            Prepare(*pCurrent);
            ++m_nWindowsRun;
            pCurrent->DoModal();
            if (!std::exchange(m_bHandOver, false))
                return;
            pSuccessor.reset();
            pSuccessor = std::make_unique<CDemoDlg>();
            m_pMainWnd = pSuccessor.get();
            pCurrent = pSuccessor.get();
        }
    }

    bool m_bHandOver = false;
};

using ApplicationTest = PlatformTest;

TEST_F(ApplicationTest, ClosingTheMainWindowEndsTheProgramWithExitInstancesResult)
{
    ClearPlatformCallLog();
    CChainApp app;
    m_driver.Press(Key::Escape);
    EXPECT_EQ(m_driver.RunApplication(), 5);
    EXPECT_EQ(app.m_nExitCalls, 1);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(GetPlatformCallLog(),
              (std::vector<std::string>{"AfxEnableControlContainer", "CoInitialize",
                                        "Enable3dControls", "CoUninitialize"}));
    EXPECT_TRUE(CTestDriver::LiveWindows().empty());
}

TEST_F(ApplicationTest, AThousandHandOversLeaveTheCountsFlat)
{
    constexpr int kHandOvers = 1000;
    CChainApp app;
    std::size_t nWindows = 0;
    std::size_t nObjects = 0;
    std::size_t nFonts = 0;
    int nRound = 0;
    m_driver.SetIdle([&] {
        if (nRound == kHandOvers)
            return false;
        ++nRound;
        // Every window opens a tool area, then hands over: the area must go with it.
        m_driver.Click(IDC_MULTI).ActivateIn(IDD_DEMO).Do([&, nRound] {
            EXPECT_EQ(CTestDriver::LiveWindows().size(), 2u);
            // From the second window on: the first window's object lives until the chain ends.
            if (nRound == 1)
                return;
            if (nRound == 2) {
                nWindows = CWindowSystem::Get().CountWindows();
                nObjects = CWnd::GetObjectCount();
                nFonts = CWindowSystem::Get().CountFonts();
            } else if (nWindows != CWindowSystem::Get().CountWindows() ||
                       nObjects != CWnd::GetObjectCount() ||
                       nFonts != CWindowSystem::Get().CountFonts()) {
                ADD_FAILURE() << "counts grew in round " << nRound;
            }
        });
        m_driver.Click(IDC_NEW);
        if (nRound == kHandOvers)
            m_driver.Close();
        return true;
    });
    EXPECT_EQ(m_driver.RunApplication(), 5);
    EXPECT_FALSE(m_driver.InputRanOut());
    EXPECT_EQ(app.m_nWindowsRun, kHandOvers + 1);
    EXPECT_EQ(CAreaDlg::s_nLive, 0);
    EXPECT_TRUE(CTestDriver::LiveWindows().empty());
}

TEST_F(ApplicationTest, DestroyingTheMainWindowEndsEveryRunningModalLoop)
{
    CChainApp app;
    CDemoDlg main;
    app.m_pMainWnd = &main;
    INT_PTR nInnerResult = 0;
    main.m_pfnOnNew = [&](CDemoDlg&) {
        CDemoDlg inner;
        nInnerResult = inner.DoModal();
    };
    m_driver.Click(IDC_NEW).Do([&] { main.DestroyWindow(); }).Do([] {
        ADD_FAILURE() << "a loop went on";
    });
    EXPECT_EQ(m_driver.RunModal(main), -1);
    EXPECT_EQ(nInnerResult, -1);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(CTestDriver::LiveWindows().empty());
    // The program is ending: no new modal run starts.
    CDemoDlg late;
    EXPECT_EQ(late.DoModal(), -1);
    EXPECT_EQ(late.m_nInitDialogCalls, 0);
}

TEST(ApplicationNameTest, WithoutANameTheApplicationIsNamedAfterTheExecutable)
{
    CChainApp app;
    EXPECT_STREQ(app.m_pszAppName, "application_test");
    EXPECT_STREQ(AfxGetAppName(), "application_test");
}

// A window object that dies while named as the main window (its creation failed, say) must not
// stay named: the program's end would otherwise destroy a window through a freed object.
TEST(ApplicationMainWindowTest, AnObjectThatDiesIsNoLongerTheMainWindow)
{
    CChainApp app;
    {
        CDemoDlg gone(nullptr, 9999);  // no such template: its run fails at once
        app.m_pMainWnd = &gone;
        EXPECT_EQ(gone.DoModal(), -1);
    }
    EXPECT_EQ(app.m_pMainWnd, nullptr);

    CDemoDlg named;
    app.m_pMainWnd = &named;
    {
        CDemoDlg other;
    }
    EXPECT_EQ(app.m_pMainWnd, &named);
    app.m_pMainWnd = nullptr;
}
}  // namespace
