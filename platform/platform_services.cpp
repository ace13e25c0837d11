#include "platform/platform_services.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/dialog.h"
#include "platform/win_app.h"
#include "platform/window_system.h"

extern char** environ;

namespace {
// Shell results: above 32 is success.
constexpr std::uintptr_t kShellStarted = 42;
constexpr std::uintptr_t kShellNoAssociation = 31;
constexpr std::uintptr_t kShellFileNotFound = 2;

// The message box's layout in dialog units of its 8-point "MS Sans Serif".
constexpr int kBoxMargin = 10;
constexpr int kBoxUnitsPerChar = 4;
constexpr int kBoxLineHeight = 9;
constexpr int kBoxMinTextWidth = 60;
constexpr int kBoxButtonWidth = 50;
constexpr int kBoxButtonHeight = 14;

class CDefaultServices final : public IPlatformServices
{
public:
    bool OpenDocument(const ShellOpenRequest& request) override
    {
        return SpawnXdgOpen(request.strFile);
    }

    void ShowHelp(HWND /*hWindow*/, int /*nTopicId*/) override
    {
        // A generic viewer cannot jump to a topic: the whole document is opened.
        const std::string strDocument = FindHelpDocument();
        if (!strDocument.empty())
            SpawnXdgOpen(strDocument);
    }

    int ShowMessageBox(HWND hOwner, const std::string& strText, const std::string& strCaption,
                       UINT /*nType*/) override
    {
        return RunMessageBoxWindow(hOwner, strText, strCaption);
    }
};

IPlatformServices* g_pServices = nullptr;

class CMessageBoxDlg final : public CDialog
{
public:
    CMessageBoxDlg(const DlgTemplate* pTemplate, HWND hOwner) : CDialog(pTemplate)
    {
        SetOwnerWindow(hOwner);
    }
};

std::vector<std::string> SplitLines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::string strLine;
    for (char ch : strText) {
        if (ch == '\r')
            continue;
        if (ch == '\n') {
            lines.push_back(strLine);
            strLine.clear();
        } else {
            strLine += ch;
        }
    }
    lines.push_back(strLine);
    return lines;
}
}  // namespace

IPlatformServices& GetDefaultPlatformServices()
{
    static CDefaultServices s_services;
    return s_services;
}

IPlatformServices* SetPlatformServices(IPlatformServices* pServices)
{
    IPlatformServices* pPrevious = g_pServices;
    g_pServices = pServices;
    return pPrevious;
}

IPlatformServices& GetPlatformServices()
{
    return g_pServices != nullptr ? *g_pServices : GetDefaultPlatformServices();
}

bool SpawnXdgOpen(const std::string& strTarget)
{
    // Everything the intermediate process needs is made here: between fork and its end it calls
    // only posix_spawnp and _exit, nothing that could take a lock another thread held at the fork.
    std::string strProgram = "xdg-open";
    std::vector<char*> argv = {strProgram.data(), const_cast<char*>(strTarget.c_str()), nullptr};
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return false;
    // The browser gets default signal handling whatever this process has changed.
    sigset_t defaultSignals;
    sigemptyset(&defaultSignals);
    sigaddset(&defaultSignals, SIGPIPE);
    sigaddset(&defaultSignals, SIGCHLD);
    posix_spawnattr_setsigdefault(&attributes, &defaultSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // An opener may run as long as the browser it starts. It is started by a short-lived
    // intermediate process, so it is never our child: nothing here waits for it, and when it ends
    // the process that adopted it (init) reaps it. The intermediate is waited for at once; its
    // status says whether the opener could be started.
    const pid_t intermediate = fork();
    if (intermediate == 0) {
        pid_t opener = 0;
        const int nError =
            posix_spawnp(&opener, strProgram.c_str(), nullptr, &attributes, argv.data(), environ);
        _exit(nError == 0 ? 0 : 1);
    }
    posix_spawnattr_destroy(&attributes);
    if (intermediate < 0)
        return false;
    int nStatus = 0;
    pid_t waited = 0;
    do
        waited = waitpid(intermediate, &nStatus, 0);
    while (waited < 0 && errno == EINTR);
    return waited == intermediate && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

std::string FindHelpDocument()
{
    char szPath[PATH_MAX] = {};
    const ssize_t nLength = readlink("/proc/self/exe", szPath, sizeof(szPath) - 1);
    if (nLength <= 0)
        return {};
    std::string strPath(szPath, static_cast<std::size_t>(nLength));
    const std::size_t nSlash = strPath.find_last_of('/');
    const std::size_t nDot = strPath.find_last_of('.');
    if (nDot != std::string::npos && (nSlash == std::string::npos || nDot > nSlash + 1))
        strPath.erase(nDot);
    strPath += ".html";
    return access(strPath.c_str(), R_OK) == 0 ? strPath : std::string();
}

int RunMessageBoxWindow(HWND hOwner, const std::string& strText, const std::string& strCaption)
{
    const std::vector<std::string> lines = SplitLines(strText);
    std::size_t nLongest = 0;
    for (const std::string& strLine : lines)
        nLongest = std::max(nLongest, strLine.size());
    const int nTextWidth =
        std::max(kBoxMinTextWidth, static_cast<int>(nLongest) * kBoxUnitsPerChar);
    const int nTextHeight = static_cast<int>(lines.size()) * kBoxLineHeight;

    DlgTemplate box;
    box.pszCaption = strCaption.c_str();
    box.cx = nTextWidth + 2 * kBoxMargin;
    box.cy = nTextHeight + kBoxButtonHeight + 3 * kBoxMargin;
    box.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    DlgControl text;
    text.eClass = ControlClass::Static;
    text.pszText = strText.c_str();
    text.x = kBoxMargin;
    text.y = kBoxMargin;
    text.cx = nTextWidth;
    text.cy = nTextHeight;
    text.dwStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
    DlgControl button;
    button.nId = IDOK;
    button.eClass = ControlClass::Button;
    button.pszText = "OK";
    button.x = (box.cx - kBoxButtonWidth) / 2;
    button.y = nTextHeight + 2 * kBoxMargin;
    button.cx = kBoxButtonWidth;
    button.cy = kBoxButtonHeight;
    button.dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    box.controls = {text, button};

    CMessageBoxDlg dialog(&box, hOwner);
    dialog.DoModal();
    // A box with only OK reports OK however it was closed.
    return IDOK;
}

HINSTANCE ShellExecuteA(HWND hWnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                        LPCSTR lpDirectory, int nShowCmd)
{
    if (lpFile == nullptr || *lpFile == '\0')
        return reinterpret_cast<HINSTANCE>(kShellFileNotFound);
    if (lpOperation != nullptr && std::strcmp(lpOperation, "open") != 0)
        return reinterpret_cast<HINSTANCE>(kShellNoAssociation);
    ShellOpenRequest request;
    request.hOwner = hWnd;
    request.strOperation = lpOperation != nullptr ? lpOperation : "open";
    request.strFile = lpFile;
    request.strParameters = lpParameters != nullptr ? lpParameters : "";
    request.strDirectory = lpDirectory != nullptr ? lpDirectory : "";
    request.nShowCmd = nShowCmd;
    const bool bStarted = GetPlatformServices().OpenDocument(request);
    return reinterpret_cast<HINSTANCE>(bStarted ? kShellStarted : kShellNoAssociation);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT /*nIDHelp*/)
{
    CWindowSystem& system = CWindowSystem::Get();
    HWND hOwner = system.GetActiveWindow();
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->m_hWnd != nullptr)
        hOwner = system.GetLastActivePopup(system.GetTopLevel(pMain->m_hWnd));
    return GetPlatformServices().ShowMessageBox(hOwner, lpszText != nullptr ? lpszText : "",
                                                AfxGetAppName(), nType);
}
