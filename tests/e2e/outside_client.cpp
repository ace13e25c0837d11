// Another client of the X server that does to a window what window managers, scripts and other
// programs do behind its owner's back, for the scripts:
//   outside_client unmap-map WINDOW [COUNT]  unmaps and maps the window again, both requests sent
//                                            together so that its owner reads them in one batch;
//                                            COUNT times, a tenth of a second apart
//   outside_client reparent WINDOW           reparents the window into a window of this client
//                                            (as a window manager's frame takes it) and back to
//                                            the root at the same place
//   outside_client close WINDOW              asks the window manager to close the window
//                                            (_NET_CLOSE_WINDOW, as a taskbar does): it sends the
//                                            window's owner WM_DELETE_WINDOW
//   outside_client iconic WINDOW             writes a WM_STATE of Iconic on the window, as only a
//                                            window manager should
//   outside_client normal WINDOW             writes a WM_STATE of Normal on the window, as a
//                                            window manager does for a window it shows
//   outside_client synthetic-unmap WINDOW    sends the window an UnmapNotify of its own making
//                                            (XSendEvent) while the window stays mapped
//   outside_client clear WINDOW              fills the window with its X background, telling its
//                                            owner nothing: what the server shows of it between
//                                            its map and its owner's first paint
//   outside_client huge-workarea             writes a _NET_WORKAREA of 2147483647 everywhere on
//                                            the root
//   outside_client unmap-at-map [COUNT]      unmaps the next COUNT windows (one when not given)
//                                            mapped on the root, the moment each is mapped; prints
//                                            "ready" once it watches, and runs until it is done
//   outside_client wm-running                exits 0 when a window manager runs, 1 when none does
//   outside_client wm-frames [SECONDS]       exits 0 when the window manager frames a window
//                                            mapped now (writes its WM_STATE within SECONDS, 1
//                                            when not given), 1 when not; the window is
//                                            destroyed before the exit
//   outside_client hold-wm-selection         takes the screen's WM_S0 selection, as a window
//                                            manager starting does (one that holds it exits), and
//                                            holds it without managing anything; prints "ready"
//                                            once it owns it, and runs until it is killed
//   outside_client fake-wm-check             a window whose _NET_SUPPORTING_WM_CHECK names itself,
//                                            named by the root's, as a window manager of the
//                                            extended hints keeps it, with no window manager
//                                            behind; prints "ready", runs until it is killed (the
//                                            root's record then names a window that is gone)
//   outside_client flood PROPERTY WINDOW RATE SECONDS
//                                            rewrites the property of WINDOW ("root" for the
//                                            root) with what it holds, RATE times a second for
//                                            SECONDS: every rewrite is a change its watchers hear
//                                            of; a property not there is written empty
//   outside_client flood-restack WINDOW RATE SECONDS
//                                            raises and lowers WINDOW in turn, RATE times a second
//                                            for SECONDS, as a pager or a script restacking it
//                                            does: every one a restack its owner hears of
//   outside_client keep-above WINDOW OTHER SECONDS
//                                            raises WINDOW over OTHER, then for SECONDS raises it
//                                            again each time OTHER is put over it, as a window
//                                            manager that keeps its own order does (both on the
//                                            root, where none frames them); prints "answers N",
//                                            N the raises made after the first
// WINDOW is a window id as xdotool prints it (decimal or 0x hexadecimal). Exits 0 once the server
// has handled every request.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {
constexpr useconds_t kPauseUs = 100000;

void UnmapAndMap(Display* pDisplay, Window window, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        XUnmapWindow(pDisplay, window);
        XMapWindow(pDisplay, window);
        XSync(pDisplay, False);
        usleep(kPauseUs);
    }
}

void ReparentOutAndBack(Display* pDisplay, Window window)
{
    const Window root = DefaultRootWindow(pDisplay);
    XWindowAttributes attributes{};
    XGetWindowAttributes(pDisplay, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(pDisplay, window, root, 0, 0, &x, &y, &child);
    // A frame of the same size at the same place, so that the window stays where it is on the
    // screen all along.
    const Window frame =
        XCreateSimpleWindow(pDisplay, root, x, y, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), 0, 0, 0);
    XMapWindow(pDisplay, frame);
    XReparentWindow(pDisplay, window, frame, 0, 0);
    XSync(pDisplay, False);
    usleep(kPauseUs);
    XReparentWindow(pDisplay, window, root, x, y);
    XDestroyWindow(pDisplay, frame);
    XSync(pDisplay, False);
}

void AskToClose(Display* pDisplay, Window window)
{
    constexpr long kSourcePager = 2;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(pDisplay, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = kSourcePager;
    XSendEvent(pDisplay, DefaultRootWindow(pDisplay), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(pDisplay, False);
}
void WriteState(Display* pDisplay, Window window, long nState)
{
    const Atom wmState = XInternAtom(pDisplay, "WM_STATE", False);
    const long state[2] = {nState, None};
    XChangeProperty(pDisplay, window, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
    XSync(pDisplay, False);
}

void SendSyntheticUnmap(Display* pDisplay, Window window)
{
    XEvent event{};
    event.xunmap.type = UnmapNotify;
    event.xunmap.event = window;
    event.xunmap.window = window;
    event.xunmap.from_configure = False;
    XSendEvent(pDisplay, window, False, StructureNotifyMask, &event);
    XSync(pDisplay, False);
}

void ClearToBackground(Display* pDisplay, Window window)
{
    XClearArea(pDisplay, window, 0, 0, 0, 0, False);
    XSync(pDisplay, False);
}

void WriteHugeWorkArea(Display* pDisplay)
{
    constexpr long kHuge = 2147483647;
    const long area[4] = {kHuge, kHuge, kHuge, kHuge};
    XChangeProperty(pDisplay, DefaultRootWindow(pDisplay),
                    XInternAtom(pDisplay, "_NET_WORKAREA", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(area), 4);
    XSync(pDisplay, False);
}

// Without a window manager a window maps straight on the root, which reports it.
void UnmapAtMap(Display* pDisplay, int nCount)
{
    const Window root = DefaultRootWindow(pDisplay);
    XSelectInput(pDisplay, root, SubstructureNotifyMask);
    XSync(pDisplay, False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (int nUnmapped = 0; nUnmapped < nCount;) {
        XEvent event;
        XNextEvent(pDisplay, &event);
        if (event.type != MapNotify || event.xmap.event != root || event.xmap.override_redirect)
            continue;
        XUnmapWindow(pDisplay, event.xmap.window);
        XSync(pDisplay, False);
        ++nUnmapped;
        std::printf("unmapped 0x%lx\n", event.xmap.window);
        std::fflush(stdout);
    }
}

std::string WmSelectionName(Display* pDisplay)
{
    return "WM_S" + std::to_string(DefaultScreen(pDisplay));
}

void Ready()
{
    std::printf("ready\n");
    std::fflush(stdout);
}

// Runs until killed, answering nothing: a window manager that hangs.
[[noreturn]] void Linger(Display* pDisplay)
{
    for (;;) {
        XEvent event;
        XNextEvent(pDisplay, &event);
    }
}

int HoldWmSelection(Display* pDisplay)
{
    const Window owner =
        XCreateSimpleWindow(pDisplay, DefaultRootWindow(pDisplay), -10, -10, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(pDisplay, WmSelectionName(pDisplay).c_str(), False);
    XSetSelectionOwner(pDisplay, selection, owner, CurrentTime);
    if (XGetSelectionOwner(pDisplay, selection) != owner) {
        std::fprintf(stderr, "outside_client: the window manager's selection was not taken\n");
        return 1;
    }
    Ready();
    Linger(pDisplay);
}

int FakeWmCheck(Display* pDisplay)
{
    const Window check =
        XCreateSimpleWindow(pDisplay, DefaultRootWindow(pDisplay), -10, -10, 1, 1, 0, 0, 0);
    const Atom checkAtom = XInternAtom(pDisplay, "_NET_SUPPORTING_WM_CHECK", False);
    for (const Window window : {check, DefaultRootWindow(pDisplay)})
        XChangeProperty(pDisplay, window, checkAtom, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&check), 1);
    XSync(pDisplay, False);
    Ready();
    Linger(pDisplay);
}

// A rewrite with the same value still reports a change to every client watching the window.
int Flood(Display* pDisplay, const char* pszProperty, Window window, long nRate, long nSeconds)
{
    const Atom property = XInternAtom(pDisplay, pszProperty, False);
    Atom type = None;
    int nFormat = 0;
    unsigned long nItems = 0;
    unsigned long nAfter = 0;
    unsigned char* pData = nullptr;
    if (XGetWindowProperty(pDisplay, window, property, 0, 1024, False, AnyPropertyType, &type,
                           &nFormat, &nItems, &nAfter, &pData) != Success) {
        std::fprintf(stderr, "outside_client: no window 0x%lx\n", window);
        return 1;
    }
    if (type == None) {
        type = XA_CARDINAL;
        nFormat = 32;
        nItems = 0;
    }
    // Sent in batches a hundredth of a second apart, each flushed, so that the rate holds over
    // the whole time and the server is never left far behind.
    constexpr long kBatchesPerSecond = 100;
    const long nPerBatch = std::max(1L, nRate / kBatchesPerSecond);
    const auto start = std::chrono::steady_clock::now();
    for (long nBatch = 0; nBatch < nSeconds * kBatchesPerSecond; ++nBatch) {
        for (long i = 0; i < nPerBatch; ++i)
            XChangeProperty(pDisplay, window, property, type, nFormat, PropModeReplace, pData,
                            static_cast<int>(nItems));
        XFlush(pDisplay);
        std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * (nBatch + 1)));
    }
    XSync(pDisplay, False);
    if (pData != nullptr)
        XFree(pData);
    return 0;
}

int FloodRestack(Display* pDisplay, Window window, long nRate, long nSeconds)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(pDisplay, window, &attributes) == 0) {
        std::fprintf(stderr, "outside_client: no window 0x%lx\n", window);
        return 1;
    }
    // In batches a hundredth of a second apart, as a property flood.
    constexpr long kBatchesPerSecond = 100;
    const long nPerBatch = std::max(1L, nRate / kBatchesPerSecond);
    const auto start = std::chrono::steady_clock::now();
    for (long nBatch = 0; nBatch < nSeconds * kBatchesPerSecond; ++nBatch) {
        for (long i = 0; i < nPerBatch; ++i) {
            if (i % 2 == 0)
                XLowerWindow(pDisplay, window);
            else
                XRaiseWindow(pDisplay, window);
        }
        XFlush(pDisplay);
        std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * (nBatch + 1)));
    }
    // Left on top, where it was.
    XRaiseWindow(pDisplay, window);
    XSync(pDisplay, False);
    return 0;
}

// Whether window `upper` is above window `lower` among the root's children.
bool IsAbove(Display* pDisplay, Window upper, Window lower)
{
    Window root = 0;
    Window parent = 0;
    Window* pChildren = nullptr;
    unsigned int nChildren = 0;
    if (XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &root, &parent, &pChildren, &nChildren) ==
        0)
        return false;
    int nUpper = -1;
    int nLower = -1;
    for (unsigned int i = 0; i < nChildren; ++i) {
        if (pChildren[i] == upper)
            nUpper = static_cast<int>(i);
        if (pChildren[i] == lower)
            nLower = static_cast<int>(i);
    }
    if (pChildren != nullptr)
        XFree(pChildren);
    return nUpper > nLower;
}

int KeepAbove(Display* pDisplay, Window window, Window other, long nSeconds)
{
    XSelectInput(pDisplay, DefaultRootWindow(pDisplay), SubstructureNotifyMask);
    XRaiseWindow(pDisplay, window);
    XSync(pDisplay, False);
    long nAnswers = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    while (std::chrono::steady_clock::now() < end) {
        bool bRestacked = false;
        while (XPending(pDisplay) > 0) {
            XEvent event;
            XNextEvent(pDisplay, &event);
            bRestacked = bRestacked ||
                         (event.type == ConfigureNotify &&
                          (event.xconfigure.window == window || event.xconfigure.window == other));
        }
        if (bRestacked && !IsAbove(pDisplay, window, other)) {
            XRaiseWindow(pDisplay, window);
            XSync(pDisplay, False);
            ++nAnswers;
        }
        usleep(kPauseUs / 10);
    }
    std::printf("answers %ld\n", nAnswers);
    return 0;
}

// The ICCCM's two signs, which hold for window managers that keep no EWMH record: the screen's
// WM_Sn selection has an owner, or some client holds the root's redirection. The server tells the
// second in the union of every client's event masks on the root; asking for the redirection
// instead would refuse a window manager starting at that moment.
bool WindowManagerRuns(Display* pDisplay)
{
    if (XGetSelectionOwner(pDisplay,
                           XInternAtom(pDisplay, WmSelectionName(pDisplay).c_str(), False)) != None)
        return true;
    XWindowAttributes attributes;
    return XGetWindowAttributes(pDisplay, DefaultRootWindow(pDisplay), &attributes) != 0 &&
           (attributes.all_event_masks & SubstructureRedirectMask) != 0;
}

// A manager can take the screen some time before it handles what is mapped: openbox loses a
// window mapped in its first few tens of milliseconds for good. A window of this client, which
// takes nothing from the keyboard, is mapped and waited on, then destroyed.
bool WindowManagerFrames(Display* pDisplay, int nSeconds)
{
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    const Window probe =
        XCreateWindow(pDisplay, DefaultRootWindow(pDisplay), 0, 0, 10, 10, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWEventMask, &attributes);
    XStoreName(pDisplay, probe, "outside_client wm-frames");
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = False;
    XSetWMHints(pDisplay, probe, &hints);
    const Atom wmState = XInternAtom(pDisplay, "WM_STATE", False);
    XMapWindow(pDisplay, probe);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    bool bFramed = false;
    while (!bFramed && std::chrono::steady_clock::now() < giveUp) {
        while (!bFramed && XPending(pDisplay) > 0) {
            XEvent event;
            XNextEvent(pDisplay, &event);
            bFramed = event.type == PropertyNotify && event.xproperty.atom == wmState &&
                      event.xproperty.state == PropertyNewValue;
        }
        if (!bFramed)
            usleep(5000);
    }
    XDestroyWindow(pDisplay, probe);
    XSync(pDisplay, False);
    return bFramed;
}
}  // namespace

int main(int argc, char** argv)
{
    const char* pszWhat = argc >= 2 ? argv[1] : "";
    const bool bFlood = std::strcmp(pszWhat, "flood") == 0;
    const bool bFloodRestack = std::strcmp(pszWhat, "flood-restack") == 0;
    const bool bKeepAbove = std::strcmp(pszWhat, "keep-above") == 0;
    const bool bNeedsWindow = !bFlood && std::strcmp(pszWhat, "huge-workarea") != 0 &&
                              std::strcmp(pszWhat, "wm-running") != 0 &&
                              std::strcmp(pszWhat, "wm-frames") != 0 &&
                              std::strcmp(pszWhat, "unmap-at-map") != 0 &&
                              std::strcmp(pszWhat, "hold-wm-selection") != 0 &&
                              std::strcmp(pszWhat, "fake-wm-check") != 0;
    if (argc < 2 ||
        (bFlood                        ? argc != 6
         : bFloodRestack || bKeepAbove ? argc != 5
                                       : argc > 4) ||
        (bNeedsWindow && argc < 3)) {
        std::fprintf(
            stderr,
            "usage: outside_client unmap-map|reparent|close|iconic|normal|synthetic-unmap|clear "
            "WINDOW [COUNT]\n"
            "       outside_client huge-workarea|wm-running|unmap-at-map [COUNT]\n"
            "       outside_client wm-frames [SECONDS]\n"
            "       outside_client hold-wm-selection|fake-wm-check\n"
            "       outside_client flood PROPERTY WINDOW|root RATE SECONDS\n"
            "       outside_client flood-restack WINDOW RATE SECONDS\n"
            "       outside_client keep-above WINDOW OTHER SECONDS\n");
        return 2;
    }
    const Window window = bNeedsWindow ? std::strtoul(argv[2], nullptr, 0) : 0;
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr) {
        std::fprintf(stderr, "outside_client: no X display\n");
        return 2;
    }
    int nStatus = 0;
    if (bFlood) {
        const Window target = std::strcmp(argv[3], "root") == 0 ? DefaultRootWindow(pDisplay)
                                                                : std::strtoul(argv[3], nullptr, 0);
        nStatus = Flood(pDisplay, argv[2], target, std::atol(argv[4]), std::atol(argv[5]));
    } else if (bFloodRestack)
        nStatus = FloodRestack(pDisplay, window, std::atol(argv[3]), std::atol(argv[4]));
    else if (bKeepAbove)
        nStatus =
            KeepAbove(pDisplay, window, std::strtoul(argv[3], nullptr, 0), std::atol(argv[4]));
    else if (std::strcmp(pszWhat, "hold-wm-selection") == 0)
        nStatus = HoldWmSelection(pDisplay);
    else if (std::strcmp(pszWhat, "fake-wm-check") == 0)
        nStatus = FakeWmCheck(pDisplay);
    else if (std::strcmp(pszWhat, "unmap-map") == 0)
        UnmapAndMap(pDisplay, window, argc == 4 ? std::atoi(argv[3]) : 1);
    else if (std::strcmp(pszWhat, "reparent") == 0)
        ReparentOutAndBack(pDisplay, window);
    else if (std::strcmp(pszWhat, "close") == 0)
        AskToClose(pDisplay, window);
    else if (std::strcmp(pszWhat, "iconic") == 0)
        WriteState(pDisplay, window, IconicState);
    else if (std::strcmp(pszWhat, "normal") == 0)
        WriteState(pDisplay, window, NormalState);
    else if (std::strcmp(pszWhat, "synthetic-unmap") == 0)
        SendSyntheticUnmap(pDisplay, window);
    else if (std::strcmp(pszWhat, "clear") == 0)
        ClearToBackground(pDisplay, window);
    else if (std::strcmp(pszWhat, "huge-workarea") == 0)
        WriteHugeWorkArea(pDisplay);
    else if (std::strcmp(pszWhat, "unmap-at-map") == 0)
        UnmapAtMap(pDisplay, argc >= 3 ? std::atoi(argv[2]) : 1);
    else if (std::strcmp(pszWhat, "wm-running") == 0)
        nStatus = WindowManagerRuns(pDisplay) ? 0 : 1;
    else if (std::strcmp(pszWhat, "wm-frames") == 0)
        nStatus =
            WindowManagerFrames(pDisplay, argc >= 3 ? std::max(1, std::atoi(argv[2])) : 1) ? 0 : 1;
    else {
        std::fprintf(stderr, "outside_client: no such action '%s'\n", pszWhat);
        nStatus = 2;
    }
    XCloseDisplay(pDisplay);
    return nStatus;
}
