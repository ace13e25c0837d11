#include "platform/testing/test_driver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win_app.h"
#include "platform/window_system.h"

namespace {
CWindowSystem& System()
{
    return CWindowSystem::Get();
}
}  // namespace

CTestDriver::CTestDriver()
{
    // Cleared first so that a quit left over from an earlier run does not end the loops this test
    // starts.
    System().SetQuitting(false);
    // Snapshot of the existing top-level windows; the destructor destroys only windows not in it.
    m_windowsBefore = System().GetTopLevelWindows();
    // The lambda keeps this; copying is deleted, so the pointer stays valid while the backend is
    // installed.
    m_backend.SetInputSource([this] { return NextInput(); });
    m_pPreviousBackend = SetDisplayBackend(&m_backend);
    m_pPreviousServices = SetPlatformServices(this);
}

CTestDriver::~CTestDriver()
{
    // Runs while this driver is still the installed backend and services, before either is put
    // back.
    for (HWND hWnd : System().GetTopLevelWindows())
        if (std::find(m_windowsBefore.begin(), m_windowsBefore.end(), hWnd) ==
            m_windowsBefore.end())
            System().DestroyWindow(hWnd);
    System().SetQuitting(false);
    // Put back in the reverse order of installation.
    SetPlatformServices(m_pPreviousServices);
    SetDisplayBackend(m_pPreviousBackend);
}

bool CTestDriver::NextInput()
{
    // The idle function may queue steps; if it then returns false those steps are dropped and the
    // input counts as run out.
    if (m_steps.empty() && m_pfnIdle && !m_pfnIdle())
        m_steps.clear();
    if (m_steps.empty()) {
        // Stays set once set; returning false makes the backend's WaitForInput fail, which ends
        // the loop in CWinApp::Run.
        m_bInputRanOut = true;
        return false;
    }
    // Taken off the queue before it runs: a step that opens a modal window re-enters NextInput
    // from that window's loop and must find the next step, not itself again.
    std::function<void()> pfnStep = std::move(m_steps.front());
    m_steps.pop_front();
    pfnStep();
    return true;
}

CTestDriver& CTestDriver::AddStep(std::string /*strName*/, std::function<void()> pfnStep)
{
    m_steps.push_back(std::move(pfnStep));
    return *this;
}

HWND CTestDriver::NeedWindow(int nTemplateId, const std::string& strStep)
{
    const HWND hWnd = FindWindow(nTemplateId);
    // A missing window is only a non-fatal failure; nullptr is still returned and the step goes on
    // with it.
    if (hWnd == nullptr)
        ADD_FAILURE() << strStep << ": no window of template " << nTemplateId << " is open";
    return hWnd;
}

HWND CTestDriver::NeedActive(const std::string& strStep)
{
    const HWND hWnd = System().GetActiveWindow();
    if (hWnd == nullptr)
        ADD_FAILURE() << strStep << ": no window is active";
    return hWnd;
}

CTestDriver& CTestDriver::Click(int nId)
{
    return AddStep("Click", [nId] {
        const HWND hDlg = NeedActive("Click " + std::to_string(nId));
        const HWND hControl = System().GetDlgItem(hDlg, nId);
        // The control is reported missing only when the window was found, so one missing window
        // gives one failure, not two.
        if (hDlg != nullptr && hControl == nullptr)
            ADD_FAILURE() << "Click: the active window has no control " << nId;
        InputClick(hControl);
    });
}

CTestDriver& CTestDriver::ClickIn(int nTemplateId, int nId)
{
    return AddStep("ClickIn", [nTemplateId, nId] {
        const HWND hDlg = NeedWindow(nTemplateId, "ClickIn " + std::to_string(nId));
        const HWND hControl = System().GetDlgItem(hDlg, nId);
        if (hDlg != nullptr && hControl == nullptr)
            ADD_FAILURE() << "ClickIn: template " << nTemplateId << " has no control " << nId;
        InputClick(hControl);
    });
}

namespace {
// The release goes to the window the press went to, once the press is handled: Space's press
// only pushes a button, so its release clicks it at once; another key's press may run a modal
// window first, and its release does nothing.
void PressAndLetGo(HWND hWnd, Key eKey, bool bShift)
{
    InputKey(hWnd, eKey, bShift, KeyStroke::Down);
    InputKey(hWnd, eKey, bShift, KeyStroke::Up);
}
}  // namespace

CTestDriver& CTestDriver::Press(Key eKey, bool bShift)
{
    return AddStep("Press", [eKey, bShift] { PressAndLetGo(NeedActive("Press"), eKey, bShift); });
}

CTestDriver& CTestDriver::PressIn(int nTemplateId, Key eKey, bool bShift)
{
    return AddStep("PressIn", [nTemplateId, eKey, bShift] {
        PressAndLetGo(NeedWindow(nTemplateId, "PressIn"), eKey, bShift);
    });
}

CTestDriver& CTestDriver::Stroke(Key eKey, KeyStroke eStroke)
{
    // Stroke steps never hold Shift.
    return AddStep("Stroke",
                   [eKey, eStroke] { InputKey(NeedActive("Stroke"), eKey, false, eStroke); });
}

CTestDriver& CTestDriver::StrokeIn(int nTemplateId, Key eKey, KeyStroke eStroke)
{
    return AddStep("StrokeIn", [nTemplateId, eKey, eStroke] {
        InputKey(NeedWindow(nTemplateId, "StrokeIn"), eKey, false, eStroke);
    });
}

CTestDriver& CTestDriver::Close()
{
    return AddStep("Close", [] { InputCloseRequest(NeedActive("Close")); });
}

CTestDriver& CTestDriver::CloseIn(int nTemplateId)
{
    return AddStep("CloseIn",
                   [nTemplateId] { InputCloseRequest(NeedWindow(nTemplateId, "CloseIn")); });
}

CTestDriver& CTestDriver::ActivateIn(int nTemplateId)
{
    return AddStep("ActivateIn",
                   [nTemplateId] { InputActivate(NeedWindow(nTemplateId, "ActivateIn")); });
}

CTestDriver& CTestDriver::MinimizeIn(int nTemplateId)
{
    return AddStep("MinimizeIn",
                   [nTemplateId] { InputMinimize(NeedWindow(nTemplateId, "MinimizeIn")); });
}

CTestDriver& CTestDriver::RestoreIn(int nTemplateId)
{
    return AddStep("RestoreIn",
                   [nTemplateId] { InputRestore(NeedWindow(nTemplateId, "RestoreIn")); });
}

CTestDriver& CTestDriver::Do(std::function<void()> pfnStep)
{
    return AddStep("Do", std::move(pfnStep));
}

int CTestDriver::RunApplication() const
{
    // No arguments are passed; AfxWinMain does not read them.
    return AfxWinMain(0, nullptr);
}

HWND CTestDriver::FindWindow(int nTemplateId)
{
    // The first match in the top-level list, which is ordered front to back, is the frontmost
    // window.
    for (HWND hWnd : System().GetTopLevelWindows())
        if (System().GetState(hWnd)->nId == nTemplateId)
            return hWnd;
    return nullptr;
}

HWND CTestDriver::FindControl(int nTemplateId, int nId)
{
    return System().GetDlgItem(FindWindow(nTemplateId), nId);
}

const WindowState* CTestDriver::State(HWND hWnd)
{
    return System().GetState(hWnd);
}

const WindowState* CTestDriver::ControlState(int nTemplateId, int nId)
{
    return System().GetState(FindControl(nTemplateId, nId));
}

std::vector<LiveWindow> CTestDriver::LiveWindows()
{
    std::vector<LiveWindow> windows;
    for (HWND hWnd : System().GetTopLevelWindows()) {
        const WindowState* pState = System().GetState(hWnd);
        // The owner's template id becomes 0 when GetState finds no state for the owner.
        const WindowState* pOwner = System().GetState(pState->hOwner);
        windows.push_back(LiveWindow{hWnd, pState->nId, pState->hOwner,
                                     pOwner != nullptr ? pOwner->nId : 0, pState->bVisible,
                                     pState->bEnabled});
    }
    return windows;
}

HWND CTestDriver::ActiveWindow()
{
    return System().GetActiveWindow();
}

int CTestDriver::ActiveTemplateId()
{
    // 0 when the active window has no state.
    const WindowState* pState = System().GetState(System().GetActiveWindow());
    return pState != nullptr ? pState->nId : 0;
}

int CTestDriver::FocusId()
{
    const WindowState* pState = System().GetState(System().GetFocus());
    return pState != nullptr ? pState->nId : 0;
}

std::vector<int> CTestDriver::ControlZOrder(HWND hDlg)
{
    std::vector<int> ids;
    // A handle with no state gives an empty list.
    if (const WindowState* pDlg = System().GetState(hDlg))
        for (HWND hControl : pDlg->controlZOrder)
            ids.push_back(System().GetState(hControl)->nId);
    return ids;
}

FontSpec CTestDriver::EffectiveFont(int nTemplateId, int nId)
{
    return System().GetEffectiveFont(FindControl(nTemplateId, nId));
}

bool CTestDriver::OpenDocument(const ShellOpenRequest& request)
{
    // Recorded even when it reports failure; ShellExecuteA turns false into its no-association
    // result, 31.
    m_shellRequests.push_back(request);
    return m_bShellOpenSucceeds;
}

void CTestDriver::ShowHelp(HWND hWindow, int nTopicId)
{
    m_helpRequests.push_back(HelpRequest{hWindow, nTopicId});
}

int CTestDriver::ShowMessageBox(HWND hOwner, const std::string& strText,
                                const std::string& strCaption, UINT nType)
{
    // Recorded before the box is shown, so a step running inside the box's own modal loop already
    // sees it.
    m_messageBoxes.push_back(MessageBoxRequest{hOwner, strText, strCaption, nType});
    if (m_bShowMessageBoxes)
        return RunMessageBoxWindow(hOwner, strText, strCaption);
    return IDOK;
}
