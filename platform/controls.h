// Control objects of the class library. They hold nothing of their own but what the original
// kept in the object (a bitmap button's pictures); everything else lives in the window system.
#pragma once

#include <array>

#include "platform/window_state.h"
#include "platform/wnd.h"

class CButton : public CWnd
{
public:
    void SetCheck(int nCheck);
};

// An owner-drawn button that shows one of its four pictures (normal, selected, focused, disabled)
// and never its caption.
class CBitmapButton : public CButton
{
public:
    // Loads the pictures by bitmap id, 0 for none. The button is not redrawn: the new pictures show
    // from its next redraw (Invalidate). FALSE when a named picture does not exist; that picture is
    // then left empty.
    BOOL LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel = 0,
                     UINT nIDBitmapResourceFocus = 0, UINT nIDBitmapResourceDisabled = 0);

protected:
    void PreSubclassWindow() override;

private:
    std::array<int, kButtonPictureCount> m_anBitmap{};
};

class CStatic : public CWnd
{};

class CEdit : public CWnd
{};
