#include "platform/fltk/x11_hints.h"

#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <vector>

namespace
{
// The Motif window-manager hints: which functions and decorations the frame offers.
constexpr long kMotifFunctions = 1L << 0;
constexpr long kMotifDecorations = 1L << 1;
constexpr long kMotifFuncMove = 1L << 2;
constexpr long kMotifFuncMinimize = 1L << 3;
constexpr long kMotifFuncClose = 1L << 5;
constexpr long kMotifDecorBorder = 1L << 1;
constexpr long kMotifDecorTitle = 1L << 3;
constexpr long kMotifDecorMenu = 1L << 4;
constexpr long kMotifDecorMinimize = 1L << 5;
constexpr int kMotifHintFields = 5;

// _NET_WM_STATE client message actions and the source "a normal application".
constexpr long kNetStateAdd = 1;
constexpr long kSourceApplication = 1;
constexpr int kFrameExtentFields = 4;

Atom Intern(const char* pszName)
{
    return XInternAtom(fl_display, pszName, False);
}

void SendToRoot(Window window, Atom message, long l0, long l1, long l2)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = message;
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// The window keeps its client area where the program puts it; the frame goes around it.
void KeepClientInPlace(Window window)
{
    XSizeHints* pHints = XAllocSizeHints();
    if (pHints == nullptr)
        return;
    long nSupplied = 0;
    XGetWMNormalHints(fl_display, window, pHints, &nSupplied);
    pHints->flags |= PWinGravity;
    pHints->win_gravity = StaticGravity;
    XSetWMNormalHints(fl_display, window, pHints);
    XFree(pHints);
}
}  // namespace

void ApplyWindowHints(Window window, const WindowHints& hints)
{
    if (hints.owner != 0)
        XSetTransientForHint(fl_display, window, hints.owner);
    KeepClientInPlace(window);

    const char* pszType = "_NET_WM_WINDOW_TYPE_NORMAL";
    if (hints.bToolWindow)
        pszType = "_NET_WM_WINDOW_TYPE_UTILITY";
    else if (hints.owner != 0)
        pszType = "_NET_WM_WINDOW_TYPE_DIALOG";
    const Atom type = Intern(pszType);
    XChangeProperty(fl_display, window, Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);

    std::vector<Atom> states;
    if (hints.bTopmost)
        states.push_back(Intern("_NET_WM_STATE_ABOVE"));
    if (hints.bSkipTaskbar)
        states.push_back(Intern("_NET_WM_STATE_SKIP_TASKBAR"));
    const Atom netState = Intern("_NET_WM_STATE");
    XChangeProperty(fl_display, window, netState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
    // The window is already mapped: a window manager that has framed it only listens to messages.
    for (Atom state : states)
        SendToRoot(window, netState, kNetStateAdd, static_cast<long>(state), 0);

    long anMotif[kMotifHintFields] = {kMotifFunctions | kMotifDecorations, kMotifFuncMove, kMotifDecorBorder, 0, 0};
    if (hints.bCaption)
        anMotif[2] |= kMotifDecorTitle;
    if (hints.bCloseBox)
    {
        anMotif[1] |= kMotifFuncClose;
        anMotif[2] |= kMotifDecorMenu;
    }
    if (hints.bMinimizeBox)
    {
        anMotif[1] |= kMotifFuncMinimize;
        anMotif[2] |= kMotifDecorMinimize;
    }
    const Atom motif = Intern("_MOTIF_WM_HINTS");
    XChangeProperty(fl_display, window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(anMotif), kMotifHintFields);
}

void FocusWindow(Window window)
{
    if (HasWindowManager())
        SendToRoot(window, Intern("_NET_ACTIVE_WINDOW"), kSourceApplication, CurrentTime, 0);
    XSetInputFocus(fl_display, window, RevertToParent, CurrentTime);
}

void RaiseWindow(Window window)
{
    XRaiseWindow(fl_display, window);
}

bool HasWindowManager()
{
    Atom actualType = None;
    int nFormat = 0;
    unsigned long nItems = 0;
    unsigned long nAfter = 0;
    unsigned char* pData = nullptr;
    const int nResult = XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen),
                                           Intern("_NET_SUPPORTING_WM_CHECK"), 0, 1, False, XA_WINDOW,
                                           &actualType, &nFormat, &nItems, &nAfter, &pData);
    const bool bFound = nResult == Success && nItems == 1;
    if (pData != nullptr)
        XFree(pData);
    return bFound;
}

FrameMargins ReadFrameExtents(Window window)
{
    FrameMargins margins;
    Atom actualType = None;
    int nFormat = 0;
    unsigned long nItems = 0;
    unsigned long nAfter = 0;
    unsigned char* pData = nullptr;
    const int nResult = XGetWindowProperty(fl_display, window, Intern("_NET_FRAME_EXTENTS"), 0, kFrameExtentFields,
                                           False, XA_CARDINAL, &actualType, &nFormat, &nItems, &nAfter, &pData);
    if (nResult == Success && nItems == kFrameExtentFields && nFormat == 32)
    {
        // Format-32 properties come back as longs: left, right, top, bottom.
        const long* pExtents = reinterpret_cast<const long*>(pData);
        margins = FrameMargins{static_cast<int>(pExtents[0]), static_cast<int>(pExtents[2]),
                               static_cast<int>(pExtents[1]), static_cast<int>(pExtents[3])};
    }
    if (pData != nullptr)
        XFree(pData);
    return margins;
}
