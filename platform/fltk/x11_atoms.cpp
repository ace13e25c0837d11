#include "platform/fltk/x11_atoms.h"

#include <FL/x.H>
#include <X11/Xatom.h>

#include <string>

namespace {
Atom g_atoms[static_cast<int>(XAtom::Count)] = {};
}  // namespace

void PrepareAtoms()
{
    const std::string strSelection = "WM_S" + std::to_string(fl_screen);
    // clang-format off
    const char* apszNames[static_cast<int>(XAtom::Count)] = {
        "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG",
        "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
        "_MOTIF_WM_HINTS", "_NET_ACTIVE_WINDOW", "_NET_SUPPORTING_WM_CHECK", "_NET_FRAME_EXTENTS",
        "WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SHADED",
        "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS",
        "_NET_WM_USER_TIME", "_HOLDEM_ODDS_TIME_PROBE", strSelection.c_str(), "_NET_CURRENT_DESKTOP",
        "_NET_WM_DESKTOP", "_NET_WORKAREA", "_NET_WM_STATE_MODAL", "WM_CLIENT_LEADER", "_NET_WM_PING",
    };
    // clang-format on
    XInternAtoms(fl_display, const_cast<char**>(apszNames), static_cast<int>(XAtom::Count), False,
                 g_atoms);
}

Atom GetAtom(XAtom eName)
{
    if (g_atoms[static_cast<int>(eName)] == None)
        PrepareAtoms();
    return g_atoms[static_cast<int>(eName)];
}

bool ReadProperty(Window window, Atom property, Atom type, long nMaxItems,
                  std::vector<long>* pItems)
{
    Atom actualType = None;
    int nFormat = 0;
    unsigned long nItems = 0;
    unsigned long nAfter = 0;
    unsigned char* pData = nullptr;
    const int nResult = XGetWindowProperty(fl_display, window, property, 0, nMaxItems, False, type,
                                           &actualType, &nFormat, &nItems, &nAfter, &pData);
    pItems->clear();
    if (nResult == Success && nFormat == 32 && actualType == type && pData != nullptr) {
        const long* pFirst = reinterpret_cast<const long*>(pData);
        pItems->assign(pFirst, pFirst + nItems);
    }
    if (pData != nullptr)
        XFree(pData);
    return nResult == Success;
}

bool ReadWindowProperty(Window window, Atom property, Window* pValue)
{
    std::vector<long> items;
    const bool bExists = ReadProperty(window, property, XA_WINDOW, 1, &items);
    *pValue = items.size() == 1 ? static_cast<Window>(items[0]) : 0;
    return bExists;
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
