// Protocol errors on the program's X connection, made on purpose with requests that name
// resources the server never had: told on standard error under the program's name, once for
// each kind of error, and the program goes on. Xlib has one error handler for every connection
// of a process, so a connection of the test's own stands in for the toolkit's. Needs an X server
// (run by with_x_server.sh).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/display_backend.h"
#include "platform/fltk/fltk_backend.h"

// Last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

#include "platform/fltk/x_errors.h"

namespace {
// Ids of a client the server does not have (the last of its 256).
constexpr XID kNoSuchWindow = 0x1fffff01;
constexpr XID kNoSuchPixmap = 0x1fffff02;

std::vector<std::string> Lines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream in(strText);
    for (std::string strLine; std::getline(in, strLine);)
        lines.push_back(strLine);
    return lines;
}

// The backend installed, a connection of the test's own, and standard error captured. The
// backend is installed once for every test: the toolkit keeps what it made of the first display
// it opened.
class XErrorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_bInstalled = InstallFltkBackend(&s_strError); }
    static void TearDownTestSuite()
    {
        if (s_bInstalled)
            RemoveFltkBackend();
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_bInstalled) << s_strError;
        m_pDisplay = XOpenDisplay(nullptr);
        ASSERT_NE(m_pDisplay, nullptr);
        ::testing::internal::CaptureStderr();
    }
    void TearDown() override
    {
        if (m_pDisplay != nullptr)
            XCloseDisplay(m_pDisplay);
    }
    // What the backend told on standard error once it handled what came with the errors, when it
    // next waited for input; with no window it then says that no input can come.
    std::vector<std::string> Told()
    {
        XSync(m_pDisplay, False);
        EXPECT_FALSE(GetDisplayBackend().WaitForInput());
        return Lines(::testing::internal::GetCapturedStderr());
    }
    Display* m_pDisplay = nullptr;
    static inline bool s_bInstalled = false;
    static inline std::string s_strError;
};

TEST_F(XErrorTest, EachKindOfProtocolErrorIsToldOnceAndTheProgramGoesOn)
{
    XMapWindow(m_pDisplay, kNoSuchWindow);
    XMapWindow(m_pDisplay, kNoSuchWindow);  // the same kind again
    XSync(m_pDisplay, False);
    XFreePixmap(m_pDisplay, kNoSuchPixmap);
    const std::vector<std::string> lines = Told();

    // Reached only when the errors did not end the process.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("x_errors_test: X error BadWindow", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("0x1fffff01"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("x_errors_test: X error BadPixmap", 0), 0u) << lines[1];

    // The connection still works after the errors.
    EXPECT_NE(XDefaultRootWindow(m_pDisplay), 0u);
    XWindowAttributes attributes;
    EXPECT_NE(XGetWindowAttributes(m_pDisplay, XDefaultRootWindow(m_pDisplay), &attributes), 0);
}

// A window manager's frame can go between two questions about it, as every frame does when the
// manager exits: what is asked of one is no fault when it fails. An error after the questions is
// still told.
TEST_F(XErrorTest, QuestionsAboutAnotherClientsWindowMayFail)
{
    {
        const CForeignWindowProbe probe(m_pDisplay);
        Window root = 0;
        Window parent = 0;
        Window* pChildren = nullptr;
        unsigned int nChildren = 0;
        EXPECT_EQ(XQueryTree(m_pDisplay, kNoSuchWindow, &root, &parent, &pChildren, &nChildren), 0);
        XWindowAttributes attributes;
        EXPECT_EQ(XGetWindowAttributes(m_pDisplay, kNoSuchWindow, &attributes), 0);
    }
    XUnmapWindow(m_pDisplay, kNoSuchWindow);
    const std::vector<std::string> lines = Told();

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("x_errors_test: X error BadWindow", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("request 10."), std::string::npos) << lines[0];
}
}  // namespace
