#include "platform/fltk/x11_hints.h"

#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/fltk/x11_atoms.h"
#include "platform/fltk/x_errors.h"

namespace {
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

// A _NET_WM_STATE client message's action.
constexpr long kNetStateAdd = 1;

// The program's group leader, once made; 0 before.
Window g_groupLeader = 0;

void SetWindowProperty(Window window, Atom property, Window value)
{
    // Format-32 properties go out as longs.
    const long nValue = static_cast<long>(value);
    XChangeProperty(fl_display, window, property, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&nValue), 1);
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

// The hints as window properties, which a window manager reads when it frames the window.
// Returns the _NET_WM_STATE atoms set.
std::vector<Atom> WriteHintProperties(Window window, const WindowHints& hints)
{
    if (hints.owner != 0)
        XSetTransientForHint(fl_display, window, hints.owner);

    WriteSizeHints(window, hints);

    // The initial state is named: a window manager taking over the windows it finds on the
    // screen (twm) keeps one minimised that its predecessor recorded so only when the window names
    // an initial state, and shows it otherwise. Written whole, as FLTK wrote it but for the state.
    XWMHints wmHints{};
    wmHints.flags = InputHint | StateHint;
    wmHints.input = True;
    wmHints.initial_state = NormalState;
    if (g_groupLeader != 0) {
        wmHints.flags |= WindowGroupHint;
        wmHints.window_group = g_groupLeader;
        SetWindowProperty(window, GetAtom(XAtom::WmClientLeader), g_groupLeader);
    }
    XSetWMHints(fl_display, window, &wmHints);

    // A window manager may take an owned utility window off the screen while its application is
    // not the active one: kwin does, by the next click after another program took the keyboard,
    // even a click in that very window, which it then does not activate. A tool window stays on
    // the screen like any other, so one with an owner is told as the dialog it is; one without
    // stays a utility, which such a window manager keeps shown.
    XAtom eType = XAtom::TypeNormal;
    if (hints.owner != 0)
        eType = XAtom::TypeDialog;
    else if (hints.bToolWindow)
        eType = XAtom::TypeUtility;
    const Atom type = GetAtom(eType);
    XChangeProperty(fl_display, window, GetAtom(XAtom::NetWmWindowType), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);

    std::vector<Atom> states;
    if (hints.bTopmost)
        states.push_back(GetAtom(XAtom::StateAbove));
    if (hints.bSkipTaskbar)
        states.push_back(GetAtom(XAtom::StateSkipTaskbar));
    if (hints.bModal)
        states.push_back(GetAtom(XAtom::StateModal));
    const Atom netState = GetAtom(XAtom::NetWmState);
    XChangeProperty(fl_display, window, netState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()),
                    static_cast<int>(states.size()));

    return states;
}
}  // namespace

void PrepareWindowHints()
{
    PrepareAtoms();
}

Window MakeGroupLeader(const char* pszName)
{
    if (g_groupLeader != 0)
        return g_groupLeader;
    // Never mapped: it is there to be named, and to carry what is the program's rather than one
    // window's.
    g_groupLeader =
        XCreateSimpleWindow(fl_display, RootWindow(fl_display, fl_screen), -1, -1, 1, 1, 0, 0, 0);
    // The class as FLTK writes it on each window: the name, then the name capitalised.
    std::string strName = pszName;
    std::string strClass = strName;
    if (!strClass.empty())
        strClass[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(strClass[0])));
    XClassHint classHint{};
    classHint.res_name = strName.data();
    classHint.res_class = strClass.data();
    XSetClassHint(fl_display, g_groupLeader, &classHint);
    // A client leader names itself.
    SetWindowProperty(g_groupLeader, GetAtom(XAtom::WmClientLeader), g_groupLeader);
    return g_groupLeader;
}

void WriteSizeHints(Window window, const WindowHints& hints)
{
    SetNormalHints(window, hints);
    long anMotif[kMotifHintFields] = {kMotifFunctions | kMotifDecorations, kMotifFuncMove,
                                      kMotifDecorBorder, 0, 0};
    if (hints.bCaption)
        anMotif[2] |= kMotifDecorTitle;
    if (hints.bCloseBox) {
        anMotif[1] |= kMotifFuncClose;
        anMotif[2] |= kMotifDecorMenu;
    }
    if (hints.bMinimizeBox) {
        anMotif[1] |= kMotifFuncMinimize;
        anMotif[2] |= kMotifDecorMinimize;
    }
    const Atom motif = GetAtom(XAtom::MotifWmHints);
    XChangeProperty(fl_display, window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(anMotif), kMotifHintFields);
}

void ApplyWindowHints(Window window, const WindowHints& hints)
{
    const std::vector<Atom> states = WriteHintProperties(window, hints);
    // A window manager that has taken the window on reads its states only from messages.
    for (Atom state : states)
        SendToRoot(window, GetAtom(XAtom::NetWmState), kNetStateAdd, static_cast<long>(state), 0);
}

Window FrameOf(Window window)
{
    const CForeignWindowProbe probe(fl_display);
    Window frame = window;
    for (;;) {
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
    return frame;
}

bool ReadTopLevelFacts(Window window, TopLevelFacts* pFacts)
{
    const CForeignWindowProbe probe(fl_display);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(fl_display, window, &attributes) == 0)
        return false;
    pFacts->bMapped = attributes.map_state != IsUnmapped;
    pFacts->bPlaced = true;
    pFacts->x = attributes.x;
    pFacts->y = attributes.y;
    pFacts->nWidth = attributes.width + 2 * attributes.border_width;
    pFacts->nHeight = attributes.height + 2 * attributes.border_width;
    return true;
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
    XTranslateCoordinates(fl_display, window, RootWindow(fl_display, fl_screen), 0, 0, pX, pY,
                          &child);
}

void SelectMoreEvents(Window window, long nMask)
{
    // The selection is the whole mask: the toolkit's own events are kept by reading them first.
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(fl_display, window, &attributes) != 0 &&
        (attributes.your_event_mask & nMask) != nMask)
        XSelectInput(fl_display, window, attributes.your_event_mask | nMask);
}

void WatchPropertyChanges(Window window)
{
    SelectMoreEvents(window, PropertyChangeMask);
}

void WatchRoot()
{
    SelectMoreEvents(RootWindow(fl_display, fl_screen), SubstructureNotifyMask | FocusChangeMask);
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
    switch (attributes.map_state) {
    case IsViewable: return XWindowMapState::Viewable;
    case IsUnviewable: return XWindowMapState::Unviewable;
    default: return XWindowMapState::Unmapped;
    }
}
