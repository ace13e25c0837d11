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

TEST(XErrorTest, EachKindOfProtocolErrorIsToldOnceAndTheProgramGoesOn)
{
    std::string strError;
    ASSERT_TRUE(InstallFltkBackend(&strError)) << strError;
    Display* pDisplay = XOpenDisplay(nullptr);
    ASSERT_NE(pDisplay, nullptr);

    ::testing::internal::CaptureStderr();
    XMapWindow(pDisplay, kNoSuchWindow);
    XMapWindow(pDisplay, kNoSuchWindow);  // the same kind again
    XSync(pDisplay, False);
    XFreePixmap(pDisplay, kNoSuchPixmap);
    XSync(pDisplay, False);
    // Errors are told once the backend has handled what came with them, when it next waits for
    // input; with no window it then says that no input can come.
    EXPECT_FALSE(GetDisplayBackend().WaitForInput());
    const std::vector<std::string> lines = Lines(::testing::internal::GetCapturedStderr());

    // Reached only when the errors did not end the process.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("x_errors_test: X error BadWindow", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("0x1fffff01"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("x_errors_test: X error BadPixmap", 0), 0u) << lines[1];

    // The connection still works after the errors.
    EXPECT_NE(XDefaultRootWindow(pDisplay), 0u);
    XWindowAttributes attributes;
    EXPECT_NE(XGetWindowAttributes(pDisplay, XDefaultRootWindow(pDisplay), &attributes), 0);
    XCloseDisplay(pDisplay);
    RemoveFltkBackend();
}
// A window manager's frame can go between two questions about it, as every frame does when the
// manager exits: what is asked of one is no fault when it fails. An error after the questions is
// still told.
TEST(XErrorTest, QuestionsAboutAnotherClientsWindowMayFail)
{
    std::string strError;
    ASSERT_TRUE(InstallFltkBackend(&strError)) << strError;
    Display* pDisplay = XOpenDisplay(nullptr);
    ASSERT_NE(pDisplay, nullptr);

    ::testing::internal::CaptureStderr();
    {
        const CForeignWindowProbe probe(pDisplay);
        Window root = 0;
        Window parent = 0;
        Window* pChildren = nullptr;
        unsigned int nChildren = 0;
        EXPECT_EQ(XQueryTree(pDisplay, kNoSuchWindow, &root, &parent, &pChildren, &nChildren), 0);
        XWindowAttributes attributes;
        EXPECT_EQ(XGetWindowAttributes(pDisplay, kNoSuchWindow, &attributes), 0);
    }
    XUnmapWindow(pDisplay, kNoSuchWindow);
    XSync(pDisplay, False);
    EXPECT_FALSE(GetDisplayBackend().WaitForInput());
    const std::vector<std::string> lines = Lines(::testing::internal::GetCapturedStderr());

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("x_errors_test: X error BadWindow", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("request 10."), std::string::npos) << lines[0];
    XCloseDisplay(pDisplay);
    RemoveFltkBackend();
}
}  // namespace
