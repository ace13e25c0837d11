// The program's dialog templates and their lookup by id.
#include "platform/dialog_template.h"

#include "resources/control_builders.h"
#include "resources/personal_template.h"
#include "resources/resource_ids.h"

#include <utility>
#include <vector>

namespace {

// BlankPadded puts the blanks in front of the literal, terminator included, so each array is a
// NUL-terminated caption. As namespace-scope constants they outlive the templates, which keep only
// their data() pointers.
constexpr auto kMainCaption = BlankPadded<4>("Tarnwick");
constexpr auto kExpertCaption = BlankPadded<107>("Brimwald");
constexpr auto kAllInCaption = BlankPadded<57>("All-In Area");
constexpr auto kPlayersCardsCaption = BlankPadded<51>("Players Cards");
constexpr auto kStatCasinoCaption = BlankPadded<53>("Statistics Casino");
constexpr auto kStatPlayersCaption = BlankPadded<27>("Statistcs Players");
constexpr auto kAboutCaption = BlankPadded<4>("About Tarnwick");

// This is the base style of every template in this file except About: a captioned popup with a
// modal frame, whose template names its own font.
constexpr DWORD kModalFrame = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kDefault = BS_DEFPUSHBUTTON;
// A disabled default button starts greyed out until the window's code enables it.
constexpr DWORD kDisabledDefault = WS_DISABLED | BS_DEFPUSHBUTTON;

// Copies the frame's fields and takes the control list by move. The font fields keep DlgTemplate's
// defaults unless the caller sets them afterwards, as the Statistics Players builder does.
DlgTemplate MakeTemplate(int nId, const char* pszCaption, int x, int y, int cx, int cy,
                         DWORD dwStyle, DWORD dwExStyle, std::vector<DlgControl> controls)
{
    DlgTemplate dlg;
    dlg.nId = nId;
    dlg.pszCaption = pszCaption;
    dlg.x = x;
    dlg.y = y;
    dlg.cx = cx;
    dlg.cy = cy;
    dlg.dwStyle = dwStyle;
    dlg.dwExStyle = dwExStyle;
    dlg.controls = std::move(controls);
    return dlg;
}

// Controls are listed in creation order, with the buttons before the pictures they stand over. The
// seven buttons form one 55-unit column at x 307, 11 units apart, from Home site at y 2 to Close
// at y 67. The three small pictures fill the column below the buttons, from y 80 down to the
// bottom edge at 186.
DlgTemplate BuildMainTemplate()
{
    return MakeTemplate(IDD_MAIN, kMainCaption.data(), 0, 0, 363, 186, kModalFrame | WS_VISIBLE,
                        WS_EX_APPWINDOW,
                        {
                            FlatButton(IDOK, "Close", 307, 67, 55, 10),
                            FlatButton(IDC_MAIN_ALLIN, "All-In", 307, 34, 55, 10),
                            FlatButton(IDC_MAIN_STATISTICS, "Statistics", 307, 45, 55, 10),
                            FlatButton(IDC_MAIN_PERSONAL, "Personal mode", 307, 12, 55, 10),
                            FlatButton(IDC_MAIN_EXPERT, "Expert mode", 307, 23, 55, 10),
                            Picture(IDB_START, 0, 0, 305, 186),
                            Picture(IDB_START_SMALL1, 307, 80, 55, 34),
                            Picture(IDB_START_SMALL2, 307, 115, 55, 34),
                            Picture(IDB_START_SMALL3, 307, 151, 55, 34),
                            FlatButton(IDC_MAIN_HOME_SITE, "Home site", 307, 2, 55, 10),
                            FlatButton(IDC_MAIN_ABOUT, "About", 307, 56, 55, 10),
                        });
}

// The side column at x 455 holds six 48-unit buttons 11 units apart, from New hand at y 0 to Close
// at y 66; New hand starts disabled. The narrow INSERT CARDS button stands apart at x 75, and the
// background picture comes last, after every button.
DlgTemplate BuildExpertTemplate()
{
    return MakeTemplate(
        IDD_EXPERT, kExpertCaption.data(), 0, 0, 503, 185,
        kModalFrame | WS_SYSMENU | WS_MINIMIZEBOX, 0,
        {
            FlatButton(IDOK, "Close", 455, 66, 48, 10),
            FlatButton(IDC_EXPERT_NEW_HAND, "New hand", 455, 0, 48, 10, WS_DISABLED),
            FlatButton(IDC_EXPERT_ALLIN, "All-In", 455, 11, 48, 10),
            FlatButton(IDC_EXPERT_STATISTICS, "Statistics", 455, 22, 48, 10),
            FlatButton(IDC_EXPERT_PERSONAL, "Personal ", 455, 33, 48, 10),
            FlatButton(IDC_EXPERT_ABOUT, "About ", 455, 44, 48, 10),
            // Reads INSERT CARDS from top to bottom in the narrow button.
            FlatButton(IDC_INSERT_CARDS, "\r\nI\r\nNSERT\r\n\rCARDS", 75, 19, 13, 119,
                       BS_MULTILINE | kDefault, WS_EX_CLIENTEDGE),
            FlatButton(IDC_EXPERT_HOME_SITE, "Home site", 455, 55, 48, 10, kDefault),
            Picture(IDB_EXPERT, 0, 0, 505, 187),
        });
}

// The close button carries IDCANCEL rather than IDOK, and the new and clear buttons start
// disabled. This template and the start window's are the only ones here created with WS_VISIBLE.
DlgTemplate BuildAllInTemplate()
{
    return MakeTemplate(IDD_ALLIN, kAllInCaption.data(), 0, 0, 392, 260,
                        kModalFrame | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE, 0,
                        {
                            FlatButton(IDCANCEL, "close", 326, 23, 62, 10, kDefault),
                            FlatButton(IDC_ALLIN_NEW, "new", 326, 11, 62, 10, kDisabledDefault),
                            FlatButton(IDC_ALLIN_CLEAR, "clear", 326, 0, 62, 10, kDisabledDefault),
                            FlatButton(IDC_ALLIN_HOME_SITE, "Brimwald", 326, 34, 62, 11, kDefault),
                            Picture(IDB_ALLIN, 0, 0, 393, 262),
                        });
}

// Save and Clear All start disabled, stacked 11 units apart at x 267 above close.
DlgTemplate BuildPlayersCardsTemplate()
{
    return MakeTemplate(
        IDD_PLAYERS_CARDS, kPlayersCardsCaption.data(), 0, 0, 324, 234, kModalFrame | WS_SYSMENU, 0,
        {
            FlatButton(IDOK, "close", 267, 24, 50, 10, kDefault),
            FlatButton(IDC_PLAYERS_CARDS_SAVE, "Save ", 267, 2, 50, 10, kDisabledDefault),
            FlatButton(IDC_PLAYERS_CARDS_CLEAR_ALL, "Clear All", 267, 13, 50, 10, kDisabledDefault),
            Picture(IDB_PLAYERS_CARDS, 0, 0, 325, 235),
        });
}

// Both Statistics windows open at a fixed place relative to their owner's client area.
DlgTemplate BuildStatCasinoTemplate()
{
    // A y of -260 places this window well above the origin its coordinates are measured from. The
    // Players button sits in its top-right corner.
    return MakeTemplate(IDD_STAT_CASINO, kStatCasinoCaption.data(), -2, -260, 389, 220,
                        kModalFrame | WS_SYSMENU, WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE,
                        {
                            FlatButton(IDC_STAT_PLAYERS, "Players", 339, 1, 50, 11, kDefault),
                            Picture(IDB_STAT_CASINO, 0, 1, 390, 221),
                        });
}

// Unlike the Casino window, this one adds DS_SYSMODAL to the common frame.
DlgTemplate BuildStatPlayersTemplate()
{
    DlgTemplate dlg =
        MakeTemplate(IDD_STAT_PLAYERS, kStatPlayersCaption.data(), -2, -232, 175, 205,
                     kModalFrame | WS_SYSMENU | DS_SYSMODAL, WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE,
                     {
                         FlatButton(IDC_STAT_CASINO, "Casino", 135, 2, 37, 10, kDefault),
                         Picture(IDB_STAT_PLAYERS, 0, 0, 179, 209),
                     });
    // These are set after MakeTemplate, which leaves the font fields at their defaults. DS_SETFONT
    // in kModalFrame makes the template carry this face and size.
    dlg.pszFontFace = "Arial";
    dlg.nPointSize = 9;
    return dlg;
}

// About alone builds its style without DS_MODALFRAME, from WS_POPUP, WS_CAPTION and DS_SETFONT
// only.
DlgTemplate BuildAboutTemplate()
{
    return MakeTemplate(IDD_ABOUT, kAboutCaption.data(), 0, 0, 432, 287,
                        WS_POPUP | WS_CAPTION | DS_SETFONT, WS_EX_TOOLWINDOW,
                        {
                            FlatButton(IDOK, "close", 381, 269, 43, 11, kDefault),
                            Picture(IDB_ABOUT, 0, 0, 433, 299),
                        });
}

// Built once, on first use, and only read afterwards.
const std::vector<DlgTemplate>& Templates()
{
    // As a function-local static, the eight templates are built once, on the first call, under
    // C++'s thread-safe static initialisation. Nothing changes them afterwards, so the pointers
    // FindDialogTemplate returns stay valid to the end of the program.
    static const std::vector<DlgTemplate> s_templates = {
        BuildMainTemplate(),        BuildAllInTemplate(),    BuildPlayersCardsTemplate(),
        BuildExpertTemplate(),      BuildPersonalTemplate(), BuildStatCasinoTemplate(),
        BuildStatPlayersTemplate(), BuildAboutTemplate(),
    };
    return s_templates;
}

}  // namespace

// A linear search of the eight templates by dialog id. Their ids are all distinct, so at most one
// matches, and an unknown id yields nullptr, which the caller has to check.
const DlgTemplate* FindDialogTemplate(int nId)
{
    for (const DlgTemplate& dlg : Templates())
        if (dlg.nId == nId)
            return &dlg;
    return nullptr;
}
