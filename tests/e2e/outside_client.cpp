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
// WINDOW is a window id as xdotool prints it (decimal or 0x hexadecimal). Exits 0 once the server
// has handled every request.
#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr useconds_t kPauseUs = 100000;

void UnmapAndMap(Display* pDisplay, Window window, int nCount)
{
    for (int i = 0; i < nCount; ++i)
    {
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
    const Window frame = XCreateSimpleWindow(pDisplay, root, x, y, static_cast<unsigned>(attributes.width),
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
    XSendEvent(pDisplay, DefaultRootWindow(pDisplay), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(pDisplay, False);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4)
    {
        std::fprintf(stderr, "usage: outside_client unmap-map|reparent|close WINDOW [COUNT]\n");
        return 2;
    }
    const Window window = std::strtoul(argv[2], nullptr, 0);
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr)
    {
        std::fprintf(stderr, "outside_client: no X display\n");
        return 2;
    }
    const char* pszWhat = argv[1];
    int nStatus = 0;
    if (std::strcmp(pszWhat, "unmap-map") == 0)
        UnmapAndMap(pDisplay, window, argc == 4 ? std::atoi(argv[3]) : 1);
    else if (std::strcmp(pszWhat, "reparent") == 0)
        ReparentOutAndBack(pDisplay, window);
    else if (std::strcmp(pszWhat, "close") == 0)
        AskToClose(pDisplay, window);
    else
    {
        std::fprintf(stderr, "outside_client: no such action '%s'\n", pszWhat);
        nStatus = 2;
    }
    XCloseDisplay(pDisplay);
    return nStatus;
}
