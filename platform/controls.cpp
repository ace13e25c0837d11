/*
 * Button helpers that forward to the window system. A bitmap button keeps its four picture ids in
 * the object and hands them over in PreSubclassWindow, or at once when they are loaded while it
 * already has a window.
 */
#include "platform/controls.h"

#include "platform/resource_lookup.h"
#include "platform/window_system.h"

void CButton::SetCheck(int nCheck)
{
    CWindowSystem::Get().SetCheck(m_hWnd, nCheck != 0);
}

BOOL CBitmapButton::LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel,
                                UINT nIDBitmapResourceFocus, UINT nIDBitmapResourceDisabled)
{
    const UINT anRequested[kButtonPictureCount] = {
        nIDBitmapResource, nIDBitmapResourceSel, nIDBitmapResourceFocus, nIDBitmapResourceDisabled};
    BOOL bAllLoaded = TRUE;
    for (int i = 0; i < kButtonPictureCount; ++i) {
        const int nId = static_cast<int>(anRequested[i]);
        // An id of 0 asks for no picture and is not a failure. For example, LoadBitmaps(100) with
        // bitmap 100 missing stores {0, 0, 0, 0} and returns FALSE.
        const bool bExists = nId != 0 && LookupBitmap(nId) != nullptr;
        if (nId != 0 && !bExists)
            bAllLoaded = FALSE;
        m_anBitmap[static_cast<std::size_t>(i)] = bExists ? nId : 0;
    }
    if (m_hWnd != nullptr)
        CWindowSystem::Get().SetButtonPictures(m_hWnd, m_anBitmap);
    return bAllLoaded;
}

void CBitmapButton::PreSubclassWindow()
{
    CWindowSystem::Get().SetButtonPictures(m_hWnd, m_anBitmap);
}
