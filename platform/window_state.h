// The whole state of one window or control as the window system keeps it. Backends draw from it
// and tests read it; only the window system writes it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog_units.h"
#include "platform/win_types.h"

class CWnd;

enum class ControlKind
{
    PushButton,       // plain, default or multi-line push button
    OwnerDrawButton,  // draws only its pictures (a bitmap button), never its caption
    RadioButton,      // automatic radio button
    GroupBox,
    StaticText,     // left-aligned, wrapped at word breaks
    StaticPicture,  // shows a bitmap at the bitmap's own size
    Edit,
};

// A font as the window system knows it. nPixelHeight is the character height at 96 dpi.
struct FontSpec
{
    std::string strFace;
    int nTenthsOfPoint = 0;
    int nPixelHeight = 0;
    bool operator==(const FontSpec&) const = default;
};

// Pictures of an owner-drawn bitmap button, in the order they are loaded.
enum ButtonPicture
{
    PictureNormal = 0,
    PictureSelected = 1,
    PictureFocused = 2,
    PictureDisabled = 3,
    kButtonPictureCount = 4,
};

struct WindowState
{
    WindowState() = default;
    WindowState(const WindowState&) = delete;
    WindowState& operator=(const WindowState&) = delete;
    ~WindowState();

    HWND hWnd = nullptr;
    bool bTopLevel = false;
    int nId = 0;  // control id, or the template id of a top-level window
    std::string strText;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    bool bVisible =
        false;  // the window's own visible flag; see IsWindowVisible for the effective one
    bool bEnabled = true;
    // Pixels. A top-level window: its client area in screen coordinates. A control: its rectangle
    // in the client area of its dialog.
    RECT rect;
    HFONT hFont = nullptr;  // a font set on the window; nullptr means the dialog's template font

    // Controls only.
    ControlKind eKind = ControlKind::StaticText;
    HWND hParent = nullptr;  // the dialog
    bool bChecked = false;
    int nBitmapId = 0;  // static picture: the bitmap it shows
    std::array<int, kButtonPictureCount>
        anButtonBitmap{};  // owner-drawn button: loaded pictures, 0 none

    // Top-level windows only.
    HWND hOwner = nullptr;
    int nTemplateX = 0;  // template position, dialog units
    int nTemplateY = 0;
    FontSpec templateFont;  // the font the template names
    DialogBaseUnits baseUnits;
    std::vector<HWND> controls;       // creation order, which is also tab order
    std::vector<HWND> controlZOrder;  // stacking order of the controls, topmost first
    // The control that has the keyboard focus while the window is active, and the one it gets
    // back when the window is activated again.
    HWND hFocus = nullptr;
    // While no control has the focus: the control Tab goes on from, where the focus stood when
    // its control was disabled or hidden. Only the window system's focus rules set and clear
    // it; whatever reads it (Tab, the default button, the focus a window gets back) reads both
    // through CWindowSystem::GetTabOrigin.
    HWND hTabFrom = nullptr;
    HICON hIconBig = nullptr;
    HICON hIconSmall = nullptr;
    bool bMinimized = false;
    bool bHiddenWithOwner = false;  // hidden because its owner is minimised; shown again on restore
    bool bTopmost = false;
    bool bInModalLoop = false;
    bool bEndModal = false;  // EndDialog was called; the modal loop stops after the current input
    int nModalResult = -1;
    std::uint64_t nActivationStamp = 0;  // when it was last activated; larger is later

    // The class-library object attached to the window, and the stand-in object GetDlgItem hands
    // out for a control that no object is attached to.
    CWnd* pObject = nullptr;
    std::unique_ptr<CWnd> pStandIn;
    bool bDestroying = false;
};

// What changed, for IDisplayBackend::OnWindowChanged; several may be combined.
enum WindowChange : unsigned
{
    ChangeText = 1u << 0,
    ChangeVisible = 1u << 1,
    ChangeEnabled = 1u << 2,
    ChangeChecked = 1u << 3,
    ChangeFont = 1u << 4,
    ChangeGeometry = 1u << 5,
    ChangeZOrder = 1u << 6,
    ChangeFocus = 1u << 7,
    ChangeActive = 1u << 8,
    ChangeIcon = 1u << 9,
    ChangeRedraw = 1u << 10,  // redraw from the current state (pictures loaded since included)
};
