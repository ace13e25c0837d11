// The Expert-mode window: a picture with buttons that open the Statistics windows, the Players
// Cards window, the All-In area, the About box and the home page, and that hand the window over to
// the Personal-mode window. It computes nothing.
#pragma once

#include "app/all_in_dlg.h"
#include "platform/framework.h"

class CExpertDlg : public CDialog, public IAllInOpener
{
public:
    explicit CExpertDlg(CWnd* pParent = nullptr);
    ~CExpertDlg() override;

    void OnAllInClosed() override;

    CAllInDlg* m_pAllInDlg = nullptr;  // the open All-In area, not owned; nullptr when none

protected:
    BOOL OnInitDialog() override;
    // "Close" (and Enter on it) is a hand-over to the Personal-mode window, not the end.
    void OnOK() override;

    void OnStatistics();
    void OnInsertCards();
    void OnAllIn();
    void OnPersonal();
    void OnHomeSite();
    void OnAbout();

    DECLARE_MESSAGE_MAP()
};
