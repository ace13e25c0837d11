#include "platform/fltk/x11_hints.h"

#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <string>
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

enum AtomName
{
    kNetWmWindowType,
    kTypeNormal,
    kTypeDialog,
    kTypeUtility,
    kNetWmState,
    kStateAbove,
    kStateSkipTaskbar,
    kMotifWmHints,
    kNetActiveWindow,
    kNetSupportingWmCheck,
    kNetFrameExtents,
    kWmState,
    kStateHidden,
    kAtomCount,
};

// clang-format off
const char* const kAtomNames[kAtomCount] = {
    "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
    "_MOTIF_WM_HINTS", "_NET_ACTIVE_WINDOW", "_NET_SUPPORTING_WM_CHECK", "_NET_FRAME_EXTENTS",
    "WM_STATE", "_NET_WM_STATE_HIDDEN",
};
// clang-format on

Atom g_atoms[kAtomCount] = {};
// The selection a window manager of the screen holds (ICCCM WM_Sn), and where XFixes tells of
// its owner changing; 0 without XFixes.
Atom g_wmSelection = None;
int g_nFixesFirstEvent = 0;

Atom GetAtom(AtomName eName)
{
    if (g_atoms[eName] == None)
        PrepareWindowHints();
    return g_atoms[eName];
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

// The window keeps its client area where the program puts it (the frame goes around it), or,
// placed by its centre, the frame's centre where the centre of the requested area is; and its
// size. Written whole, without reading FLTK's hints first: reading would be a round trip.
void SetNormalHints(Window window, const WindowHints& hints)
{
    XSizeHints sizeHints{};
    sizeHints.flags = USPosition | PMinSize | PMaxSize | PWinGravity;
    sizeHints.x = hints.x;
    sizeHints.y = hints.y;
    sizeHints.min_width = sizeHints.max_width = hints.w;
    sizeHints.min_height = sizeHints.max_height = hints.h;
    sizeHints.win_gravity = hints.bCentred ? CenterGravity : StaticGravity;
    XSetWMNormalHints(fl_display, window, &sizeHints);
}

// Up to nMaxItems items of a format-32 property of the given type, as Xlib hands them back: as
// longs. Empty when the property is not set or has another type or format; false only when the
// window it is read from does not exist.
bool ReadProperty(Window window, Atom property, Atom type, long nMaxItems, std::vector<long>* pItems)
{
    Atom actualType = None;
    int nFormat = 0;
    unsigned long nItems = 0;
    unsigned long nAfter = 0;
    unsigned char* pData = nullptr;
    const int nResult = XGetWindowProperty(fl_display, window, property, 0, nMaxItems, False, type, &actualType,
                                           &nFormat, &nItems, &nAfter, &pData);
    pItems->clear();
    if (nResult == Success && nFormat == 32 && actualType == type && pData != nullptr)
    {
        const long* pFirst = reinterpret_cast<const long*>(pData);
        pItems->assign(pFirst, pFirst + nItems);
    }
    if (pData != nullptr)
        XFree(pData);
    return nResult == Success;
}
}  // namespace

namespace
{
// The names the focus requests use; looked up with the rest.
void PrepareFocusAtoms();
}  // namespace

void PrepareWindowHints()
{
    XInternAtoms(fl_display, const_cast<char**>(kAtomNames), kAtomCount, False, g_atoms);
    const std::string strSelection = "WM_S" + std::to_string(fl_screen);
    g_wmSelection = XInternAtom(fl_display, strSelection.c_str(), False);
    PrepareFocusAtoms();
}

namespace
{
// The hints as window properties, which a window manager reads when it frames the window.
// Returns the _NET_WM_STATE atoms set.
std::vector<Atom> WriteHintProperties(Window window, const WindowHints& hints)
{
    if (hints.owner != 0)
        XSetTransientForHint(fl_display, window, hints.owner);

    WriteSizeHints(window, hints);

    AtomName eType = kTypeNormal;
    if (hints.bToolWindow)
        eType = kTypeUtility;
    else if (hints.owner != 0)
        eType = kTypeDialog;
    const Atom type = GetAtom(eType);
    XChangeProperty(fl_display, window, GetAtom(kNetWmWindowType), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);

    std::vector<Atom> states;
    if (hints.bTopmost)
        states.push_back(GetAtom(kStateAbove));
    if (hints.bSkipTaskbar)
        states.push_back(GetAtom(kStateSkipTaskbar));
    const Atom netState = GetAtom(kNetWmState);
    XChangeProperty(fl_display, window, netState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));

    return states;
}

}  // namespace

void WriteSizeHints(Window window, const WindowHints& hints)
{
    SetNormalHints(window, hints);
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
    const Atom motif = GetAtom(kMotifWmHints);
    XChangeProperty(fl_display, window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(anMotif), kMotifHintFields);
}

void ApplyWindowHints(Window window, const WindowHints& hints)
{
    const std::vector<Atom> states = WriteHintProperties(window, hints);
    // A window manager that has taken the window on reads its states only from messages.
    for (Atom state : states)
        SendToRoot(window, GetAtom(kNetWmState), kNetStateAdd, static_cast<long>(state), 0);
}

namespace
{
enum FocusAtomName
{
    kWmProtocols,
    kWmDeleteWindow,
    kWmTakeFocus,
    kNetWmUserTime,
    kServerTimeProbe,
    kFocusAtomCount,
};

const char* const kFocusAtomNames[kFocusAtomCount] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS",
                                                      "_NET_WM_USER_TIME", "_HOLDEM_ODDS_TIME_PROBE"};

Atom g_focusAtoms[kFocusAtomCount] = {};

void PrepareFocusAtoms()
{
    XInternAtoms(fl_display, const_cast<char**>(kFocusAtomNames), kFocusAtomCount, False, g_focusAtoms);
}
}  // namespace

void AddTakeFocusProtocol(Window window)
{
    // The toolkit names only WM_DELETE_WINDOW, which its close handling needs kept.
    Atom protocols[] = {g_focusAtoms[kWmDeleteWindow], g_focusAtoms[kWmTakeFocus]};
    XSetWMProtocols(fl_display, window, protocols, 2);
}

bool IsTakeFocusMessage(const XClientMessageEvent& message, Time* pTime)
{
    if (message.message_type != g_focusAtoms[kWmProtocols] || message.format != 32 ||
        static_cast<Atom>(message.data.l[0]) != g_focusAtoms[kWmTakeFocus])
        return false;
    *pTime = static_cast<Time>(message.data.l[1]);
    return true;
}

void SetUserTime(Window window, Time nTime)
{
    // Format-32 properties go out as longs.
    const long nValue = static_cast<long>(nTime);
    XChangeProperty(fl_display, window, g_focusAtoms[kNetWmUserTime], XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&nValue), 1);
}

void AskToActivate(Window window, Time nTime, Window current)
{
    SendToRoot(window, GetAtom(kNetActiveWindow), kSourceApplication, static_cast<long>(nTime),
               static_cast<long>(current));
}

namespace
{
Bool IsTimeProbe(Display* /*pDisplay*/, XEvent* pEvent, XPointer pWindow)
{
    return pEvent->type == PropertyNotify && pEvent->xproperty.window == *reinterpret_cast<Window*>(pWindow) &&
           pEvent->xproperty.atom == g_focusAtoms[kServerTimeProbe];
}
}  // namespace

Time ReadServerTime(Window window)
{
    // Every property change is stamped with the server's time; appending nothing to a property of
    // the program's own changes nothing else. Other events stay queued for the toolkit.
    Display* pDisplay = fl_display;
    XChangeProperty(pDisplay, window, g_focusAtoms[kServerTimeProbe], XA_INTEGER, 32, PropModeAppend, nullptr, 0);
    XFlush(pDisplay);
    constexpr int kAnswerTimeoutMs = 500;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    for (;;)
    {
        XEvent event;
        if (XCheckIfEvent(pDisplay, &event, &IsTimeProbe, reinterpret_cast<XPointer>(&window)))
            return event.xproperty.time;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return CurrentTime;  // the window went away meanwhile: nothing better is known
        pollfd connection{ConnectionNumber(pDisplay), POLLIN, 0};
        if (poll(&connection, 1, static_cast<int>(left.count())) > 0)
            XEventsQueued(pDisplay, QueuedAfterReading);
    }
}

void GiveInputFocus(Window window, Time nTime)
{
    XSetInputFocus(fl_display, window, RevertToParent, nTime);
}

void GetFrameRect(Window window, int* pX, int* pY, int* pWidth, int* pHeight)
{
    // The window's ancestor just below the root.
    Window frame = window;
    for (;;)
    {
        Window root = 0;
        Window parent = 0;
        Window* pChildren = nullptr;
        unsigned nChildren = 0;
        if (!XQueryTree(fl_display, frame, &root, &parent, &pChildren, &nChildren))
            break;
        if (pChildren != nullptr)
            XFree(pChildren);
        if (parent == root || parent == 0)
            break;
        frame = parent;
    }
    Window root = 0;
    unsigned nWidth = 0;
    unsigned nHeight = 0;
    unsigned nBorder = 0;
    unsigned nDepth = 0;
    XGetGeometry(fl_display, frame, &root, pX, pY, &nWidth, &nHeight, &nBorder, &nDepth);
    *pWidth = static_cast<int>(nWidth + 2 * nBorder);
    *pHeight = static_cast<int>(nHeight + 2 * nBorder);
}

void RequestWindowMove(Window window, int x, int y)
{
    XMoveWindow(fl_display, window, x, y);
}

void RaiseWindow(Window window)
{
    XRaiseWindow(fl_display, window);
}

void GetScreenPosition(Window window, int* pX, int* pY)
{
    Window child = 0;
    XTranslateCoordinates(fl_display, window, RootWindow(fl_display, fl_screen), 0, 0, pX, pY, &child);
}

namespace
{
// The window a window property names, or 0 when the property is not set; false when the window
// the property is read from does not exist.
bool ReadWindowProperty(Window window, Atom property, Window* pValue)
{
    std::vector<long> items;
    const bool bExists = ReadProperty(window, property, XA_WINDOW, 1, &items);
    *pValue = items.size() == 1 ? static_cast<Window>(items[0]) : 0;
    return bExists;
}

}  // namespace

WindowManagerMark ReadWindowManagerMark(CXErrorFilter* pErrorFilter)
{
    Display* pDisplay = fl_display;
    const Window root = RootWindow(pDisplay, fl_screen);
    WindowManagerMark mark;
    // ICCCM: a window manager owns the screen's WM_Sn selection; every one, whatever else it
    // follows, holds the root's substructure redirect, which the root's event masks show.
    mark.selectionOwner = XGetSelectionOwner(pDisplay, g_wmSelection);
    XWindowAttributes attributes{};
    mark.bRedirect = XGetWindowAttributes(pDisplay, root, &attributes) != 0 &&
                     (attributes.all_event_masks & SubstructureRedirectMask) != 0;
    // The extended hints' check window names itself; one that died leaves the root's record
    // behind, naming a window that went with it. Asking about a window that may be gone is an
    // error expected here.
    Window supporting = 0;
    if (ReadWindowProperty(root, GetAtom(kNetSupportingWmCheck), &supporting) && supporting != 0)
    {
        const unsigned long nFirst = NextRequest(pDisplay);
        Window self = 0;
        const bool bExists = ReadWindowProperty(supporting, GetAtom(kNetSupportingWmCheck), &self);
        if (pErrorFilter != nullptr)
            pErrorFilter->ExpectErrors(nFirst, NextRequest(pDisplay));
        if (bExists && self == supporting)
            mark.checkWindow = supporting;
    }
    mark.bRuns = mark.bRedirect || mark.selectionOwner != None || mark.checkWindow != 0;
    return mark;
}

FrameMargins ReadFrameExtents(Window window)
{
    std::vector<long> extents;
    ReadProperty(window, GetAtom(kNetFrameExtents), XA_CARDINAL, kFrameExtentFields, &extents);
    if (extents.size() != kFrameExtentFields)
        return FrameMargins{};
    // Left, right, top, bottom; set by the window manager, they may hold anything, and no side of
    // a frame is wider than the screen.
    const long nWidth = DisplayWidth(fl_display, fl_screen);
    const long nHeight = DisplayHeight(fl_display, fl_screen);
    auto within = [](long nExtent, long nMax) { return static_cast<int>(std::clamp(nExtent, 0L, nMax)); };
    return FrameMargins{within(extents[0], nWidth), within(extents[2], nHeight), within(extents[1], nWidth),
                        within(extents[3], nHeight)};
}

WindowManagerState ReadWindowManagerState(Window window)
{
    // ICCCM WM_STATE: the state first, then the icon window.
    constexpr long kWmStateFields = 2;
    constexpr long kIconicState = 3;
    constexpr long kNormalState = 1;
    std::vector<long> items;
    ReadProperty(window, GetAtom(kWmState), GetAtom(kWmState), kWmStateFields, &items);
    if (!items.empty())
    {
        if (items[0] == kIconicState)
            return WindowManagerState::Iconic;
        if (items[0] == kNormalState)
            return WindowManagerState::Normal;
        return WindowManagerState::Withdrawn;
    }
    // No WM_STATE: a window manager of the extended hints only may still say it hid the window.
    constexpr long kMaxStates = 64;
    ReadProperty(window, GetAtom(kNetWmState), XA_ATOM, kMaxStates, &items);
    if (std::find(items.begin(), items.end(), static_cast<long>(GetAtom(kStateHidden))) != items.end())
        return WindowManagerState::Iconic;
    return WindowManagerState::Withdrawn;
}

bool IsFrameExtentsEvent(const XEvent& event)
{
    return event.type == PropertyNotify && event.xproperty.atom == GetAtom(kNetFrameExtents);
}

bool IsWindowManagerStateEvent(const XEvent& event)
{
    return event.type == PropertyNotify &&
           (event.xproperty.atom == GetAtom(kWmState) || event.xproperty.atom == GetAtom(kNetWmState));
}

void WatchWindowManagerChanges()
{
    const Window root = RootWindow(fl_display, fl_screen);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(fl_display, root, &attributes) != 0)
        XSelectInput(fl_display, root, attributes.your_event_mask | PropertyChangeMask);
    int nFirstError = 0;
    if (XFixesQueryExtension(fl_display, &g_nFixesFirstEvent, &nFirstError))
        XFixesSelectSelectionInput(fl_display, root, g_wmSelection,
                                   XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                       XFixesSelectionClientCloseNotifyMask);
    else
        g_nFixesFirstEvent = 0;
}

bool IsWindowManagerChangeEvent(const XEvent& event)
{
    if (g_nFixesFirstEvent != 0 && event.type == g_nFixesFirstEvent + XFixesSelectionNotify)
        return reinterpret_cast<const XFixesSelectionNotifyEvent&>(event).selection == g_wmSelection;
    return event.type == PropertyNotify && event.xproperty.window == RootWindow(fl_display, fl_screen) &&
           event.xproperty.atom == GetAtom(kNetSupportingWmCheck);
}

void WatchPropertyChanges(Window window)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(fl_display, window, &attributes) != 0 && !(attributes.your_event_mask & PropertyChangeMask))
        XSelectInput(fl_display, window, attributes.your_event_mask | PropertyChangeMask);
}

void IconifyWindow(Window window)
{
    XIconifyWindow(fl_display, window, fl_screen);
}

void WithdrawWindow(Window window)
{
    XWithdrawWindow(fl_display, window, fl_screen);
}

XWindowMapState ReadMapState(Window window)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(fl_display, window, &attributes) == 0)
        return XWindowMapState::Unmapped;
    switch (attributes.map_state)
    {
    case IsViewable:
        return XWindowMapState::Viewable;
    case IsUnviewable:
        return XWindowMapState::Unviewable;
    default:
        return XWindowMapState::Unmapped;
    }
}
