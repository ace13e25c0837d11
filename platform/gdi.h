// Drawing objects of the class library. Only fonts are needed: a CFont holds one font of the
// window system, which windows use by handle.
#pragma once

#include "platform/win_types.h"

class CDC;

class CGdiObject
{
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() { DeleteObject(); }

    // Releases the object held; windows still using it fall back to their dialog's font. Safe when
    // nothing is held. Returns whether something was released.
    BOOL DeleteObject();

protected:
    void* m_hObject = nullptr;
};

class CFont : public CGdiObject
{
public:
    // Creates the font at nPointSize tenths of a point in the named face, converted for the screen
    // (pDC is accepted for the original's signature and must be nullptr). Fails, changing nothing,
    // when this object already holds a font or the face is empty.
    BOOL CreatePointFont(int nPointSize, const char* pszFaceName, CDC* pDC = nullptr);

    HFONT GetSafeHandle() const { return static_cast<HFONT>(m_hObject); }
    operator HFONT() const { return GetSafeHandle(); }  // NOLINT: implicit like the original
};
