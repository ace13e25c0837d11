// A seeded random walk through the whole program. At every step it picks a window that is up (the
// modeless All-In area beside a modal window included) and does what a user can do there: click
// any visible control, enabled or not, press a dialog key or ask the window to close. After every
// step the program must hold together: one mode window which is the main window, every card of a
// Personal-mode window in exactly one place, each "All-In" button disabled exactly while its area
// is open, no window whose owner is gone, and window objects, windows and fonts no more than the
// windows up account for. When the program ends it must have ended cleanly; then it starts again.
//
// ODDS_WALK_STEPS and ODDS_WALK_SEED set the walk's size and seed (the CI size otherwise), e.g.
//   ODDS_WALK_STEPS=100000 ./program_walk_test
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/expert_dlg.h"
#include "app/main_dlg.h"
#include "app/odds_app.h"
#include "platform/framework.h"
#include "platform/resource_lookup.h"
#include "platform/testing/test_driver.h"
#include "platform/window_system.h"
#include "resources/resource_ids.h"
#include "windows/handover.h"
#include "windows/personal/personal_dlg.h"

namespace {

constexpr long kCiSteps = 50000;
constexpr unsigned long kCiSeed = 20261214ul;
// After the last step, Esc in the active window until the program ends; a few are always enough
// (All-In area, a modal window, its opener), so more means the program does not end.
constexpr int kMaxClosingKeys = 12;
constexpr std::size_t kTraceLength = 16;
constexpr std::size_t kPersonalFonts = 4;  // created when the window opens, deleted when it closes
constexpr int kAllInButton = 3;            // control 3 of the start and the Expert-mode window

// Out of a hundred actions: clicks, then keys, then close requests.
constexpr int kClickShare = 80;
constexpr int kKeyShare = 18;

struct KeyAction
{
    Key eKey;
    bool bShift;
    const char* pszName;
};
const KeyAction kKeys[] = {
    {Key::Enter, false, "Enter"}, {Key::Escape, false, "Esc"},   {Key::Space, false, "Space"},
    {Key::Tab, false, "Tab"},     {Key::Tab, true, "Shift+Tab"}, {Key::F1, false, "F1"},
    {Key::Up, false, "Up"},       {Key::Down, false, "Down"},    {Key::Left, false, "Left"},
    {Key::Right, false, "Right"},
};

const std::vector<std::string> kOrderlyRun = {"AfxEnableControlContainer", "CoInitialize",
                                              "Enable3dControls", "CoUninitialize"};

const int kEveryTemplate[] = {IDD_MAIN,  IDD_PERSONAL,    IDD_EXPERT,       IDD_ALLIN,
                              IDD_ABOUT, IDD_STAT_CASINO, IDD_STAT_PLAYERS, IDD_PLAYERS_CARDS};

unsigned long EnvNumber(const char* pszName, unsigned long nDefault)
{
    const char* pszValue = std::getenv(pszName);
    if (pszValue == nullptr || *pszValue == '\0')
        return nDefault;
    return std::strtoul(pszValue, nullptr, 10);
}

CWindowSystem& System()
{
    return CWindowSystem::Get();
}

bool IsModeWindow(int nTemplateId)
{
    return nTemplateId == IDD_MAIN || nTemplateId == IDD_PERSONAL || nTemplateId == IDD_EXPERT;
}

struct Counts
{
    std::size_t nWndObjects = 0;
    std::size_t nWindows = 0;  // controls included
    std::size_t nFonts = 0;
    bool operator==(const Counts&) const = default;
};

Counts CurrentCounts()
{
    return Counts{CWnd::GetObjectCount(), System().CountWindows(), System().CountFonts()};
}

std::ostream& operator<<(std::ostream& out, const Counts& counts)
{
    return out << "{window objects " << counts.nWndObjects << ", windows " << counts.nWindows
               << ", fonts " << counts.nFonts << "}";
}

class CProgramWalk
{
public:
    // baseline: the counts before the program's first run, which every end must come back to.
    CProgramWalk(CTestDriver& driver, unsigned long nSeed, unsigned long nSteps,
                 const Counts& baseline)
        : m_driver(driver), m_random(static_cast<std::mt19937::result_type>(nSeed)), m_nSeed(nSeed),
          m_nBudget(nSteps), m_baseline(baseline)
    {}

    // The driver's idle function: checks the state the last step left, then queues the next step.
    bool Next()
    {
        if (::testing::Test::HasFailure())
            return false;
        CheckRunning();
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << Trace();
            return false;
        }
        m_driver.Backend().ClearEvents();  // the log would grow with every step
        if (m_nSteps >= m_nBudget)
            return QueueClosingKey();
        ++m_nSteps;
        ++m_nStepsThisRun;
        QueueRandomAction();
        return true;
    }

    bool Finished() const { return m_nSteps >= m_nBudget; }

    // Runs the program once over the walk; false when it should not be run again.
    bool RunProgramOnce()
    {
        ClearPlatformCallLog();
        m_nStepsThisRun = 0;
        m_nClosingKeys = 0;
        const int nStatus = m_driver.RunApplication();
        ++m_nRuns;
        if (::testing::Test::HasFailure())
            return false;
        CheckEnded(nStatus);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << Trace();
            return false;
        }
        if (m_nStepsThisRun == 0 && !Finished()) {
            ADD_FAILURE() << "the program ended before its first step" << Trace();
            return false;
        }
        return !Finished();
    }

    void Report(std::ostream& out) const
    {
        out << "walk: seed " << m_nSeed << ", " << m_nSteps << " steps, " << m_nRuns
            << " runs of the program, " << m_nEvaluatedChecks
            << " checks with an evaluated hand, windows seen:";
        for (int nTemplate : m_seenTemplates)
            out << ' ' << nTemplate;
        out << "; " << m_layouts.size() << " different sets of windows up\n";
    }

    bool Saw(int nTemplate) const { return m_seenTemplates.count(nTemplate) != 0; }
    long EvaluatedChecks() const { return m_nEvaluatedChecks; }

private:
    int Draw(int nBound) { return std::uniform_int_distribution<int>(0, nBound - 1)(m_random); }

    void Note(std::string strAction)
    {
        if (m_trace.size() == kTraceLength)
            m_trace.pop_front();
        m_trace.push_back("step " + std::to_string(m_nSteps) + ": " + std::move(strAction));
    }

    std::string Trace() const
    {
        std::ostringstream out;
        out << "\nwalk seed " << m_nSeed << " (ODDS_WALK_SEED), failed after step " << m_nSteps
            << " of " << m_nBudget << " (ODDS_WALK_STEPS), run " << m_nRuns + 1 << "; last steps:";
        for (const std::string& strLine : m_trace)
            out << "\n  " << strLine;
        out << "\n  windows now, front first:";
        for (const LiveWindow& window : CTestDriver::LiveWindows())
            out << ' ' << window.nTemplateId << (window.bEnabled ? "" : "(disabled)");
        return out.str();
    }

    void QueueRandomAction()
    {
        std::vector<HWND> up;
        for (const LiveWindow& window : CTestDriver::LiveWindows())
            if (window.bVisible)
                up.push_back(window.hWnd);
        if (up.empty()) {
            ADD_FAILURE() << "a modal loop waits with no window up" << Trace();
            return;
        }
        const HWND hWnd = up[static_cast<std::size_t>(Draw(static_cast<int>(up.size())))];
        const WindowState* pWindow = CTestDriver::State(hWnd);
        const std::string strWhere =
            std::to_string(pWindow->nId) + (pWindow->bEnabled ? "" : " (disabled)");
        const int nKind = Draw(100);
        if (nKind < kClickShare) {
            std::vector<HWND> visible;
            for (HWND hControl : pWindow->controls)
                if (CTestDriver::State(hControl)->bVisible)
                    visible.push_back(hControl);
            if (visible.empty()) {
                Note(strWhere + ": nothing to click");
                m_driver.Do([] {});
                return;
            }
            const HWND hControl =
                visible[static_cast<std::size_t>(Draw(static_cast<int>(visible.size())))];
            const WindowState* pControl = CTestDriver::State(hControl);
            Note(strWhere + ": click " + std::to_string(pControl->nId) +
                 (pControl->bEnabled ? "" : " (disabled)"));
            m_driver.Do([hControl] { InputClick(hControl); });
        } else if (nKind < kClickShare + kKeyShare) {
            const KeyAction& key = kKeys[Draw(static_cast<int>(std::size(kKeys)))];
            Note(strWhere + ": " + key.pszName);
            m_driver.Do([hWnd, key] {
                InputKey(hWnd, key.eKey, key.bShift, KeyStroke::Down);
                InputKey(hWnd, key.eKey, key.bShift, KeyStroke::Up);
            });
        } else {
            Note(strWhere + ": close request");
            m_driver.Do([hWnd] { InputCloseRequest(hWnd); });
        }
    }

    bool QueueClosingKey()
    {
        if (++m_nClosingKeys > kMaxClosingKeys) {
            ADD_FAILURE() << kMaxClosingKeys << " presses of Esc did not end the program"
                          << Trace();
            return false;
        }
        HWND hWnd = CTestDriver::ActiveWindow();
        if (hWnd == nullptr)
            for (const LiveWindow& window : CTestDriver::LiveWindows())
                if (window.bVisible && window.bEnabled) {
                    hWnd = window.hWnd;
                    break;
                }
        Note("closing: Esc in " +
             std::to_string(hWnd != nullptr ? CTestDriver::State(hWnd)->nId : 0));
        m_driver.Do([hWnd] {
            // Esc does nothing while no control has the focus (a card just placed took it along):
            // Tab gives it to one first.
            if (const WindowState* pState = CTestDriver::State(hWnd);
                pState != nullptr && pState->hFocus == nullptr)
                InputKey(hWnd, Key::Tab);
            InputKey(hWnd, Key::Escape);
        });
        return true;
    }

    // --- While the program runs ---

    void CheckRunning()
    {
        const std::vector<LiveWindow> windows = CTestDriver::LiveWindows();
        std::string strLayout;  // each window with its owner's template
        for (const LiveWindow& window : windows) {
            m_seenTemplates.insert(window.nTemplateId);
            strLayout += std::to_string(window.nTemplateId) + "/" +
                         std::to_string(window.nOwnerTemplateId) + " ";
        }
        m_layouts.insert(strLayout);
        CheckModeWindow(windows);
        CheckOwners(windows);
        CheckAllInAreas(windows);
        CheckCounts(windows);
        CheckFocus();
        for (const LiveWindow& window : windows)
            if (window.nTemplateId == IDD_PERSONAL)
                CheckCards(window.hWnd);
        EXPECT_EQ(g_nNextDialog, 0) << "a hand-over is pending between steps";
        EXPECT_TRUE(m_driver.MessageBoxes().empty())
            << "a message box: " << m_driver.MessageBoxes().front().strText;
    }

    void CheckModeWindow(const std::vector<LiveWindow>& windows)
    {
        std::vector<HWND> modeWindows;
        for (const LiveWindow& window : windows)
            if (IsModeWindow(window.nTemplateId))
                modeWindows.push_back(window.hWnd);
        ASSERT_EQ(modeWindows.size(), 1u) << "mode windows up";
        const WindowState* pMode = CTestDriver::State(modeWindows.front());
        EXPECT_TRUE(pMode->bVisible) << "the mode window " << pMode->nId << " is hidden";
        EXPECT_NE(pMode->pObject, nullptr);
        EXPECT_EQ(AfxGetMainWnd(), pMode->pObject)
            << "the main window is not the mode window " << pMode->nId;
    }

    // The keyboard is in a window that can take input, on a control that can take the focus or on
    // none; a window a modal run has disabled is never the active one.
    static void CheckFocus()
    {
        const HWND hActive = CTestDriver::ActiveWindow();
        if (hActive == nullptr)
            return;
        const WindowState* pActive = CTestDriver::State(hActive);
        EXPECT_TRUE(pActive->bVisible && pActive->bEnabled && !pActive->bMinimized)
            << "the active window " << pActive->nId << " cannot take input";
        if (const WindowState* pFocus = CTestDriver::State(pActive->hFocus)) {
            EXPECT_TRUE(pFocus->bVisible && pFocus->bEnabled && pFocus->hParent == hActive)
                << "the focus is on control " << pFocus->nId << ", which cannot take it";
        }
    }

    static void CheckOwners(const std::vector<LiveWindow>& windows)
    {
        for (const LiveWindow& window : windows) {
            EXPECT_NE(CTestDriver::State(window.hWnd)->pObject, nullptr)
                << "window " << window.nTemplateId << " has lost its window object";
            if (window.hOwner == nullptr)
                continue;
            const WindowState* pOwner = CTestDriver::State(window.hOwner);
            EXPECT_TRUE(pOwner != nullptr && pOwner->bTopLevel)
                << "window " << window.nTemplateId << " names an owner that is gone";
        }
    }

    // Each opener's "All-In" button is disabled exactly while it has an area open, the opener's
    // pointer names that area, and every area is owned by an opener.
    static void CheckAllInAreas(const std::vector<LiveWindow>& windows)
    {
        for (const LiveWindow& area : windows) {
            if (area.nTemplateId != IDD_ALLIN)
                continue;
            EXPECT_TRUE(area.nOwnerTemplateId == IDD_MAIN || area.nOwnerTemplateId == IDD_EXPERT)
                << "an All-In area owned by " << area.nOwnerTemplateId;
        }
        for (const LiveWindow& opener : windows) {
            if (opener.nTemplateId != IDD_MAIN && opener.nTemplateId != IDD_EXPERT)
                continue;
            SCOPED_TRACE("opener " + std::to_string(opener.nTemplateId));
            std::vector<HWND> areas;
            for (const LiveWindow& area : windows)
                if (area.nTemplateId == IDD_ALLIN && area.hOwner == opener.hWnd)
                    areas.push_back(area.hWnd);
            ASSERT_LE(areas.size(), 1u) << "All-In areas of one opener";
            const bool bOpen = !areas.empty();
            const WindowState* pButton =
                System().GetState(System().GetDlgItem(opener.hWnd, kAllInButton));
            ASSERT_NE(pButton, nullptr);
            EXPECT_EQ(pButton->bEnabled, !bOpen)
                << "\"All-In\" enabled while an area is " << (bOpen ? "open" : "closed");
            CWnd* pOpener = CTestDriver::State(opener.hWnd)->pObject;
            CAllInDlg* pNamed = nullptr;
            if (auto* pMain = dynamic_cast<CMainDlg*>(pOpener))
                pNamed = pMain->m_pAllInDlg;
            else if (auto* pExpert = dynamic_cast<CExpertDlg*>(pOpener))
                pNamed = pExpert->m_pAllInDlg;
            else
                ADD_FAILURE() << "the opener's window object is not its window's class";
            CWnd* pArea = bOpen ? CTestDriver::State(areas.front())->pObject : nullptr;
            EXPECT_EQ(static_cast<CWnd*>(pNamed), pArea) << "the opener's m_pAllInDlg";
            if (pNamed != nullptr && pNamed == pArea) {
                EXPECT_EQ(pNamed->m_nOpener, opener.nTemplateId == IDD_MAIN
                                                 ? CAllInDlg::kOpenedByStartWindow
                                                 : CAllInDlg::kOpenedByExpertWindow);
            }
        }
    }

    // The windows up account for every window, window object and font: a window per template and
    // per template control, at most one object per window, four fonts per Personal-mode window.
    void CheckCounts(const std::vector<LiveWindow>& windows)
    {
        std::size_t nExpectedWindows = 0;
        std::size_t nExpectedFonts = m_baseline.nFonts;
        for (const LiveWindow& window : windows) {
            const DlgTemplate* pTemplate = FindDialogTemplate(window.nTemplateId);
            ASSERT_NE(pTemplate, nullptr)
                << "a window of no template of the program: " << window.nTemplateId;
            nExpectedWindows += 1 + pTemplate->controls.size();
            if (window.nTemplateId == IDD_PERSONAL)
                nExpectedFonts += kPersonalFonts;
        }
        const Counts counts = CurrentCounts();
        EXPECT_EQ(counts.nWindows, m_baseline.nWindows + nExpectedWindows) << counts;
        EXPECT_LE(counts.nWndObjects, m_baseline.nWndObjects + counts.nWindows) << counts;
        EXPECT_EQ(counts.nFonts, nExpectedFonts) << counts;
    }

    // Every card is in exactly one place: free with its button enabled, in a slot, or parked; and
    // the slots show the pictures of the cards the window holds.
    void CheckCards(HWND hWnd)
    {
        const auto* pDlg = dynamic_cast<const CPersonalDlg*>(CTestDriver::State(hWnd)->pObject);
        ASSERT_NE(pDlg, nullptr) << "the Personal-mode window's object is not a CPersonalDlg";
        if (pDlg->m_bHandEvaluated)
            ++m_nEvaluatedChecks;
        std::array<int, kSlotCount> anShown{};
        for (int nSlot = 0; nSlot < kSlotCount; ++nSlot)
            anShown[static_cast<std::size_t>(nSlot)] =
                System()
                    .GetState(System().GetDlgItem(hWnd, g_nSlotId[nSlot]))
                    ->anButtonBitmap[PictureNormal];
        int nPlaced = 0;
        for (int nCard = 1; nCard <= kCardNumberCount; ++nCard) {
            const int nInSlots = static_cast<int>(
                std::count(std::begin(pDlg->m_nSlotCard), std::end(pDlg->m_nSlotCard), nCard));
            const int nParked = pDlg->m_nParkedCard == nCard ? 1 : 0;
            const WindowState* pButton =
                System().GetState(System().GetDlgItem(hWnd, g_nCardButtonId[nCard]));
            const int nFree = pButton->bEnabled ? 1 : 0;
            EXPECT_EQ(nInSlots + nParked + nFree, 1)
                << "card " << nCard << ": in slots " << nInSlots << ", parked " << nParked
                << ", button enabled " << nFree;
            const int nPictures = static_cast<int>(
                std::count(anShown.begin(), anShown.end(), g_nCardBitmapId[nCard]));
            EXPECT_EQ(nPictures, nInSlots + nParked) << "slots showing card " << nCard;
            nPlaced += nInSlots;
        }
        EXPECT_EQ(pDlg->m_nCardCount, nPlaced);
        const WindowState* pMark = System().GetState(System().GetDlgItem(hWnd, IDC_PARKED_MARK));
        EXPECT_EQ(pMark->bVisible, pDlg->m_nParkedCard != 0) << "the parked mark";
    }

    // --- After the program has ended ---

    void CheckEnded(int nStatus)
    {
        EXPECT_EQ(nStatus, 0) << "exit status";
        EXPECT_FALSE(m_driver.InputRanOut()) << "the program did not end by itself";
        EXPECT_TRUE(CTestDriver::LiveWindows().empty()) << "windows left after the end";
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        EXPECT_EQ(g_nNextDialog, 0);
        EXPECT_EQ(GetPlatformCallLog(), kOrderlyRun);
        EXPECT_EQ(CurrentCounts(), m_baseline) << "left after the end: " << CurrentCounts();
    }

    CTestDriver& m_driver;
    std::mt19937 m_random;
    unsigned long m_nSeed = 0;
    unsigned long m_nBudget = 0;
    Counts m_baseline;
    unsigned long m_nSteps = 0;
    unsigned long m_nStepsThisRun = 0;
    long m_nRuns = 0;
    long m_nEvaluatedChecks = 0;
    int m_nClosingKeys = 0;
    std::set<int> m_seenTemplates;
    std::set<std::string> m_layouts;
    std::deque<std::string> m_trace;
};

TEST(ProgramWalk, SeededStepsThroughEveryWindowKeepTheProgramWhole)
{
    SetDialogTemplateFinder(&FindDialogTemplate);
    SetBitmapFinder(&FindBitmap);
    const unsigned long nSteps = EnvNumber("ODDS_WALK_STEPS", kCiSteps);
    const unsigned long nSeed = EnvNumber("ODDS_WALK_SEED", kCiSeed);
    CTestDriver driver;
    CProgramWalk walk(driver, nSeed, nSteps, CurrentCounts());
    driver.SetIdle([&walk] { return walk.Next(); });

    while (walk.RunProgramOnce()) {
    }

    walk.Report(std::cout);
    if (!::testing::Test::HasFailure() && nSteps >= static_cast<unsigned long>(kCiSteps)) {
        // A walk this long reaches every window and evaluated hands, or it proves little.
        for (int nTemplate : kEveryTemplate)
            EXPECT_TRUE(walk.Saw(nTemplate)) << "the walk never reached window " << nTemplate;
        EXPECT_GT(walk.EvaluatedChecks(), 0);
    }
    SetDialogTemplateFinder(nullptr);
    SetBitmapFinder(nullptr);
}

}  // namespace
