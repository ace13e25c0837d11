// Dialog templates held as data: a window's frame and its controls in template order, which is
// creation order, tab order and stacking order (earlier lies above later). Sizes and positions
// are in dialog units; the layer converts them with the template font's fixed base units.
#pragma once

#include <cstdint>
#include <vector>

using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Window styles (our own bit values; only the meaning matters). They live above the low byte,
// which holds a control's kind, and above the dialog and control flags below.
constexpr DWORD WS_POPUP = 1u << 20;
constexpr DWORD WS_CHILD = 1u << 21;
constexpr DWORD WS_VISIBLE = 1u << 22;
constexpr DWORD WS_DISABLED = 1u << 23;
constexpr DWORD WS_CAPTION = 1u << 24;
constexpr DWORD WS_SYSMENU = 1u << 25;
constexpr DWORD WS_MINIMIZEBOX = 1u << 26;
constexpr DWORD WS_TABSTOP = 1u << 27;
constexpr DWORD WS_GROUP = 1u << 28;
// Dialog styles (of a template, never of a control).
constexpr DWORD DS_MODALFRAME = 1u << 8;
constexpr DWORD DS_SETFONT = 1u << 9;
constexpr DWORD DS_SYSMODAL = 1u << 10;  // topmost while open
constexpr DWORD DS_CENTER = 1u << 11;

// Control styles: the low byte is the control's kind, the rest are flags.
constexpr DWORD BS_PUSHBUTTON = 0x00u;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01u;
constexpr DWORD BS_GROUPBOX = 0x07u;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09u;
constexpr DWORD BS_OWNERDRAW = 0x0Bu;
constexpr DWORD BS_TYPEMASK = 0x0Fu;
constexpr DWORD BS_MULTILINE = 1u << 16;
constexpr DWORD BS_FLAT = 1u << 17;
constexpr DWORD SS_LEFT = 0x00u;
constexpr DWORD SS_BITMAP = 0x0Eu;
constexpr DWORD SS_TYPEMASK = 0x1Fu;
constexpr DWORD ES_AUTOHSCROLL = 1u << 18;

// Extended styles.
constexpr DWORD WS_EX_TRANSPARENT = 1u << 0;
constexpr DWORD WS_EX_APPWINDOW = 1u << 1;
constexpr DWORD WS_EX_TOOLWINDOW = 1u << 2;
constexpr DWORD WS_EX_CLIENTEDGE = 1u << 3;
constexpr DWORD WS_EX_TOPMOST = 1u << 4;

// Command ids the layer itself knows.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDC_STATIC = -1;

enum class ControlClass
{
    Button,
    Static,
    Edit
};

struct DlgControl
{
    int nId = IDC_STATIC;
    ControlClass eClass = ControlClass::Button;
    const char* pszText = "";          // caption; for SS_BITMAP statics unused (see nBitmapId)
    int nBitmapId = 0;                 // SS_BITMAP statics: the bitmap shown, at its own pixel size
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    DWORD dwStyle = 0;                 // WS_CHILD | WS_VISIBLE | kind and flags
    DWORD dwExStyle = 0;
};

struct DlgTemplate
{
    int nId = 0;
    const char* pszCaption = "";  // leading blanks are part of the caption
    int x = 0, y = 0, cx = 0,
        cy = 0;  // dialog units; (0, 0) without an absolute position means centred
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    const char* pszFontFace = "MS Sans Serif";
    int nPointSize = 8;
    std::vector<DlgControl> controls;  // template order
};

// The templates the program is built from, by id; nullptr for an unknown id. Provided by the
// resources library (or by a test that links its own templates).
const DlgTemplate* FindDialogTemplate(int nId);
