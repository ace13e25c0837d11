#include "platform/fltk/control_widgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "platform/fltk/picture_cache.h"
#include "platform/fltk/input_queue.h"
#include "platform/window_input.h"
#include "platform/window_system.h"

using look::Box;

namespace {
constexpr int kButtonTextInset = 3;  // border and a pixel of air around a caption
constexpr int kFocusInset = 3;
constexpr int kRadioSize = 12;        // the radio circle
constexpr int kRadioTextOffset = 16;  // where a radio button's caption starts
constexpr int kGroupTextIndent = 8;   // where a group box's caption starts
constexpr int kGroupTextPadding = 2;  // face colour either side of that caption
constexpr int kEditMargin = 1;

class CPushButtonWidget final : public CControlWidget
{
public:
    using CControlWidget::CControlWidget;

protected:
    bool TakesClicks() const override { return true; }
    bool DrawsOnlyInside() const override { return true; }

    void DrawContent(const Box& box) override
    {
        look::FillBox(box, look::kFace);
        Box inner = box;
        if (HasStyle(BS_FLAT)) {
            look::FrameBox(inner, look::kFrame);
            inner = inner.Inset(1);
            if (m_bDefault) {
                look::FrameBox(inner, look::kFrame);
                inner = inner.Inset(1);
            }
            if (IsPressed())
                look::FrameBox(inner, look::kShadow);
        } else {
            if (m_bDefault) {
                look::FrameBox(inner, look::kFrame);
                inner = inner.Inset(1);
            }
            if (IsPressed())
                look::FrameBox(inner, look::kShadow);
            else
                look::DrawRaisedEdge(inner);
        }
        const int nShift = IsPressed() ? 1 : 0;
        Box text = box.Inset(kButtonTextInset);
        text.x += nShift;
        text.y += nShift;
        look::SelectFont(m_font);
        // Centred on the button and clipped only by it: a short caption such as "10" on a narrow
        // card button is wider than the space inside the border.
        look::DrawCaption(m_strText, text, box, look::TextAlign::Centre, HasStyle(BS_MULTILINE),
                          m_bEnabled);
        if (m_bFocused)
            look::DrawFocusRect(box.Inset(kFocusInset + (m_bDefault ? 1 : 0)));
    }
};

// Shows one of its pictures (normal, selected while pressed, focused, disabled), never its
// caption; a picture that was not loaded falls back to the normal one.
class CBitmapButtonWidget final : public CControlWidget
{
public:
    using CControlWidget::CControlWidget;

protected:
    bool TakesClicks() const override { return true; }
    bool DrawsOnlyInside() const override { return true; }

    void DrawContent(const Box& box) override
    {
        int nPicture = PictureNormal;
        if (!m_bEnabled)
            nPicture = PictureDisabled;
        else if (IsPressed())
            nPicture = PictureSelected;
        else if (m_bFocused)
            nPicture = PictureFocused;
        int nBitmapId = m_anButtonBitmap[static_cast<std::size_t>(nPicture)];
        if (nBitmapId == 0)
            nBitmapId = m_anButtonBitmap[PictureNormal];
        Fl_RGB_Image* pImage = nBitmapId != 0 ? m_context.pictures.Get(nBitmapId) : nullptr;
        if (pImage == nullptr) {
            look::FillBox(box, look::kFace);
            return;
        }
        if (pImage->w() < box.w || pImage->h() < box.h)
            look::FillBox(box, look::kFace);
        pImage->draw(box.x, box.y, box.w, box.h);
    }
};

class CRadioButtonWidget final : public CControlWidget
{
public:
    using CControlWidget::CControlWidget;

protected:
    bool TakesClicks() const override { return true; }

    void DrawContent(const Box& box) override
    {
        if (!IsTransparent())
            look::FillBox(box, look::kFace);
        const int x = box.x;
        const int y = box.y + (box.h - kRadioSize) / 2;
        fl_color(m_bEnabled && !IsPressed() ? look::kWindow : look::kFace);
        fl_pie(x + 1, y + 1, kRadioSize - 2, kRadioSize - 2, 0.0, 360.0);
        fl_color(look::kShadow);
        fl_arc(x, y, kRadioSize, kRadioSize, 45.0, 225.0);
        fl_color(look::kHighlight);
        fl_arc(x, y, kRadioSize, kRadioSize, 225.0, 405.0);
        fl_color(look::kDarkShadow);
        fl_arc(x + 1, y + 1, kRadioSize - 2, kRadioSize - 2, 45.0, 225.0);
        fl_color(look::kLight);
        fl_arc(x + 1, y + 1, kRadioSize - 2, kRadioSize - 2, 225.0, 405.0);
        if (m_bChecked) {
            constexpr int kDot = 4;
            fl_color(m_bEnabled ? look::kText : look::kShadow);
            fl_pie(x + (kRadioSize - kDot) / 2, y + (kRadioSize - kDot) / 2, kDot, kDot, 0.0,
                   360.0);
        }
        const Box text{box.x + kRadioTextOffset, box.y, box.w - kRadioTextOffset, box.h};
        look::SelectFont(m_font);
        look::DrawCaption(m_strText, text, look::TextAlign::LeftCentred, false, m_bEnabled);
        if (m_bFocused && !m_strText.empty()) {
            const int nWidth = static_cast<int>(fl_width(m_strText.c_str())) + 2;
            const int nHeight = fl_height() + 2;
            look::DrawFocusRect(Box{text.x - 1, box.y + (box.h - nHeight) / 2, nWidth, nHeight});
        }
    }
};

// A frame with its caption at the top left; the inside stays transparent, so the controls it
// groups show whatever their stacking.
class CGroupBoxWidget final : public CControlWidget
{
public:
    using CControlWidget::CControlWidget;

protected:
    void DrawContent(const Box& box) override
    {
        look::SelectFont(m_font);
        const int nTextHeight = fl_height();
        const Box frame{box.x, box.y + nTextHeight / 2, box.w, box.h - nTextHeight / 2};
        if (HasStyle(BS_FLAT)) {
            look::FrameBox(frame, look::kShadow);
        } else {
            look::FrameBox(Box{frame.x + 1, frame.y + 1, frame.w - 1, frame.h - 1},
                           look::kHighlight);
            look::FrameBox(Box{frame.x, frame.y, frame.w - 1, frame.h - 1}, look::kShadow);
        }
        if (m_strText.empty())
            return;
        const int nTextWidth = static_cast<int>(fl_width(m_strText.c_str()) + 0.5);
        const Box label{box.x + kGroupTextIndent, box.y, nTextWidth, nTextHeight};
        look::FillBox(
            Box{label.x - kGroupTextPadding, label.y, label.w + 2 * kGroupTextPadding, label.h},
            look::kFace);
        look::DrawCaption(m_strText, Box{label.x, label.y, box.w - kGroupTextIndent, label.h},
                          look::TextAlign::Left, false, m_bEnabled);
    }
};

// Left-aligned text broken at words; a transparent one leaves what lies beneath (a picture)
// visible around its letters.
class CStaticTextWidget final : public CControlWidget
{
public:
    using CControlWidget::CControlWidget;

protected:
    bool DrawsOnlyInside() const override { return true; }
    void DrawContent(const Box& box) override
    {
        if (!IsTransparent())
            look::FillBox(box, look::kFace);
        look::SelectFont(m_font);
        look::DrawCaption(m_strText, box, look::TextAlign::Left, true, m_bEnabled);
    }
};

class CPictureWidget final : public CControlWidget
{
public:
    using CControlWidget::CControlWidget;

protected:
    bool DrawsOnlyInside() const override { return true; }
    void DrawContent(const Box& box) override
    {
        if (Fl_RGB_Image* pImage = m_context.pictures.Get(m_nBitmapId))
            pImage->draw(box.x, box.y, box.w, box.h);
    }
};

class CEditWidget final : public CControlWidget
{
public:
    using CControlWidget::CControlWidget;

protected:
    bool TakesClicks() const override { return true; }
    bool DrawsOnlyInside() const override { return true; }

    void DrawContent(const Box& box) override
    {
        look::FillBox(box, m_bEnabled ? look::kWindow : look::kFace);
        look::SelectFont(m_font);
        look::DrawCaption(m_strText, box.Inset(kEditMargin), look::TextAlign::LeftCentred, false,
                          m_bEnabled);
    }
};
}  // namespace

CControlWidget::CControlWidget(HWND hControl, const ControlContext& context)
    : Fl_Widget(0, 0, 1, 1), m_context(context), m_hControl(hControl)
{
    box(FL_NO_BOX);
    clear_visible_focus();
}

void CControlWidget::Update(unsigned nWhat, int nOriginX, int nOriginY)
{
    CWindowSystem& system = CWindowSystem::Get();
    const WindowState* pState = system.GetState(m_hControl);
    if (pState == nullptr)
        return;
    m_dwStyle = pState->dwStyle;
    m_dwExStyle = pState->dwExStyle;
    m_bPushedByKey = IsButtonPushedByKey(m_hControl);
    if (nWhat & ChangeText)
        m_strText = pState->strText;
    if (nWhat & ChangeEnabled) {
        m_bEnabled = pState->bEnabled;
        if (!m_bEnabled)
            m_bTracking = false;
    }
    if (nWhat & ChangeChecked)
        m_bChecked = pState->bChecked;
    if (nWhat & ChangeFont)
        m_font = system.GetEffectiveFont(m_hControl);
    if (nWhat & ChangeGeometry) {
        // Where it was is drawn again too, with whatever it uncovered.
        RedrawDialog();
        const RECT& rect = pState->rect;
        resize(nOriginX + rect.left, nOriginY + rect.top, rect.Width(), rect.Height());
    }
    if (nWhat & ChangeRedraw) {
        // Pictures loaded into a bitmap button show from the next redraw on.
        m_nBitmapId = pState->nBitmapId;
        m_anButtonBitmap = pState->anButtonBitmap;
    }
    if (nWhat & ChangeVisible) {
        // Not hide(): the toolkit would draw the whole window again for one control going, where
        // the redraw below draws only what lay beneath it.
        if (pState->bVisible) {
            show();
        } else {
            clear_visible();
            m_bTracking = false;
            if (Fl::pushed() == this)
                Fl::pushed(nullptr);
        }
    }
    RedrawDialog();
}

void CControlWidget::SetMarks(bool bFocused, bool bDefault)
{
    if (bFocused == m_bFocused && bDefault == m_bDefault)
        return;
    m_bFocused = bFocused;
    m_bDefault = bDefault;
    RedrawDialog();
}

void CControlWidget::RedrawDialog()
{
    // Controls overlap (buttons over pictures): the dialog is drawn again bottom up, but only
    // inside the control's rectangle, so that a click sends the few requests that draw what it
    // changed and not the whole window's.
    if (Fl_Window* pWindow = window())
        pWindow->damage(FL_DAMAGE_ALL, x(), y(), w(), h());
}

int CControlWidget::handle(int nEvent)
{
    if (!TakesClicks() || !m_bEnabled)
        return 0;
    switch (nEvent) {
    case FL_PUSH:
        if (Fl::event_button() != FL_LEFT_MOUSE)
            return 0;
        m_bTracking = true;
        m_bPressInside = true;
        RedrawDialog();
        return 1;
    case FL_DRAG:
        if (m_bTracking && Fl::event_inside(this) != (m_bPressInside ? 1 : 0)) {
            m_bPressInside = !m_bPressInside;
            RedrawDialog();
        }
        return 1;
    case FL_RELEASE:
        if (m_bTracking) {
            m_bTracking = false;
            RedrawDialog();
            if (Fl::event_inside(this))
                m_context.input.Push(PendingInput{PendingInput::Click, m_hControl});
        }
        return 1;
    default: return 0;
    }
}

void CControlWidget::draw()
{
    // Each clip costs two requests, setting it and taking it back; a control that draws nothing
    // outside its rectangle is drawn inside the window's clip, which already keeps it to the
    // area being drawn again.
    const bool bClip = !DrawsOnlyInside();
    if (bClip)
        fl_push_clip(x(), y(), w(), h());
    Box box{x(), y(), w(), h()};
    if (m_dwExStyle & WS_EX_CLIENTEDGE) {
        look::DrawSunkenEdge(box);
        box = box.Inset(look::kEdgeWidth);
    }
    DrawContent(box);
    if (bClip)
        fl_pop_clip();
}

CControlWidget* CreateControlWidget(HWND hControl, ControlKind eKind, const ControlContext& context)
{
    switch (eKind) {
    case ControlKind::PushButton: return new CPushButtonWidget(hControl, context);
    case ControlKind::OwnerDrawButton: return new CBitmapButtonWidget(hControl, context);
    case ControlKind::RadioButton: return new CRadioButtonWidget(hControl, context);
    case ControlKind::GroupBox: return new CGroupBoxWidget(hControl, context);
    case ControlKind::StaticText: return new CStaticTextWidget(hControl, context);
    case ControlKind::StaticPicture: return new CPictureWidget(hControl, context);
    case ControlKind::Edit: return new CEditWidget(hControl, context);
    }
    return new CStaticTextWidget(hControl, context);
}
