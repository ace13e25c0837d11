// Another client of the X server that destroys windows of the program: what a script, a session
// manager or a window manager that closes a window as soon as it appears does.
//   destroy_at_map TITLE [COUNT [DELAY_MS]]
//   destroy_at_map --now [--key KEYSYM [--gap US]] [--watch MS] TITLE...
// The first form destroys a window the moment it is mapped, before its owner can have painted it,
// or DELAY_MS milliseconds later, in the middle of its painting. It prints "ready" once it watches
// the screen, then "destroyed 0x..." for each window; ends after COUNT windows (1 when not given).
// The second form destroys the windows named by the TITLEs now, mapped or not (a minimised one
// too), in the order given and in one batch, made while the server is grabbed so that no request
// of the program's is handled between two of them: the program reads the destroys together;
// --key first sends the window of the first TITLE a press of key KEYSYM (e.g. Escape) in the
// same batch, or US microseconds before the destroys with --gap. --watch then reports each
// window created in the next MS milliseconds as "created 0x...". Each TITLE is an extended
// regular expression matched against a window's name.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {
// A window may be gone before its name is read: such errors are expected here.
int IgnoreErrors(Display* /*pDisplay*/, XErrorEvent* /*pError*/)
{
    return 0;
}

std::string WindowName(Display* pDisplay, Window window)
{
    const Atom netName = XInternAtom(pDisplay, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(pDisplay, "UTF8_STRING", False);
    std::string strName;
    for (const auto& [property, type] :
         {std::pair{netName, utf8}, std::pair<Atom, Atom>{XA_WM_NAME, XA_STRING}}) {
        Atom actualType = None;
        int nFormat = 0;
        unsigned long nItems = 0;
        unsigned long nAfter = 0;
        unsigned char* pData = nullptr;
        if (XGetWindowProperty(pDisplay, window, property, 0, 1024, False, type, &actualType,
                               &nFormat, &nItems, &nAfter, &pData) == Success &&
            pData != nullptr && nFormat == 8)
            strName.assign(reinterpret_cast<const char*>(pData), nItems);
        if (pData != nullptr)
            XFree(pData);
        if (!strName.empty())
            break;
    }
    return strName;
}

bool IsMapped(Display* pDisplay, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(pDisplay, window, &attributes) != 0 &&
           attributes.map_state != IsUnmapped;
}

// The first window under parent, depth first, whose name matches: a window manager's frame
// holds the program's window a level down.
Window FindByName(Display* pDisplay, Window parent, const std::regex& title)
{
    Window root = 0;
    Window parentOfParent = 0;
    Window* pChildren = nullptr;
    unsigned nChildren = 0;
    if (XQueryTree(pDisplay, parent, &root, &parentOfParent, &pChildren, &nChildren) == 0)
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < nChildren && found == 0; ++i)
        if (std::regex_search(WindowName(pDisplay, pChildren[i]), title))
            found = pChildren[i];
    for (unsigned i = 0; i < nChildren && found == 0; ++i)
        found = FindByName(pDisplay, pChildren[i], title);
    if (pChildren != nullptr)
        XFree(pChildren);
    return found;
}

void SendKey(Display* pDisplay, Window window, const char* pszKeysym)
{
    XKeyEvent key = {};
    key.type = KeyPress;
    key.display = pDisplay;
    key.window = window;
    key.root = DefaultRootWindow(pDisplay);
    key.time = CurrentTime;
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(pDisplay, XStringToKeysym(pszKeysym));
    XSendEvent(pDisplay, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
}

// The second form: destroys the windows titled by titles now, in one batch.
int DestroyNow(Display* pDisplay, const char* pszKey, int nGapUs, int nWatchMs,
               const std::vector<std::regex>& titles)
{
    const Window root = DefaultRootWindow(pDisplay);
    std::vector<Window> windows;
    for (const std::regex& title : titles) {
        const Window window = FindByName(pDisplay, root, title);
        if (window == 0) {
            std::fprintf(stderr, "destroy_at_map: no window to destroy\n");
            return 1;
        }
        windows.push_back(window);
    }
    XSelectInput(pDisplay, root, SubstructureNotifyMask);
    if (pszKey != nullptr)
        SendKey(pDisplay, windows.front(), pszKey);
    if (nGapUs > 0) {
        XFlush(pDisplay);
        std::this_thread::sleep_for(std::chrono::microseconds(nGapUs));
    }
    // Sent together, the destroys could still be handled apart when the server's time slice for
    // this client ends between them on a loaded machine; a grab makes them one step for others.
    XGrabServer(pDisplay);
    for (Window window : windows)
        XDestroyWindow(pDisplay, window);
    XUngrabServer(pDisplay);
    XSync(pDisplay, False);
    for (Window window : windows)
        std::printf("destroyed 0x%lx\n", window);
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(nWatchMs);
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(pDisplay) > 0) {
            XEvent event;
            XNextEvent(pDisplay, &event);
            if (event.type == CreateNotify)
                std::printf("created 0x%lx\n", event.xcreatewindow.window);
        }
        std::fflush(stdout);
        pollfd connection{ConnectionNumber(pDisplay), POLLIN, 0};
        poll(&connection, 1, 10);
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    Display* pDisplay = argc >= 2 ? XOpenDisplay(nullptr) : nullptr;
    if (pDisplay == nullptr) {
        std::fprintf(
            stderr,
            argc < 2
                ? "usage: destroy_at_map TITLE [COUNT [DELAY_MS]]\n"
                  "       destroy_at_map --now [--key KEYSYM [--gap US]] [--watch MS] TITLE...\n"
                : "destroy_at_map: no X display\n");
        return 2;
    }
    XSetErrorHandler(&IgnoreErrors);
    if (std::strcmp(argv[1], "--now") == 0) {
        const char* pszKey = nullptr;
        int nGapUs = 0;
        int nWatchMs = 0;
        std::vector<std::regex> titles;
        for (int i = 2; i < argc; ++i) {
            if (std::strcmp(argv[i], "--key") == 0 && i + 1 < argc)
                pszKey = argv[++i];
            else if (std::strcmp(argv[i], "--gap") == 0 && i + 1 < argc)
                nGapUs = std::atoi(argv[++i]);
            else if (std::strcmp(argv[i], "--watch") == 0 && i + 1 < argc)
                nWatchMs = std::atoi(argv[++i]);
            else
                titles.emplace_back(argv[i], std::regex::extended);
        }
        const int nStatus = DestroyNow(pDisplay, pszKey, nGapUs, nWatchMs, titles);
        XCloseDisplay(pDisplay);
        return nStatus;
    }
    const std::regex title(argv[1], std::regex::extended);
    const int nWanted = argc >= 3 ? std::atoi(argv[2]) : 1;
    const int nDelayMs = argc >= 4 ? std::atoi(argv[3]) : 0;
    const Window root = DefaultRootWindow(pDisplay);
    XSelectInput(pDisplay, root, SubstructureNotifyMask);
    XSync(pDisplay, False);
    std::printf("ready\n");
    std::fflush(stdout);

    int nDestroyed = 0;
    auto destroyIfWanted = [&](Window window) {
        if (!std::regex_search(WindowName(pDisplay, window), title))
            return;
        if (nDelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(nDelayMs));
        XDestroyWindow(pDisplay, window);
        XSync(pDisplay, False);
        ++nDestroyed;
        std::printf("destroyed 0x%lx\n", window);
        std::fflush(stdout);
    };
    while (nDestroyed < nWanted) {
        XEvent event;
        XNextEvent(pDisplay, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            // Under a window manager the window is mapped inside its frame, which the root does
            // not report: watch the window itself, and take it at once if that has happened.
            const Window window = event.xcreatewindow.window;
            XSelectInput(pDisplay, window, StructureNotifyMask);
            if (IsMapped(pDisplay, window))
                destroyIfWanted(window);
        } else if (event.type == MapNotify) {
            destroyIfWanted(event.xmap.window);
        }
    }
    XCloseDisplay(pDisplay);
    return 0;
}
