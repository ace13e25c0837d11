#include "app/players_cards_dlg.h"

#include "resources/resource_ids.h"

CPlayersCardsDlg::CPlayersCardsDlg(CWnd* pParent) : CDialog(IDD_PLAYERS_CARDS, pParent) {}

void CPlayersCardsDlg::OnOK()
{
    CDialog::OnCancel();
}
