// The names the X backend asks the server about, interned once in one table, and the property
// and message helpers every part of the backend shares.
#pragma once

#include <X11/Xlib.h>

#include <vector>

enum class XAtom
{
    NetWmWindowType,
    TypeNormal,
    TypeDialog,
    TypeUtility,
    NetWmState,
    StateAbove,
    StateSkipTaskbar,
    MotifWmHints,
    NetActiveWindow,
    NetSupportingWmCheck,
    NetFrameExtents,
    WmState,
    StateHidden,
    StateShaded,
    WmProtocols,
    WmDeleteWindow,
    WmTakeFocus,
    NetWmUserTime,
    ServerTimeProbe,
    WmSelection,  // the screen's WM_Sn, which a window manager of it owns
    NetCurrentDesktop,
    NetWmDesktop,
    NetWorkarea,
    StateModal,
    WmClientLeader,
    NetWmPing,
    Count,
};

// Interns every name in one round trip; before any window is shown.
void PrepareAtoms();
Atom GetAtom(XAtom eName);

// Up to nMaxItems items of a format-32 property of the given type, as Xlib hands them back: as
// longs. Empty when the property is not set or has another type or format; false only when the
// window it is read from does not exist.
bool ReadProperty(Window window, Atom property, Atom type, long nMaxItems,
                  std::vector<long>* pItems);
// The window a window property names, or 0 when the property is not set; false when the window
// the property is read from does not exist.
bool ReadWindowProperty(Window window, Atom property, Window* pValue);
// A client message about the window to the window manager, through the root.
void SendToRoot(Window window, Atom message, long l0, long l1, long l2);
