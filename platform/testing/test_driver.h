// Drives the windows without a display. A test queues input steps (clicks by control id, keys,
// close requests, its own checks), then runs a modal window or the whole application; each time
// a modal loop waits for input the next step runs, from inside that loop. Tests read every
// window's state through the window system and see what was asked of the shell, help and
// message-box stand-ins.
//
//   CTestDriver driver;
//   driver.Click(1198).Do([&] { EXPECT_EQ(...); }).Key(Key::Escape);
//   driver.RunModal(dlg);
//   EXPECT_FALSE(driver.InputRanOut());
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/platform_services.h"
#include "platform/testing/headless_backend.h"
#include "platform/window_input.h"
#include "platform/window_state.h"

struct HelpRequest
{
    HWND hWindow = nullptr;
    int nTopicId = 0;
};

struct MessageBoxRequest
{
    HWND hOwner = nullptr;
    std::string strText;
    std::string strCaption;
    UINT nType = 0;
};

struct LiveWindow
{
    HWND hWnd = nullptr;
    int nTemplateId = 0;
    HWND hOwner = nullptr;
    int nOwnerTemplateId = 0;  // 0 without an owner
    bool bVisible = false;
    bool bEnabled = false;
};

class CTestDriver final : private IPlatformServices
{
public:
    // Installs the headless backend and the recording stand-ins; the destructor puts back what was
    // installed before and destroys any window made meanwhile that a failed test left behind.
    CTestDriver();
    ~CTestDriver() override;
    CTestDriver(const CTestDriver&) = delete;
    CTestDriver& operator=(const CTestDriver&) = delete;

    // --- The script. "Active" steps go to the window that is active when the step runs; "In"
    // steps to the frontmost live window built from the template. ---
    CTestDriver& Click(int nId);
    CTestDriver& ClickIn(int nTemplateId, int nId);
    // A key pressed and let go, both in the window that had it pressed.
    CTestDriver& Press(Key eKey, bool bShift = false);
    CTestDriver& PressIn(int nTemplateId, Key eKey, bool bShift = false);
    // One stroke of a key: pressed, repeated while held, or let go.
    CTestDriver& Stroke(Key eKey, KeyStroke eStroke);
    CTestDriver& StrokeIn(int nTemplateId, Key eKey, KeyStroke eStroke);
    CTestDriver& Close();
    CTestDriver& CloseIn(int nTemplateId);
    CTestDriver& ActivateIn(int nTemplateId);
    CTestDriver& MinimizeIn(int nTemplateId);
    CTestDriver& RestoreIn(int nTemplateId);
    CTestDriver& Do(std::function<void()> pfnStep);
    // Called whenever the script is empty; it may queue more steps. Returning false (or no idle
    // function) means the input has run out: every modal loop then returns.
    void SetIdle(std::function<bool()> pfnIdle) { m_pfnIdle = std::move(pfnIdle); }

    // --- Running ---
    INT_PTR RunModal(CDialog& dialog) { return dialog.DoModal(); }
    int RunApplication() const;
    bool InputRanOut() const { return m_bInputRanOut; }
    std::size_t PendingSteps() const { return m_steps.size(); }

    // --- Reading ---
    static HWND FindWindow(int nTemplateId);  // frontmost live window of the template, or nullptr
    static HWND FindControl(int nTemplateId, int nId);
    static const WindowState* State(HWND hWnd);
    static const WindowState* ControlState(int nTemplateId, int nId);
    static std::vector<LiveWindow> LiveWindows();  // front to back
    static HWND ActiveWindow();
    static int ActiveTemplateId();  // 0 when no window is active
    static int FocusId();           // id of the focused control of the active window; 0 when none
    static std::vector<int> ControlZOrder(HWND hDlg);  // control ids, topmost first
    static FontSpec EffectiveFont(int nTemplateId, int nId);

    // --- The stand-ins ---
    const std::vector<ShellOpenRequest>& ShellRequests() const { return m_shellRequests; }
    const std::vector<HelpRequest>& HelpRequests() const { return m_helpRequests; }
    const std::vector<MessageBoxRequest>& MessageBoxes() const { return m_messageBoxes; }
    // TRUE (the default): a message box is a real modal window of ours that the script must close;
    // FALSE: it is answered with IDOK at once.
    void SetShowMessageBoxes(bool bShow) { m_bShowMessageBoxes = bShow; }
    void SetShellOpenSucceeds(bool bSucceeds) { m_bShellOpenSucceeds = bSucceeds; }

    CHeadlessBackend& Backend() { return m_backend; }

private:
    bool OpenDocument(const ShellOpenRequest& request) override;
    void ShowHelp(HWND hWindow, int nTopicId) override;
    int ShowMessageBox(HWND hOwner, const std::string& strText, const std::string& strCaption,
                       UINT nType) override;

    bool NextInput();
    CTestDriver& AddStep(std::string strName, std::function<void()> pfnStep);
    static HWND NeedWindow(int nTemplateId, const std::string& strStep);
    static HWND NeedActive(const std::string& strStep);

    CHeadlessBackend m_backend;
    IDisplayBackend* m_pPreviousBackend = nullptr;
    IPlatformServices* m_pPreviousServices = nullptr;
    std::vector<HWND> m_windowsBefore;
    std::deque<std::function<void()>> m_steps;
    std::function<bool()> m_pfnIdle;
    bool m_bInputRanOut = false;
    std::vector<ShellOpenRequest> m_shellRequests;
    std::vector<HelpRequest> m_helpRequests;
    std::vector<MessageBoxRequest> m_messageBoxes;
    bool m_bShowMessageBoxes = true;
    bool m_bShellOpenSucceeds = true;
};
