// The services outside the windows: opening a document or address with the desktop's default
// program, the help engine and the message box. The program uses the real ones; tests put
// recording stand-ins in their place.
#pragma once

#include <string>

#include "platform/win_types.h"

struct ShellOpenRequest
{
    HWND hOwner = nullptr;
    std::string strOperation;  // "open"
    std::string strFile;       // the address or document
    std::string strParameters;
    std::string strDirectory;
    int nShowCmd = 0;
};

class IPlatformServices
{
public:
    virtual ~IPlatformServices() = default;

    // Starts the default program for the request without waiting for it. True when it started.
    virtual bool OpenDocument(const ShellOpenRequest& request) = 0;
    // F1: the help topic (a dialog's template id) asked for from a window.
    virtual void ShowHelp(HWND hWindow, int nTopicId) = 0;
    // A modal message box over hOwner; returns the command that closed it.
    virtual int ShowMessageBox(HWND hOwner, const std::string& strText,
                               const std::string& strCaption, UINT nType) = 0;
};

// The real services: xdg-open for documents and help, the message box as a modal window of ours.
IPlatformServices& GetDefaultPlatformServices();
// nullptr puts the real services back. Returns the ones installed before (nullptr for the real).
IPlatformServices* SetPlatformServices(IPlatformServices* pServices);
IPlatformServices& GetPlatformServices();

// Runs xdg-open with the address as its one argument: started directly (no shell), never waited
// for and never a child of this process, so nothing is left to reap however long it runs. False
// when it could not be started.
bool SpawnXdgOpen(const std::string& strTarget);

// The help document the real help engine opens: next to the executable, named after it, with the
// extension ".html" (e.g. /opt/odds/odds.html for /opt/odds/odds). Empty when there is none.
std::string FindHelpDocument();

// The message box as a window of ours: the text, an OK button, the caption; modal over hOwner.
int RunMessageBoxWindow(HWND hOwner, const std::string& strText, const std::string& strCaption);

// The shell's open call. Returns a value above 32 when the request was started, 31 (no
// association) when it could not be, 2 for a missing file or operation.
HINSTANCE ShellExecuteA(HWND hWnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                        LPCSTR lpDirectory, int nShowCmd);

// A message box over the active window, titled with the application's name. Returns IDOK.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
