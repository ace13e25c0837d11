#include "app/odds_app.h"

#include "app/main_dlg.h"
#include "app/window_registry.h"
#include "windows/handover.h"

COddsApp theApp;

BEGIN_MESSAGE_MAP(COddsApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

COddsApp::COddsApp() : CWinApp(nullptr) {}

COddsApp::~COddsApp() = default;

BOOL COddsApp::InitInstance()
{
    AfxEnableControlContainer();
    CoInitialize(nullptr);
    Enable3dControls();
    RegisterAppWindows();

    CMainDlg dlg;
    m_pMainWnd = &dlg;
    RunWindowChain(dlg);
    // The chain clears the main window when a window it names is destroyed; a window whose creation
    // failed was never made, so its object (the start window's or a successor's, now gone) may
    // still be named here. The platform must not reach it once we return.
    m_pMainWnd = nullptr;
    return FALSE;
}

int COddsApp::ExitInstance()
{
    CoUninitialize();
    return CWinApp::ExitInstance();
}
