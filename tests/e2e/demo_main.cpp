// The demo program: the demo windows on the real display. Exits with 1 and a message when
// there is no display.
#include "demo_dialogs.h"
#include "platform/fltk/fltk_backend.h"
#include "platform/resource_lookup.h"

class CDemoApp final : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        CDemoDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        return FALSE;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

CDemoApp theApp;

int main(int argc, char* argv[])
{
    InstallDemoTemplates();
    SetBitmapFinder(&FindBitmap);
    return RunOnFltkBackend(argc, argv);
}
