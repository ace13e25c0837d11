// A minimal reparenting window manager that the end-to-end scripts drive step by step, so that a
// row plays the exact order of events a real manager was seen to make, whatever the machine's
// load. It takes the screen (the root's substructure redirect and WM_S0), keeps the extended
// hints' records on the root (check window, supported list, two desktops, the work area, the
// client list and the active window), frames each window it manages (border kBorder, title bar
// kTitle), and writes WM_STATE, _NET_WM_STATE, _NET_WM_DESKTOP and _NET_FRAME_EXTENTS on it.
//
//   scripted_wm COMMAND_FIFO
// Reads commands from the FIFO, one a line, "SEQ VERB ARGUMENTS...", and answers each on standard
// output once the server has handled every request the command made (XSync): "SEQ ok [DATA]" or
// "SEQ error TEXT". Prints "ready" once it holds the screen. An "await" command is answered only
// once what it waits for has happened. W is a client window as xdotool prints it.
//
// By itself, as a plain manager, it answers what clients ask, each as a mode says:
//   map auto|hold        a MapRequest answered at once (a window managed, a minimised one
//                        restored), or held until "map W"
//   activation auto|hold a _NET_ACTIVE_WINDOW request answered at once (W restored alone, raised
//                        alone, given the keyboard), or queued until "answer W" or "drop"
//   iconify family|window  an iconify request (WM_CHANGE_STATE) minimises the window and the
//                        windows transient for it, or the window alone
//   extents on|off       _NET_FRAME_EXTENTS written on each client and on request
//                        (_NET_REQUEST_FRAME_EXTENTS), or never
//   keyboard take|set|both  the keyboard given by WM_TAKE_FOCUS where the window lists it (else
//                        XSetInputFocus), by XSetInputFocus alone, or both
//   newfocus on|off      a window managed or restored on a map request gets the keyboard
//   restack obey|ignore  a client's restack (ConfigureRequest's stack mode) done or refused
//   configure obey|refuse  a client's move or resize done, or answered with where it is
//   desktop obey|ignore  a request to move a window to another desktop done or refused
//   refocus on|off       a client withdrawn with the keyboard hands it to its owner, else to the
//                        topmost window shown
// A click in a client gives it the keyboard and raises its frame, and reaches the client.
//
// Commands, acting as a manager does on its own or on a pager's request (no message sent):
//   mode NAME VALUE        sets a mode above
//   pause MS               waits MS milliseconds before the next command, events left queued
//   map W                  answers the held MapRequest of W
//   await map|activation [W]  answers with the window of the oldest held map request or queued
//                          activation (or W's), once there is one
//   answer W               answers W's queued activation as in activation auto; drop: drops all
//   activate W             as a pager's request: to W's desktop, W restored alone, raised alone,
//                          given the keyboard, recorded active
//   focus W                gives W the keyboard and records it active
//   raise W | raise-family W  raises W's frame alone, or W's then those of its transients
//   minimise W | minimise-family W  W alone, or W then its transients: frame and client unmapped,
//                          WM_STATE Iconic, _NET_WM_STATE_HIDDEN added
//   restore W | restore-family W  the reverse, each raised; W first, then its transients
//   hide W | show W        frame and client unmapped or mapped (show raises), no record written
//   write-state W normal|iconic   WM_STATE alone
//   write-net W hidden|shown      _NET_WM_STATE_HIDDEN alone, added or removed
//   desktop W N            W alone to desktop N: its frame unmapped when N is not shown
//   switch N               desktop N shown, each frame mapped or unmapped by its desktop
//   size W WIDTHxHEIGHT    W and its frame given that size, whatever its hints, with a
//                          ConfigureNotify, as a tile
//   query W                "frame=F state=normal|iconic shown=0|1 desktop=N net=A,B focus=0|1"
//   list                   the clients managed, "W:normal|iconic:DESKTOP" separated by blanks
//   exit mapped|unmapped   hands every client back to the root (mapped, or each minimised or
//                          hidden one unmapped) with its records left, and exits
//   die                    exits at once: the server hands back the clients it held, mapped
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr int kBorder = 2;
constexpr int kTitle = 18;
constexpr int kLeft = kBorder;
constexpr int kRight = kBorder;
constexpr int kTop = kBorder + kTitle;
constexpr int kBottom = kBorder;
constexpr long kDesktops = 2;
constexpr long kAllDesktops = 0xFFFFFFFF;
constexpr long kNetStateRemove = 0;
constexpr long kNetStateAdd = 1;
constexpr long kNetStateToggle = 2;

enum class Atoms
{
    WmState,
    WmChangeState,
    WmProtocols,
    WmTakeFocus,
    WmDeleteWindow,
    WmSelection,
    NetSupported,
    NetSupportingWmCheck,
    NetWmName,
    Utf8String,
    NetNumberOfDesktops,
    NetCurrentDesktop,
    NetWorkarea,
    NetClientList,
    NetActiveWindow,
    NetWmState,
    NetWmStateHidden,
    NetWmDesktop,
    NetFrameExtents,
    NetRequestFrameExtents,
    NetCloseWindow,
    Count
};

struct CClient
{
    Window window = 0;
    Window frame = 0;
    bool bIconic = false;
    bool bFrameMapped = false;
    bool bClientMapped = false;
    long nDesktop = 0;
    int nWidth = 0;
    int nHeight = 0;
    int nUnmapsExpected = 0;  // UnmapNotify of the client this manager's own unmaps cause
};

Display* g_pDisplay = nullptr;
Window g_root = 0;
Window g_check = 0;
Atom g_atoms[static_cast<int>(Atoms::Count)] = {};
std::vector<CClient> g_clients;  // in the order they were managed
std::map<std::string, std::string> g_modes = {
    {"map", "auto"},      {"activation", "auto"}, {"iconify", "family"}, {"extents", "on"},
    {"keyboard", "take"}, {"newfocus", "on"},     {"restack", "obey"},   {"configure", "obey"},
    {"desktop", "obey"},  {"refocus", "on"},
};
std::deque<Window> g_heldMaps;
std::deque<Window> g_heldActivations;
long g_nCurrentDesktop = 0;
Window g_active = 0;
bool g_bOtherManager = false;

Atom A(Atoms eName)
{
    return g_atoms[static_cast<int>(eName)];
}

bool Mode(const char* pszName, const char* pszValue)
{
    return g_modes[pszName] == pszValue;
}

int IgnoreErrors(Display* /*pDisplay*/, XErrorEvent* /*pError*/)
{
    // A client may destroy its window between an event and the requests answering it.
    return 0;
}

int NoteOtherManager(Display* /*pDisplay*/, XErrorEvent* pError)
{
    if (pError->error_code == BadAccess)
        g_bOtherManager = true;
    return 0;
}

CClient* ClientOf(Window window)
{
    for (CClient& client : g_clients)
        if (client.window == window)
            return &client;
    return nullptr;
}

CClient* ClientByFrame(Window frame)
{
    for (CClient& client : g_clients)
        if (client.frame == frame)
            return &client;
    return nullptr;
}

void SetLongs(Window window, Atom property, Atom type, const std::vector<long>& values)
{
    XChangeProperty(g_pDisplay, window, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

std::vector<long> GetLongs(Window window, Atom property)
{
    Atom actualType = None;
    int nFormat = 0;
    unsigned long nItems = 0;
    unsigned long nAfter = 0;
    unsigned char* pData = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(g_pDisplay, window, property, 0, 1024, False, AnyPropertyType,
                           &actualType, &nFormat, &nItems, &nAfter, &pData) == Success &&
        pData != nullptr && nFormat == 32) {
        const long* pValues = reinterpret_cast<const long*>(pData);
        values.assign(pValues, pValues + nItems);
    }
    if (pData != nullptr)
        XFree(pData);
    return values;
}

// The server's time now: a zero-length append to the check window, whose PropertyNotify carries
// it. The keyboard is given with a real time, as the conventions ask.
Time ServerTime()
{
    XChangeProperty(g_pDisplay, g_check, A(Atoms::NetWmName), A(Atoms::Utf8String), 8,
                    PropModeAppend, nullptr, 0);
    XEvent event;
    XIfEvent(
        g_pDisplay, &event,
        [](Display*, XEvent* pEvent, XPointer) -> Bool {
            return pEvent->type == PropertyNotify && pEvent->xproperty.window == g_check;
        },
        nullptr);
    return event.xproperty.time;
}

Window TransientFor(Window window)
{
    Window owner = 0;
    if (XGetTransientForHint(g_pDisplay, window, &owner) == 0)
        return 0;
    return owner;
}

// The managed windows transient for `owner`, directly or through others, owners first.
std::vector<Window> TransientsOf(Window owner)
{
    std::vector<Window> found;
    std::vector<Window> owners = {owner};
    for (size_t i = 0; i < owners.size(); ++i) {
        for (const CClient& client : g_clients) {
            if (client.window == owner ||
                std::find(found.begin(), found.end(), client.window) != found.end())
                continue;
            if (TransientFor(client.window) == owners[i]) {
                found.push_back(client.window);
                owners.push_back(client.window);
            }
        }
    }
    return found;
}

bool ListsProtocol(Window window, Atom protocol)
{
    Atom* pProtocols = nullptr;
    int nCount = 0;
    bool bFound = false;
    if (XGetWMProtocols(g_pDisplay, window, &pProtocols, &nCount) != 0) {
        bFound = std::find(pProtocols, pProtocols + nCount, protocol) != pProtocols + nCount;
        XFree(pProtocols);
    }
    return bFound;
}

void SendProtocol(Window window, Atom protocol, Time time)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = A(Atoms::WmProtocols);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(protocol);
    event.xclient.data.l[1] = static_cast<long>(time);
    XSendEvent(g_pDisplay, window, False, NoEventMask, &event);
}

void WriteClientList()
{
    std::vector<long> windows;
    for (const CClient& client : g_clients)
        windows.push_back(static_cast<long>(client.window));
    SetLongs(g_root, A(Atoms::NetClientList), XA_WINDOW, windows);
}

void WriteActive(Window window)
{
    g_active = window;
    SetLongs(g_root, A(Atoms::NetActiveWindow), XA_WINDOW, {static_cast<long>(window)});
}

void WriteWmState(const CClient& client, long nState)
{
    SetLongs(client.window, A(Atoms::WmState), A(Atoms::WmState), {nState, 0});
}

void WriteHidden(const CClient& client, bool bHidden)
{
    std::vector<long> states = GetLongs(client.window, A(Atoms::NetWmState));
    const long hidden = static_cast<long>(A(Atoms::NetWmStateHidden));
    states.erase(std::remove(states.begin(), states.end(), hidden), states.end());
    if (bHidden)
        states.push_back(hidden);
    SetLongs(client.window, A(Atoms::NetWmState), XA_ATOM, states);
}

void WriteExtents(Window window)
{
    if (Mode("extents", "on"))
        SetLongs(window, A(Atoms::NetFrameExtents), XA_CARDINAL, {kLeft, kRight, kTop, kBottom});
}

// Tells the client where it is on the screen, as the conventions ask after a move the client
// cannot see (its frame moved) or a request refused.
void SendConfigureNotify(const CClient& client)
{
    XWindowAttributes frame{};
    if (XGetWindowAttributes(g_pDisplay, client.frame, &frame) == 0)
        return;
    XEvent event{};
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.event = client.window;
    event.xconfigure.window = client.window;
    event.xconfigure.x = frame.x + kLeft;
    event.xconfigure.y = frame.y + kTop;
    event.xconfigure.width = client.nWidth;
    event.xconfigure.height = client.nHeight;
    event.xconfigure.above = None;
    XSendEvent(g_pDisplay, client.window, False, StructureNotifyMask, &event);
}

bool OnShownDesktop(const CClient& client)
{
    return client.nDesktop == g_nCurrentDesktop || client.nDesktop == kAllDesktops;
}

void MapClient(CClient& client)
{
    if (!client.bClientMapped)
        XMapWindow(g_pDisplay, client.window);
    client.bClientMapped = true;
}

void UnmapClient(CClient& client)
{
    if (client.bClientMapped) {
        ++client.nUnmapsExpected;
        XUnmapWindow(g_pDisplay, client.window);
    }
    client.bClientMapped = false;
}

void ShowFrame(CClient& client, bool bShown)
{
    if (bShown && !client.bFrameMapped)
        XMapWindow(g_pDisplay, client.frame);
    if (!bShown && client.bFrameMapped)
        XUnmapWindow(g_pDisplay, client.frame);
    client.bFrameMapped = bShown;
}

void GiveKeyboard(CClient& client)
{
    const Time time = ServerTime();
    const bool bTakes = ListsProtocol(client.window, A(Atoms::WmTakeFocus));
    if (bTakes && !Mode("keyboard", "set"))
        SendProtocol(client.window, A(Atoms::WmTakeFocus), time);
    if (!bTakes || !Mode("keyboard", "take"))
        XSetInputFocus(g_pDisplay, client.window, RevertToPointerRoot, time);
    WriteActive(client.window);
}

void Raise(CClient& client)
{
    XRaiseWindow(g_pDisplay, client.frame);
}

void Hide(CClient& client)
{
    ShowFrame(client, false);
    UnmapClient(client);
}

void Show(CClient& client)
{
    MapClient(client);
    ShowFrame(client, OnShownDesktop(client));
    Raise(client);
}

void Minimise(CClient& client)
{
    Hide(client);
    client.bIconic = true;
    WriteWmState(client, IconicState);
    WriteHidden(client, true);
}

void Restore(CClient& client)
{
    client.bIconic = false;
    Show(client);
    WriteWmState(client, NormalState);
    WriteHidden(client, false);
}

void SwitchDesktop(long nDesktop)
{
    g_nCurrentDesktop = nDesktop;
    for (CClient& client : g_clients)
        ShowFrame(client, !client.bIconic && OnShownDesktop(client));
    SetLongs(g_root, A(Atoms::NetCurrentDesktop), XA_CARDINAL, {nDesktop});
}

void MoveToDesktop(CClient& client, long nDesktop)
{
    client.nDesktop = nDesktop;
    SetLongs(client.window, A(Atoms::NetWmDesktop), XA_CARDINAL, {nDesktop});
    ShowFrame(client, !client.bIconic && OnShownDesktop(client));
}

// As a pager's request is answered: to the window's desktop, the window alone restored and
// raised, given the keyboard.
void Activate(CClient& client)
{
    if (!OnShownDesktop(client))
        SwitchDesktop(client.nDesktop);
    if (client.bIconic)
        Restore(client);
    Raise(client);
    GiveKeyboard(client);
}

// The frame's corner for a client that asks for (x, y) as its win_gravity reads it (ICCCM 4.1.2.3).
void FrameCorner(Window window, int x, int y, int* pFrameX, int* pFrameY)
{
    XSizeHints hints{};
    long nSupplied = 0;
    int nGravity = NorthWestGravity;
    if (XGetWMNormalHints(g_pDisplay, window, &hints, &nSupplied) != 0 &&
        (hints.flags & PWinGravity) != 0)
        nGravity = hints.win_gravity;
    if (nGravity == StaticGravity) {
        *pFrameX = x - kLeft;
        *pFrameY = y - kTop;
        return;
    }
    // Of the frame's added width and height, how many halves the reference point moves.
    int nHalvesX = 0;
    int nHalvesY = 0;
    switch (nGravity) {
    case NorthGravity: nHalvesX = 1; break;
    case NorthEastGravity: nHalvesX = 2; break;
    case WestGravity: nHalvesY = 1; break;
    case CenterGravity: nHalvesX = nHalvesY = 1; break;
    case EastGravity:
        nHalvesX = 2;
        nHalvesY = 1;
        break;
    case SouthWestGravity: nHalvesY = 2; break;
    case SouthGravity:
        nHalvesX = 1;
        nHalvesY = 2;
        break;
    case SouthEastGravity: nHalvesX = nHalvesY = 2; break;
    default: break;
    }
    *pFrameX = x - nHalvesX * (kLeft + kRight) / 2;
    *pFrameY = y - nHalvesY * (kTop + kBottom) / 2;
}

CClient& Manage(Window window, bool bMapped)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(g_pDisplay, window, &attributes);
    int nFrameX = 0;
    int nFrameY = 0;
    FrameCorner(window, attributes.x, attributes.y, &nFrameX, &nFrameY);
    CClient client;
    client.window = window;
    client.nWidth = attributes.width;
    client.nHeight = attributes.height;
    client.nDesktop = g_nCurrentDesktop;
    client.frame = XCreateSimpleWindow(g_pDisplay, g_root, nFrameX, nFrameY,
                                       static_cast<unsigned>(attributes.width + kLeft + kRight),
                                       static_cast<unsigned>(attributes.height + kTop + kBottom), 0,
                                       0, 0x808080);
    XSelectInput(g_pDisplay, client.frame, SubstructureRedirectMask | SubstructureNotifyMask);
    XSelectInput(g_pDisplay, window, PropertyChangeMask | FocusChangeMask);
    XSetWindowBorderWidth(g_pDisplay, window, 0);
    XAddToSaveSet(g_pDisplay, window);
    // A mapped window reparented is unmapped and mapped again by the server; the unmap is told on
    // the root, not on the frame.
    XReparentWindow(g_pDisplay, window, client.frame, kLeft, kTop);
    XGrabButton(g_pDisplay, AnyButton, AnyModifier, window, False, ButtonPressMask, GrabModeSync,
                GrabModeAsync, None, None);
    client.bClientMapped = bMapped;
    g_clients.push_back(client);
    CClient& managed = g_clients.back();
    SetLongs(window, A(Atoms::NetWmDesktop), XA_CARDINAL, {managed.nDesktop});
    WriteExtents(window);
    WriteClientList();
    XWMHints* pHints = XGetWMHints(g_pDisplay, window);
    const bool bStartsIconic = pHints != nullptr && (pHints->flags & StateHint) != 0 &&
                               pHints->initial_state == IconicState;
    if (pHints != nullptr)
        XFree(pHints);
    if (bStartsIconic) {
        Minimise(managed);
    } else {
        Restore(managed);
        if (Mode("newfocus", "on"))
            GiveKeyboard(managed);
    }
    SendConfigureNotify(managed);
    return managed;
}

// The client leaves this manager: withdrawn by its owner (still there, handed back to the root)
// or destroyed.
void Unmanage(Window window, bool bDestroyed)
{
    auto found = std::find_if(g_clients.begin(), g_clients.end(),
                              [window](const CClient& client) { return client.window == window; });
    if (found == g_clients.end())
        return;
    const CClient client = *found;
    g_clients.erase(found);
    if (!bDestroyed) {
        XWindowAttributes frame{};
        XGetWindowAttributes(g_pDisplay, client.frame, &frame);
        XUnmapWindow(g_pDisplay, window);
        XReparentWindow(g_pDisplay, window, g_root, frame.x + kLeft, frame.y + kTop);
        XRemoveFromSaveSet(g_pDisplay, window);
        XDeleteProperty(g_pDisplay, window, A(Atoms::WmState));
        XDeleteProperty(g_pDisplay, window, A(Atoms::NetWmDesktop));
        XUngrabButton(g_pDisplay, AnyButton, AnyModifier, window);
    }
    XDestroyWindow(g_pDisplay, client.frame);
    g_heldActivations.erase(std::remove(g_heldActivations.begin(), g_heldActivations.end(), window),
                            g_heldActivations.end());
    WriteClientList();
    if (g_active != window)
        return;
    WriteActive(0);
    if (!Mode("refocus", "on"))
        return;
    // The keyboard to the owner where it is shown, else to the topmost frame shown.
    CClient* pNext = ClientOf(TransientFor(window));
    if (pNext == nullptr || !pNext->bFrameMapped) {
        pNext = nullptr;
        Window rootReturn = 0;
        Window parent = 0;
        Window* pChildren = nullptr;
        unsigned int nChildren = 0;
        if (XQueryTree(g_pDisplay, g_root, &rootReturn, &parent, &pChildren, &nChildren) != 0) {
            for (unsigned int i = nChildren; i > 0 && pNext == nullptr; --i) {
                CClient* pCandidate = ClientByFrame(pChildren[i - 1]);
                if (pCandidate != nullptr && pCandidate->bFrameMapped)
                    pNext = pCandidate;
            }
            if (pChildren != nullptr)
                XFree(pChildren);
        }
    }
    if (pNext != nullptr)
        GiveKeyboard(*pNext);
}

void OnConfigureRequest(const XConfigureRequestEvent& request)
{
    CClient* pClient = ClientOf(request.window);
    if (pClient == nullptr) {
        XWindowChanges changes{};
        changes.x = request.x;
        changes.y = request.y;
        changes.width = request.width;
        changes.height = request.height;
        changes.border_width = request.border_width;
        changes.sibling = request.above;
        changes.stack_mode = request.detail;
        XConfigureWindow(g_pDisplay, request.window, static_cast<unsigned>(request.value_mask),
                         &changes);
        return;
    }
    CClient& client = *pClient;
    if ((request.value_mask & CWStackMode) != 0 && Mode("restack", "obey")) {
        XWindowChanges changes{};
        changes.stack_mode = request.detail;
        unsigned int nMask = CWStackMode;
        if ((request.value_mask & CWSibling) != 0) {
            const CClient* pSibling = ClientOf(request.above);
            changes.sibling = pSibling != nullptr ? pSibling->frame : request.above;
            nMask |= CWSibling;
        }
        XConfigureWindow(g_pDisplay, client.frame, nMask, &changes);
    }
    if ((request.value_mask & (CWX | CWY | CWWidth | CWHeight)) != 0 && Mode("configure", "obey")) {
        XWindowAttributes frame{};
        XGetWindowAttributes(g_pDisplay, client.frame, &frame);
        if ((request.value_mask & CWWidth) != 0)
            client.nWidth = request.width;
        if ((request.value_mask & CWHeight) != 0)
            client.nHeight = request.height;
        int nFrameX = frame.x;
        int nFrameY = frame.y;
        if ((request.value_mask & (CWX | CWY)) != 0) {
            int nAskedX = (request.value_mask & CWX) != 0 ? request.x : frame.x + kLeft;
            int nAskedY = (request.value_mask & CWY) != 0 ? request.y : frame.y + kTop;
            FrameCorner(client.window, nAskedX, nAskedY, &nFrameX, &nFrameY);
        }
        XMoveResizeWindow(g_pDisplay, client.frame, nFrameX, nFrameY,
                          static_cast<unsigned>(client.nWidth + kLeft + kRight),
                          static_cast<unsigned>(client.nHeight + kTop + kBottom));
        XResizeWindow(g_pDisplay, client.window, static_cast<unsigned>(client.nWidth),
                      static_cast<unsigned>(client.nHeight));
    }
    SendConfigureNotify(client);
}

void SetSize(CClient& client, int nWidth, int nHeight)
{
    client.nWidth = nWidth;
    client.nHeight = nHeight;
    XResizeWindow(g_pDisplay, client.frame, static_cast<unsigned>(nWidth + kLeft + kRight),
                  static_cast<unsigned>(nHeight + kTop + kBottom));
    XResizeWindow(g_pDisplay, client.window, static_cast<unsigned>(nWidth),
                  static_cast<unsigned>(nHeight));
    SendConfigureNotify(client);
}

void ChangeNetStates(CClient& client, long nAction, const long* pAtoms)
{
    std::vector<long> states = GetLongs(client.window, A(Atoms::NetWmState));
    for (int i = 0; i < 2; ++i) {
        const long atom = pAtoms[i];
        // Whether the window is minimised is this manager's to say.
        if (atom == 0 || atom == static_cast<long>(A(Atoms::NetWmStateHidden)))
            continue;
        auto found = std::find(states.begin(), states.end(), atom);
        const bool bHas = found != states.end();
        const bool bWants = nAction == kNetStateAdd || (nAction == kNetStateToggle && !bHas);
        if (bHas && !bWants)
            states.erase(found);
        if (!bHas && bWants)
            states.push_back(atom);
    }
    SetLongs(client.window, A(Atoms::NetWmState), XA_ATOM, states);
}

void OnClientMessage(const XClientMessageEvent& message)
{
    const Atom type = message.message_type;
    if (type == A(Atoms::NetCurrentDesktop)) {
        if (message.data.l[0] >= 0 && message.data.l[0] < kDesktops)
            SwitchDesktop(message.data.l[0]);
        return;
    }
    if (type == A(Atoms::NetRequestFrameExtents)) {
        WriteExtents(message.window);
        return;
    }
    CClient* pClient = ClientOf(message.window);
    if (pClient == nullptr)
        return;
    CClient& client = *pClient;
    if (type == A(Atoms::WmChangeState) && message.data.l[0] == IconicState) {
        Minimise(client);
        if (Mode("iconify", "family"))
            for (Window window : TransientsOf(client.window))
                Minimise(*ClientOf(window));
    } else if (type == A(Atoms::NetActiveWindow)) {
        if (Mode("activation", "hold"))
            g_heldActivations.push_back(client.window);
        else
            Activate(client);
    } else if (type == A(Atoms::NetWmState)) {
        ChangeNetStates(client, message.data.l[0], &message.data.l[1]);
    } else if (type == A(Atoms::NetWmDesktop)) {
        if (Mode("desktop", "obey") && (message.data.l[0] == kAllDesktops ||
                                        (message.data.l[0] >= 0 && message.data.l[0] < kDesktops)))
            MoveToDesktop(client, message.data.l[0]);
    } else if (type == A(Atoms::NetCloseWindow)) {
        SendProtocol(client.window, A(Atoms::WmDeleteWindow), message.data.l[0]);
    }
}

// A map request answered: a window managed, or a minimised one restored (ICCCM: a map of a
// minimised window asks for it back).
void AnswerMapRequest(Window window)
{
    if (CClient* pClient = ClientOf(window)) {
        if (pClient->bIconic) {
            Restore(*pClient);
            if (Mode("newfocus", "on"))
                GiveKeyboard(*pClient);
        } else {
            MapClient(*pClient);
        }
        return;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(g_pDisplay, window, &attributes) == 0)
        return;
    if (attributes.override_redirect) {
        XMapWindow(g_pDisplay, window);
        return;
    }
    Manage(window, false);
}

void OnMapRequest(Window window)
{
    if (Mode("map", "hold")) {
        if (std::find(g_heldMaps.begin(), g_heldMaps.end(), window) == g_heldMaps.end())
            g_heldMaps.push_back(window);
        return;
    }
    AnswerMapRequest(window);
}

void OnUnmap(const XUnmapEvent& unmap)
{
    CClient* pClient = ClientOf(unmap.window);
    if (pClient == nullptr)
        return;
    if (unmap.send_event) {
        // XWithdrawWindow's word: a minimised window is withdrawn with no real unmap.
        if (!pClient->bClientMapped || pClient->bIconic)
            Unmanage(unmap.window, false);
        return;
    }
    if (unmap.event != pClient->frame)
        return;
    if (pClient->nUnmapsExpected > 0) {
        --pClient->nUnmapsExpected;
        return;
    }
    pClient->bClientMapped = false;
    Unmanage(unmap.window, false);
}

void OnEvent(XEvent& event)
{
    switch (event.type) {
    case MapRequest: OnMapRequest(event.xmaprequest.window); break;
    case ConfigureRequest: OnConfigureRequest(event.xconfigurerequest); break;
    case ClientMessage: OnClientMessage(event.xclient); break;
    case UnmapNotify: OnUnmap(event.xunmap); break;
    case DestroyNotify:
        if (ClientOf(event.xdestroywindow.window) != nullptr) {
            g_heldActivations.erase(std::remove(g_heldActivations.begin(), g_heldActivations.end(),
                                                event.xdestroywindow.window),
                                    g_heldActivations.end());
            Unmanage(event.xdestroywindow.window, true);
        }
        g_heldMaps.erase(
            std::remove(g_heldMaps.begin(), g_heldMaps.end(), event.xdestroywindow.window),
            g_heldMaps.end());
        break;
    case FocusIn:
        // The keyboard moved by a client itself: the record follows it.
        if (event.xfocus.mode == NotifyNormal && event.xfocus.detail != NotifyPointer &&
            ClientOf(event.xfocus.window) != nullptr && g_active != event.xfocus.window)
            WriteActive(event.xfocus.window);
        break;
    case ButtonPress: {
        // Click to focus: the click reaches the client once the keyboard is given.
        if (CClient* pClient = ClientOf(event.xbutton.window)) {
            Raise(*pClient);
            GiveKeyboard(*pClient);
        }
        XAllowEvents(g_pDisplay, ReplayPointer, event.xbutton.time);
        break;
    }
    default: break;
    }
}

std::string Hex(Window window)
{
    char szText[32];
    std::snprintf(szText, sizeof szText, "0x%lx", window);
    return szText;
}

std::string Describe(const CClient& client)
{
    std::string strNet;
    for (long atom : GetLongs(client.window, A(Atoms::NetWmState))) {
        char* pszName = XGetAtomName(g_pDisplay, static_cast<Atom>(atom));
        if (pszName == nullptr)
            continue;
        std::string strName = pszName;
        XFree(pszName);
        const std::string strPrefix = "_NET_WM_STATE_";
        if (strName.compare(0, strPrefix.size(), strPrefix) == 0)
            strName = strName.substr(strPrefix.size());
        if (!strNet.empty())
            strNet += ',';
        strNet += strName;
    }
    Window focus = 0;
    int nRevert = 0;
    XGetInputFocus(g_pDisplay, &focus, &nRevert);
    return "frame=" + Hex(client.frame) + " state=" + (client.bIconic ? "iconic" : "normal") +
           " shown=" + (client.bFrameMapped && client.bClientMapped ? "1" : "0") +
           " desktop=" + std::to_string(client.nDesktop) + " net=" + strNet +
           " focus=" + (focus == client.window ? "1" : "0");
}

// Hands every client back to the root before exiting: all mapped, or the minimised and hidden
// ones unmapped. Their records stay as they were, as real managers leave them.
void HandBack(bool bMapped)
{
    for (CClient& client : g_clients) {
        XWindowAttributes frame{};
        XGetWindowAttributes(g_pDisplay, client.frame, &frame);
        const bool bShown = client.bFrameMapped && client.bClientMapped;
        if (!bShown && !bMapped)
            XUnmapWindow(g_pDisplay, client.window);
        XReparentWindow(g_pDisplay, client.window, g_root, frame.x + kLeft, frame.y + kTop);
        XRemoveFromSaveSet(g_pDisplay, client.window);
        if (bShown || bMapped)
            XMapWindow(g_pDisplay, client.window);
        XDestroyWindow(g_pDisplay, client.frame);
    }
    XSync(g_pDisplay, False);
}

struct CPending
{
    std::string strSeq;
    std::deque<Window>* pQueue = nullptr;
    Window window = 0;  // the window awaited, or 0 for any
};
std::vector<CPending> g_awaits;

void Reply(const std::string& strSeq, const std::string& strText)
{
    std::printf("%s %s\n", strSeq.c_str(), strText.c_str());
    std::fflush(stdout);
}

void AnswerAwaits()
{
    for (auto it = g_awaits.begin(); it != g_awaits.end();) {
        const std::deque<Window>& queue = *it->pQueue;
        const bool bCame = it->window == 0
                               ? !queue.empty()
                               : std::find(queue.begin(), queue.end(), it->window) != queue.end();
        if (!bCame) {
            ++it;
            continue;
        }
        Reply(it->strSeq, "ok " + Hex(it->window == 0 ? queue.front() : it->window));
        it = g_awaits.erase(it);
    }
}

// Runs one command line; returns its answer, or an empty string for one answered later.
std::string Run(const std::string& strSeq, std::istringstream& words)
{
    std::string strVerb;
    words >> strVerb;
    std::string strArgument;
    words >> strArgument;
    const Window window = std::strtoul(strArgument.c_str(), nullptr, 0);
    std::string strValue;
    words >> strValue;
    if (strVerb == "mode") {
        if (g_modes.count(strArgument) == 0)
            return "error no mode " + strArgument;
        g_modes[strArgument] = strValue;
        return "ok";
    }
    if (strVerb == "await") {
        const Window awaited = std::strtoul(strValue.c_str(), nullptr, 0);
        CPending pending{strSeq, strArgument == "map" ? &g_heldMaps : &g_heldActivations, awaited};
        g_awaits.push_back(pending);
        AnswerAwaits();
        return "";
    }
    if (strVerb == "pause") {
        XSync(g_pDisplay, False);
        usleep(static_cast<useconds_t>(std::strtoul(strArgument.c_str(), nullptr, 0) * 1000));
        return "ok";
    }
    if (strVerb == "drop") {
        g_heldActivations.clear();
        return "ok";
    }
    if (strVerb == "switch") {
        SwitchDesktop(std::strtol(strArgument.c_str(), nullptr, 0));
        return "ok";
    }
    if (strVerb == "list") {
        std::string strList = "ok";
        for (const CClient& client : g_clients) {
            strList.append(" ").append(Hex(client.window));
            strList.append(client.bIconic ? ":iconic:" : ":normal:");
            strList.append(std::to_string(client.nDesktop));
        }
        return strList;
    }
    if (strVerb == "exit") {
        HandBack(strArgument == "mapped");
        Reply(strSeq, "ok");
        XCloseDisplay(g_pDisplay);
        std::exit(0);
    }
    if (strVerb == "die") {
        Reply(strSeq, "ok");
        _exit(0);
    }
    if (strVerb == "map") {
        auto found = std::find(g_heldMaps.begin(), g_heldMaps.end(), window);
        if (found == g_heldMaps.end())
            return "error no map request held of " + strArgument;
        g_heldMaps.erase(found);
        AnswerMapRequest(window);
        return "ok";
    }
    if (strVerb == "answer") {
        auto found = std::find(g_heldActivations.begin(), g_heldActivations.end(), window);
        if (found == g_heldActivations.end())
            return "error no activation queued of " + strArgument;
        g_heldActivations.erase(found);
        Activate(*ClientOf(window));
        return "ok";
    }
    CClient* pClient = ClientOf(window);
    if (pClient == nullptr)
        return "error no client " + strArgument;
    CClient& client = *pClient;
    std::vector<Window> family = {window};
    if (strVerb.size() > 7 && strVerb.compare(strVerb.size() - 7, 7, "-family") == 0) {
        for (Window owned : TransientsOf(window))
            family.push_back(owned);
        strVerb.resize(strVerb.size() - 7);
    }
    if (strVerb == "activate") {
        Activate(client);
    } else if (strVerb == "focus") {
        GiveKeyboard(client);
    } else if (strVerb == "raise") {
        for (Window member : family)
            Raise(*ClientOf(member));
    } else if (strVerb == "minimise") {
        for (Window member : family)
            Minimise(*ClientOf(member));
    } else if (strVerb == "restore") {
        for (Window member : family)
            Restore(*ClientOf(member));
    } else if (strVerb == "hide") {
        Hide(client);
    } else if (strVerb == "show") {
        Show(client);
    } else if (strVerb == "write-state") {
        client.bIconic = strValue == "iconic";
        WriteWmState(client, client.bIconic ? IconicState : NormalState);
    } else if (strVerb == "write-net") {
        WriteHidden(client, strValue == "hidden");
    } else if (strVerb == "desktop") {
        MoveToDesktop(client, std::strtol(strValue.c_str(), nullptr, 0));
    } else if (strVerb == "size") {
        int nWidth = 0;
        int nHeight = 0;
        if (std::sscanf(strValue.c_str(), "%dx%d", &nWidth, &nHeight) != 2)
            return "error no size " + strValue;
        SetSize(client, nWidth, nHeight);
    } else if (strVerb == "query") {
        return "ok " + Describe(client);
    } else {
        return "error no command " + strVerb;
    }
    return "ok";
}

void InternAtoms()
{
    const std::string strSelection = "WM_S" + std::to_string(DefaultScreen(g_pDisplay));
    // clang-format off
    const char* apszNames[static_cast<int>(Atoms::Count)] = {
        "WM_STATE", "WM_CHANGE_STATE", "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW",
        strSelection.c_str(), "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME",
        "UTF8_STRING", "_NET_NUMBER_OF_DESKTOPS", "_NET_CURRENT_DESKTOP", "_NET_WORKAREA",
        "_NET_CLIENT_LIST", "_NET_ACTIVE_WINDOW", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
        "_NET_WM_DESKTOP", "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS", "_NET_CLOSE_WINDOW",
    };
    // clang-format on
    XInternAtoms(g_pDisplay, const_cast<char**>(apszNames), static_cast<int>(Atoms::Count), False,
                 g_atoms);
}

// Takes the screen and writes the root's records; false where another manager holds it.
bool TakeScreen()
{
    XSetErrorHandler(NoteOtherManager);
    XSelectInput(g_pDisplay, g_root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(g_pDisplay, False);
    XSetErrorHandler(IgnoreErrors);
    if (g_bOtherManager)
        return false;
    g_check = XCreateSimpleWindow(g_pDisplay, g_root, -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(g_pDisplay, g_check, PropertyChangeMask);
    XSetSelectionOwner(g_pDisplay, A(Atoms::WmSelection), g_check, CurrentTime);
    const char szName[] = "scripted";
    XChangeProperty(g_pDisplay, g_check, A(Atoms::NetWmName), A(Atoms::Utf8String), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(szName),
                    sizeof szName - 1);
    SetLongs(g_check, A(Atoms::NetSupportingWmCheck), XA_WINDOW, {static_cast<long>(g_check)});
    SetLongs(g_root, A(Atoms::NetSupportingWmCheck), XA_WINDOW, {static_cast<long>(g_check)});
    std::vector<long> supported;
    for (Atoms eName :
         {Atoms::NetSupportingWmCheck, Atoms::NetNumberOfDesktops, Atoms::NetCurrentDesktop,
          Atoms::NetWorkarea, Atoms::NetClientList, Atoms::NetActiveWindow, Atoms::NetWmState,
          Atoms::NetWmStateHidden, Atoms::NetWmDesktop, Atoms::NetFrameExtents,
          Atoms::NetRequestFrameExtents, Atoms::NetCloseWindow})
        supported.push_back(static_cast<long>(A(eName)));
    SetLongs(g_root, A(Atoms::NetSupported), XA_ATOM, supported);
    SetLongs(g_root, A(Atoms::NetNumberOfDesktops), XA_CARDINAL, {kDesktops});
    SetLongs(g_root, A(Atoms::NetCurrentDesktop), XA_CARDINAL, {0});
    const long nWidth = DisplayWidth(g_pDisplay, DefaultScreen(g_pDisplay));
    const long nHeight = DisplayHeight(g_pDisplay, DefaultScreen(g_pDisplay));
    SetLongs(g_root, A(Atoms::NetWorkarea), XA_CARDINAL,
             {0, 0, nWidth, nHeight, 0, 0, nWidth, nHeight});
    WriteClientList();
    WriteActive(0);
    // Windows already on the screen are taken into frames, as a manager starting does.
    Window rootReturn = 0;
    Window parent = 0;
    Window* pChildren = nullptr;
    unsigned int nChildren = 0;
    if (XQueryTree(g_pDisplay, g_root, &rootReturn, &parent, &pChildren, &nChildren) != 0) {
        for (unsigned int i = 0; i < nChildren; ++i) {
            XWindowAttributes attributes{};
            if (pChildren[i] != g_check &&
                XGetWindowAttributes(g_pDisplay, pChildren[i], &attributes) != 0 &&
                !attributes.override_redirect && attributes.map_state == IsViewable)
                Manage(pChildren[i], true);
        }
        if (pChildren != nullptr)
            XFree(pChildren);
    }
    XSync(g_pDisplay, False);
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: scripted_wm COMMAND_FIFO\n");
        return 2;
    }
    // Read and written: the FIFO then never reads as ended between two writers.
    const int nFifo = open(argv[1], O_RDWR | O_NONBLOCK);
    if (nFifo < 0) {
        std::perror(argv[1]);
        return 2;
    }
    g_pDisplay = XOpenDisplay(nullptr);
    if (g_pDisplay == nullptr) {
        std::fprintf(stderr, "scripted_wm: no X display\n");
        return 2;
    }
    g_root = DefaultRootWindow(g_pDisplay);
    InternAtoms();
    if (!TakeScreen()) {
        std::fprintf(stderr, "scripted_wm: another window manager holds the screen\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::string strBuffer;
    for (;;) {
        while (XPending(g_pDisplay) > 0) {
            XEvent event;
            XNextEvent(g_pDisplay, &event);
            OnEvent(event);
        }
        XFlush(g_pDisplay);
        AnswerAwaits();
        pollfd fds[2] = {{ConnectionNumber(g_pDisplay), POLLIN, 0}, {nFifo, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
            continue;
        if ((fds[1].revents & POLLIN) == 0)
            continue;
        char chunk[4096];
        const ssize_t nRead = read(nFifo, chunk, sizeof chunk);
        if (nRead <= 0)
            continue;
        strBuffer.append(chunk, static_cast<size_t>(nRead));
        for (size_t nEnd = strBuffer.find('\n'); nEnd != std::string::npos;
             nEnd = strBuffer.find('\n')) {
            std::istringstream words(strBuffer.substr(0, nEnd));
            strBuffer.erase(0, nEnd + 1);
            std::string strSeq;
            if (!(words >> strSeq))
                continue;
            const std::string strAnswer = Run(strSeq, words);
            XSync(g_pDisplay, False);
            if (!strAnswer.empty())
                Reply(strSeq, strAnswer);
        }
    }
}
