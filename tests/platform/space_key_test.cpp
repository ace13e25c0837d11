// Space holds a button down and clicks it once, when let go; Enter acts when pressed. Key
// sequences against the demo dialog, with another window to take the activation and the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "demo_templates.h"
#include "platform/window_system.h"

namespace {
// What the user does, one step of a sequence.
enum Step
{
    SpaceDown,
    SpaceRepeat,
    SpaceUp,
    SpaceUpThere,  // Space let go in the other window
    EnterDown,
    EnterRepeat,
    EnterUp,
    Tab,
    ShiftTab,
    ActivateThere,  // the other window activated, as by a click on its frame
    ActivateHere,
    KeyboardLost,  // another client takes the keyboard
    ClickFocused,  // a mouse click on the focused button
    DisableFocused,
};

// The demo dialog, active, and another window beside it.
class CSpaceScene
{
public:
    CSpaceScene()
    {
        EXPECT_TRUE(m_there.Create(IDD_MODELESS));
        EXPECT_TRUE(m_dlg.Create(IDD_DEMO));
        m_dlg.ShowWindow(SW_SHOW);
        InputActivate(m_dlg.m_hWnd);
    }

    HWND Control(int nId) const { return m_dlg.GetDlgItem(nId)->m_hWnd; }

    void Run(Step eStep, int nFocus)
    {
        const HWND hHere = m_dlg.m_hWnd;
        const HWND hThere = m_there.m_hWnd;
        switch (eStep) {
        case SpaceDown: InputKey(hHere, Key::Space, false, KeyStroke::Down); break;
        case SpaceRepeat: InputKey(hHere, Key::Space, false, KeyStroke::Repeat); break;
        case SpaceUp: InputKey(hHere, Key::Space, false, KeyStroke::Up); break;
        case SpaceUpThere: InputKey(hThere, Key::Space, false, KeyStroke::Up); break;
        case EnterDown: InputKey(hHere, Key::Enter, false, KeyStroke::Down); break;
        case EnterRepeat: InputKey(hHere, Key::Enter, false, KeyStroke::Repeat); break;
        case EnterUp: InputKey(hHere, Key::Enter, false, KeyStroke::Up); break;
        case Tab: InputKey(hHere, Key::Tab); break;
        case ShiftTab: InputKey(hHere, Key::Tab, true); break;
        case ActivateThere: InputActivate(hThere); break;
        case ActivateHere: InputActivate(hHere); break;
        case KeyboardLost: InputKeyboardLost(hHere); break;
        case ClickFocused: InputClick(Control(nFocus)); break;
        case DisableFocused: m_dlg.GetDlgItem(nFocus)->EnableWindow(FALSE); break;
        }
    }

    CDialog m_there{IDD_MODELESS};
    CDemoDlg m_dlg;
};

using SpaceKeyTest = PlatformTest;

TEST_F(SpaceKeyTest, SpaceClicksOnceWhenLetGoWhereItWasPressed)
{
    struct Case
    {
        const char* pszName;
        int nFocus;
        std::vector<Step> steps;
        std::vector<int> handled;  // the commands, in order
        bool bPushedAfter;         // the focused button is still held down at the end
    };
    // clang-format off
    const Case cases[] = {
        {"pressed: held down, nothing clicked yet", IDC_MULTI, {SpaceDown}, {}, true},
        {"let go: one click", IDC_MULTI, {SpaceDown, SpaceUp}, {IDC_MULTI}, false},
        {"held with repeats: still one click, on the release", IDC_MULTI, {SpaceDown, SpaceRepeat, SpaceRepeat, SpaceRepeat, SpaceUp}, {IDC_MULTI}, false},
        {"repeats after the press keep it held", IDC_MULTI, {SpaceDown, SpaceRepeat, SpaceRepeat}, {}, true},
        {"pressed twice: two clicks", IDC_MULTI, {SpaceDown, SpaceUp, SpaceDown, SpaceUp}, {IDC_MULTI, IDC_MULTI}, false},
        {"let go without a press", IDC_MULTI, {SpaceUp}, {}, false},
        {"held since before the window had the keyboard", IDC_MULTI, {SpaceRepeat, SpaceRepeat, SpaceUp}, {}, false},
        {"an owner-drawn button", IDC_SLOT, {SpaceDown, SpaceRepeat, SpaceUp}, {IDC_SLOT}, false},
        {"a radio", IDC_RADIO3, {SpaceDown, SpaceUp}, {IDC_RADIO1}, false},
        {"the focus moved away and back", IDC_MULTI, {SpaceDown, Tab, ShiftTab, SpaceUp}, {}, false},
        {"another window activated and this one again", IDC_MULTI, {SpaceDown, ActivateThere, ActivateHere, SpaceUp}, {}, false},
        {"let go in the other window", IDC_MULTI, {SpaceDown, ActivateThere, SpaceUpThere}, {}, false},
        {"the keyboard taken by another client", IDC_MULTI, {SpaceDown, KeyboardLost, SpaceUp}, {}, false},
        {"the button disabled while held", IDC_MULTI, {SpaceDown, DisableFocused, SpaceUp}, {}, false},
        {"a click on the held button is its only click", IDC_MULTI, {SpaceDown, ClickFocused, SpaceUp}, {IDC_MULTI}, false},
        {"Enter acts on the press", IDC_MULTI, {EnterDown}, {IDC_MULTI}, false},
        {"and on each repeat, never on the release", IDC_NEW, {EnterDown, EnterRepeat, EnterUp}, {IDC_NEW, IDC_NEW}, false},
        {"Enter let go alone does nothing", IDC_MULTI, {EnterUp}, {}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CSpaceScene scene;
        scene.m_dlg.GetDlgItem(c.nFocus)->SetFocus();
        for (const Step eStep : c.steps) {
            const std::vector<int> before = scene.m_dlg.m_handled;
            scene.Run(eStep, c.nFocus);
            // A held Space clicks nothing until it is let go.
            if (eStep == SpaceDown || eStep == SpaceRepeat) {
                EXPECT_EQ(scene.m_dlg.m_handled, before) << "at step " << eStep;
            }
        }
        EXPECT_EQ(scene.m_dlg.m_handled, c.handled);
        EXPECT_EQ(IsButtonPushedByKey(scene.Control(c.nFocus)), c.bPushedAfter);
    }
}

TEST_F(SpaceKeyTest, OnlyAFocusedButtonIsHeldDown)
{
    // Without a focused control, and on a focused edit, Space holds nothing down.
    CSpaceScene scene;
    CDemoDlg& dlg = scene.m_dlg;
    dlg.GetDlgItem(IDC_EDIT)->ShowWindow(SW_SHOW);
    dlg.GetDlgItem(IDC_EDIT)->EnableWindow(TRUE);
    for (CWnd* pFocus : {static_cast<CWnd*>(&dlg), dlg.GetDlgItem(IDC_EDIT)}) {
        pFocus->SetFocus();
        InputKey(dlg.m_hWnd, Key::Space, false, KeyStroke::Down);
        for (const HWND hControl : CTestDriver::State(dlg.m_hWnd)->controls)
            EXPECT_FALSE(IsButtonPushedByKey(hControl));
        InputKey(dlg.m_hWnd, Key::Space, false, KeyStroke::Up);
    }
    EXPECT_TRUE(dlg.m_handled.empty());
}

TEST_F(SpaceKeyTest, TheDisplayRedrawsTheButtonWhenItGoesDownAndComesUp)
{
    CSpaceScene scene;
    const HWND hDlg = scene.m_dlg.m_hWnd;
    const HWND hMulti = scene.Control(IDC_MULTI);
    auto redrawsOfMulti = [&] {
        const std::vector<CHeadlessBackend::Event>& events = m_driver.Backend().GetEvents();
        return std::count_if(events.begin(), events.end(), [&](const CHeadlessBackend::Event& e) {
            return e.eKind == CHeadlessBackend::Event::Changed && e.hWnd == hMulti &&
                   (e.nWhat & ChangeRedraw);
        });
    };
    scene.m_dlg.GetDlgItem(IDC_MULTI)->SetFocus();
    m_driver.Backend().ClearEvents();
    InputKey(hDlg, Key::Space, false, KeyStroke::Down);
    EXPECT_TRUE(IsButtonPushedByKey(hMulti));
    EXPECT_EQ(redrawsOfMulti(), 1);
    // Repeats change nothing to draw.
    InputKey(hDlg, Key::Space, false, KeyStroke::Repeat);
    EXPECT_EQ(redrawsOfMulti(), 1);
    InputKey(hDlg, Key::Space, false, KeyStroke::Up);
    EXPECT_FALSE(IsButtonPushedByKey(hMulti));
    EXPECT_EQ(redrawsOfMulti(), 2);

    // Coming up because the focus left redraws it too.
    InputKey(hDlg, Key::Space, false, KeyStroke::Down);
    m_driver.Backend().ClearEvents();
    InputKey(hDlg, Key::Tab);
    EXPECT_FALSE(IsButtonPushedByKey(hMulti));
    EXPECT_EQ(redrawsOfMulti(), 1);
}

// The hand-over a held Space repeated: one window opened, on the release; Space still held as it
// opens presses nothing there.
TEST_F(SpaceKeyTest, AHeldSpaceOpensOneWindowAndTheWindowItOpensIgnoresIt)
{
    CDemoDlg opener;
    CDemoDlg* pOpened = nullptr;
    int nOpened = 0;
    std::vector<int> openedHandled;
    opener.m_pfnOnNew = [&](CDemoDlg& dlg) {
        ++nOpened;
        CDemoDlg opened(&dlg);
        pOpened = &opened;
        opened.DoModal();
        openedHandled = opened.m_handled;
        pOpened = nullptr;
    };
    m_driver.Do([&] { opener.GetDlgItem(IDC_NEW)->SetFocus(); })
        .Stroke(Key::Space, KeyStroke::Down)
        .Stroke(Key::Space, KeyStroke::Repeat)
        .Stroke(Key::Space, KeyStroke::Repeat)
        .Do([&] {
            EXPECT_EQ(nOpened, 0);
            EXPECT_TRUE(IsButtonPushedByKey(opener.GetDlgItem(IDC_NEW)->m_hWnd));
        })
        .Stroke(Key::Space, KeyStroke::Up)
        // In the window opened, whose "OK" has the keyboard.
        .Do([&] {
            EXPECT_EQ(nOpened, 1);
            ASSERT_NE(pOpened, nullptr);
            EXPECT_EQ(CTestDriver::ActiveWindow(), pOpened->m_hWnd);
            EXPECT_EQ(CTestDriver::FocusId(), IDOK);
        })
        .Stroke(Key::Space, KeyStroke::Repeat)
        .Stroke(Key::Space, KeyStroke::Repeat)
        .Stroke(Key::Space, KeyStroke::Up)
        .Do([&] {
            ASSERT_NE(pOpened, nullptr);
            EXPECT_TRUE(pOpened->m_handled.empty());
        })
        .Press(Key::Escape)
        // Back in the opener.
        .Press(Key::Escape);
    m_driver.RunModal(opener);
    EXPECT_FALSE(m_driver.InputRanOut());
    EXPECT_EQ(nOpened, 1);
    EXPECT_EQ(openedHandled, (std::vector<int>{IDCANCEL}));
    EXPECT_EQ(opener.m_handled, (std::vector<int>{IDC_NEW, IDCANCEL}));
}
}  // namespace
