// A demo of the real windows, standing in for the program until its windows exist: a main
// window with every control kind the program's templates use (flat, default, disabled and
// multi-line push buttons, an owner-drawn card slot, automatic radio buttons in a group box,
// transparent static text over a picture, a picture raised over another control, a hidden
// edit), a modal tool window without a close box, and a modeless topmost window beside it.
#pragma once

#include "platform/framework.h"

// Templates.
constexpr int IDD_DEMO = 9100;
constexpr int IDD_DEMO_ABOUT = 9101;
constexpr int IDD_DEMO_ALLIN = 9102;

// Controls of the main window.
constexpr int IDC_DEMO_ALLIN = 3;
constexpr int IDC_DEMO_NEW_HAND = 4;  // disabled
constexpr int IDC_DEMO_ABOUT = 5;
constexpr int IDC_DEMO_HOME_SITE = 7;
constexpr int IDC_DEMO_INSERT_CARDS = 1109;
constexpr int IDC_DEMO_SLOT = 1206;
constexpr int IDC_DEMO_MARK = 1207;
constexpr int IDC_DEMO_RADIO1 = 1034;
constexpr int IDC_DEMO_RADIO2 = 1035;
constexpr int IDC_DEMO_RADIO3 = 1036;
constexpr int IDC_DEMO_STATUS = 1320;

// The address "Home site" opens.
constexpr const char* kDemoAddress = "https://www.example.com/odds-demo";

// Makes the demo's templates the ones the layer finds (pictures come from the resources).
void InstallDemoTemplates();

class CAllInDemoDlg;

class CDemoDlg : public CDialog
{
public:
    CDemoDlg() : CDialog(IDD_DEMO) {}

    // The All-In window tells its opener when it closes from inside.
    void OnAllInClosed();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnHomeSite();
    void OnAbout();
    void OnAllIn();
    void OnSlot();
    void OnInsertCards();
    void OnRadio();

    DECLARE_MESSAGE_MAP()

private:
    CBitmapButton m_btnSlot;
    int m_nRadio = 0;
    bool m_bCardShown = false;
    CAllInDemoDlg* m_pAllIn = nullptr;
};
