// One FLTK widget class per control kind. A widget shows a copy of its control's state, taken
// when the window system reports a change, and records clicks for the window system; it never
// changes state itself.
#pragma once

#include <FL/Fl_Widget.H>

#include <array>
#include <string>

#include "platform/fltk/control_paint.h"
#include "platform/window_state.h"

class CInputQueue;
class CPictureCache;

// What every control of a window shares: where input goes and where pictures come from.
struct ControlContext
{
    CInputQueue& input;
    CPictureCache& pictures;
};

class CControlWidget : public Fl_Widget
{
public:
    CControlWidget(HWND hControl, const ControlContext& context);

    HWND Handle() const { return m_hControl; }
    // Copies what nWhat says has changed from the window system; nOriginX/Y place the dialog's
    // client area in the FLTK window.
    void Update(unsigned nWhat, int nOriginX, int nOriginY);
    // The keyboard focus and default-button marks, which depend on the whole dialog.
    void SetMarks(bool bFocused, bool bDefault);

protected:
    int handle(int nEvent) override;
    void draw() final;

    virtual void DrawContent(const look::Box& box) = 0;
    // Buttons and edits take clicks; statics, pictures and group boxes let them through to
    // whatever lies beneath, as a disabled control does.
    virtual bool TakesClicks() const { return false; }
    // Fills, frames, captions clipped to their own boxes and pictures cut to the control's size
    // stay inside it; a radio's circle or a group box's caption may not.
    virtual bool DrawsOnlyInside() const { return false; }

    bool HasStyle(DWORD dwFlag) const { return (m_dwStyle & dwFlag) != 0; }
    bool IsTransparent() const { return (m_dwExStyle & WS_EX_TRANSPARENT) != 0; }
    // Held down by the mouse over it, or by Space while it shows the focus.
    bool IsPressed() const
    {
        return (m_bTracking && m_bPressInside) || (m_bPushedByKey && m_bFocused);
    }
    void RedrawDialog();

    ControlContext m_context;
    HWND m_hControl = nullptr;
    std::string m_strText;
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    bool m_bEnabled = true;
    bool m_bChecked = false;
    FontSpec m_font;
    int m_nBitmapId = 0;
    std::array<int, kButtonPictureCount> m_anButtonBitmap{};
    bool m_bFocused = false;
    bool m_bDefault = false;
    bool m_bPushedByKey = false;

private:
    bool m_bTracking = false;     // the left button went down on this control
    bool m_bPressInside = false;  // and the pointer is still over it
};

// A widget for the control's kind; the caller (an FLTK group) owns it.
CControlWidget* CreateControlWidget(HWND hControl, ControlKind eKind,
                                    const ControlContext& context);
