// Small templates and pictures for the platform tests, and a demo dialog that uses every control
// kind the program's templates use: push buttons (plain, default, multi-line, disabled, hidden),
// an owner-drawn bitmap button, automatic radio buttons with a push button inside their group, a
// group box, static text, a static picture and a hidden, disabled edit.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/framework.h"
#include "platform/testing/test_driver.h"

// Templates.
constexpr int IDD_DEMO = 9001;      // every control kind
constexpr int IDD_MODELESS = 9002;  // visible, four default push buttons like a tool area
constexpr int IDD_OPENER = 9003;    // buttons that open other windows
constexpr int IDD_TOPMOST = 9004;   // "Arial" 9, system-modal, placed above its owner's origin
constexpr int IDD_PLACED = 9005;    // placed at 10, 20 from its owner
constexpr int IDD_MISSING = 9099;   // no such template

// Controls of IDD_DEMO, in template order.
constexpr int IDC_MULTI = 1001;
constexpr int IDC_SLOT = 1002;
constexpr int IDC_DISABLED = 1003;
constexpr int IDC_HIDDEN = 1004;
constexpr int IDC_RADIO1 = 1010;
constexpr int IDC_RADIO2 = 1011;
constexpr int IDC_NEW = 1012;
constexpr int IDC_RADIO3 = 1013;
constexpr int IDC_CAPTION = 1020;
constexpr int IDC_GROUP = 1021;
constexpr int IDC_PICTURE = 1022;
constexpr int IDC_EDIT = 1023;
constexpr int IDC_MARK = 1024;  // a small picture over the slot button, created after it

// Controls of IDD_MODELESS and IDD_OPENER.
constexpr int IDC_SITE = 3;
constexpr int IDC_INERT = 1131;
constexpr int IDC_OPEN_MODAL = 1101;
constexpr int IDC_OPEN_MODELESS = 1102;
constexpr int IDC_MESSAGE = 1103;

// Pictures.
constexpr int IDB_PICTURE = 9501;  // 30 x 20
constexpr int IDB_CARD = 9502;     // 29 x 37
constexpr int IDB_BACK = 9503;     // 29 x 37
constexpr int IDB_MARK = 9504;     // 19 x 16

// Makes the demo templates and pictures the ones the layer finds.
void InstallDemoResources();

// The demo dialog: binds the slot, "New" and the picture by DDX_Control, the caption by DDX_Text
// and the radio group by DDX_Radio, and records every handler that runs.
class CDemoDlg : public CDialog
{
public:
    explicit CDemoDlg(CWnd* pParent = nullptr, int nTemplate = IDD_DEMO)
        : CDialog(nTemplate, pParent)
    {}

    CBitmapButton m_btnSlot;
    CButton m_btnNew;
    CStatic m_picture;
    CString m_strCaption;
    int m_nRadio = 1;

    std::vector<int> m_handled;  // ids of the commands that reached a handler, in order
    int m_nInitDialogCalls = 0;
    bool m_bVisibleDuringInit = false;
    BOOL m_bInitResult = TRUE;  // what OnInitDialog returns
    int m_nInitFocusId = 0;     // a control OnInitDialog focuses itself, 0 for none
    // What "Multi" and "New" do besides being recorded.
    std::function<void(CDemoDlg&)> m_pfnOnMulti;
    std::function<void(CDemoDlg&)> m_pfnOnNew;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnMulti()
    {
        m_handled.push_back(IDC_MULTI);
        if (m_pfnOnMulti)
            m_pfnOnMulti(*this);
    }
    void OnSlot() { m_handled.push_back(IDC_SLOT); }
    void OnDisabled() { m_handled.push_back(IDC_DISABLED); }
    void OnHidden() { m_handled.push_back(IDC_HIDDEN); }
    void OnRadio() { m_handled.push_back(IDC_RADIO1); }
    void OnNew()
    {
        m_handled.push_back(IDC_NEW);
        if (m_pfnOnNew)
            m_pfnOnNew(*this);
    }

    DECLARE_MESSAGE_MAP()
};

// A modeless tool area (IDD_MODELESS) on the heap, as a program opens one: it tells its opener
// when it closes itself and deletes itself once its window is gone.
class CAreaDlg : public CDialog
{
public:
    explicit CAreaDlg(std::function<void()> pfnClosed)
        : CDialog(IDD_MODELESS), m_pfnClosed(std::move(pfnClosed))
    {
        ++s_nLive;
    }
    ~CAreaDlg() override { --s_nLive; }

    static int s_nLive;

protected:
    void OnCancel() override
    {
        m_pfnClosed();
        DestroyWindow();  // deletes this
    }
    void PostNcDestroy() override { delete this; }
    void OnSite()
    {
        ShellExecuteA(m_hWnd, "open", "https://example.org/", nullptr, nullptr, SW_SHOWNORMAL);
    }

    DECLARE_MESSAGE_MAP()

private:
    std::function<void()> m_pfnClosed;
};

// A test with the demo resources installed and a fresh driver.
class PlatformTest : public ::testing::Test
{
protected:
    PlatformTest() { InstallDemoResources(); }

    CTestDriver m_driver;
};
