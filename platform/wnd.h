// The class library's window object. A CWnd is attached to a window of the window system (its
// m_hWnd) and forwards every operation there; the window system holds the state.
#pragma once

#include <cstddef>

#include "platform/cmd_target.h"
#include "platform/win_types.h"

class CDataExchange;
class CFont;

class CWnd : public CCmdTarget
{
public:
    CWnd();
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd; }
    int GetDlgCtrlID() const;

    // A control of this window by id: the object bound to it, or a stand-in object that lives as
    // long as the control. nullptr when there is no such control.
    CWnd* GetDlgItem(int nID) const;

    BOOL EnableWindow(BOOL bEnable = TRUE);  // returns whether it was disabled before
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);  // returns whether it was visible before
    BOOL IsWindowVisible() const;
    void SetWindowText(const char* pszText);
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    void Invalidate(BOOL bErase = TRUE);
    // Puts a control above its siblings, or a top-level window in front of the others.
    void BringWindowToTop();
    void GetWindowRect(RECT* pRect) const;  // screen pixels
    CWnd* SetFocus();                       // returns the window that had the focus
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);

    // Data exchange between the controls and the members (bSaveAndValidate: controls to members).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    virtual BOOL DestroyWindow();

    // Runs a command (a click of a control, IDOK, IDCANCEL, ID_HELP) through the command maps of
    // this window and then of the application. The object may be gone when it returns TRUE.
    virtual BOOL OnCommand(UINT nID, UINT nCode);

    // The window system detaches m_hWnd first, so nothing reaches the object afterwards; a
    // heap-allocated window may delete itself here.
    virtual void PostNcDestroy() {}

    // Live CWnd objects, stand-ins included: a figure that must not grow with use.
    static std::size_t GetObjectCount();

    HWND m_hWnd = nullptr;

protected:
    friend class CWindowSystem;

    virtual void DoDataExchange(CDataExchange* pDX);
    // Called right after the object has been attached to an existing control.
    virtual void PreSubclassWindow() {}
};
