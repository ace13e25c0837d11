/*
 * Builds the dialog templates and picture table the platform tests use, and hands them to the
 * resource lookup through two finder functions that InstallDemoResources registers. Each template
 * is a function-local static, so it is built on first request and the pointers the finders return
 * stay valid for the rest of the run. CDemoDlg's exchange binds its control members. Its
 * OnInitDialog counts itself and records visibility before the base call, then loads the slot's
 * pictures after it. Its OK and Cancel overrides record the command before the base class ends the
 * dialog.
 */
#include "demo_templates.h"

#include "platform/resource_lookup.h"

namespace {
// Every demo window shares these frame styles. The templates that add WS_MINIMIZEBOX, WS_VISIBLE
// or DS_SYSMODAL OR them onto kDialog.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_FLAT;

// Every button made here is 40 x 12 with no picture and WS_EX_TRANSPARENT. Controls needing
// another size, such as the slot and the group box, are written as DlgControl directly.
DlgControl Button(int nId, const char* pszText, int x, int y, DWORD dwStyle)
{
    return DlgControl{nId,     ControlClass::Button, pszText, 0, x, y, 40, 12,
                      dwStyle, WS_EX_TRANSPARENT};
}

// Static controls get no extended style. A nonzero nBitmap names the picture an SS_BITMAP static
// shows.
DlgControl Static(int nId, const char* pszText, int nBitmap, int x, int y, int cx, int cy,
                  DWORD dwStyle)
{
    return DlgControl{nId, ControlClass::Static, pszText, nBitmap, x, y, cx, cy, dwStyle, 0};
}

const DlgTemplate& Demo()
{
    // Control order is what the radio tests rely on. Radio "1" starts the group with WS_GROUP,
    // "New" sits between "2" and "3", and the next WS_GROUP is on IDC_CAPTION. DDX_Radio therefore
    // skips the push button and numbers the radios 0, 1, 2. IDC_MARK comes after IDC_SLOT, so it
    // is created after the slot. The edit lacks WS_VISIBLE and carries WS_DISABLED.
    static const DlgTemplate t{
        IDD_DEMO,
        "  Demo",
        0,
        0,
        200,
        150,
        kDialog,
        0,
        "MS Sans Serif",
        8,
        {
            Button(IDOK, "OK", 150, 2, kButton | BS_PUSHBUTTON),
            Button(IDC_MULTI, "Multi\r\nline", 150, 16, kButton | BS_MULTILINE),
            DlgControl{IDC_SLOT, ControlClass::Button, "M1", 0, 60, 84, 19, 23,
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, WS_EX_TRANSPARENT},
            Button(IDC_DISABLED, "Disabled", 150, 30, kButton | WS_DISABLED),
            Button(IDC_HIDDEN, "Hidden", 150, 44, (kButton & ~WS_VISIBLE)),
            Button(IDC_RADIO1, "1", 9, 60, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON),
            Button(IDC_RADIO2, "2", 9, 50, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON),
            Button(IDC_NEW, "New", 150, 58, kButton),
            Button(IDC_RADIO3, "3", 9, 40, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON),
            Static(IDC_MARK, "", IDB_MARK, 63, 90, 13, 10, WS_CHILD | WS_VISIBLE | SS_BITMAP),
            Static(IDC_CAPTION, "Static", 0, 60, 2, 60, 16,
                   WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT),
            DlgControl{IDC_GROUP, ControlClass::Button, "Players", 0, 0, 0, 37, 80,
                       WS_CHILD | WS_VISIBLE | BS_FLAT | BS_GROUPBOX, WS_EX_TRANSPARENT},
            Static(IDC_PICTURE, "", IDB_PICTURE, 100, 100, 30, 20,
                   WS_CHILD | WS_VISIBLE | SS_BITMAP),
            DlgControl{IDC_EDIT, ControlClass::Edit, "", 0, 190, 3, 6, 12,
                       WS_CHILD | WS_DISABLED | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_TRANSPARENT},
            Button(IDCANCEL, "Cancel", 150, 72, kButton),
        }};
    return t;
}

const DlgTemplate& Modeless()
{
    // WS_VISIBLE in the frame style makes Create show the area without a separate ShowWindow. The
    // picture static has id -1, so it is never looked up by id.
    static const DlgTemplate t{
        IDD_MODELESS,
        " Area",
        0,
        0,
        120,
        60,
        kDialog | WS_MINIMIZEBOX | WS_VISIBLE,
        0,
        "MS Sans Serif",
        8,
        {
            Button(IDCANCEL, "close", 70, 23, kButton | BS_DEFPUSHBUTTON),
            Button(IDC_INERT, "new", 70, 11, kButton | BS_DEFPUSHBUTTON | WS_DISABLED),
            Button(IDC_SITE, "Site", 70, 34, kButton | BS_DEFPUSHBUTTON),
            Static(-1, "", IDB_PICTURE, 0, 0, 60, 40, WS_CHILD | WS_VISIBLE | SS_BITMAP),
        }};
    return t;
}

const DlgTemplate& Opener()
{
    static const DlgTemplate t{IDD_OPENER,
                               "Opener",
                               0,
                               0,
                               160,
                               90,
                               kDialog | WS_MINIMIZEBOX,
                               WS_EX_APPWINDOW,
                               "MS Sans Serif",
                               8,
                               {
                                   Button(IDOK, "Close", 110, 2, kButton),
                                   Button(IDC_OPEN_MODAL, "Modal", 110, 16, kButton),
                                   Button(IDC_OPEN_MODELESS, "Modeless", 110, 30, kButton),
                                   Button(IDC_MESSAGE, "Message", 110, 44, kButton),
                                   Button(IDC_SITE, "Site", 110, 58, kButton),
                               }};
    return t;
}

const DlgTemplate& Topmost()
{
    // The negative origin places this window above and left of its owner's origin.
    static const DlgTemplate t{IDD_TOPMOST,
                               "Top",
                               -2,
                               -232,
                               175,
                               205,
                               kDialog | DS_SYSMODAL,
                               WS_EX_TOOLWINDOW,
                               "Arial",
                               9,
                               {
                                   Button(IDC_SITE, "Casino", 135, 2, kButton | BS_DEFPUSHBUTTON),
                               }};
    return t;
}

const DlgTemplate& Placed()
{
    static const DlgTemplate t{IDD_PLACED,
                               "Placed",
                               10,
                               20,
                               100,
                               50,
                               kDialog,
                               0,
                               "MS Sans Serif",
                               8,
                               {
                                   Button(IDOK, "OK", 50, 2, kButton),
                               }};
    return t;
}

// Linear search over the five templates. An unknown id, such as IDD_MISSING or 9999, gives
// nullptr, and the tests show DoModal then returns -1 without running OnInitDialog.
const DlgTemplate* FindDemoTemplate(int nId)
{
    for (const DlgTemplate* pTemplate : {&Demo(), &Modeless(), &Opener(), &Topmost(), &Placed()})
        if (pTemplate->nId == nId)
            return pTemplate;
    return nullptr;
}

// The pictures paint nothing; only their sizes take part in the tests.
void DrawNothing(CPainter& /*painter*/) {}

// An id not in the table, such as 4711, gives nullptr, so LoadBitmaps fails and leaves that
// picture empty.
const BitmapInfo* FindDemoBitmap(int nId)
{
    static const BitmapInfo bitmaps[] = {
        {IDB_PICTURE, 30, 20, &DrawNothing},
        {IDB_CARD, 29, 37, &DrawNothing},
        {IDB_BACK, 29, 37, &DrawNothing},
        {IDB_MARK, 19, 16, &DrawNothing},
    };
    for (const BitmapInfo& bitmap : bitmaps)
        if (bitmap.nId == nId)
            return &bitmap;
    return nullptr;
}
}  // namespace

void InstallDemoResources()
{
    // PlatformTest's constructor calls this, so the finders are in place before any test creates a
    // dialog.
    SetDialogTemplateFinder(&FindDemoTemplate);
    SetBitmapFinder(&FindDemoBitmap);
}

// All three radios route to OnRadio, which records IDC_RADIO1 whichever radio was clicked. IDOK
// and IDCANCEL are not listed; they reach the OnOK and OnCancel overrides.
BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
    ON_BN_CLICKED(IDC_MULTI, OnMulti)
    ON_BN_CLICKED(IDC_SLOT, OnSlot)
    ON_BN_CLICKED(IDC_DISABLED, OnDisabled)
    ON_BN_CLICKED(IDC_HIDDEN, OnHidden)
    ON_BN_CLICKED(IDC_RADIO1, OnRadio)
    ON_BN_CLICKED(IDC_RADIO2, OnRadio)
    ON_BN_CLICKED(IDC_RADIO3, OnRadio)
    ON_BN_CLICKED(IDC_NEW, OnNew)
END_MESSAGE_MAP()

int CAreaDlg::s_nLive = 0;

BEGIN_MESSAGE_MAP(CAreaDlg, CDialog)
    ON_BN_CLICKED(IDC_SITE, OnSite)
END_MESSAGE_MAP()

void CDemoDlg::DoDataExchange(CDataExchange* pDX)
{
    // The base exchange runs first, then the controls are bound before the caption and radio
    // values are moved.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SLOT, m_btnSlot);
    DDX_Control(pDX, IDC_NEW, m_btnNew);
    DDX_Control(pDX, IDC_PICTURE, m_picture);
    DDX_Text(pDX, IDC_CAPTION, m_strCaption);
    // DDX_Radio is given the group's first radio and works out the rest of the group from the
    // template order.
    DDX_Radio(pDX, IDC_RADIO1, m_nRadio);
}

BOOL CDemoDlg::OnInitDialog()
{
    ++m_nInitDialogCalls;
    // Sampled before the base call, so it records whether the window was visible while
    // initializing.
    m_bVisibleDuringInit = IsWindowVisible() != FALSE;
    CDialog::OnInitDialog();
    m_btnSlot.LoadBitmaps(IDB_BACK, IDB_BACK, IDB_BACK, IDB_BACK);
    // An id of 0 leaves the focus where the base initialization put it.
    if (m_nInitFocusId != 0)
        GetDlgItem(m_nInitFocusId)->SetFocus();
    // Returned unchanged, so a test can set m_bInitResult to FALSE.
    return m_bInitResult;
}

void CDemoDlg::OnOK()
{
    // Recorded before the base call ends the dialog, so the command is logged even though the run
    // stops.
    m_handled.push_back(IDOK);
    CDialog::OnOK();
}

void CDemoDlg::OnCancel()
{
    m_handled.push_back(IDCANCEL);
    CDialog::OnCancel();
}
