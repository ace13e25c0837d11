/*
 * Builds dialog windows from templates through the window system. DoModal disables the owner,
 * creates and initialises the window, and waits on the display backend until the loop ends. Create
 * skips the loop. EndDialog records the result DoModal returns.
 */
#include "platform/dialog.h"

#include "platform/display_backend.h"
#include "platform/resource_lookup.h"
#include "platform/win_app.h"
#include "platform/window_system.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd), m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate)
{}

CDialog::CDialog(const DlgTemplate* pTemplate, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd),
      m_nIDHelp(pTemplate != nullptr ? static_cast<UINT>(pTemplate->nId) : 0),
      m_nIDTemplate(m_nIDHelp), m_pTemplate(pTemplate)
{}

const DlgTemplate* CDialog::FindTemplate() const
{
    // A template held by the object takes precedence over a lookup by id.
    return m_pTemplate != nullptr ? m_pTemplate
                                  : LookupDialogTemplate(static_cast<int>(m_nIDTemplate));
}

HWND CDialog::GetModalOwner() const
{
    CWindowSystem& system = CWindowSystem::Get();
    // The owner is chosen in this order: an explicit handle, the parent's top-level window, then
    // the main window's last active popup. There is none when the main window is this dialog or
    // has no window.
    if (m_hOwnerWindow != nullptr)
        return system.GetTopLevel(m_hOwnerWindow);
    if (m_pParentWnd != nullptr)
        return system.GetTopLevel(m_pParentWnd->m_hWnd);
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr || pMain == this || pMain->m_hWnd == nullptr)
        return nullptr;
    return system.GetLastActivePopup(system.GetTopLevel(pMain->m_hWnd));
}

bool CDialog::InitializeWindow(HWND hWnd, bool bShow)
{
    CWindowSystem& system = CWindowSystem::Get();
    // OnInitDialog runs while the window is still hidden and not yet placed.
    const BOOL bFocusFirst = OnInitDialog();
    // OnInitDialog may have destroyed the window, and with it this object.
    const WindowState* pState = system.GetState(hWnd);
    if (pState == nullptr)
        return false;
    if (bFocusFirst)
        system.SetFocus(system.GetNextTabStop(hWnd, nullptr, false));
    system.PlaceNewWindow(hWnd);
    // A dialog already ended during OnInitDialog is never shown.
    if (bShow && !pState->bEndModal)
        system.Show(hWnd, SW_SHOWNORMAL);
    return true;
}

INT_PTR CDialog::DoModal()
{
    CWindowSystem& system = CWindowSystem::Get();
    const DlgTemplate* pTemplate = FindTemplate();
    if (pTemplate == nullptr || m_hWnd != nullptr || system.IsQuitting())
        return -1;

    const HWND hOwner = GetModalOwner();
    // Only an enabled owner is disabled, and FinishModalLoop is told whether this call disabled
    // it.
    const bool bDisabledOwner = hOwner != nullptr && system.IsWindowEnabled(hOwner);
    if (bDisabledOwner)
        system.Enable(hOwner, false);

    // Reset so that a loop ending without EndDialog, for example when input stops, returns -1.
    m_nModalResult = -1;
    const HWND hWnd = system.CreateDialogWindow(*pTemplate, hOwner, this);
    system.BeginModalLoop(hWnd);
    if (InitializeWindow(hWnd, true)) {
        IDisplayBackend& backend = GetDisplayBackend();
        // The null backend returns false at once, so without a real backend the loop ends
        // immediately.
        while (system.IsModalLoopRunning(hWnd) && !system.IsQuitting()) {
            if (!backend.WaitForInput())
                break;
        }
    }
    system.FinishModalLoop(hWnd, hOwner, bDisabledOwner);
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    if (m_hWnd != nullptr)
        return FALSE;
    // These are stored before the lookup, so a failed Create still leaves the new id and parent in
    // the object.
    m_nIDTemplate = nIDTemplate;
    m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const DlgTemplate* pTemplate = FindTemplate();
    if (pTemplate == nullptr)
        return FALSE;

    CWindowSystem& system = CWindowSystem::Get();
    HWND hOwner = nullptr;
    if (pParentWnd != nullptr)
        hOwner = system.GetTopLevel(pParentWnd->m_hWnd);
    else if (CWnd* pMain = AfxGetMainWnd())
        hOwner = system.GetTopLevel(pMain->m_hWnd);

    const HWND hWnd = system.CreateDialogWindow(*pTemplate, hOwner, this);
    const bool bVisible = (pTemplate->dwStyle & WS_VISIBLE) != 0;
    return InitializeWindow(hWnd, bVisible) ? TRUE : FALSE;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (m_hWnd != nullptr)
        CWindowSystem::Get().EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    // FALSE copies the members into the controls.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A failed validation leaves the dialog open.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}
