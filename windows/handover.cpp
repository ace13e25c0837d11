#include "windows/handover.h"

#include <map>

#include "platform/dialog.h"
#include "platform/win_app.h"
#include "platform/window_system.h"
#include "resources/resource_ids.h"

int g_nNextDialog = 0;

namespace {

std::map<int, DialogFactory>& Factories()
{
    static std::map<int, DialogFactory> s_factories;
    return s_factories;
}

bool IsModeWindow(int nTemplateId)
{
    return nTemplateId == IDD_PERSONAL || nTemplateId == IDD_EXPERT;
}

}  // namespace

void RequestHandOver(int nTemplateId)
{
    g_nNextDialog = nTemplateId;
    if (IsModeWindow(nTemplateId))
        if (CWinApp* pApp = AfxGetApp()) {
            // The mode window replaced is the main window: its successor, which has no owner,
            // opens on the monitor where the user had it.
            if (pApp->m_pMainWnd != nullptr)
                CWindowSystem::Get().NoteSuccessorOf(pApp->m_pMainWnd->m_hWnd);
            pApp->m_pMainWnd = nullptr;
        }
}

void RegisterDialogFactory(int nTemplateId, DialogFactory pfnFactory)
{
    Factories()[nTemplateId] = pfnFactory;
}

std::unique_ptr<CDialog> CreateDialogById(int nTemplateId)
{
    const auto it = Factories().find(nTemplateId);
    if (it == Factories().end() || it->second == nullptr)
        return nullptr;
    return it->second();
}

void RunWindowChain(CDialog& dlgFirst)
{
    // The successor is held here so that it is destroyed before the next one is built: nothing of
    // a replaced window accumulates however long the chain runs.
    std::unique_ptr<CDialog> pSuccessor;
    CDialog* pCurrent = &dlgFirst;
    for (;;) {
        pCurrent->DoModal();
        const int nNext = g_nNextDialog;
        g_nNextDialog = 0;
        pSuccessor.reset();
        if (nNext == 0)
            return;
        pSuccessor = CreateDialogById(nNext);
        if (!pSuccessor)
            return;
        if (IsModeWindow(nNext))
            if (CWinApp* pApp = AfxGetApp())
                pApp->m_pMainWnd = pSuccessor.get();
        pCurrent = pSuccessor.get();
    }
}
