// What the backend takes for a running window manager: the owner of the screen's WM_S0
// selection, the root's substructure redirect held by another client, or the extended hints'
// check window while that window names itself back (a window manager that died leaves the
// root's record behind). Another connection of the test plays each part. And the kind of window
// the backend tells a window manager, as another client reads it. Needs an X server (run by
// with_x_server.sh).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fltk/fltk_backend.h"
#include "platform/fltk/wm_records.h"
#include "platform/fltk/x11_hints.h"
#include "platform/x11/x_error_filter.h"

// Last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
class CBackendEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        std::string strError;
        ASSERT_TRUE(InstallFltkBackend(&strError)) << strError;
    }
    void TearDown() override { RemoveFltkBackend(); }
};

[[maybe_unused]] const auto* const g_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new CBackendEnvironment);

void SetWindowProperty(Display* pDisplay, Window window, Atom property, Window value)
{
    XChangeProperty(pDisplay, window, property, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

std::vector<XErrorEvent> g_errors;
int RecordError(Display* /*pDisplay*/, XErrorEvent* pError)
{
    g_errors.push_back(*pError);
    return 0;
}

TEST(WindowManagerTest, RunsWhileAnyMarkOfOneHolds)
{
    Display* pOther = XOpenDisplay(nullptr);
    ASSERT_NE(pOther, nullptr);
    const Window root = DefaultRootWindow(pOther);
    const Atom check = XInternAtom(pOther, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom selection = XInternAtom(pOther, "WM_S0", False);
    const Window owner = XCreateSimpleWindow(pOther, root, -10, -10, 1, 1, 0, 0, 0);
    const Window live = XCreateSimpleWindow(pOther, root, -10, -10, 1, 1, 0, 0, 0);
    SetWindowProperty(pOther, live, check, live);
    const Window gone = XCreateSimpleWindow(pOther, root, 0, 0, 1, 1, 0, 0, 0);
    SetWindowProperty(pOther, gone, check, gone);
    XDestroyWindow(pOther, gone);
    const Window silent = XCreateSimpleWindow(pOther, root, 0, 0, 1, 1, 0, 0, 0);

    enum Check
    {
        kNoRecord,
        kLive,
        kGone,
        kSilent,
    };
    struct Case
    {
        const char* pszName;
        bool bSelection;  // the other connection owns WM_S0
        bool bRedirect;   // and holds the root's substructure redirect
        Check eCheck;     // what the root's check record names
        bool bRuns;
    };
    // clang-format off
    const Case cases[] = {
        {"nothing at all",                                  false, false, kNoRecord, false},
        {"the selection alone (an ICCCM window manager)",   true,  false, kNoRecord, true},
        {"the redirect alone (one that names itself nowhere)", false, true, kNoRecord, true},
        {"a live check window alone",                       false, false, kLive,     true},
        {"a dead window manager's record",                  false, false, kGone,     false},
        {"a record naming a window that does not name itself", false, false, kSilent, false},
        {"every mark",                                      true,  true,  kLive,     true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        XSetSelectionOwner(pOther, selection, c.bSelection ? owner : None, CurrentTime);
        XSelectInput(pOther, root, c.bRedirect ? SubstructureRedirectMask : NoEventMask);
        const Window named[] = {0, live, gone, silent};
        if (c.eCheck == kNoRecord)
            XDeleteProperty(pOther, root, check);
        else
            SetWindowProperty(pOther, root, check, named[c.eCheck]);
        XSync(pOther, False);

        // The error of asking about a window that is gone falls in the range the probe marks.
        CXErrorFilter filter;
        g_errors.clear();
        XErrorHandler pBackendHandler = XSetErrorHandler(&RecordError);
        const WindowManagerMark mark = ReadWindowManagerMark(&filter);
        XSetErrorHandler(pBackendHandler);
        EXPECT_EQ(mark.bRuns, c.bRuns);
        EXPECT_EQ(mark.selectionOwner != 0, c.bSelection);
        EXPECT_EQ(mark.bRedirect, c.bRedirect);
        for (const XErrorEvent& error : g_errors)
            EXPECT_TRUE(filter.IsExplained(error.error_code, error.request_code, error.serial))
                << "error " << static_cast<int>(error.error_code) << " of request "
                << static_cast<int>(error.request_code);
    }
    XSelectInput(pOther, root, NoEventMask);
    XCloseDisplay(pOther);
}

// An owned window is a dialog, a tool window too: a window manager may take an owned utility
// window off the screen while its application is not the active one, and a click in it then
// activates nothing. Only a tool window without an owner is a utility.
TEST(WindowManagerTest, OwnedWindowsAreToldAsDialogs)
{
    Display* pOther = XOpenDisplay(nullptr);
    ASSERT_NE(pOther, nullptr);
    const Window root = DefaultRootWindow(pOther);
    const Window owner = XCreateSimpleWindow(pOther, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom windowType = XInternAtom(pOther, "_NET_WM_WINDOW_TYPE", False);
    struct Case
    {
        const char* pszName;
        bool bToolWindow;
        bool bOwned;
        const char* pszType;
    };
    // clang-format off
    const Case cases[] = {
        {"a window of its own",      false, false, "_NET_WM_WINDOW_TYPE_NORMAL"},
        {"an owned window",          false, true,  "_NET_WM_WINDOW_TYPE_DIALOG"},
        {"a tool window of its own", true,  false, "_NET_WM_WINDOW_TYPE_UTILITY"},
        {"an owned tool window",     true,  true,  "_NET_WM_WINDOW_TYPE_DIALOG"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const Window window = XCreateSimpleWindow(pOther, root, 0, 0, 10, 10, 0, 0, 0);
        XSync(pOther, False);
        WindowHints hints;
        hints.w = 10;
        hints.h = 10;
        hints.bToolWindow = c.bToolWindow;
        hints.bSkipTaskbar = c.bToolWindow;
        hints.owner = c.bOwned ? owner : 0;
        ApplyWindowHints(window, hints);
        // A round trip on the backend's connection: the server has written the hints.
        ReadMapState(window);

        Atom actualType = 0;
        int nFormat = 0;
        unsigned long nItems = 0;
        unsigned long nAfter = 0;
        unsigned char* pData = nullptr;
        XGetWindowProperty(pOther, window, windowType, 0, 4, False, XA_ATOM, &actualType, &nFormat,
                           &nItems, &nAfter, &pData);
        ASSERT_EQ(nItems, 1u);
        // Format-32 items come back as longs.
        char* pszType =
            XGetAtomName(pOther, static_cast<Atom>(*reinterpret_cast<const long*>(pData)));
        EXPECT_STREQ(pszType, c.pszType);
        XFree(pszType);
        XFree(pData);
        XDestroyWindow(pOther, window);
    }
    XDestroyWindow(pOther, owner);
    XCloseDisplay(pOther);
}
}  // namespace
