#include "platform/win_app.h"

#include <unistd.h>

#include <climits>
#include <cstdint>

#include "platform/display_backend.h"
#include "platform/platform_services.h"
#include "platform/window_system.h"
#include "platform/wnd.h"

namespace {
// Set by the last CWinApp constructed; cleared only by that same object's destructor.
CWinApp* g_pApp = nullptr;
std::vector<std::string> g_callLog;

// The executable's file name without its extension, e.g. "odds" for /usr/bin/odds.exe.
std::string ExecutableBaseName()
{
    char szPath[PATH_MAX] = {};
    // When readlink fails the path, and so the name, is empty.
    const ssize_t nLength = readlink("/proc/self/exe", szPath, sizeof(szPath) - 1);
    std::string strPath = nLength > 0 ? std::string(szPath, static_cast<std::size_t>(nLength)) : "";
    const std::size_t nSlash = strPath.find_last_of('/');
    std::string strName = nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
    const std::size_t nDot = strName.find_last_of('.');
    // nDot > 0 keeps a name that only starts with a dot: ".odds" stays ".odds".
    if (nDot != std::string::npos && nDot > 0)
        strName.erase(nDot);
    return strName;
}

void LogCall(const char* pszName)
{
    g_callLog.emplace_back(pszName);
}
}  // namespace

CWinApp::CWinApp(const char* pszAppName)
    : m_strAppName(pszAppName != nullptr ? pszAppName : ExecutableBaseName())
{
    m_pszAppName = m_strAppName.c_str();
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
    CWindowSystem::Get().SetQuitting(false);
}

int CWinApp::Run()
{
    CWindowSystem& system = CWindowSystem::Get();
    // Each pass takes one piece of input; the headless backend returns false once the script runs
    // out, ending the loop with the main window still open.
    while (!system.IsQuitting() && m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr) {
        if (!GetDisplayBackend().WaitForInput())
            break;
    }
    return ExitInstance();
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    // An icon is named by its resource id; the backend draws it.
    return reinterpret_cast<HICON>(static_cast<std::uintptr_t>(nIDResource));
}

BOOL CWinApp::Enable3dControls()
{
    LogCall("Enable3dControls");
    return TRUE;
}

void CWinApp::OnHelp()
{
    CWindowSystem& system = CWindowSystem::Get();
    const HWND hActive = system.GetActiveWindow();
    const WindowState* pState = system.GetState(hActive);
    if (pState != nullptr)
        GetPlatformServices().ShowHelp(hActive, pState->nId);
}

int AfxWinMain(int /*argc*/, char* /*argv*/[])
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    // A quit flag left from an earlier run would otherwise end Run before any input.
    CWindowSystem::Get().SetQuitting(false);
    if (!pApp->InitInstance()) {
        if (pApp->m_pMainWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr;
}

const char* AfxGetAppName()
{
    // Static so the returned pointer outlives the call; rewritten on each call made without an
    // application.
    static std::string s_strName;
    if (g_pApp != nullptr)
        return g_pApp->m_pszAppName;
    s_strName = ExecutableBaseName();
    return s_strName.c_str();
}

void AfxEnableControlContainer()
{
    LogCall("AfxEnableControlContainer");
}

HRESULT CoInitialize(void* /*pReserved*/)
{
    LogCall("CoInitialize");
    return S_OK;
}

void CoUninitialize()
{
    LogCall("CoUninitialize");
}

const std::vector<std::string>& GetPlatformCallLog()
{
    return g_callLog;
}

void ClearPlatformCallLog()
{
    g_callLog.clear();
}
