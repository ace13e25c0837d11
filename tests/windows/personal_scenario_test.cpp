// The Personal-mode window driven click by click, with the expected window after every step:
// the slot pictures, K, the parked card and its cross, which card buttons are disabled, the
// texts, the pre-flop value, the opponents and their markers, and the keyboard focus.
#include <algorithm>
#include <sstream>

#include "personal_test_util.h"

namespace {

using namespace personal_test;

// An expected text given as "=" is what the engine gives for the cards now placed (or, for the
// pre-flop value, what the pre-flop table gives for the two hole cards).
constexpr char kFromTables[] = "=";
constexpr char kRoyal[] = "            Flush Royal!!!";

struct Step
{
    // "" opens the window; a card ("As") clicks its button; "M1".."T5" a slot; "r1".."r9" a
    // players radio; "New", "Expert" and the other buttons by caption; "Tab", "ShiftTab",
    // "Space", "Enter" press keys.
    const char* pszAction;
    // The seven slots M1 M2 T1 T2 T3 T4 T5 as they show: a card or "--" for the card back. T5
    // shows a parked river card too.
    const char* pszSlots;
    const char* pszParked;  // "" when none
    int nCount;             // K
    const char* pszCombination;
    const char* pszNow;
    const char* pszWin;
    const char* pszPreflop;  // nullptr: no pre-flop value shows
    int nOpponents;
    const char* pszFocus;  // a control as named in pszAction, "-" for none; "" is not checked
};

constexpr char kEmpty[] = "-- -- -- -- -- -- --";

int ControlId(const std::string& strName)
{
    static const std::vector<std::pair<std::string, int>> kNamed = {
        {"M1", IDC_SLOT_M1},
        {"M2", IDC_SLOT_M2},
        {"T1", IDC_SLOT_T1},
        {"T2", IDC_SLOT_T2},
        {"T3", IDC_SLOT_T3},
        {"T4", IDC_SLOT_T4},
        {"T5", IDC_SLOT_T5},
        {"New", IDC_NEW},
        {"Expert", IDOK},
        {"About", IDC_ABOUT},
        {"Statistics", IDC_STATISTICS},
        {"Home", IDC_HOME_SITE},
    };
    for (const auto& [strKnown, nId] : kNamed)
        if (strKnown == strName)
            return nId;
    if (strName.size() == 2 && strName[0] == 'r')
        return g_nPlayersRadioId[strName[1] - '1'];
    return g_nCardButtonId[Card(strName)];
}

void QueueAction(CTestDriver& driver, const std::string& strAction)
{
    if (strAction.empty())
        return;
    if (strAction == "Tab" || strAction == "ShiftTab")
        driver.Press(Key::Tab, strAction == "ShiftTab");
    else if (strAction == "Space")
        driver.Press(Key::Space);
    else if (strAction == "Enter")
        driver.Press(Key::Enter);
    else
        driver.Click(ControlId(strAction));
}

std::vector<int> ParseSlots(const char* pszSlots)
{
    std::istringstream in(pszSlots);
    std::vector<int> slots;
    for (std::string strName; in >> strName;)
        slots.push_back(strName == "--" ? 0 : Card(strName));
    EXPECT_EQ(kSlotCount, static_cast<int>(slots.size())) << pszSlots;
    slots.resize(kSlotCount);
    return slots;
}

void ExpectText(const char* pszExpected, const std::string& strFromTables, int nId)
{
    const std::string strExpected =
        std::string(pszExpected) == kFromTables ? strFromTables : pszExpected;
    EXPECT_EQ(strExpected, Control(nId).strText) << "control " << nId;
}

void CheckWindow(const CPersonalDlg& dlg, const Step& step, const CPreflopTable& preflop,
                 const CShownSlots& screen)
{
    const std::vector<int> shown = ParseSlots(step.pszSlots);
    const int nParked = *step.pszParked != '\0' ? Card(step.pszParked) : 0;

    // Slots, the hand and K.
    for (int i = 0; i < kSlotCount; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        const int nPlaced =
            (i == kSlotCount - 1 && nParked != 0) ? 0 : shown[static_cast<std::size_t>(i)];
        EXPECT_EQ(nPlaced, dlg.m_nSlotCard[i]);
        const int nCard = shown[static_cast<std::size_t>(i)];
        EXPECT_EQ(nCard != 0 ? g_nCardBitmapId[nCard] : IDB_CARD_BACK, SlotPicture(i));
        EXPECT_EQ(Control(g_nSlotId[i]).anButtonBitmap, screen.Shown(i))
            << "the slot's new picture is not redrawn";
        const CCard held = dlg.m_hand.GetCard(i);
        EXPECT_EQ(nPlaced != 0 ? RankOf(nPlaced) : -(i + 1), held.GetRank());
        EXPECT_EQ(nPlaced != 0 ? SuitOf(nPlaced) : -(i + 1), held.GetSuit());
    }
    EXPECT_EQ(step.nCount, dlg.m_nCardCount);

    // The parked river and its cross, drawn above T5.
    EXPECT_EQ(nParked, dlg.m_nParkedCard);
    EXPECT_EQ(nParked != 0, Control(IDC_PARKED_MARK).bVisible);
    if (nParked != 0) {
        const std::vector<int> zOrder =
            CTestDriver::ControlZOrder(CTestDriver::FindWindow(IDD_PERSONAL));
        const auto itMark = std::find(zOrder.begin(), zOrder.end(), IDC_PARKED_MARK);
        const auto itRiver = std::find(zOrder.begin(), zOrder.end(), IDC_SLOT_T5);
        EXPECT_LT(itMark - zOrder.begin(), itRiver - zOrder.begin()) << "the cross lies beneath T5";
    }

    // A card button is disabled exactly while its card is in a slot or parked.
    for (int nCard = 1; nCard <= kCardNumberCount; ++nCard) {
        const bool bOut = std::count(shown.begin(), shown.end(), nCard) > 0;
        EXPECT_EQ(!bOut, Control(g_nCardButtonId[nCard]).bEnabled) << "card " << nCard;
    }

    // The texts.
    OddsTexts fromEngine;
    const bool bAskEngine = std::string(step.pszCombination) == kFromTables ||
                            std::string(step.pszNow) == kFromTables ||
                            std::string(step.pszWin) == kFromTables;
    if (bAskEngine)
        fromEngine = EngineOdds(std::vector<int>(shown.begin(), shown.begin() + step.nCount),
                                step.nOpponents);
    ExpectText(step.pszCombination, fromEngine.strCombination, IDC_COMBINATION);
    ExpectText(step.pszCombination, fromEngine.strCombination, IDC_HIDDEN_TEXT);
    ExpectText(step.pszNow, fromEngine.strNow, IDC_NOW);
    ExpectText(step.pszWin, fromEngine.strWin, IDC_WIN);
    EXPECT_FALSE(Control(IDC_HIDDEN_TEXT).bVisible);

    if (step.pszPreflop == nullptr) {
        EXPECT_FALSE(ShowsText(IDC_PREFLOP)) << "pre-flop value " << Control(IDC_PREFLOP).strText;
    } else {
        EXPECT_TRUE(ShowsText(IDC_PREFLOP));
        const std::string strTable =
            FormatPercent(preflop.GetWinPercent(shown[0], shown[1], step.nOpponents));
        ExpectText(step.pszPreflop, strTable, IDC_PREFLOP);
        EXPECT_TRUE(Control(IDC_WIN).strText.empty()) << "the pre-flop value and Win both show";
    }

    // Opponents.
    EXPECT_EQ(step.nOpponents, CheckedOpponents());
    EXPECT_EQ(step.nOpponents - 1, dlg.m_nPlayers);
    EXPECT_EQ(step.nOpponents, VisibleMarkerPairs());

    if (std::string(step.pszFocus) == "-") {
        EXPECT_EQ(0, CTestDriver::FocusId()) << "focus";
    } else if (*step.pszFocus != '\0') {
        EXPECT_EQ(ControlId(step.pszFocus), CTestDriver::FocusId()) << "focus";
    }
}

void RunScenario(const std::vector<Step>& steps)
{
    const CPreflopTable& preflop = PrepareWindows();
    CTestDriver driver;
    CShownSlots screen(driver);
    driver.SetShowMessageBoxes(false);
    CPersonalDlg dlg;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        QueueAction(driver, step.pszAction);
        driver.Do([&dlg, &step, &preflop, &screen, i] {
            SCOPED_TRACE("step " + std::to_string(i) + " \"" + step.pszAction + "\"");
            CheckWindow(dlg, step, preflop, screen);
        });
    }
    // The close box: Esc would do nothing while a card that was just placed had the focus.
    driver.Close();
    EXPECT_EQ(IDCANCEL, driver.RunModal(dlg));
    EXPECT_FALSE(driver.InputRanOut());
    EXPECT_TRUE(driver.MessageBoxes().empty());
    EXPECT_EQ(nullptr, CTestDriver::FindWindow(IDD_PERSONAL));
}

// clang-format off
TEST(PersonalScenario, PreflopValuesRoyalFlushAndTheParkedRiver)
{
    RunScenario({
        // action  slots                        parked  K  combination  Now        Win        pre-flop  opp  focus
        {"",    kEmpty,                           "",   0, "",     "",        "",        nullptr,  7, "Expert"},
        // The clicked card button is disabled and takes the focus with it: no control has it.
        {"As",  "As -- -- -- -- -- --",           "",   1, "",     "",        "",        nullptr,  7, "-"},
        {"Ks",  "As Ks -- -- -- -- --",           "",   2, "",     "",        "",        "26.00%", 7, "-"},
        {"r1",  "As Ks -- -- -- -- --",           "",   2, "",     "",        "",        "66.22%", 1, "r1"},
        {"r9",  "As Ks -- -- -- -- --",           "",   2, "",     "",        "",        "21.73%", 9, "r9"},
        {"r9",  "As Ks -- -- -- -- --",           "",   2, "",     "",        "",        "21.73%", 9, "r9"},
        {"r7",  "As Ks -- -- -- -- --",           "",   2, "",     "",        "",        "26.00%", 7, "r7"},
        {"Qs",  "As Ks Qs -- -- -- --",           "",   3, "",     "",        "",        nullptr,  7, "-"},
        {"T1",  "As Ks -- -- -- -- --",           "",   2, "",     "",        "",        "26.00%", 7, "T1"},
        {"T1",  "As Ks -- -- -- -- --",           "",   2, "",     "",        "",        "26.00%", 7, "T1"},
        {"Qs",  "As Ks Qs -- -- -- --",           "",   3, "",     "",        "",        nullptr,  7, "-"},
        {"Js",  "As Ks Qs Js -- -- --",           "",   4, "",     "",        "",        nullptr,  7, "-"},
        {"Ts",  "As Ks Qs Js Ts -- --",           "",   5, kRoyal, "100.00%", "100.00%", nullptr,  7, "-"},
        {"2c",  "As Ks Qs Js Ts 2c --",           "",   6, kRoyal, "100.00%", "100.00%", nullptr,  7, "-"},
        {"3d",  "As Ks Qs Js Ts 2c 3d",           "",   7, kRoyal, "100.00%", "100.00%", nullptr,  7, "-"},
        // Seven cards: a click on a free card changes nothing.
        {"9h",  "As Ks Qs Js Ts 2c 3d",           "",   7, kRoyal, "100.00%", "100.00%", nullptr,  7, "9h"},
        // T4 parks the river under the cross; it comes back with the next turn card.
        {"T4",  "As Ks Qs Js Ts -- 3d",           "3d", 5, kRoyal, "100.00%", "100.00%", nullptr,  7, "T4"},
        {"T4",  "As Ks Qs Js Ts -- 3d",           "3d", 5, kRoyal, "100.00%", "100.00%", nullptr,  7, "T4"},
        {"4h",  "As Ks Qs Js Ts 4h 3d",           "",   7, kRoyal, "100.00%", "100.00%", nullptr,  7, "-"},
        {"r2",  "As Ks Qs Js Ts 4h 3d",           "",   7, kRoyal, "100.00%", "100.00%", nullptr,  2, "r2"},
        {"New", kEmpty,                           "",   0, "",     "",        "",        nullptr,  2, "New"},
        {"Ah",  "Ah -- -- -- -- -- --",           "",   1, "",     "",        "",        nullptr,  2, "-"},
        {"As",  "Ah As -- -- -- -- --",           "",   2, "",     "",        "",        kFromTables, 2, "-"},
    });
}

TEST(PersonalScenario, GapsAndARiverParkedUnderAnEmptyFlop)
{
    RunScenario({
        {"r1",  kEmpty,                           "",   0, "",     "",        "",        nullptr,  1, "r1"},
        {"As",  "As -- -- -- -- -- --",           "",   1, "",     "",        "",        nullptr,  1, ""},
        {"Ah",  "As Ah -- -- -- -- --",           "",   2, "",     "",        "",        "84.93%", 1, ""},
        {"Kd",  "As Ah Kd -- -- -- --",           "",   3, "",     "",        "",        nullptr,  1, ""},
        {"7c",  "As Ah Kd 7c -- -- --",           "",   4, "",     "",        "",        nullptr,  1, ""},
        {"2s",  "As Ah Kd 7c 2s -- --",           "",   5, "Pair: AA", kFromTables, kFromTables, nullptr, 1, ""},
        {"7h",  "As Ah Kd 7c 2s 7h --",           "",   6, "Two Pairs: AA 77", kFromTables, kFromTables, nullptr, 1, ""},
        {"3d",  "As Ah Kd 7c 2s 7h 3d",           "",   7, "Two Pairs: AA 77", kFromTables, kFromTables, nullptr, 1, ""},
        // A flop card taken back leaves a gap: nothing is computed until it is filled.
        {"T1",  "As Ah -- 7c 2s 7h 3d",           "",   6, "",     "",        "",        nullptr,  1, "T1"},
        {"r3",  "As Ah -- 7c 2s 7h 3d",           "",   6, "",     "",        "",        nullptr,  3, "r3"},
        {"T2",  "As Ah -- -- 2s 7h 3d",           "",   5, "",     "",        "",        nullptr,  3, ""},
        {"T3",  "As Ah -- -- -- 7h 3d",           "",   4, "",     "",        "",        nullptr,  3, ""},
        // Only the hole cards remain, but taking back the turn does not refresh the pre-flop value.
        {"T4",  "As Ah -- -- -- -- 3d",           "3d", 2, "",     "",        "",        nullptr,  3, ""},
        {"r1",  "As Ah -- -- -- -- 3d",           "3d", 2, "",     "",        "",        "84.93%", 1, ""},
        {"T5",  "As Ah -- -- -- -- --",           "",   2, "",     "",        "",        "84.93%", 1, "T5"},
        {"Kd",  "As Ah Kd -- -- -- --",           "",   3, "",     "",        "",        nullptr,  1, ""},
        {"7c",  "As Ah Kd 7c -- -- --",           "",   4, "",     "",        "",        nullptr,  1, ""},
        {"2s",  "As Ah Kd 7c 2s -- --",           "",   5, "Pair: AA", kFromTables, kFromTables, nullptr, 1, ""},
        // The river parked over a full flop is an unseen card to the odds.
        {"9c",  "As Ah Kd 7c 2s 9c --",           "",   6, "Pair: AA", kFromTables, kFromTables, nullptr, 1, ""},
        {"Th",  "As Ah Kd 7c 2s 9c Th",           "",   7, "Pair: AA", kFromTables, kFromTables, nullptr, 1, ""},
        {"T4",  "As Ah Kd 7c 2s -- Th",           "Th", 5, "Pair: AA", kFromTables, kFromTables, nullptr, 1, ""},
        // A hole card taken back while the river is parked: the river stays parked, the next
        // card fills the hole and the five cards are evaluated without the river.
        {"M1",  "-- Ah Kd 7c 2s -- Th",           "Th", 4, "",     "",        "",        nullptr,  1, "M1"},
        {"r2",  "-- Ah Kd 7c 2s -- Th",           "Th", 4, "",     "",        "",        nullptr,  2, "r2"},
        {"Qh",  "Qh Ah Kd 7c 2s -- Th",           "Th", 5, "The Card is: A", kFromTables, kFromTables, nullptr, 2, ""},
        {"T5",  "Qh Ah Kd 7c 2s -- --",           "",   5, "The Card is: A", kFromTables, kFromTables, nullptr, 2, "T5"},
        {"Th",  "Qh Ah Kd 7c 2s Th --",           "",   6, "The Card is: A", kFromTables, kFromTables, nullptr, 2, ""},
        {"T5",  "Qh Ah Kd 7c 2s Th --",           "",   6, "The Card is: A", kFromTables, kFromTables, nullptr, 2, "T5"},
    });
}

// Keys: Tab and Shift+Tab follow the template's tab order, Space presses the focused button.
// A placed card leaves no control focused: Enter then does nothing, and Tab goes on from where
// the card's button stands. On a card slot, an owner-drawn button, Enter would be "Expert".
TEST(PersonalScenario, KeyboardAndNewHand)
{
    RunScenario({
        {"",         kEmpty,                      "",   0, "",     "",        "",        nullptr,  7, "Expert"},
        {"Tab",      kEmpty,                      "",   0, "",     "",        "",        nullptr,  7, "2s"},
        {"Space",    "2s -- -- -- -- -- --",      "",   1, "",     "",        "",        nullptr,  7, "-"},
        {"Enter",    "2s -- -- -- -- -- --",      "",   1, "",     "",        "",        nullptr,  7, "-"},
        {"Tab",      "2s -- -- -- -- -- --",      "",   1, "",     "",        "",        nullptr,  7, "3s"},
        {"Space",    "2s 3s -- -- -- -- --",      "",   2, "",     "",        "",        kFromTables, 7, "-"},
        {"ShiftTab", "2s 3s -- -- -- -- --",      "",   2, "",     "",        "",        kFromTables, 7, "Expert"},
        {"ShiftTab", "2s 3s -- -- -- -- --",      "",   2, "",     "",        "",        kFromTables, 7, "Home"},
        {"ShiftTab", "2s 3s -- -- -- -- --",      "",   2, "",     "",        "",        kFromTables, 7, "About"},
        {"ShiftTab", "2s 3s -- -- -- -- --",      "",   2, "",     "",        "",        kFromTables, 7, "Statistics"},
        {"ShiftTab", "2s 3s -- -- -- -- --",      "",   2, "",     "",        "",        kFromTables, 7, "M1"},
        {"Space",    "-- 3s -- -- -- -- --",      "",   1, "",     "",        "",        nullptr,  7, "M1"},
        {"Space",    "-- 3s -- -- -- -- --",      "",   1, "",     "",        "",        nullptr,  7, "M1"},
        {"Kh",       "Kh 3s -- -- -- -- --",      "",   2, "",     "",        "",        kFromTables, 7, "-"},
        {"ShiftTab", "Kh 3s -- -- -- -- --",      "",   2, "",     "",        "",        kFromTables, 7, "Qh"},
        {"r4",       "Kh 3s -- -- -- -- --",      "",   2, "",     "",        "",        kFromTables, 4, "r4"},
        {"New",      kEmpty,                      "",   0, "",     "",        "",        nullptr,  4, "New"},
        {"New",      kEmpty,                      "",   0, "",     "",        "",        nullptr,  4, "New"},
        {"r5",       kEmpty,                      "",   0, "",     "",        "",        nullptr,  5, "r5"},
    });
}
// clang-format on

}  // namespace
