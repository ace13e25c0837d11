// The application object and the program's start and end. The program defines one global
// CWinApp-derived object; its main() installs the display backend and the resource finders and
// returns AfxWinMain's result.
#pragma once

#include <string>
#include <vector>

#include "platform/cmd_target.h"
#include "platform/win_types.h"

class CWnd;

class CWinApp : public CCmdTarget
{
public:
    // Registers the object as the application. Without a name the application is named after the
    // executable's file name without its extension.
    explicit CWinApp(const char* pszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }
    // The loop of a program whose InitInstance returned TRUE: until the main window is gone.
    virtual int Run();

    HICON LoadIcon(UINT nIDResource) const;
    BOOL Enable3dControls();
    // Asks the help stand-in for the topic of the dialog that has the keyboard focus.
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;  // destroying the window it names ends the program
    const char* m_pszAppName = nullptr;

private:
    std::string m_strAppName;
};

// Runs the application object: InitInstance, then Run or (when InitInstance returns FALSE)
// ExitInstance at once. Returns ExitInstance's result, the program's exit status; -1 without an
// application object. Arguments are not read.
int AfxWinMain(int argc, char* argv[]);

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
const char* AfxGetAppName();

// Stand-ins for services the original enabled at start-up; they only count their calls.
void AfxEnableControlContainer();
HRESULT CoInitialize(void* pReserved);
void CoUninitialize();

// The stand-in calls made so far, by name, in order ("AfxEnableControlContainer", "CoInitialize",
// "Enable3dControls", "CoUninitialize").
const std::vector<std::string>& GetPlatformCallLog();
void ClearPlatformCallLog();
