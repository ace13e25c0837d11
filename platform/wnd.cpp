/*
 * CWnd methods that act on a window by handle, each forwarding to the CWindowSystem singleton and
 * converting between BOOL and bool. A file-local counter tracks how many CWnd objects exist.
 * Destruction tells the window system when the object is still attached and clears the
 * application's main-window pointer if it named this object. Commands go first to the window's own
 * handlers, then to the application.
 */
#include "platform/wnd.h"

#include "platform/ddx.h"
#include "platform/gdi.h"
#include "platform/win_app.h"
#include "platform/window_system.h"

namespace {
// Raised in the constructor and lowered in the destructor, so GetObjectCount reports CWnd objects
// currently alive.
std::size_t g_nLiveWndObjects = 0;

CWindowSystem& System()
{
    return CWindowSystem::Get();
}
}  // namespace

CWnd::CWnd()
{
    ++g_nLiveWndObjects;
}

CWnd::~CWnd()
{
    // Only an attached object tells the window system, which then destroys a top-level window
    // without calling back into this object, or detaches a control.
    if (m_hWnd != nullptr)
        System().ObjectGone(this);
    // The application must never name a window object that is gone (a window whose creation
    // failed dies while still named as the main window).
    if (CWinApp* pApp = AfxGetApp(); pApp != nullptr && pApp->m_pMainWnd == this)
        pApp->m_pMainWnd = nullptr;
    --g_nLiveWndObjects;
}

std::size_t CWnd::GetObjectCount()
{
    return g_nLiveWndObjects;
}

int CWnd::GetDlgCtrlID() const
{
    const WindowState* pState = System().GetState(m_hWnd);
    // Top-level windows and unknown handles both give 0, whatever nId holds.
    return pState != nullptr && !pState->bTopLevel ? pState->nId : 0;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    const HWND hControl = System().GetDlgItem(m_hWnd, nID);
    return hControl != nullptr ? System().GetControlObject(hControl) : nullptr;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    // TRUE means the window was disabled before this call.
    return System().Enable(m_hWnd, bEnable != FALSE) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const
{
    return System().IsWindowEnabled(m_hWnd) ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return System().Show(m_hWnd, nCmdShow) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    return System().IsWindowVisible(m_hWnd) ? TRUE : FALSE;
}

void CWnd::SetWindowText(const char* pszText)
{
    System().SetText(m_hWnd, pszText);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    System().SetFont(m_hWnd, pFont != nullptr ? pFont->GetSafeHandle() : nullptr, bRedraw != FALSE);
}

void CWnd::Invalidate(BOOL /*bErase*/)
{
    System().Invalidate(m_hWnd);
}

void CWnd::BringWindowToTop()
{
    System().BringToTop(m_hWnd);
}

void CWnd::GetWindowRect(RECT* pRect) const
{
    const WindowState* pState = System().GetState(m_hWnd);
    if (pRect == nullptr || pState == nullptr)
        return;
    *pRect = pState->rect;
    // A control's rect is relative to its dialog's rect: a control at left 10 in a dialog at left
    // 100 reports 110.
    if (!pState->bTopLevel) {
        if (const WindowState* pDlg = System().GetState(pState->hParent)) {
            pRect->left += pDlg->rect.left;
            pRect->right += pDlg->rect.left;
            pRect->top += pDlg->rect.top;
            pRect->bottom += pDlg->rect.top;
        }
    }
}

CWnd* CWnd::SetFocus()
{
    // Read before SetFocus so the previously focused control can be returned.
    const HWND hOld = System().GetFocus();
    System().SetFocus(m_hWnd);
    return hOld != nullptr ? System().GetControlObject(hOld) : nullptr;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return System().SetIcon(m_hWnd, hIcon, bBigIcon != FALSE);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    if (m_hWnd == nullptr)
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange* /*pDX*/) {}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    System().DestroyWindow(m_hWnd);
    return TRUE;
}

BOOL CWnd::OnCommand(UINT nID, UINT nCode)
{
    // Returns TRUE when the window's own handlers take the command; otherwise the result comes
    // from the application.
    if (OnCmdMsg(nID, nCode))
        return TRUE;
    // Commands no window handles (F1's help) end at the application.
    if (CWinApp* pApp = AfxGetApp())
        return pApp->OnCmdMsg(nID, nCode) ? TRUE : FALSE;
    return FALSE;
}
