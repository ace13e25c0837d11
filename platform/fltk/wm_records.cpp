#include "platform/fltk/wm_records.h"

#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/fltk/dialog_window.h"
#include "platform/fltk/x11_atoms.h"
#include "platform/fltk/x11_hints.h"
#include "platform/fltk/x_errors.h"

namespace {
constexpr long kMaxStates = 64;  // more states than any window manager sets
constexpr long kWmStateFields = 2;
constexpr long kIconicState = 3;
constexpr int kFrameExtentFields = 4;
// Where XFixes tells of the WM_Sn selection's owner changing; 0 without XFixes.
int g_nFixesFirstEvent = 0;

// The property's items as X holds them now: a round trip.
std::vector<long> ReadRecordedProperty(Window window, RecordedProperty eProperty)
{
    std::vector<long> items;
    switch (eProperty) {
    case RecordedProperty::WmState:
        ReadProperty(window, GetAtom(XAtom::WmState), GetAtom(XAtom::WmState), kWmStateFields,
                     &items);
        break;
    case RecordedProperty::NetWmState:
        ReadProperty(window, GetAtom(XAtom::NetWmState), XA_ATOM, kMaxStates, &items);
        break;
    case RecordedProperty::NetWmDesktop:
        ReadProperty(window, GetAtom(XAtom::NetWmDesktop), XA_CARDINAL, 1, &items);
        break;
    case RecordedProperty::NetFrameExtents:
        ReadProperty(window, GetAtom(XAtom::NetFrameExtents), XA_CARDINAL, kFrameExtentFields,
                     &items);
        break;
    }
    return items;
}

// The program's record of its window; none for another client's window or one not shown.
CWindowRecord* RecordOf(Window window)
{
    CDialogWindow* pWindow = dynamic_cast<CDialogWindow*>(fl_find(window));
    return pWindow != nullptr ? &pWindow->Record() : nullptr;
}

// The state WM_STATE records (its first field; the icon window follows), none without a record.
std::optional<long> ReadWmStateField(Window window)
{
    const std::vector<long> items = RecordedItems(window, RecordedProperty::WmState);
    if (items.empty())
        return std::nullopt;
    return items[0];
}

// The window's extended-hints states, and whether the hidden one is among them.
bool ReadNetStates(Window window, std::vector<long>* pStates)
{
    *pStates = RecordedItems(window, RecordedProperty::NetWmState);
    return std::find(pStates->begin(), pStates->end(),
                     static_cast<long>(GetAtom(XAtom::StateHidden))) != pStates->end();
}

// The program wrote the property itself: its record reads it again, not waiting for X to tell.
void NoteOwnWrite(Window window, RecordedProperty eProperty)
{
    if (CWindowRecord* pRecord = RecordOf(window))
        pRecord->Changed(eProperty);
}
}  // namespace

std::vector<long> RecordedItems(Window window, RecordedProperty eProperty)
{
    const auto read = [window](RecordedProperty eRead) {
        return ReadRecordedProperty(window, eRead);
    };
    if (CWindowRecord* pRecord = RecordOf(window))
        return pRecord->Get(eProperty, read);
    return read(eProperty);
}

std::optional<RecordedProperty> RecordedPropertyOf(const XEvent& event)
{
    if (event.type != PropertyNotify)
        return std::nullopt;
    if (event.xproperty.atom == GetAtom(XAtom::WmState))
        return RecordedProperty::WmState;
    if (event.xproperty.atom == GetAtom(XAtom::NetWmState))
        return RecordedProperty::NetWmState;
    if (event.xproperty.atom == GetAtom(XAtom::NetWmDesktop))
        return RecordedProperty::NetWmDesktop;
    return std::nullopt;
}

WindowManagerMark ReadWindowManagerMark(CXErrorFilter* pErrorFilter)
{
    Display* pDisplay = fl_display;
    const Window root = RootWindow(pDisplay, fl_screen);
    WindowManagerMark mark;
    // ICCCM: a window manager owns the screen's WM_Sn selection; every one, whatever else it
    // follows, holds the root's substructure redirect, which the root's event masks show.
    mark.selectionOwner = XGetSelectionOwner(pDisplay, GetAtom(XAtom::WmSelection));
    XWindowAttributes attributes{};
    mark.bRedirect = XGetWindowAttributes(pDisplay, root, &attributes) != 0 &&
                     (attributes.all_event_masks & SubstructureRedirectMask) != 0;
    // The extended hints' check window names itself; one that died leaves the root's record
    // behind, naming a window that went with it. Asking about a window that may be gone is an
    // error expected here.
    Window supporting = 0;
    if (ReadWindowProperty(root, GetAtom(XAtom::NetSupportingWmCheck), &supporting) &&
        supporting != 0) {
        const unsigned long nFirst = NextRequest(pDisplay);
        Window self = 0;
        const bool bExists =
            ReadWindowProperty(supporting, GetAtom(XAtom::NetSupportingWmCheck), &self);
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
    const std::vector<long> extents = RecordedItems(window, RecordedProperty::NetFrameExtents);
    if (extents.size() != kFrameExtentFields)
        return FrameMargins{};
    // Left, right, top, bottom; set by the window manager, they may hold anything, and no side of
    // a frame is wider than the screen.
    const long nWidth = DisplayWidth(fl_display, fl_screen);
    const long nHeight = DisplayHeight(fl_display, fl_screen);
    auto within = [](long nExtent, long nMax) {
        return static_cast<int>(std::clamp(nExtent, 0L, nMax));
    };
    return FrameMargins{within(extents[0], nWidth), within(extents[2], nHeight),
                        within(extents[1], nWidth), within(extents[3], nHeight)};
}

bool ReadToldFrame(Window window, const RECT& client, RECT* pFrame)
{
    const FrameMargins margins = ReadFrameExtents(window);
    if (margins.left == 0 && margins.top == 0 && margins.right == 0 && margins.bottom == 0)
        return false;
    *pFrame = RECT{client.left - margins.left, client.top - margins.top,
                   client.right + margins.right, client.bottom + margins.bottom};
    return true;
}

void ReadWorkAreas(std::vector<long>* pWorkAreas, std::optional<long>* pDesktop)
{
    // More desktops than anybody uses; a work area is four numbers.
    constexpr long kMaxWorkAreaItems = 4 * 64;
    const Window root = RootWindow(fl_display, fl_screen);
    ReadProperty(root, GetAtom(XAtom::NetWorkarea), XA_CARDINAL, kMaxWorkAreaItems, pWorkAreas);
    std::vector<long> current;
    ReadProperty(root, GetAtom(XAtom::NetCurrentDesktop), XA_CARDINAL, 1, &current);
    *pDesktop = current.empty() ? std::nullopt : std::optional<long>(current[0]);
}

WindowManagerState ReadWindowManagerState(Window window)
{
    constexpr long kNormalState = 1;
    if (const std::optional<long> nState = ReadWmStateField(window)) {
        if (*nState == kIconicState)
            return WindowManagerState::Iconic;
        return *nState == kNormalState ? WindowManagerState::Normal : WindowManagerState::Withdrawn;
    }
    // No WM_STATE: a window manager of the extended hints only may still say it hid the window.
    std::vector<long> states;
    return ReadNetStates(window, &states) ? WindowManagerState::Iconic
                                          : WindowManagerState::Withdrawn;
}

bool IsAwayOnAnotherDesktop(Window window)
{
    constexpr long kOnEveryDesktop = 0xffffffffL;
    std::vector<long> states;
    if (ReadNetStates(window, &states))
        return false;
    const std::vector<long> desktop = RecordedItems(window, RecordedProperty::NetWmDesktop);
    if (desktop.empty() || (desktop[0] & kOnEveryDesktop) == kOnEveryDesktop)
        return false;
    std::vector<long> current;
    ReadProperty(RootWindow(fl_display, fl_screen), GetAtom(XAtom::NetCurrentDesktop), XA_CARDINAL,
                 1, &current);
    return !current.empty() && (current[0] & kOnEveryDesktop) != (desktop[0] & kOnEveryDesktop);
}

bool IsRolledUp(Window window, bool bInMappedFrame)
{
    if (!bInMappedFrame)
        return false;
    std::vector<long> states;
    ReadNetStates(window, &states);
    return std::find(states.begin(), states.end(),
                     static_cast<long>(GetAtom(XAtom::StateShaded))) != states.end();
}

bool IsFrameExtentsEvent(const XEvent& event)
{
    return event.type == PropertyNotify && event.xproperty.atom == GetAtom(XAtom::NetFrameExtents);
}

void WatchWindowManagerChanges()
{
    const Window root = RootWindow(fl_display, fl_screen);
    SelectMoreEvents(root, PropertyChangeMask);
    int nFirstError = 0;
    if (XFixesQueryExtension(fl_display, &g_nFixesFirstEvent, &nFirstError))
        XFixesSelectSelectionInput(fl_display, root, GetAtom(XAtom::WmSelection),
                                   XFixesSetSelectionOwnerNotifyMask |
                                       XFixesSelectionWindowDestroyNotifyMask |
                                       XFixesSelectionClientCloseNotifyMask);
    else
        g_nFixesFirstEvent = 0;
}

bool IsWindowManagerChangeEvent(const XEvent& event)
{
    if (g_nFixesFirstEvent != 0 && event.type == g_nFixesFirstEvent + XFixesSelectionNotify)
        return reinterpret_cast<const XFixesSelectionNotifyEvent&>(event).selection ==
               GetAtom(XAtom::WmSelection);
    return event.type == PropertyNotify &&
           event.xproperty.window == RootWindow(fl_display, fl_screen) &&
           event.xproperty.atom == GetAtom(XAtom::NetSupportingWmCheck);
}

bool IsWindowManagerSelectionWatched()
{
    return g_nFixesFirstEvent != 0;
}

void ForgetMinimisedRecord(Window window)
{
    // A record of Normal is left: a window manager takes a window it finds so recorded over as it
    // is, and one without a record as a new window.
    if (ReadWmStateField(window) == kIconicState) {
        XDeleteProperty(fl_display, window, GetAtom(XAtom::WmState));
        NoteOwnWrite(window, RecordedProperty::WmState);
    }
    // The extended hints' hidden state says the same to a window manager that reads it at start.
    std::vector<long> states;
    if (!ReadNetStates(window, &states))
        return;
    std::erase(states, static_cast<long>(GetAtom(XAtom::StateHidden)));
    XChangeProperty(fl_display, window, GetAtom(XAtom::NetWmState), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()),
                    static_cast<int>(states.size()));
    NoteOwnWrite(window, RecordedProperty::NetWmState);
}
