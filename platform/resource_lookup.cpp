/*
 * Keeps one installed finder per resource kind; each lookup passes its id to that finder, or
 * answers nullptr while none is installed.
 */
#include "platform/resource_lookup.h"

namespace {
DialogTemplateFinder g_pfnFindTemplate = nullptr;
BitmapFinder g_pfnFindBitmap = nullptr;
}  // namespace

void SetDialogTemplateFinder(DialogTemplateFinder pfnFind)
{
    g_pfnFindTemplate = pfnFind;
}

void SetBitmapFinder(BitmapFinder pfnFind)
{
    g_pfnFindBitmap = pfnFind;
}

const DlgTemplate* LookupDialogTemplate(int nId)
{
    return g_pfnFindTemplate != nullptr ? g_pfnFindTemplate(nId) : nullptr;
}

const BitmapInfo* LookupBitmap(int nId)
{
    return g_pfnFindBitmap != nullptr ? g_pfnFindBitmap(nId) : nullptr;
}
