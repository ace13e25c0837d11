#include "app/about_dlg.h"

#include "resources/resource_ids.h"

CAboutProgramDlg::CAboutProgramDlg(CWnd* pParent) : CDialog(IDD_ABOUT, pParent) {}

void RunAboutBox()
{
    CAboutProgramDlg dlg;
    dlg.DoModal();
}
