/*
 * Each exchange finds the control by id among the dialog window's controls. It copies the
 * control's value into the member when m_bSaveAndValidate is set, and the member into the control
 * otherwise.
 */
#include "platform/ddx.h"

#include "platform/window_system.h"
#include "platform/wnd.h"

namespace {
HWND FindControl(CDataExchange* pDX, int nIDC)
{
    if (pDX == nullptr || pDX->m_pDlgWnd == nullptr)
        return nullptr;
    return CWindowSystem::Get().GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC);
}
}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // An object that already has a window is skipped, so repeated UpdateData calls keep the first
    // binding.
    if (rControl.m_hWnd != nullptr)
        return;
    if (const HWND hControl = FindControl(pDX, nIDC))
        CWindowSystem::Get().AttachObject(hControl, &rControl);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    const HWND hControl = FindControl(pDX, nIDC);
    const WindowState* pState = CWindowSystem::Get().GetState(hControl);
    // A missing control leaves value unchanged.
    if (pState == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = pState->strText;
    else
        CWindowSystem::Get().SetText(hControl, value);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    CWindowSystem& system = CWindowSystem::Get();
    const HWND hFirst = FindControl(pDX, nIDC);
    const WindowState* pFirst = system.GetState(hFirst);
    if (pFirst == nullptr)
        return;
    const WindowState* pDlg = system.GetState(pFirst->hParent);
    if (pDlg == nullptr)
        return;

    if (pDX->m_bSaveAndValidate)
        value = -1;
    int nIndex = 0;
    bool bStarted = false;
    // Walks the dialog's controls in creation order from the first radio. A later WS_GROUP control
    // ends the group; the first control's own WS_GROUP is ignored. Non-radio controls get no
    // index: for example, radio, static, radio, WS_GROUP radio gives indices 0 and 1.
    for (HWND hControl : pDlg->controls) {
        const WindowState* pControl = system.GetState(hControl);
        if (hControl == hFirst)
            bStarted = true;
        else if (!bStarted)
            continue;
        else if (pControl->dwStyle & WS_GROUP)
            break;
        if (pControl->eKind != ControlKind::RadioButton)
            continue;
        if (pDX->m_bSaveAndValidate) {
            // When several radios are checked, the first one wins.
            if (pControl->bChecked && value == -1)
                value = nIndex;
        } else {
            system.SetCheck(hControl, nIndex == value);
        }
        ++nIndex;
    }
}
