// Another client of the X server that destroys a window the moment it is mapped, before its
// owner can have painted it: what a script, a session manager or a window manager that closes a
// window as soon as it appears does.
//   destroy_at_map TITLE [COUNT]
// TITLE is an extended regular expression matched against the window's name. Prints "ready"
// once it watches the screen, then "destroyed 0x..." for each window; ends after COUNT windows
// (1 when not given).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

namespace
{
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
    for (const auto& [property, type] : {std::pair{netName, utf8}, std::pair<Atom, Atom>{XA_WM_NAME, XA_STRING}})
    {
        Atom actualType = None;
        int nFormat = 0;
        unsigned long nItems = 0;
        unsigned long nAfter = 0;
        unsigned char* pData = nullptr;
        if (XGetWindowProperty(pDisplay, window, property, 0, 1024, False, type, &actualType, &nFormat, &nItems, &nAfter,
                               &pData) == Success &&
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
    return XGetWindowAttributes(pDisplay, window, &attributes) != 0 && attributes.map_state != IsUnmapped;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::fprintf(stderr, "usage: destroy_at_map TITLE [COUNT]\n");
        return 2;
    }
    const std::regex title(argv[1], std::regex::extended);
    const int nWanted = argc == 3 ? std::atoi(argv[2]) : 1;
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr)
    {
        std::fprintf(stderr, "destroy_at_map: no X display\n");
        return 2;
    }
    XSetErrorHandler(&IgnoreErrors);
    const Window root = DefaultRootWindow(pDisplay);
    XSelectInput(pDisplay, root, SubstructureNotifyMask);
    XSync(pDisplay, False);
    std::printf("ready\n");
    std::fflush(stdout);

    int nDestroyed = 0;
    auto destroyIfWanted = [&](Window window) {
        if (!std::regex_search(WindowName(pDisplay, window), title))
            return;
        XDestroyWindow(pDisplay, window);
        XSync(pDisplay, False);
        ++nDestroyed;
        std::printf("destroyed 0x%lx\n", window);
        std::fflush(stdout);
    };
    while (nDestroyed < nWanted)
    {
        XEvent event;
        XNextEvent(pDisplay, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root)
        {
            // Under a window manager the window is mapped inside its frame, which the root does
            // not report: watch the window itself, and take it at once if that has happened.
            const Window window = event.xcreatewindow.window;
            XSelectInput(pDisplay, window, StructureNotifyMask);
            if (IsMapped(pDisplay, window))
                destroyIfWanted(window);
        }
        else if (event.type == MapNotify)
        {
            destroyIfWanted(event.xmap.window);
        }
    }
    XCloseDisplay(pDisplay);
    return 0;
}
