#include "platform/gdi.h"

#include "platform/dialog_units.h"
#include "platform/window_system.h"

namespace {
constexpr int kScreenDpi = 96;
constexpr int kTenthsPerInch = 720;
}  // namespace

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    CWindowSystem::Get().DeleteFont(static_cast<HFONT>(m_hObject));
    m_hObject = nullptr;
    return TRUE;
}

BOOL CFont::CreatePointFont(int nPointSize, const char* pszFaceName, CDC* /*pDC*/)
{
    if (m_hObject != nullptr || pszFaceName == nullptr || *pszFaceName == '\0')
        return FALSE;
    FontSpec font;
    font.strFace = pszFaceName;
    font.nTenthsOfPoint = nPointSize;
    font.nPixelHeight = MulDiv(nPointSize, kScreenDpi, kTenthsPerInch);
    m_hObject = CWindowSystem::Get().CreateFont(font);
    return TRUE;
}
