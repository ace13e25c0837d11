/*
 * Defines the demo's three dialog templates in code and the dialogs that use them.
 * InstallDemoTemplates hands FindDemoTemplate to the layer, so a dialog created with one of the
 * IDD_DEMO ids is built from the matching entry of Templates(). CDemoDlg is the main window. It
 * opens CAboutDemoDlg modally and at most one modeless CAllInDemoDlg, which deletes itself and
 * reports its closing back through OnAllInClosed. Clicks change visible state: the card slot's
 * bitmap, the raised mark, the status text and a caption that tells the chosen player count.
 */
#include "demo_dialogs.h"

#include <string>
#include <vector>

#include "platform/resource_lookup.h"
#include "resources/resource_ids.h"

namespace {
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Flat push buttons that take the keyboard focus by Tab; the "New hand" and "All-In" buttons add
// to this.
constexpr DWORD kFlatButton = kChild | WS_TABSTOP | BS_FLAT | BS_PUSHBUTTON;
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
// OnRadio builds the main window's caption from this same text, so both captions share its leading
// spaces.
constexpr const char* kDemoCaption = "    Odds demo";
constexpr int kAceOfSpades = 1;

// Button ex-styles default to WS_EX_TRANSPARENT; INSERT CARDS passes its own to add a client edge.
DlgControl Button(int nId, const char* pszText, int x, int y, int cx, int cy, DWORD dwStyle,
                  DWORD dwExStyle = WS_EX_TRANSPARENT)
{
    return DlgControl{nId, ControlClass::Button, pszText, 0, x, y, cx, cy, dwStyle, dwExStyle};
}

DlgControl Text(int nId, const char* pszText, int x, int y, int cx, int cy, DWORD dwExStyle)
{
    return DlgControl{nId, ControlClass::Static,        pszText,  0, x, y, cx,
                      cy,  kChild | WS_GROUP | SS_LEFT, dwExStyle};
}

// Picture controls are static bitmaps; the bitmap id goes in the template's image field and the
// text stays empty.
DlgControl Picture(int nId, int nBitmapId, int x, int y, DWORD dwStyle = kChild)
{
    return DlgControl{nId, ControlClass::Static, "", nBitmapId, x, y, 10,
                      10,  dwStyle | SS_BITMAP,  0};
}

const std::vector<DlgTemplate>& Templates()
{
    // Built once, on the first call, and never changed afterwards, so the pointers
    // FindDemoTemplate returns stay valid for the rest of the run.
    static const std::vector<DlgTemplate> s_templates = {
        DlgTemplate{
            IDD_DEMO,
            kDemoCaption,
            0,
            0,
            260,
            150,
            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT |
                WS_VISIBLE,
            WS_EX_APPWINDOW,
            "MS Sans Serif",
            8,
            {
                Button(IDOK, "Close", 200, 4, 55, 12, kFlatButton),
                Button(IDC_DEMO_HOME_SITE, "Home site", 200, 18, 55, 12, kFlatButton),
                Button(IDC_DEMO_ABOUT, "About", 200, 32, 55, 12, kFlatButton),
                Button(IDC_DEMO_ALLIN, "All-In", 200, 46, 55, 12, kFlatButton),
                Button(IDC_DEMO_NEW_HAND, "New hand", 200, 60, 55, 12, kFlatButton | WS_DISABLED),
                Button(IDC_DEMO_SLOT, "M1", 6, 6, 19, 23, kChild | WS_TABSTOP | BS_OWNERDRAW),
                Picture(IDC_DEMO_MARK, IDB_PARKED_MARK, 10, 22, WS_CHILD),
                Button(IDC_DEMO_INSERT_CARDS, "\r\nI\r\nNSERT\r\n\rCARDS", 30, 6, 13, 119,
                       kFlatButton | BS_MULTILINE | BS_DEFPUSHBUTTON,
                       WS_EX_TRANSPARENT | WS_EX_CLIENTEDGE),
                Button(IDC_DEMO_RADIO1, "1", 56, 18, 30, 10, kRadio | WS_GROUP | WS_TABSTOP),
                Button(IDC_DEMO_RADIO2, "2", 56, 32, 30, 10, kRadio),
                Button(IDC_DEMO_RADIO3, "3", 56, 46, 30, 10, kRadio),
                Button(IDC_STATIC, "Players", 50, 6, 50, 60, kChild | BS_GROUPBOX,
                       WS_EX_TRANSPARENT),
                Text(IDC_STATIC, "Pick a card, choose the players and see the odds.", 106, 28, 80,
                     30, WS_EX_TRANSPARENT),
                Picture(IDC_STATIC, IDB_START_SMALL1, 104, 6),
                Text(IDC_DEMO_STATUS, "", 50, 72, 130, 20, 0),
                DlgControl{1079, ControlClass::Edit, "", 0, 190, 100, 6, 12,
                           WS_CHILD | WS_DISABLED | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_TRANSPARENT},
            }},
        DlgTemplate{IDD_DEMO_ABOUT,
                    "    About demo",
                    0,
                    0,
                    160,
                    100,
                    WS_POPUP | WS_CAPTION | DS_SETFONT,
                    WS_EX_TOOLWINDOW,
                    "MS Sans Serif",
                    8,
                    {
                        Button(IDOK, "close", 110, 84, 43, 11, kFlatButton | BS_DEFPUSHBUTTON),
                        Text(IDC_STATIC, "Every control kind, on a picture.", 6, 40, 50, 30,
                             WS_EX_TRANSPARENT),
                        Picture(IDC_STATIC, IDB_START_SMALL2, 0, 0),
                    }},
        DlgTemplate{IDD_DEMO_ALLIN,
                    "All-In demo",
                    100,
                    90,
                    120,
                    60,
                    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME |
                        DS_SYSMODAL | DS_SETFONT | WS_VISIBLE,
                    WS_EX_TOOLWINDOW,
                    "MS Sans Serif",
                    8,
                    {
                        Button(IDCANCEL, "close", 62, 44, 50, 12, kFlatButton | BS_DEFPUSHBUTTON),
                        Button(IDC_DEMO_HOME_SITE, "Home site", 62, 28, 50, 12, kFlatButton),
                        Picture(IDC_STATIC, IDB_START_SMALL3, 0, 0),
                    }},
    };
    return s_templates;
}

// Does a linear search by template id and returns nullptr for an id that is not one of the three.
const DlgTemplate* FindDemoTemplate(int nId)
{
    for (const DlgTemplate& dlgTemplate : Templates())
        if (dlgTemplate.nId == nId)
            return &dlgTemplate;
    return nullptr;
}

void OpenHomePage(CWnd& window)
{
    ShellExecuteA(window.m_hWnd, "open", kDemoAddress, nullptr, nullptr, SW_SHOWNORMAL);
}
}  // namespace

class CAboutDemoDlg final : public CDialog
{
public:
    CAboutDemoDlg() : CDialog(IDD_DEMO_ABOUT) {}
};

class CAllInDemoDlg final : public CDialog
{
public:
    explicit CAllInDemoDlg(CDemoDlg& opener) : CDialog(IDD_DEMO_ALLIN), m_opener(opener) {}

protected:
    // Tells the opener before DestroyWindow, because PostNcDestroy then deletes this object, along
    // with its reference to the opener.
    void OnCancel() override
    {
        m_opener.OnAllInClosed();
        DestroyWindow();
    }
    void PostNcDestroy() override { delete this; }
    void OnHomeSite() { OpenHomePage(*this); }

    DECLARE_MESSAGE_MAP()

private:
    CDemoDlg& m_opener;
};

BEGIN_MESSAGE_MAP(CAllInDemoDlg, CDialog)
    ON_BN_CLICKED(IDC_DEMO_HOME_SITE, OnHomeSite)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
    ON_BN_CLICKED(IDC_DEMO_HOME_SITE, OnHomeSite)
    ON_BN_CLICKED(IDC_DEMO_ABOUT, OnAbout)
    ON_BN_CLICKED(IDC_DEMO_ALLIN, OnAllIn)
    ON_BN_CLICKED(IDC_DEMO_SLOT, OnSlot)
    ON_BN_CLICKED(IDC_DEMO_INSERT_CARDS, OnInsertCards)
    ON_BN_CLICKED(IDC_DEMO_RADIO1, OnRadio)
    ON_BN_CLICKED(IDC_DEMO_RADIO2, OnRadio)
    ON_BN_CLICKED(IDC_DEMO_RADIO3, OnRadio)
END_MESSAGE_MAP()

void InstallDemoTemplates()
{
    // Must run before any demo dialog is created; demo_main calls it first thing in main.
    SetDialogTemplateFinder(&FindDemoTemplate);
}

void CDemoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DEMO_SLOT, m_btnSlot);
    // Turns the checked button of the RADIO1 group into a 0-based index: RADIO3 checked gives 2.
    DDX_Radio(pDX, IDC_DEMO_RADIO1, m_nRadio);
}

BOOL CDemoDlg::OnInitDialog()
{
    // The base call comes first, so the controls exist before the slot's bitmap is loaded.
    CDialog::OnInitDialog();
    m_btnSlot.LoadBitmaps(IDB_CARD_BACK);
    SetIcon(AfxGetApp()->LoadIcon(IDI_APP), TRUE);
    SetIcon(AfxGetApp()->LoadIcon(IDI_APP), FALSE);
    return TRUE;
}

void CDemoDlg::OnAllInClosed()
{
    // Clearing the pointer lets OnAllIn open a new window, and re-enabling the button lets the
    // user ask for one.
    m_pAllIn = nullptr;
    GetDlgItem(IDC_DEMO_ALLIN)->EnableWindow(TRUE);
}

void CDemoDlg::OnHomeSite()
{
    OpenHomePage(*this);
}

void CDemoDlg::OnAbout()
{
    CAboutDemoDlg dlg;
    dlg.DoModal();
}

void CDemoDlg::OnAllIn()
{
    // Only one All-In window may exist at a time; while it is open its button is also disabled.
    if (m_pAllIn != nullptr)
        return;
    auto* pAllIn = new CAllInDemoDlg(*this);
    // On failure the object is deleted here, because PostNcDestroy never runs for a window that
    // was never created.
    if (!pAllIn->Create(IDD_DEMO_ALLIN, this)) {
        delete pAllIn;
        return;
    }
    m_pAllIn = pAllIn;
    GetDlgItem(IDC_DEMO_ALLIN)->EnableWindow(FALSE);
}

// Shows a card in the slot, with the mark raised over it, or the card back again.
void CDemoDlg::OnSlot()
{
    // Each click flips the state: the first shows the card and the mark, the second puts the back
    // and hides the mark again.
    m_bCardShown = !m_bCardShown;
    m_btnSlot.LoadBitmaps(m_bCardShown ? g_nCardBitmapId[kAceOfSpades] : IDB_CARD_BACK);
    m_btnSlot.Invalidate();
    CWnd* pMark = GetDlgItem(IDC_DEMO_MARK);
    pMark->ShowWindow(m_bCardShown ? SW_SHOW : SW_HIDE);
    // Raising the mark puts it above the slot in the z-order, so it is drawn over the card.
    if (m_bCardShown)
        pMark->BringWindowToTop();
}

void CDemoDlg::OnInsertCards()
{
    GetDlgItem(IDC_DEMO_STATUS)
        ->SetWindowText("INSERT CARDS was clicked: this text wraps at word breaks.");
}

// The window's caption tells the number of players chosen, for a test to read.
void CDemoDlg::OnRadio()
{
    // Reads the radio group into m_nRadio before the caption is built: a click on RADIO2 gives 1,
    // and the caption ends in " - 2 players".
    UpdateData(TRUE);
    const std::string strCaption =
        std::string(kDemoCaption) + " - " + std::to_string(m_nRadio + 1) + " players";
    SetWindowText(strCaption.c_str());
}
