// The Personal-mode window as an object and a window: what construction leaves, the card-button
// table, the fonts and their release on each way out, the hand-over to the Expert-mode window,
// the windows it opens above itself, the home page and the engine's error box.
#include <memory>

#include "personal_test_util.h"
#include "platform/window_system.h"
#include "windows/handover.h"
#include "windows/home_page.h"

namespace {

using namespace personal_test;

std::size_t LiveFonts()
{
    return CWindowSystem::Get().CountFonts();
}

class PersonalWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrepareWindows();
        m_driver.SetShowMessageBoxes(false);
    }
    void TearDown() override { g_nNextDialog = 0; }

    CTestDriver m_driver;
};

TEST_F(PersonalWindow, ConstructionMakesNoWindowAndNoFont)
{
    const std::size_t nFonts = LiveFonts();
    const std::size_t nWindows = CWindowSystem::Get().CountWindows();
    {
        CPersonalDlg dlg;
        EXPECT_EQ(nullptr, dlg.m_hWnd);
        EXPECT_EQ(kStartPlayers, dlg.m_nPlayers);
        for (const CString* pText : {&dlg.m_strHiddenText, &dlg.m_strCombination, &dlg.m_strWin,
                                     &dlg.m_strNow, &dlg.m_strStartText})
            EXPECT_TRUE(pText->IsEmpty());
        EXPECT_EQ(0, dlg.m_parkedCard.GetRank());
        EXPECT_EQ(0, dlg.m_parkedCard.GetSuit());
        for (const CCard& card : dlg.m_knownCards) {
            EXPECT_EQ(0, card.GetRank());
            EXPECT_EQ(0, card.GetSuit());
        }
        EXPECT_EQ(nullptr, dlg.m_btnSlotM1.m_hWnd);
        EXPECT_EQ(nullptr, dlg.m_btnCard[0].m_hWnd);
        EXPECT_EQ(nFonts, LiveFonts());
    }
    EXPECT_EQ(nFonts, LiveFonts());
    EXPECT_EQ(nWindows, CWindowSystem::Get().CountWindows());
}

TEST_F(PersonalWindow, CardButtonTableAndFonts)
{
    CPersonalDlg dlg;
    m_driver.Do([&dlg] {
        // clang-format off
        const struct { int nCard; int nId; } kEntries[] = {
            {1, 1220}, {2, 1197}, {13, 1219}, {14, 1234}, {23, 1230}, {27, 1273}, {36, 1269},
            {39, 1272}, {40, 1286}, {49, 1282}, {52, 1285},
        };
        // clang-format on
        for (const auto& entry : kEntries)
            EXPECT_EQ(entry.nId, dlg.m_pCardButton[entry.nCard]->GetDlgCtrlID())
                << "card " << entry.nCard;
        EXPECT_EQ(nullptr, dlg.m_pCardButton[0]);

        const FontSpec kCards{"Tahoma", 128, 17};
        for (int nCard = 1; nCard <= kCardNumberCount; ++nCard)
            EXPECT_EQ(kCards, CTestDriver::EffectiveFont(IDD_PERSONAL, g_nCardButtonId[nCard]))
                << "card " << nCard;
        for (int nId : g_nPlayersLabelId)
            EXPECT_EQ(kCards, CTestDriver::EffectiveFont(IDD_PERSONAL, nId)) << "label " << nId;

        // clang-format off
        const struct { int nId; int nTenths; } kResults[] = {
            {IDC_WIN_CAPTION, 200}, {IDC_WIN, 200}, {IDC_NOW_CAPTION, 200}, {IDC_NOW, 200}, {IDC_PREFLOP, 200},
            {IDC_COMBINATION_CAPTION, 230}, {IDC_COMBINATION, 230}, {IDC_HIDDEN_TEXT, 230},
        };
        // clang-format on
        for (const auto& result : kResults) {
            const FontSpec font = CTestDriver::EffectiveFont(IDD_PERSONAL, result.nId);
            EXPECT_EQ("Monotype Corsiva", font.strFace) << "control " << result.nId;
            EXPECT_EQ(result.nTenths, font.nTenthsOfPoint) << "control " << result.nId;
        }
        // The rest keep the template's font.
        for (int nId : {g_nPlayersRadioId[0], g_nPlayersRadioId[8], IDC_PLAYERS_GROUP, IDC_SLOT_T1,
                        IDC_NEW, IDOK})
            EXPECT_EQ("MS Sans Serif", CTestDriver::EffectiveFont(IDD_PERSONAL, nId).strFace)
                << "control " << nId;
    });
    m_driver.Press(Key::Escape);
    EXPECT_EQ(IDCANCEL, m_driver.RunModal(dlg));
}

// "Expert" hands the window over to the Expert-mode window and release the three result
// fonts on the way; the close box and Esc end it with no hand-over, and the object releases all
// four fonts when it goes.
TEST_F(PersonalWindow, WaysOutAndTheFontsTheyRelease)
{
    // clang-format off
    const struct { const char* pszWay; int nCommand; INT_PTR nResult; int nNext; std::size_t nFontsAfterRun; } kWays[] = {
        {"Expert button", IDOK,      IDOK,     IDD_EXPERT, 1},
        {"Esc",           -1,        IDCANCEL, 0,          4},
        {"close box",     IDCANCEL,  IDCANCEL, 0,          4},
    };
    // clang-format on
    for (const auto& way : kWays) {
        SCOPED_TRACE(way.pszWay);
        CTestDriver driver;
        const std::size_t nFonts = LiveFonts();
        {
            CPersonalDlg dlg;
            // A hand entered and shown does not change the way out.
            driver.Click(g_nCardButtonId[Card("As")])
                .Click(g_nCardButtonId[Card("Kd")])
                .Click(g_nCardButtonId[Card("Qh")]);
            driver.Click(g_nCardButtonId[Card("Jc")]).Click(g_nCardButtonId[Card("Ts")]);
            driver.Do([&] { EXPECT_EQ(nFonts + 4, LiveFonts()); });
            if (way.nCommand == -1) {
                // The card just placed took the focus with it: Tab gives it to a control again.
                driver.Press(Key::Tab).Press(Key::Escape);
            } else if (way.nCommand == IDCANCEL) {
                driver.Close();
            } else {
                driver.Click(way.nCommand);
            }
            EXPECT_EQ(way.nResult, driver.RunModal(dlg));
            EXPECT_EQ(way.nNext, g_nNextDialog);
            EXPECT_EQ(nFonts + way.nFontsAfterRun, LiveFonts());
            EXPECT_EQ(nullptr, CTestDriver::FindWindow(IDD_PERSONAL));
            g_nNextDialog = 0;
        }
        EXPECT_EQ(nFonts, LiveFonts());
    }
}

TEST_F(PersonalWindow, EnterRightAfterOpeningHandsOverToExpert)
{
    CPersonalDlg dlg;
    m_driver.Do([] { EXPECT_EQ(IDOK, CTestDriver::FocusId()); }).Press(Key::Enter);
    EXPECT_EQ(IDOK, m_driver.RunModal(dlg));
    EXPECT_EQ(IDD_EXPERT, g_nNextDialog);
    EXPECT_EQ(0u, m_driver.PendingSteps());
}

// A window opened after one that was left with two opponents and a hand starts afresh.
TEST_F(PersonalWindow, EveryOpeningStartsAfresh)
{
    {
        CPersonalDlg first;
        m_driver.Click(g_nPlayersRadioId[1]).Click(g_nCardButtonId[Card("9h")]).Press(Key::Escape);
        m_driver.RunModal(first);
    }
    CPersonalDlg second;
    m_driver.Do([&second] {
        EXPECT_EQ(7, CheckedOpponents());
        EXPECT_EQ(7, VisibleMarkerPairs());
        EXPECT_EQ(0, second.m_nCardCount);
        EXPECT_TRUE(Control(g_nCardButtonId[Card("9h")]).bEnabled);
        EXPECT_EQ(IDB_CARD_BACK, SlotPicture(0));
        EXPECT_FALSE(Control(IDC_PARKED_MARK).bVisible);
        EXPECT_EQ("", Control(IDC_COMBINATION).strText);
    });
    m_driver.Press(Key::Escape);
    EXPECT_EQ(IDCANCEL, m_driver.RunModal(second));
}

std::unique_ptr<CDialog> MakeStatCasino()
{
    return std::make_unique<CDialog>(IDD_STAT_CASINO);
}
std::unique_ptr<CDialog> MakeAbout()
{
    return std::make_unique<CDialog>(IDD_ABOUT);
}

// "Statistics" and "About" open their windows above this one, which waits disabled and comes
// back as it was; "Home site" asks the shell once per click with this window as the owner.
TEST_F(PersonalWindow, WindowsAboveItAndTheHomePage)
{
    RegisterDialogFactory(IDD_STAT_CASINO, &MakeStatCasino);
    RegisterDialogFactory(IDD_ABOUT, &MakeAbout);
    // As in the program, the Personal-mode window is the main window: windows opened without a
    // parent are owned by it.
    CWinApp app("personal_window_test");
    CPersonalDlg dlg;
    app.m_pMainWnd = &dlg;
    const char* const kHand[] = {"As", "Ah", "Kd", "7c", "2s"};
    for (const char* pszCard : kHand)
        m_driver.Click(g_nCardButtonId[Card(pszCard)]);
    m_driver.Click(g_nPlayersRadioId[2]);
    std::string strNow;
    m_driver.Do([&strNow] { strNow = Control(IDC_NOW).strText; });

    for (int nOpener : {IDC_STATISTICS, IDC_ABOUT}) {
        const int nTemplate = nOpener == IDC_STATISTICS ? IDD_STAT_CASINO : IDD_ABOUT;
        m_driver.Click(nOpener).Do([nTemplate] {
            const std::vector<LiveWindow> windows = CTestDriver::LiveWindows();
            ASSERT_EQ(2u, windows.size());
            EXPECT_EQ(nTemplate, windows[0].nTemplateId);
            EXPECT_EQ(IDD_PERSONAL, windows[0].nOwnerTemplateId);
            EXPECT_EQ(IDD_PERSONAL, windows[1].nTemplateId);
            EXPECT_FALSE(windows[1].bEnabled);
        });
        m_driver.PressIn(nTemplate, Key::Escape).Do([&dlg, &strNow, nTemplate] {
            SCOPED_TRACE(nTemplate);
            EXPECT_EQ(1u, CTestDriver::LiveWindows().size());
            EXPECT_EQ(IDD_PERSONAL, CTestDriver::ActiveTemplateId());
            EXPECT_EQ(5, dlg.m_nCardCount);
            EXPECT_EQ(3, CheckedOpponents());
            EXPECT_EQ("Pair: AA", Control(IDC_COMBINATION).strText);
            EXPECT_EQ(strNow, Control(IDC_NOW).strText);
        });
    }

    m_driver.Click(IDC_HOME_SITE).Click(IDC_HOME_SITE).Do([this, &dlg, &strNow] {
        ASSERT_EQ(2u, m_driver.ShellRequests().size());
        for (const ShellOpenRequest& request : m_driver.ShellRequests()) {
            EXPECT_EQ(dlg.m_hWnd, request.hOwner);
            EXPECT_EQ("open", request.strOperation);
            EXPECT_EQ(kHomePageAddress, request.strFile);
            EXPECT_EQ("", request.strParameters);
            EXPECT_EQ("", request.strDirectory);
            EXPECT_EQ(SW_SHOWNORMAL, request.nShowCmd);
        }
        EXPECT_EQ(5, dlg.m_nCardCount);
        EXPECT_EQ(strNow, Control(IDC_NOW).strText);
    });
    m_driver.Press(Key::Escape);
    EXPECT_EQ(IDCANCEL, m_driver.RunModal(dlg));
    app.m_pMainWnd = nullptr;
    EXPECT_EQ(0, g_nNextDialog);
    RegisterDialogFactory(IDD_STAT_CASINO, nullptr);
    RegisterDialogFactory(IDD_ABOUT, nullptr);
}

// Asked for "Now" with a number of known cards it does not handle, the window shows the error
// box once and keeps its texts.
TEST_F(PersonalWindow, OddsAskedWithTooFewCardsShowTheErrorBox)
{
    CPersonalDlg dlg;
    m_driver.Click(g_nCardButtonId[Card("As")]).Click(g_nCardButtonId[Card("Ks")]);
    m_driver.Do([this, &dlg] {
        dlg.CalcNow(HighCard, 3);
        ASSERT_EQ(1u, m_driver.MessageBoxes().size());
        EXPECT_EQ("An error had occured!\r\nPlease close the programm and try again",
                  m_driver.MessageBoxes()[0].strText);
        EXPECT_EQ(MB_OK, m_driver.MessageBoxes()[0].nType);
        EXPECT_EQ("", Control(IDC_NOW).strText);
        EXPECT_EQ("", Control(IDC_WIN).strText);
        EXPECT_EQ("26.00%", Control(IDC_PREFLOP).strText);

        // "Win" asked without a finished flop or turn reports the same error and writes no
        // made-up percentage.
        dlg.CalcWin(HighCard, 3);
        ASSERT_EQ(2u, m_driver.MessageBoxes().size());
        EXPECT_EQ(m_driver.MessageBoxes()[0].strText, m_driver.MessageBoxes()[1].strText);
        EXPECT_EQ("", Control(IDC_WIN).strText);
        EXPECT_TRUE(dlg.m_strWin.IsEmpty());
    });
    m_driver.Press(Key::Escape);
    m_driver.RunModal(dlg);
}

}  // namespace

namespace {

using namespace personal_test;

// Arrow keys in the players column: radio "1" is drawn at the bottom and "9" at the top, so Up
// raises the number of opponents; Left and Right follow the numbering. The ends do not wrap, and
// every move reaches the window as a click would (the number read back, the markers redrawn).
TEST(PersonalWindowKeys, ArrowsMoveThroughThePlayersColumn)
{
    PrepareWindows();
    CTestDriver driver;
    CPersonalDlg dlg;
    struct Step
    {
        Key eKey;
        int nPlayersAfter;  // radio index: opponents - 1
    };
    const Step steps[] = {
        {Key::Up, 7},   {Key::Up, 8},    {Key::Up, 8},  // "9" is the top
        {Key::Down, 7}, {Key::Left, 6},  {Key::Left, 5}, {Key::Right, 6},
        {Key::Down, 5}, {Key::Down, 4},  {Key::Down, 3}, {Key::Down, 2},
        {Key::Down, 1}, {Key::Down, 0},  {Key::Down, 0},  // "1" is the bottom
        {Key::Left, 0}, {Key::Right, 1},
    };
    driver.Click(g_nPlayersRadioId[6]);
    for (const Step& step : steps) {
        driver.Press(step.eKey);
        driver.Do([&dlg, &driver, step] {
            EXPECT_EQ(step.nPlayersAfter, dlg.m_nPlayers);
            EXPECT_EQ(g_nPlayersRadioId[step.nPlayersAfter], driver.FocusId());
            for (int i = 0; i < kPlayersRows; ++i)
                EXPECT_EQ(i == step.nPlayersAfter,
                          driver.ControlState(IDD_PERSONAL, g_nPlayersRadioId[i])->bChecked);
        });
    }
    driver.Press(Key::Escape);
    driver.RunModal(dlg);
}

}  // namespace
