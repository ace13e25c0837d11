#include "app/window_registry.h"

#include <memory>

#include "app/about_dlg.h"
#include "app/expert_dlg.h"
#include "app/odds_app.h"
#include "app/stat_dlgs.h"
#include "resources/resource_ids.h"
#include "windows/handover.h"
#include "windows/personal/personal_dlg.h"

namespace {
// Every window the hand-over builds has no parent.
template <class TDialog>
std::unique_ptr<CDialog> MakeDialog()
{
    return std::make_unique<TDialog>();
}
}  // namespace

void RegisterAppWindows()
{
    CPersonalDlg::SetPreflopTable(&theApp.m_preflopTable);
    RegisterDialogFactory(IDD_PERSONAL, &MakeDialog<CPersonalDlg>);
    RegisterDialogFactory(IDD_EXPERT, &MakeDialog<CExpertDlg>);
    RegisterDialogFactory(IDD_STAT_CASINO, &MakeDialog<CStatCasinoDlg>);
    RegisterDialogFactory(IDD_STAT_PLAYERS, &MakeDialog<CStatPlayersDlg>);
    RegisterDialogFactory(IDD_ABOUT, &MakeDialog<CAboutProgramDlg>);
}
