/*
 * Sets up what the application's tests share and reads back window state for their checks.
 * CAppTest installs a dialog-template lookup that skips ids in a file-wide list, plus a bitmap
 * lookup, registers the application's windows and clears the platform call log; its destructor
 * removes both lookups. CHiddenTemplates fills that list while it lives and empties it when
 * destroyed. LookOf, CurrentCounts and LiveTemplates copy the test driver's state into plain
 * values for tests to compare, and the PrintTo overloads make those values readable in failures.
 */
#include "app_test_support.h"

#include <algorithm>

#include "app/window_registry.h"
#include "platform/framework.h"
#include "platform/resource_lookup.h"
#include "platform/window_system.h"

namespace {
// Read only by FindVisibleTemplate; while empty, every template lookup goes through.
std::vector<int> g_anHiddenTemplates;

const DlgTemplate* FindVisibleTemplate(int nId)
{
    // A listed id yields nullptr, so callers see it exactly like a template that does not exist.
    if (std::find(g_anHiddenTemplates.begin(), g_anHiddenTemplates.end(), nId) !=
        g_anHiddenTemplates.end())
        return nullptr;
    return FindDialogTemplate(nId);
}
}  // namespace

void PrintTo(const ControlLook& look, std::ostream* pOut)
{
    *pOut << "{" << look.nId << " \"" << look.strText << "\"" << (look.bVisible ? "" : " hidden")
          << (look.bEnabled ? "" : " disabled") << (look.bChecked ? " checked" : "");
    // Zero means no bitmap, so it is left out of the printed form.
    if (look.nBitmapId != 0)
        *pOut << " bitmap " << look.nBitmapId;
    if (look.anButtonBitmap[PictureNormal] != 0)
        *pOut << " picture " << look.anButtonBitmap[PictureNormal];
    *pOut << "}";
}

std::vector<ControlLook> LookOf(int nTemplateId)
{
    std::vector<ControlLook> look;
    const WindowState* pDlg = CTestDriver::State(CTestDriver::FindWindow(nTemplateId));
    // No live window for the template gives an empty result.
    if (pDlg == nullptr)
        return look;
    for (HWND hControl : pDlg->controls) {
        const WindowState* p = CTestDriver::State(hControl);
        look.push_back(ControlLook{p->nId, p->strText, p->bVisible, p->bEnabled, p->bChecked,
                                   p->nBitmapId, p->anButtonBitmap});
    }
    return look;
}

ResourceCounts CurrentCounts()
{
    const CWindowSystem& system = CWindowSystem::Get();
    return ResourceCounts{CWnd::GetObjectCount(), system.CountWindows(), system.CountFonts()};
}

void PrintTo(const ResourceCounts& counts, std::ostream* pOut)
{
    *pOut << "{window objects " << counts.nWndObjects << ", windows " << counts.nWindows
          << ", fonts " << counts.nFonts << "}";
}

std::vector<int> LiveTemplates()
{
    std::vector<int> anIds;
    for (const LiveWindow& window : CTestDriver::LiveWindows())
        anIds.push_back(window.nTemplateId);
    return anIds;
}

CHiddenTemplates::CHiddenTemplates(std::vector<int> anHidden)
{
    // A second instance replaces the list rather than adding to it, and either destructor empties
    // it.
    g_anHiddenTemplates = std::move(anHidden);
}

CHiddenTemplates::~CHiddenTemplates()
{
    g_anHiddenTemplates.clear();
}

CAppTest::CAppTest()
{
    SetDialogTemplateFinder(&FindVisibleTemplate);
    SetBitmapFinder(&FindBitmap);
    RegisterAppWindows();
    ClearPlatformCallLog();
}

CAppTest::~CAppTest()
{
    SetDialogTemplateFinder(nullptr);
    SetBitmapFinder(nullptr);
}
