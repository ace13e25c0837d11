// What the backend learns of the window manager: whether one runs, told by the window the root's
// record names and that names itself back (a window manager that died leaves the record behind),
// and the frame it would put around each kind of window before one is mapped. A small stand-in
// window manager in a child process answers frame requests by window type, with frames no real
// one uses. Needs an X server (run by with_x_server.sh).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/display_backend.h"
#include "platform/fltk/fltk_backend.h"
#include "platform/fltk/x11_hints.h"
#include "platform/win_types.h"

// Last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace
{
// The stand-in's frames by window type: left, right, top, bottom.
constexpr long kNormalFrame[4] = {3, 5, 21, 7};
constexpr long kDialogFrame[4] = {2, 4, 33, 6};
constexpr long kUtilityFrame[4] = {1, 1, 13, 1};

Atom Intern(Display* pDisplay, const char* pszName)
{
    return XInternAtom(pDisplay, pszName, False);
}

void SetWindowProperty(Display* pDisplay, Window window, const char* pszName, Window value)
{
    XChangeProperty(pDisplay, window, Intern(pDisplay, pszName), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

// The first 32-bit item of a window property of the given type, or 0 when it has none.
unsigned long FirstItem(Display* pDisplay, Window window, const char* pszProperty, Atom type)
{
    Atom actualType = None;
    int nFormat = 0;
    unsigned long nItems = 0;
    unsigned long nAfter = 0;
    unsigned char* pData = nullptr;
    unsigned long nItem = 0;
    if (XGetWindowProperty(pDisplay, window, Intern(pDisplay, pszProperty), 0, 1, False, type, &actualType, &nFormat,
                           &nItems, &nAfter, &pData) == Success &&
        nItems == 1 && nFormat == 32)
        nItem = static_cast<unsigned long>(*reinterpret_cast<const long*>(pData));
    if (pData != nullptr)
        XFree(pData);
    return nItem;
}

// The child process: says it runs the way a window manager does, offers the frame request and
// answers it by the window type; writes a byte to nReady once it is set up.
[[noreturn]] void RunStandInWindowManager(int nReady)
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr)
        _exit(1);
    const Window root = DefaultRootWindow(pDisplay);
    const Window check = XCreateSimpleWindow(pDisplay, root, -10, -10, 1, 1, 0, 0, 0);
    SetWindowProperty(pDisplay, check, "_NET_SUPPORTING_WM_CHECK", check);
    SetWindowProperty(pDisplay, root, "_NET_SUPPORTING_WM_CHECK", check);
    const Atom supported[] = {Intern(pDisplay, "_NET_REQUEST_FRAME_EXTENTS"), Intern(pDisplay, "_NET_FRAME_EXTENTS")};
    XChangeProperty(pDisplay, root, Intern(pDisplay, "_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(supported), 2);
    XSelectInput(pDisplay, root, SubstructureNotifyMask);
    XSync(pDisplay, False);
    const char cReady = 1;
    if (write(nReady, &cReady, 1) != 1)
        _exit(1);

    const Atom request = supported[0];
    const Atom extents = supported[1];
    const Atom dialog = Intern(pDisplay, "_NET_WM_WINDOW_TYPE_DIALOG");
    const Atom utility = Intern(pDisplay, "_NET_WM_WINDOW_TYPE_UTILITY");
    for (;;)
    {
        XEvent event;
        XNextEvent(pDisplay, &event);
        if (event.type != ClientMessage || event.xclient.message_type != request)
            continue;
        const Atom type = FirstItem(pDisplay, event.xclient.window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
        const long* pFrame = type == dialog ? kDialogFrame : type == utility ? kUtilityFrame : kNormalFrame;
        XChangeProperty(pDisplay, event.xclient.window, extents, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(pFrame), 4);
        XFlush(pDisplay);
    }
}

// The stand-in runs before the backend is installed, since the backend asks once whether a
// window manager runs; it goes when the tests end.
class CWindowManagerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        int anPipe[2] = {};
        ASSERT_EQ(pipe(anPipe), 0);
        m_pid = fork();
        ASSERT_GE(m_pid, 0);
        if (m_pid == 0)
            RunStandInWindowManager(anPipe[1]);
        char cReady = 0;
        ASSERT_EQ(read(anPipe[0], &cReady, 1), 1);
        close(anPipe[0]);
        close(anPipe[1]);
        std::string strError;
        ASSERT_TRUE(InstallFltkBackend(&strError)) << strError;
    }
    void TearDown() override
    {
        RemoveFltkBackend();
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    pid_t m_pid = -1;
};

[[maybe_unused]] const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new CWindowManagerEnvironment);

TEST(WindowManagerTest, OneRunsOnlyWhileTheWindowTheRootNamesNamesItselfBack)
{
    Display* pDisplay = XOpenDisplay(nullptr);
    ASSERT_NE(pDisplay, nullptr);
    const Window root = DefaultRootWindow(pDisplay);
    const Atom check = Intern(pDisplay, "_NET_SUPPORTING_WM_CHECK");
    ASSERT_TRUE(HasWindowManager());
    const Window running = FirstItem(pDisplay, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    ASSERT_NE(running, 0u);
    const Window gone = XCreateSimpleWindow(pDisplay, root, 0, 0, 1, 1, 0, 0, 0);
    SetWindowProperty(pDisplay, gone, "_NET_SUPPORTING_WM_CHECK", gone);
    XDestroyWindow(pDisplay, gone);
    const Window silent = XCreateSimpleWindow(pDisplay, root, 0, 0, 1, 1, 0, 0, 0);

    struct Case
    {
        const char* pszName;
        Window named;  // what the root's record names; 0: no record
        bool bRuns;
    };
    const Case cases[] = {
        {"the running window manager's window", running, true},
        {"a window that no longer exists (its window manager died)", gone, false},
        {"a window that does not name itself", silent, false},
        {"no record at all", 0, false},
    };
    ::testing::internal::CaptureStderr();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        if (c.named != 0)
            SetWindowProperty(pDisplay, root, "_NET_SUPPORTING_WM_CHECK", c.named);
        else
            XDeleteProperty(pDisplay, root, check);
        XSync(pDisplay, False);
        EXPECT_EQ(HasWindowManager(), c.bRuns);
    }
    // Asking about the window that is gone was no fault of the program's: nothing is told.
    EXPECT_FALSE(GetDisplayBackend().WaitForInput());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    SetWindowProperty(pDisplay, root, "_NET_SUPPORTING_WM_CHECK", running);
    XDestroyWindow(pDisplay, silent);
    XCloseDisplay(pDisplay);
}

TEST(WindowManagerTest, EachKindOfWindowIsAskedForItsOwnFrame)
{
    struct Case
    {
        const char* pszName;
        DWORD dwStyle;
        DWORD dwExStyle;
        bool bOwned;
        const long* pFrame;
    };
    constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // Asked in this order, each after the one before has been answered and kept: a kind that
    // shared another's answer would show that one's frame.
    const Case cases[] = {
        {"a window without an owner", kDialog, 0, false, kNormalFrame},
        {"the same style, owned", kDialog, 0, true, kDialogFrame},
        {"a tool window", kDialog, WS_EX_TOOLWINDOW, false, kUtilityFrame},
        {"an owned tool window", kDialog, WS_EX_TOOLWINDOW, true, kUtilityFrame},
        {"a window without an owner, again", kDialog, 0, false, kNormalFrame},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        const FrameMargins frame = GetDisplayBackend().GetFrameMargins(c.dwStyle, c.dwExStyle, c.bOwned);
        EXPECT_EQ(frame.left, c.pFrame[0]);
        EXPECT_EQ(frame.right, c.pFrame[1]);
        EXPECT_EQ(frame.top, c.pFrame[2]);
        EXPECT_EQ(frame.bottom, c.pFrame[3]);
    }
}
}  // namespace
