// Dialogs built from templates: modal runs (DoModal) and modeless windows (Create).
#pragma once

#include "platform/dialog_template.h"
#include "platform/wnd.h"

class CDialog : public CWnd
{
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Creates the window hidden, runs OnInitDialog (whose base makes the first data exchange),
    // focuses the first visible, enabled tab stop unless OnInitDialog chose and returned FALSE,
    // places and shows the window and runs its loop with only the owner disabled. Returns the
    // result given to EndDialog once the window and all it owns are destroyed and the owner is
    // enabled and active again; -1 when the window cannot be created (nothing is shown then) or
    // the program is ending. Without a parent the owner is the main window's last active popup.
    virtual INT_PTR DoModal();

    // Creates a modeless window owned by pParentWnd (the main window when nullptr) and shows it
    // when its template says visible. FALSE when no window was made: PostNcDestroy has not run,
    // so the object is still the caller's.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Ends the modal loop after the current input has been handled and hides the window at once;
    // a modeless window is only hidden.
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();  // the first data exchange; TRUE: focus the first tab stop
    virtual void OnOK();          // UpdateData(TRUE), then EndDialog(IDOK)
    virtual void OnCancel();      // EndDialog(IDCANCEL)

protected:
    // A dialog whose template the object holds itself rather than finds by id; the template must
    // live until the window is created.
    explicit CDialog(const DlgTemplate* pTemplate, CWnd* pParentWnd = nullptr);
    // An owner given by handle, for windows of the layer that have no parent object.
    void SetOwnerWindow(HWND hOwner) { m_hOwnerWindow = hOwner; }

    CWnd* m_pParentWnd = nullptr;
    UINT m_nIDHelp = 0;

    DECLARE_MESSAGE_MAP()

private:
    const DlgTemplate* FindTemplate() const;
    HWND GetModalOwner() const;
    // OnInitDialog, the first focus, the placement and, when bShow, the first showing. False when
    // the window did not survive its initialisation.
    bool InitializeWindow(HWND hWnd, bool bShow);

    UINT m_nIDTemplate = 0;
    const DlgTemplate* m_pTemplate = nullptr;
    HWND m_hOwnerWindow = nullptr;
    int m_nModalResult = -1;
};
