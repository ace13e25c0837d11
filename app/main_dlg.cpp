#include "app/main_dlg.h"

#include "app/about_dlg.h"
#include "app/odds_app.h"
#include "app/stat_dlgs.h"
#include "resources/resource_ids.h"
#include "windows/handover.h"
#include "windows/home_page.h"

BEGIN_MESSAGE_MAP(CMainDlg, CDialog)
    ON_BN_CLICKED(IDC_MAIN_ALLIN, OnAllIn)
    ON_BN_CLICKED(IDC_MAIN_EXPERT, OnExpertMode)
    ON_BN_CLICKED(IDC_MAIN_PERSONAL, OnPersonalMode)
    ON_BN_CLICKED(IDC_MAIN_STATISTICS, OnStatistics)
    ON_BN_CLICKED(IDC_MAIN_HOME_SITE, OnHomeSite)
    ON_BN_CLICKED(IDC_MAIN_ABOUT, OnAbout)
END_MESSAGE_MAP()

CMainDlg::CMainDlg(CWnd* pParent) : CDialog(IDD_MAIN, pParent)
{
    m_hIcon = AfxGetApp()->LoadIcon(IDI_APP);
}

CMainDlg::~CMainDlg() = default;

void CMainDlg::FillRankTable(RankTable* pTable)
{
    ::FillRankTable(pTable);
}

BOOL CMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pAllInDlg = nullptr;

    // The window is still hidden: both tables are complete before anything is shown, and are only
    // read afterwards.
    FillRankTable(&g_RankTable);
    theApp.m_preflopTable.Fill();

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    return TRUE;  // the focus goes to the first button, "Close"
}

void CMainDlg::OnAllIn()
{
    OpenAllInArea(*this, *this, CAllInDlg::kOpenedByStartWindow, m_pAllInDlg);
}

void CMainDlg::OnAllInClosed()
{
    NoteAllInAreaClosed(*this, m_pAllInDlg);
}

void CMainDlg::OnExpertMode()
{
    RequestHandOver(IDD_EXPERT);
    CDialog::OnOK();
}

void CMainDlg::OnPersonalMode()
{
    RequestHandOver(IDD_PERSONAL);
    CDialog::OnOK();
}

void CMainDlg::OnStatistics()
{
    RunStatisticsWindows();
}

void CMainDlg::OnHomeSite()
{
    OpenHomePage(this);
}

void CMainDlg::OnAbout()
{
    RunAboutBox();
}
