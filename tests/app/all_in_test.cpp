// The All-In area: at most one per opener, the opener's "All-In" button disabled exactly while it
// is open, usable beside a modal Statistics window, gone with its opener without calling back.
#include <optional>

#include "app/all_in_dlg.h"
#include "app_test_support.h"
#include "resources/resource_ids.h"

namespace {
using ::PrintTo;  // names the rows of the case tables

constexpr int kAllInButton = 3;  // the same id in both openers

bool AllInButtonEnabled(int nOpener)
{
    return CTestDriver::ControlState(nOpener, kAllInButton)->bEnabled;
}

struct Opener
{
    const char* pszName;
    void (*pfnOpen)(CTestDriver& driver);
    int nOpener;
};

const Opener kOpeners[] = {
    {"Start", [](CTestDriver&) {}, IDD_MAIN},
    {"Expert", [](CTestDriver& d) { d.Click(IDC_MAIN_EXPERT); }, IDD_EXPERT},
};

// Every way of closing the area from inside it.
struct Closing
{
    const char* pszName;
    void (*pfnClose)(CTestDriver& driver);
};

const Closing kClosings[] = {
    {"CloseButton", [](CTestDriver& d) { d.ClickIn(IDD_ALLIN, IDCANCEL); }},
    {"Esc", [](CTestDriver& d) { d.PressIn(IDD_ALLIN, Key::Escape); }},
    {"EnterOnClose", [](CTestDriver& d) { d.PressIn(IDD_ALLIN, Key::Enter); }},
    {"CloseBox", [](CTestDriver& d) { d.CloseIn(IDD_ALLIN); }},
};

class AllInTest : public CAppTest, public ::testing::WithParamInterface<Opener>
{};

class AllInAreaTest : public CAppTest
{};

TEST_P(AllInTest, OpensOnceAndEachWayOfClosingEnablesTheButtonAgain)
{
    const Opener& opener = GetParam();
    opener.pfnOpen(m_driver);
    // The figures after the first opening and closing (the opener's button has an object from
    // then on): every later one must leave them as they were.
    ResourceCounts countsAfterFirst;
    bool bFirst = true;
    for (const Closing& closing : kClosings) {
        m_driver.ClickIn(opener.nOpener, kAllInButton).Do([&] {
            SCOPED_TRACE(closing.pszName);
            ASSERT_EQ(LiveTemplates(), (std::vector<int>{IDD_ALLIN, opener.nOpener}));
            const LiveWindow area = CTestDriver::LiveWindows()[0];
            EXPECT_EQ(area.nOwnerTemplateId, opener.nOpener);
            EXPECT_TRUE(area.bVisible);
            EXPECT_EQ(CTestDriver::ActiveTemplateId(), IDD_ALLIN);
            EXPECT_EQ(CTestDriver::FocusId(), IDCANCEL);  // "close"
            // At the top-left corner of the opener's client area.
            const RECT areaRect = CTestDriver::State(area.hWnd)->rect;
            const RECT openerRect =
                CTestDriver::State(CTestDriver::FindWindow(opener.nOpener))->rect;
            EXPECT_EQ(areaRect.left, openerRect.left);
            EXPECT_EQ(areaRect.top, openerRect.top);
            EXPECT_FALSE(AllInButtonEnabled(opener.nOpener));
            EXPECT_TRUE(CTestDriver::LiveWindows()[1].bEnabled) << "the opener must stay usable";
        });
        // A second click reaches a disabled button and opens nothing.
        m_driver.ClickIn(opener.nOpener, kAllInButton).Do([&] {
            EXPECT_EQ(LiveTemplates(), (std::vector<int>{IDD_ALLIN, opener.nOpener}));
        });
        closing.pfnClose(m_driver);
        m_driver.Do([&] {
            SCOPED_TRACE(closing.pszName);
            EXPECT_EQ(LiveTemplates(), std::vector<int>{opener.nOpener});
            EXPECT_TRUE(AllInButtonEnabled(opener.nOpener));
            if (bFirst) {
                countsAfterFirst = CurrentCounts();
                bFirst = false;
            } else {
                EXPECT_EQ(CurrentCounts(), countsAfterFirst);
            }
        });
    }
    bool bDone = false;
    m_driver.Do([&] { bDone = true; });

    RunApp();
    EXPECT_TRUE(bDone);
}

INSTANTIATE_TEST_SUITE_P(Openers, AllInTest, ::testing::ValuesIn(kOpeners),
                         [](const auto& info) { return std::string(info.param.pszName); });

// While a Statistics window runs over the start window, the area stays usable: its home-page
// button works, and closing it enables the start window's button, usable once Statistics closes.
TEST_F(AllInAreaTest, StaysUsableBesideAModalStatisticsWindow)
{
    m_driver.Click(IDC_MAIN_ALLIN).ClickIn(IDD_MAIN, IDC_MAIN_STATISTICS).Do([&] {
        EXPECT_EQ(LiveTemplates(), (std::vector<int>{IDD_STAT_CASINO, IDD_ALLIN, IDD_MAIN}));
        EXPECT_FALSE(CTestDriver::State(CTestDriver::FindWindow(IDD_MAIN))->bEnabled);
        EXPECT_TRUE(CTestDriver::State(CTestDriver::FindWindow(IDD_ALLIN))->bEnabled);
    });
    m_driver.ClickIn(IDD_ALLIN, IDC_ALLIN_HOME_SITE).Do([&] {
        EXPECT_EQ(m_driver.ShellRequests().size(), 1u);
        EXPECT_NE(CTestDriver::FindWindow(IDD_ALLIN), nullptr);
    });
    m_driver.ClickIn(IDD_ALLIN, IDCANCEL).Do([&] {
        EXPECT_EQ(LiveTemplates(), (std::vector<int>{IDD_STAT_CASINO, IDD_MAIN}));
        EXPECT_TRUE(AllInButtonEnabled(IDD_MAIN));
    });
    m_driver.PressIn(IDD_STAT_CASINO, Key::Escape).Do([&] {
        EXPECT_EQ(LiveTemplates(), std::vector<int>{IDD_MAIN});
        EXPECT_EQ(CTestDriver::ActiveTemplateId(), IDD_MAIN);
    });
    // The button is usable again: a new area opens.
    m_driver.Click(IDC_MAIN_ALLIN).Do([&] {
        EXPECT_EQ(LiveTemplates(), (std::vector<int>{IDD_ALLIN, IDD_MAIN}));
    });

    RunApp();
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
}

// A hand-over takes the opener's area with it; the new Expert-mode window starts without one and
// its own area goes the same way.
TEST_F(AllInAreaTest, GoesWithItsOpenerOnAHandOver)
{
    m_driver.Click(IDC_MAIN_ALLIN).ClickIn(IDD_MAIN, IDC_MAIN_EXPERT).Do([&] {
        EXPECT_EQ(LiveTemplates(), std::vector<int>{IDD_EXPERT});
        EXPECT_TRUE(AllInButtonEnabled(IDD_EXPERT));
    });
    m_driver.Click(IDC_EXPERT_ALLIN).ClickIn(IDD_EXPERT, IDC_EXPERT_PERSONAL).Do([&] {
        EXPECT_EQ(LiveTemplates(), std::vector<int>{IDD_PERSONAL});
    });
    m_driver.Click(IDOK).Click(IDC_EXPERT_ALLIN).ClickIn(IDD_EXPERT, IDOK).Do([&] {
        EXPECT_EQ(LiveTemplates(), std::vector<int>{IDD_PERSONAL});
    });
    // Closing the program with an area open takes both.
    m_driver.Click(IDOK).Click(IDC_EXPERT_ALLIN).PressIn(IDD_EXPERT, Key::Escape);

    EXPECT_EQ(RunApp(), 0);
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
    EXPECT_TRUE(LiveTemplates().empty());
}

// An opener that counts how often it is told.
class CCountingOpener : public CDialog, public IAllInOpener
{
public:
    CCountingOpener() : CDialog(IDD_MAIN) {}
    void OnAllInClosed() override
    {
        ++m_nTold;
        NoteAllInAreaClosed(*this, m_pAllInDlg);
    }
    int m_nTold = 0;
    CAllInDlg* m_pAllInDlg = nullptr;
};

TEST_F(AllInAreaTest, TellsItsOpenerOnlyWhenClosedFromInside)
{
    CCountingOpener opener;
    m_driver
        .Do([&] {
            OpenAllInArea(opener, opener, CAllInDlg::kOpenedByStartWindow, opener.m_pAllInDlg);
        })
        .Do([&] {
            ASSERT_NE(opener.m_pAllInDlg, nullptr);
            EXPECT_EQ(opener.m_pAllInDlg->m_nOpener, CAllInDlg::kOpenedByStartWindow);
        })
        .PressIn(IDD_ALLIN, Key::Escape)
        .Do([&] {
            EXPECT_EQ(opener.m_nTold, 1);
            EXPECT_EQ(opener.m_pAllInDlg, nullptr);
            OpenAllInArea(opener, opener, CAllInDlg::kOpenedByStartWindow, opener.m_pAllInDlg);
        })
        .PressIn(IDD_MAIN, Key::Escape);

    m_driver.RunModal(opener);

    EXPECT_EQ(opener.m_nTold, 1) << "the area called back while going down with its opener";
    EXPECT_TRUE(LiveTemplates().empty());
}

// A failed creation keeps no area and no pointer, leaves the button enabled and releases the
// object once (the sanitizer build sees a leak or a second release); the next click tries again.
TEST_F(AllInAreaTest, FailedCreationLeavesTheButtonForAnotherTry)
{
    std::optional<CHiddenTemplates> hidden;
    hidden.emplace(std::vector<int>{IDD_ALLIN});
    ResourceCounts countsBefore;
    m_driver.Do([&] { countsBefore = CurrentCounts(); }).Click(IDC_MAIN_ALLIN).Do([&] {
        EXPECT_EQ(LiveTemplates(), std::vector<int>{IDD_MAIN});
        EXPECT_TRUE(AllInButtonEnabled(IDD_MAIN));
        EXPECT_EQ(CurrentCounts(), countsBefore);
        EXPECT_TRUE(m_driver.MessageBoxes().empty());
        hidden.reset();
    });
    m_driver.Click(IDC_MAIN_ALLIN).Do([&] {
        EXPECT_EQ(LiveTemplates(), (std::vector<int>{IDD_ALLIN, IDD_MAIN}));
        EXPECT_FALSE(AllInButtonEnabled(IDD_MAIN));
    });

    RunApp();
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
}

}  // namespace
