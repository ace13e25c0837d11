#include "app/expert_dlg.h"

#include "app/about_dlg.h"
#include "app/players_cards_dlg.h"
#include "app/stat_dlgs.h"
#include "resources/resource_ids.h"
#include "windows/handover.h"
#include "windows/home_page.h"

BEGIN_MESSAGE_MAP(CExpertDlg, CDialog)
    ON_BN_CLICKED(IDC_EXPERT_STATISTICS, OnStatistics)
    ON_BN_CLICKED(IDC_INSERT_CARDS, OnInsertCards)
    ON_BN_CLICKED(IDC_EXPERT_ALLIN, OnAllIn)
    ON_BN_CLICKED(IDC_EXPERT_PERSONAL, OnPersonal)
    ON_BN_CLICKED(IDC_EXPERT_HOME_SITE, OnHomeSite)
    ON_BN_CLICKED(IDC_EXPERT_ABOUT, OnAbout)
END_MESSAGE_MAP()

CExpertDlg::CExpertDlg(CWnd* pParent) : CDialog(IDD_EXPERT, pParent) {}

CExpertDlg::~CExpertDlg() = default;

BOOL CExpertDlg::OnInitDialog()
{
    // Nothing is bound and nothing is computed: every opening looks the same.
    return TRUE;  // the focus goes to "Close"
}

void CExpertDlg::OnOK()
{
    OnPersonal();  // "Close" and "Personal " hand over alike
}

void CExpertDlg::OnPersonal()
{
    RequestHandOver(IDD_PERSONAL);
    CDialog::OnCancel();
}

void CExpertDlg::OnStatistics()
{
    RunStatisticsWindows();
}

void CExpertDlg::OnInsertCards()
{
    CPlayersCardsDlg dlg;
    dlg.DoModal();
}

void CExpertDlg::OnAllIn()
{
    OpenAllInArea(*this, *this, CAllInDlg::kOpenedByExpertWindow, m_pAllInDlg);
}

void CExpertDlg::OnAllInClosed()
{
    NoteAllInAreaClosed(*this, m_pAllInDlg);
}

void CExpertDlg::OnHomeSite()
{
    OpenHomePage(this);
}

void CExpertDlg::OnAbout()
{
    RunAboutBox();
}
