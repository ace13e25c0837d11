// The start window: it fills both tables before it is first shown, then offers the two mode
// windows, the All-In area, the Statistics windows, the About box and the home page.
#pragma once

#include "app/all_in_dlg.h"
#include "platform/framework.h"
#include "tables/rank_table.h"

class CMainDlg : public CDialog, public IAllInOpener
{
public:
    explicit CMainDlg(CWnd* pParent = nullptr);
    ~CMainDlg() override;

    // Fills the seven-card value table; uses nothing of the window.
    static void FillRankTable(RankTable* pTable);

    // The All-In area opened here has been closed from inside it.
    void OnAllInClosed() override;

    HICON m_hIcon = nullptr;           // the application icon, shared, never freed
    CAllInDlg* m_pAllInDlg = nullptr;  // the open All-In area, not owned; nullptr when none

protected:
    BOOL OnInitDialog() override;

    void OnAllIn();
    void OnExpertMode();
    void OnPersonalMode();
    void OnStatistics();
    void OnHomeSite();
    void OnAbout();

    DECLARE_MESSAGE_MAP()
};
