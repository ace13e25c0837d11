#include "app/stat_dlgs.h"

#include "resources/resource_ids.h"
#include "windows/handover.h"

BEGIN_MESSAGE_MAP(CStatCasinoDlg, CDialog)
    ON_BN_CLICKED(IDC_STAT_PLAYERS, OnPlayers)
END_MESSAGE_MAP()

CStatCasinoDlg::CStatCasinoDlg(CWnd* pParent) : CDialog(IDD_STAT_CASINO, pParent) {}

void CStatCasinoDlg::OnPlayers()
{
    RequestHandOver(IDD_STAT_PLAYERS);
    CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CStatPlayersDlg, CDialog)
    ON_BN_CLICKED(IDC_STAT_CASINO, OnCasino)
END_MESSAGE_MAP()

CStatPlayersDlg::CStatPlayersDlg(CWnd* pParent) : CDialog(IDD_STAT_PLAYERS, pParent) {}

void CStatPlayersDlg::OnCasino()
{
    RequestHandOver(IDD_STAT_CASINO);
    CDialog::OnOK();
}

void RunStatisticsWindows()
{
    CStatCasinoDlg dlg;
    RunWindowChain(dlg);
}
