// What the backend takes for a running window manager: the owner of the screen's WM_S0
// selection, the root's substructure redirect held by another client, or the extended hints'
// check window while that window names itself back (a window manager that died leaves the
// root's record behind). Another connection of the test plays each part. And the kind of window
// the backend tells a window manager, as another client reads it: its family, its modal run, the
// user's last input in it, and the answer to a ping. Needs an X server (run by
// with_x_server.sh).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/fltk/fltk_backend.h"
#include "platform/fltk/wm_records.h"
#include "platform/fltk/x11_hints.h"
#include "platform/window_system.h"
#include "platform/x11/x_error_filter.h"

// Last: their macros (None, Bool, Status) would break the headers above.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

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
// A format-32 property of a window, as longs; empty when it is not set.
std::vector<long> ReadLongs(Display* pDisplay, Window window, const char* pszProperty, Atom type)
{
    Atom actualType = 0;
    int nFormat = 0;
    unsigned long nItems = 0;
    unsigned long nAfter = 0;
    unsigned char* pData = nullptr;
    XGetWindowProperty(pDisplay, window, XInternAtom(pDisplay, pszProperty, False), 0, 32, False,
                       type, &actualType, &nFormat, &nItems, &nAfter, &pData);
    std::vector<long> items;
    if (pData != nullptr && nFormat == 32 && actualType == type) {
        const long* pFirst = reinterpret_cast<const long*>(pData);
        items.assign(pFirst, pFirst + nItems);
    }
    if (pData != nullptr)
        XFree(pData);
    return items;
}

Window ReadWindow(Display* pDisplay, Window window, const char* pszProperty)
{
    const std::vector<long> items = ReadLongs(pDisplay, window, pszProperty, XA_WINDOW);
    return items.size() == 1 ? static_cast<Window>(items[0]) : 0;
}

bool HasAtom(Display* pDisplay, const std::vector<long>& atoms, const char* pszName)
{
    const Atom wanted = XInternAtom(pDisplay, pszName, False);
    for (long item : atoms)
        if (static_cast<Atom>(item) == wanted)
            return true;
    return false;
}

std::string ReadClass(Display* pDisplay, Window window)
{
    XClassHint classHint{};
    if (XGetClassHint(pDisplay, window, &classHint) == 0)
        return "";
    std::string strClass = std::string(classHint.res_name) + "," + classHint.res_class;
    XFree(classHint.res_name);
    XFree(classHint.res_class);
    return strClass;
}

// Lets the backend handle what the server sends it until done() holds, or for a few seconds. The
// toolkit's wait may return at once (input is queued for the window system, which no loop takes
// here): the few seconds are the clock's.
template <typename Done>
bool HandleEventsUntil(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Fl::wait(0.05);
    }
    return true;
}

// The windows of a program's family, shown by the window system on the backend: a window of its
// own, two windows it owns, one of them run modal, and a window run modal with no owner, as a
// mode window of the program is. Another client finds them by their captions.
class CShownFamily
{
public:
    struct Member
    {
        const char* pszCaption;
        bool bOwned;
        bool bModalRun;
    };
    // clang-format off
    static constexpr Member kMembers[] = {
        {"Family owner",    false, false},
        {"Family modeless", true,  false},
        {"Family modal",    true,  true},
        {"Mode window",     false, true},
    };
    // clang-format on

    explicit CShownFamily(Display* pOther)
    {
        CWindowSystem& system = CWindowSystem::Get();
        for (const Member& member : kMembers) {
            DlgTemplate dlgTemplate;
            dlgTemplate.pszCaption = member.pszCaption;
            dlgTemplate.cx = 120;
            dlgTemplate.cy = 40;
            dlgTemplate.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
            const HWND hWnd = system.CreateDialogWindow(
                dlgTemplate, member.bOwned ? m_handles.front() : nullptr, nullptr);
            if (member.bModalRun)
                system.BeginModalLoop(hWnd);
            system.Show(hWnd, SW_SHOWNORMAL);
            m_handles.push_back(hWnd);
        }
        XSync(fl_display, False);
        Window root = 0;
        Window parent = 0;
        Window* pChildren = nullptr;
        unsigned nChildren = 0;
        XQueryTree(pOther, DefaultRootWindow(pOther), &root, &parent, &pChildren, &nChildren);
        for (const Member& member : kMembers) {
            Window found = 0;
            for (unsigned i = 0; i < nChildren && found == 0; ++i) {
                char* pszName = nullptr;
                if (XFetchName(pOther, pChildren[i], &pszName) != 0 && pszName != nullptr) {
                    if (std::string(pszName) == member.pszCaption)
                        found = pChildren[i];
                    XFree(pszName);
                }
            }
            m_windows.push_back(found);
        }
        if (pChildren != nullptr)
            XFree(pChildren);
    }
    ~CShownFamily()
    {
        for (auto it = m_handles.rbegin(); it != m_handles.rend(); ++it)
            CWindowSystem::Get().DestroyWindow(*it);
        XSync(fl_display, False);
    }
    // The X window of member nIndex of kMembers.
    Window operator[](std::size_t nIndex) const { return m_windows[nIndex]; }

private:
    std::vector<HWND> m_handles;
    std::vector<Window> m_windows;
};

// Every top-level window names the program's one group leader, an unmapped window that names
// itself and carries the program's class; a modal run's window over its owner says it is modal,
// and no other window does: a mode window run modal with no owner would be modal over the whole
// program.
TEST(WindowManagerTest, FamilyIsToldAsOneGroupWithItsModalWindow)
{
    Display* pOther = XOpenDisplay(nullptr);
    ASSERT_NE(pOther, nullptr);
    {
        const CShownFamily family(pOther);
        const Window leader = ReadWindow(pOther, family[0], "WM_CLIENT_LEADER");
        ASSERT_NE(leader, 0u);
        EXPECT_EQ(ReadWindow(pOther, leader, "WM_CLIENT_LEADER"), leader);
        XWindowAttributes attributes{};
        ASSERT_NE(XGetWindowAttributes(pOther, leader, &attributes), 0);
        EXPECT_EQ(attributes.map_state, IsUnmapped);
        EXPECT_NE(ReadClass(pOther, leader), "");
        EXPECT_EQ(ReadClass(pOther, leader), ReadClass(pOther, family[0]));

        for (std::size_t i = 0; i < std::size(CShownFamily::kMembers); ++i) {
            const CShownFamily::Member& member = CShownFamily::kMembers[i];
            SCOPED_TRACE(member.pszCaption);
            ASSERT_NE(family[i], 0u) << "not found on the screen";
            EXPECT_NE(family[i], leader);
            XWMHints* pHints = XGetWMHints(pOther, family[i]);
            ASSERT_NE(pHints, nullptr);
            EXPECT_TRUE(pHints->flags & WindowGroupHint);
            EXPECT_EQ(pHints->window_group, leader);
            XFree(pHints);
            EXPECT_EQ(ReadWindow(pOther, family[i], "WM_CLIENT_LEADER"), leader);
            EXPECT_EQ(ReadWindow(pOther, family[i], "WM_TRANSIENT_FOR"),
                      member.bOwned ? family[0] : 0u);
            const bool bModal = member.bOwned && member.bModalRun;
            EXPECT_EQ(HasAtom(pOther, ReadLongs(pOther, family[i], "_NET_WM_STATE", XA_ATOM),
                              "_NET_WM_STATE_MODAL"),
                      bModal);
        }
    }
    XCloseDisplay(pOther);
}

// A click or key in a window stamps that window with the input's server time
// (_NET_WM_USER_TIME); the windows that had input before keep their times.
TEST(WindowManagerTest, UserTimeFollowsEachClickAndKey)
{
    Display* pOther = XOpenDisplay(nullptr);
    ASSERT_NE(pOther, nullptr);
    {
        const CShownFamily family(pOther);
        struct Step
        {
            std::size_t nWindow;  // in CShownFamily::kMembers
            bool bClick;          // else a key
            Time nTime;
        };
        // clang-format off
        const Step steps[] = {
            {0, true,  100000},
            {1, false, 200000},
            {2, true,  300000},
            {0, false, 400000},
        };
        // clang-format on
        std::vector<long> stamped(std::size(CShownFamily::kMembers), 0);
        for (const Step& step : steps) {
            SCOPED_TRACE(CShownFamily::kMembers[step.nWindow].pszCaption);
            const Window window = family[step.nWindow];
            // As the server would send them: a press and its release, to the window's client.
            for (const int nType : step.bClick ? std::vector<int>{ButtonPress, ButtonRelease}
                                               : std::vector<int>{KeyPress, KeyRelease}) {
                XEvent event{};
                event.type = nType;
                if (step.bClick) {
                    event.xbutton.window = window;
                    event.xbutton.root = DefaultRootWindow(pOther);
                    event.xbutton.time = step.nTime;
                    event.xbutton.x = event.xbutton.y = 2;
                    event.xbutton.button = Button1;
                    event.xbutton.same_screen = True;
                } else {
                    event.xkey.window = window;
                    event.xkey.root = DefaultRootWindow(pOther);
                    event.xkey.time = step.nTime;
                    event.xkey.keycode = XKeysymToKeycode(pOther, XK_Shift_L);
                    event.xkey.same_screen = True;
                }
                XSendEvent(pOther, window, False, NoEventMask, &event);
            }
            XFlush(pOther);
            stamped[step.nWindow] = static_cast<long>(step.nTime);
            const auto userTimes = [&] {
                std::vector<long> times;
                for (std::size_t i = 0; i < stamped.size(); ++i) {
                    const std::vector<long> items =
                        ReadLongs(pOther, family[i], "_NET_WM_USER_TIME", XA_CARDINAL);
                    times.push_back(items.size() == 1 ? items[0] : 0);
                }
                return times;
            };
            EXPECT_TRUE(HandleEventsUntil([&] { return userTimes() == stamped; }));
            EXPECT_EQ(userTimes(), stamped);
        }
    }
    XCloseDisplay(pOther);
}

// A window manager's ping comes back on the root, naming the root as its window and the program's
// window as the one pinged, with the ping's time: the program is not taken for hung.
TEST(WindowManagerTest, PingIsAnsweredOnTheRoot)
{
    Display* pOther = XOpenDisplay(nullptr);
    ASSERT_NE(pOther, nullptr);
    const Window root = DefaultRootWindow(pOther);
    const Atom protocols = XInternAtom(pOther, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(pOther, "_NET_WM_PING", False);
    {
        const CShownFamily family(pOther);
        for (std::size_t i = 0; i < std::size(CShownFamily::kMembers); ++i) {
            SCOPED_TRACE(CShownFamily::kMembers[i].pszCaption);
            const Window window = family[i];
            // What the window names: the ping among the protocols the toolkit and the program
            // need.
            const std::vector<long> named = ReadLongs(pOther, window, "WM_PROTOCOLS", XA_ATOM);
            for (const char* pszProtocol : {"WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING"})
                EXPECT_TRUE(HasAtom(pOther, named, pszProtocol)) << pszProtocol;

            XSelectInput(pOther, root, SubstructureNotifyMask);
            const long nTime = 500000 + static_cast<long>(i);
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(ping);
            event.xclient.data.l[1] = nTime;
            event.xclient.data.l[2] = static_cast<long>(window);
            XSendEvent(pOther, window, False, NoEventMask, &event);
            XFlush(pOther);
            XEvent answer{};
            const bool bAnswered = HandleEventsUntil([&] {
                while (XCheckTypedWindowEvent(pOther, root, ClientMessage, &answer))
                    if (answer.xclient.message_type == protocols &&
                        answer.xclient.data.l[0] == static_cast<long>(ping) &&
                        answer.xclient.data.l[1] == nTime)
                        return true;
                return false;
            });
            ASSERT_TRUE(bAnswered);
            EXPECT_EQ(answer.xclient.window, root);
            EXPECT_EQ(answer.xclient.data.l[2], static_cast<long>(window));
            XSelectInput(pOther, root, NoEventMask);
        }
    }
    XCloseDisplay(pOther);
}
}  // namespace
