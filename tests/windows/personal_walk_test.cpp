// A seeded random walk of clicks over the Personal-mode window: card buttons (free or not),
// slots, players radios and "New". After every click the window must keep the invariants of its
// card state and agree with a small model of the rules (lowest empty slot, the river parked by
// "T4" and brought back by the next turn card) and with the engine and the pre-flop table.
#include <array>
#include <map>
#include <random>

#include "personal_test_util.h"

namespace {

using namespace personal_test;

constexpr int kWalkClicks = 3000;
constexpr unsigned kSeed = 20240611u;
constexpr int kTurn = 5;
constexpr int kRiver = 6;

// The rules, stated apart from the window: where each card is and what the pre-flop value
// shows. That value stands visible with no text when the window opens; a refresh shows the
// percentage with exactly the two hole cards placed and otherwise empties and hides it; an
// evaluation hides it and "New" empties it, each leaving the other half as it was.
struct Model
{
    std::array<int, kSlotCount> anSlot{};
    int nParked = 0;
    int nOpponents = 7;
    bool bPreflopVisible = true;
    bool bPreflopText = false;

    int Count() const
    {
        int nCount = 0;
        for (int nCard : anSlot)
            nCount += nCard != 0 ? 1 : 0;
        return nCount;
    }
    bool IsOut(int nCard) const
    {
        return nParked == nCard || std::find(anSlot.begin(), anSlot.end(), nCard) != anSlot.end();
    }
    bool HoleAndFlopPlaced() const
    {
        return std::all_of(anSlot.begin(), anSlot.begin() + 5,
                           [](int nCard) { return nCard != 0; });
    }
    bool OnlyHoleCards() const { return anSlot[0] != 0 && anSlot[1] != 0 && Count() == 2; }

    bool PreflopShown() const { return bPreflopVisible && bPreflopText; }

    void RefreshPreflop()
    {
        bPreflopVisible = OnlyHoleCards();
        bPreflopText = bPreflopVisible;
    }

    // An evaluation hides the pre-flop value; T4 and T5 never refresh it.
    void AfterEvaluation()
    {
        if (HoleAndFlopPlaced())
            bPreflopVisible = false;
    }

    void Pick(int nCard)
    {
        if (IsOut(nCard) || Count() == kSlotCount)
            return;
        const int nSlot =
            static_cast<int>(std::find(anSlot.begin(), anSlot.end(), 0) - anSlot.begin());
        if (nSlot == kTurn && nParked != 0) {
            anSlot[kRiver] = nParked;
            nParked = 0;
        }
        anSlot[static_cast<std::size_t>(nSlot)] = nCard;
        if (Count() < 5 && anSlot[0] != 0 && anSlot[1] != 0)
            RefreshPreflop();
        AfterEvaluation();
    }
    void Slot(int nSlot)
    {
        if (nSlot < kTurn) {
            if (anSlot[static_cast<std::size_t>(nSlot)] == 0)
                return;
            anSlot[static_cast<std::size_t>(nSlot)] = 0;
            RefreshPreflop();
        } else if (nSlot == kTurn) {
            if (anSlot[kTurn] == 0)
                return;
            if (anSlot[kRiver] != 0)
                nParked = anSlot[kRiver];
            anSlot[kRiver] = 0;
            anSlot[kTurn] = 0;
            AfterEvaluation();
        } else {
            if (anSlot[kRiver] == 0 && nParked == 0)
                return;
            anSlot[kRiver] = 0;
            nParked = 0;
            AfterEvaluation();
        }
    }
    void Radio(int nOpponentsChosen)
    {
        nOpponents = nOpponentsChosen;
        RefreshPreflop();
    }
    void New()
    {
        anSlot.fill(0);
        nParked = 0;
        bPreflopText = false;
    }
};

class CWalk
{
public:
    CWalk(CTestDriver& driver, const CShownSlots& screen, CPersonalDlg& dlg,
          const CPreflopTable& preflop)
        : m_driver(driver), m_screen(screen), m_dlg(dlg), m_preflop(preflop), m_random(kSeed)
    {}

    // Queues the next click and its check; after the last one the close box, then no more input.
    bool Next()
    {
        // One broken step is enough to read: the walk stops at the first.
        if (::testing::Test::HasFailure())
            return false;
        if (m_nClicks == kWalkClicks) {
            if (m_bEnded)
                return false;
            m_bEnded = true;
            // Not Esc: after a card is placed no control has the focus, and Esc does nothing.
            m_driver.Close();
            return true;
        }
        ++m_nClicks;
        const int nKind = Draw(100);
        if (nKind < 55) {
            const int nCard = 1 + Draw(kCardNumberCount);
            m_driver.Click(g_nCardButtonId[nCard]);
            m_model.Pick(nCard);
        } else if (nKind < 82) {
            const int nSlot = Draw(kSlotCount);
            m_driver.Click(g_nSlotId[nSlot]);
            m_model.Slot(nSlot);
        } else if (nKind < 97) {
            const int nOpponents = 1 + Draw(kPlayersRows);
            m_driver.Click(g_nPlayersRadioId[nOpponents - 1]);
            m_model.Radio(nOpponents);
        } else {
            m_driver.Click(IDC_NEW);
            m_model.New();
        }
        m_driver.Do([this] {
            SCOPED_TRACE("click " + std::to_string(m_nClicks));
            Check();
        });
        return true;
    }

    int Evaluations() const { return m_nEvaluatedSteps; }

private:
    int Draw(int nBound) { return std::uniform_int_distribution<int>(0, nBound - 1)(m_random); }

    void Check()
    {
        CheckCards();
        CheckTexts();
        CheckOpponents();
        EXPECT_TRUE(m_driver.MessageBoxes().empty())
            << "the engine was asked with a wrong number of cards";
    }

    void CheckCards()
    {
        int nFilled = 0;
        for (int i = 0; i < kSlotCount; ++i) {
            const int nCard = m_dlg.m_nSlotCard[i];
            nFilled += nCard != 0 ? 1 : 0;
            EXPECT_EQ(m_model.anSlot[static_cast<std::size_t>(i)], nCard) << "slot " << i;
            const CCard held = m_dlg.m_hand.GetCard(i);
            EXPECT_EQ(nCard != 0 ? RankOf(nCard) : -(i + 1), held.GetRank()) << "slot " << i;
            EXPECT_EQ(nCard != 0 ? SuitOf(nCard) : -(i + 1), held.GetSuit()) << "slot " << i;
            const int nShown =
                (i == kRiver && m_dlg.m_nParkedCard != 0) ? m_dlg.m_nParkedCard : nCard;
            EXPECT_EQ(nShown != 0 ? g_nCardBitmapId[nShown] : IDB_CARD_BACK, SlotPicture(i))
                << "slot " << i;
            EXPECT_EQ(Control(g_nSlotId[i]).anButtonBitmap, m_screen.Shown(i))
                << "slot " << i << " is not redrawn";
        }
        EXPECT_EQ(nFilled, m_dlg.m_nCardCount);
        EXPECT_EQ(m_model.nParked, m_dlg.m_nParkedCard);
        EXPECT_TRUE(m_dlg.m_nSlotCard[kRiver] == 0 || m_dlg.m_nSlotCard[kTurn] != 0)
            << "a river without a turn";

        const bool bParked = m_dlg.m_nParkedCard != 0;
        EXPECT_EQ(bParked, Control(IDC_PARKED_MARK).bVisible);
        if (bParked) {
            EXPECT_EQ(0, m_dlg.m_nSlotCard[kTurn]);
            EXPECT_EQ(0, m_dlg.m_nSlotCard[kRiver]);
            const std::vector<int> zOrder =
                CTestDriver::ControlZOrder(CTestDriver::FindWindow(IDD_PERSONAL));
            EXPECT_LT(std::find(zOrder.begin(), zOrder.end(), IDC_PARKED_MARK),
                      std::find(zOrder.begin(), zOrder.end(), IDC_SLOT_T5));
        }

        // Every card in exactly one place: free (its button enabled), in a slot, or parked.
        for (int nCard = 1; nCard <= kCardNumberCount; ++nCard) {
            const int nPlaces = static_cast<int>(std::count(std::begin(m_dlg.m_nSlotCard),
                                                            std::end(m_dlg.m_nSlotCard), nCard)) +
                                (m_dlg.m_nParkedCard == nCard ? 1 : 0) +
                                (Control(g_nCardButtonId[nCard]).bEnabled ? 1 : 0);
            EXPECT_EQ(1, nPlaces) << "card " << nCard;
        }
    }

    void CheckTexts()
    {
        const bool bEvaluated = m_model.HoleAndFlopPlaced();
        EXPECT_EQ(bEvaluated, m_dlg.m_bHandEvaluated);
        const std::string& strCombination = Control(IDC_COMBINATION).strText;
        if (bEvaluated) {
            ++m_nEvaluatedSteps;
            const OddsTexts& expected = Expected();
            EXPECT_EQ(expected.strCombination, strCombination);
            EXPECT_EQ(expected.strCombination, Control(IDC_HIDDEN_TEXT).strText);
            EXPECT_EQ(expected.strNow, Control(IDC_NOW).strText);
            EXPECT_EQ(expected.strWin, Control(IDC_WIN).strText);
        } else {
            EXPECT_EQ("", strCombination);
            EXPECT_EQ("", Control(IDC_NOW).strText);
            EXPECT_EQ("", Control(IDC_WIN).strText);
        }
        EXPECT_EQ(m_model.PreflopShown(), ShowsText(IDC_PREFLOP));
        EXPECT_EQ(m_model.bPreflopVisible, Control(IDC_PREFLOP).bVisible)
            << "pre-flop value shown or hidden";
        EXPECT_EQ(m_model.bPreflopText, !Control(IDC_PREFLOP).strText.empty()) << "pre-flop text";
        if (m_model.bPreflopText) {
            EXPECT_EQ(FormatPercent(m_preflop.GetWinPercent(m_model.anSlot[0], m_model.anSlot[1],
                                                            m_model.nOpponents)),
                      Control(IDC_PREFLOP).strText);
        }
    }

    void CheckOpponents()
    {
        EXPECT_EQ(m_model.nOpponents, CheckedOpponents());
        EXPECT_EQ(m_model.nOpponents - 1, m_dlg.m_nPlayers);
        EXPECT_EQ(m_model.nOpponents, VisibleMarkerPairs());
    }

    // The engine's texts for the cards now known, computed once per hand and number of
    // opponents.
    const OddsTexts& Expected()
    {
        std::vector<int> known(m_model.anSlot.begin(), m_model.anSlot.begin() + m_model.Count());
        known.push_back(m_model.nOpponents);
        auto it = m_expected.find(known);
        if (it == m_expected.end()) {
            const std::vector<int> cards(known.begin(), known.end() - 1);
            it = m_expected.emplace(known, EngineOdds(cards, m_model.nOpponents)).first;
        }
        return it->second;
    }

    CTestDriver& m_driver;
    const CShownSlots& m_screen;
    CPersonalDlg& m_dlg;
    const CPreflopTable& m_preflop;
    std::mt19937 m_random;
    Model m_model;
    std::map<std::vector<int>, OddsTexts> m_expected;
    int m_nClicks = 0;
    int m_nEvaluatedSteps = 0;
    bool m_bEnded = false;
};

TEST(PersonalWalk, SeededClicksKeepTheCardStateAndTheOddsRight)
{
    const CPreflopTable& preflop = PrepareWindows();
    CTestDriver driver;
    CShownSlots screen(driver);
    driver.SetShowMessageBoxes(false);
    CPersonalDlg dlg;
    CWalk walk(driver, screen, dlg, preflop);
    driver.SetIdle([&walk] { return walk.Next(); });
    EXPECT_EQ(IDCANCEL, driver.RunModal(dlg));
    // The walk reaches the evaluated states often enough to mean something.
    EXPECT_GT(walk.Evaluations(), kWalkClicks / 10);
}

}  // namespace
