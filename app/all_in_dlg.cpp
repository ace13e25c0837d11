#include "app/all_in_dlg.h"

#include "resources/resource_ids.h"
#include "windows/home_page.h"

namespace {
// Both openers carry their "All-In" button under the same id.
constexpr int kAllInButton = IDC_MAIN_ALLIN;
static_assert(IDC_MAIN_ALLIN == IDC_EXPERT_ALLIN);
}  // namespace

BEGIN_MESSAGE_MAP(CAllInDlg, CDialog)
    ON_BN_CLICKED(IDC_ALLIN_HOME_SITE, OnHomeSite)
END_MESSAGE_MAP()

CAllInDlg::CAllInDlg(CWnd* pParent, IAllInOpener* pOpener)
    : CDialog(IDD_ALLIN, pParent), m_nID(IDD_ALLIN), m_pOpener(pOpener)
{}

CAllInDlg::~CAllInDlg() = default;

BOOL CAllInDlg::Create(CWnd* pOwner)
{
    // A window that is made but does not survive its initialisation is destroyed, and
    // PostNcDestroy deletes the object; a window that is never made leaves the object to us.
    bool bReleased = false;
    m_pbReleased = &bReleased;
    const BOOL bCreated = CDialog::Create(m_nID, pOwner);
    if (bReleased)
        return FALSE;
    m_pbReleased = nullptr;
    if (!bCreated) {
        delete this;
        return FALSE;
    }
    return TRUE;
}

BOOL CAllInDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;  // the focus goes to "close"
}

void CAllInDlg::OnCancel()
{
    // Not the base: that would end a modal run and only hide a modeless window.
    if (m_pOpener != nullptr)
        m_pOpener->OnAllInClosed();
    DestroyWindow();  // PostNcDestroy deletes the object: nothing of it is used after this
}

void CAllInDlg::PostNcDestroy()
{
    if (m_pbReleased != nullptr)
        *m_pbReleased = true;
    delete this;
}

void CAllInDlg::OnHomeSite()
{
    OpenHomePage(this);
}

void OpenAllInArea(CDialog& opener, IAllInOpener& notified, int nOpenerCode, CAllInDlg*& rpAllInDlg)
{
    if (rpAllInDlg != nullptr)
        return;
    rpAllInDlg = new CAllInDlg(&opener, &notified);
    if (!rpAllInDlg->Create(&opener)) {
        rpAllInDlg = nullptr;  // Create has released it
        return;
    }
    rpAllInDlg->m_nOpener = nOpenerCode;
    if (CWnd* pButton = opener.GetDlgItem(kAllInButton))
        pButton->EnableWindow(FALSE);
}

void NoteAllInAreaClosed(CDialog& opener, CAllInDlg*& rpAllInDlg)
{
    rpAllInDlg = nullptr;
    if (CWnd* pButton = opener.GetDlgItem(kAllInButton))
        pButton->EnableWindow(TRUE);
}
