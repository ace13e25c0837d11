// The home page: each click on one of the four buttons asks the shell once to open the address,
// owned by the clicked window, and changes nothing else.
#include "app_test_support.h"
#include "resources/resource_ids.h"
#include "windows/home_page.h"

namespace {
using ::PrintTo;  // names the rows of the case tables

struct HomeButton
{
    const char* pszName;
    void (*pfnOpen)(CTestDriver& driver);  // from the start window to the window with the button
    int nWindow;
    int nButton;
};

// clang-format off
const HomeButton kHomeButtons[] = {
    {"Start", [](CTestDriver&) {}, IDD_MAIN, IDC_MAIN_HOME_SITE},
    {"Expert", [](CTestDriver& d) { d.Click(IDC_MAIN_EXPERT); }, IDD_EXPERT, IDC_EXPERT_HOME_SITE},
    // With two hole cards placed and three opponents, so that there is something to keep.
    {"Personal", [](CTestDriver& d) { d.Click(IDC_MAIN_PERSONAL).Click(1220).Click(1234).Click(1036); },
     IDD_PERSONAL, IDC_HOME_SITE},
    {"AllIn", [](CTestDriver& d) { d.Click(IDC_MAIN_ALLIN); }, IDD_ALLIN, IDC_ALLIN_HOME_SITE},
};
// clang-format on

class HomePageTest : public CAppTest, public ::testing::WithParamInterface<HomeButton>
{};

TEST_P(HomePageTest, EachClickMakesOneRequestOwnedByTheClickedWindow)
{
    const HomeButton& button = GetParam();
    button.pfnOpen(m_driver);
    std::vector<ControlLook> lookBefore;
    std::vector<LiveWindow> windowsBefore;
    m_driver.Do([&] {
        lookBefore = LookOf(button.nWindow);
        windowsBefore = CTestDriver::LiveWindows();
    });
    for (std::size_t nClicks = 1; nClicks <= 2; ++nClicks) {
        m_driver.ClickIn(button.nWindow, button.nButton).Do([&, nClicks] {
            ASSERT_EQ(m_driver.ShellRequests().size(), nClicks);
            const ShellOpenRequest& request = m_driver.ShellRequests().back();
            EXPECT_EQ(request.hOwner, CTestDriver::FindWindow(button.nWindow));
            EXPECT_EQ(request.strOperation, "open");
            EXPECT_EQ(request.strFile, kHomePageAddress);
            EXPECT_EQ(request.strParameters, "");
            EXPECT_EQ(request.strDirectory, "");
            EXPECT_EQ(request.nShowCmd, SW_SHOWNORMAL);

            EXPECT_EQ(CTestDriver::ActiveTemplateId(), button.nWindow);
            EXPECT_EQ(LookOf(button.nWindow), lookBefore);
            const std::vector<LiveWindow> windowsAfter = CTestDriver::LiveWindows();
            ASSERT_EQ(windowsAfter.size(), windowsBefore.size());
            for (std::size_t i = 0; i < windowsAfter.size(); ++i) {
                EXPECT_EQ(windowsAfter[i].hWnd, windowsBefore[i].hWnd);
                EXPECT_EQ(windowsAfter[i].bVisible, windowsBefore[i].bVisible);
                EXPECT_EQ(windowsAfter[i].bEnabled, windowsBefore[i].bEnabled);
            }
        });
    }

    RunApp();
    EXPECT_EQ(m_driver.PendingSteps(), 0u);
    EXPECT_EQ(m_driver.ShellRequests().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, HomePageTest, ::testing::ValuesIn(kHomeButtons),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
