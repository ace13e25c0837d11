#include "platform/fltk/x_events.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "platform/fltk/dialog_window.h"
#include "platform/fltk/focus_protocol.h"
#include "platform/fltk/repair_log.h"
#include "platform/fltk/root_focus.h"
#include "platform/fltk/wm_records.h"
#include "platform/fltk/x11_hints.h"
#include "platform/window_system.h"
#include "platform/x11/focus_changes.h"
#include "platform/x11/keyboard_focus.h"

namespace {
// The toolkit's event dispatch takes no data of its own: the handlers tell the sink installed.
IXEventSink* g_pSink = nullptr;
// Whether the keyboard is nobody's, kept from the root's focus events; nullptr until followed.
CRootFocus* g_pRootFocus = nullptr;
// The last change of each window in this turn, of its extended-hints state and of its geometry
// or place in the stacking order, held from the toolkit.
std::vector<XEvent> g_heldChanges;

// The window an event held is of: a PropertyNotify's, or a ConfigureNotify's own.
Window HeldWindow(const XEvent& event)
{
    return event.type == PropertyNotify ? event.xproperty.window : event.xconfigure.window;
}

void HoldChange(const XEvent& event)
{
    const auto it =
        std::find_if(g_heldChanges.begin(), g_heldChanges.end(), [&](const XEvent& held) {
            return held.type == event.type && HeldWindow(held) == HeldWindow(event);
        });
    if (it != g_heldChanges.end())
        *it = event;
    else
        g_heldChanges.push_back(event);
}

CWindowSystem& System()
{
    return CWindowSystem::Get();
}

bool IsInput(int nEvent)
{
    switch (nEvent) {
    case FL_PUSH:
    case FL_RELEASE:
    case FL_DRAG:
    case FL_MOVE:
    case FL_MOUSEWHEEL:
    case FL_KEYDOWN:
    case FL_KEYUP:
    case FL_SHORTCUT:
    case FL_CLOSE:
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_RELEASE:
    case FL_PASTE: return true;
    default: return false;
    }
}

// Whether Space is down, as the server last told: at its presses and releases, and in the state
// of the keys it tells a window that gets the keyboard.
bool g_bSpaceDown = false;
// The press handled now is of a Space that was down already: its auto-repeat, or a key held since
// before the window had the keyboard.
bool g_bSpaceRepeat = false;

// Space's key code, looked up once and again when the keyboard's mapping changes: this handler
// sees every event, and a lookup walks the whole mapping.
KeyCode g_nSpaceKeyCode = 0;

KeyCode SpaceKeyCode()
{
    return XKeysymToKeycode(fl_display, XK_space);
}

// Where the server cannot repeat a held key as presses alone, each repeat is a release and a
// press with the same time, read together.
bool IsRepeatedRelease(const XKeyEvent& release)
{
    if (XEventsQueued(fl_display, QueuedAfterReading) == 0)
        return false;
    XEvent next;
    XPeekEvent(fl_display, &next);
    return next.type == KeyPress && next.xkey.keycode == release.keycode &&
           next.xkey.time == release.time;
}

// Sees the keys before FLTK, to tell Space pressed from Space held: a held Space clicks nothing
// until it is let go. The release of a repeated pair stops here; FLTK would take its press in
// its place, out of this handler's sight.
int WatchSpaceKey(void* pEvent, void* /*pData*/)
{
    const XEvent* pXEvent = static_cast<const XEvent*>(pEvent);
    if (pXEvent->type == MappingNotify) {
        // The toolkit refreshes Xlib's copy of the mapping as it handles this event, after us.
        XMappingEvent mapping = pXEvent->xmapping;
        XRefreshKeyboardMapping(&mapping);
        g_nSpaceKeyCode = SpaceKeyCode();
        return 0;
    }
    const KeyCode nSpace = g_nSpaceKeyCode;
    if (nSpace == 0)
        return 0;
    switch (pXEvent->type) {
    case KeymapNotify:
        // Sent right after every FocusIn, before any key; its first byte stands for keycodes 0
        // to 7, as XQueryKeymap's.
        g_bSpaceDown =
            ((static_cast<unsigned char>(pXEvent->xkeymap.key_vector[nSpace / 8]) >> (nSpace % 8)) &
             1u) != 0;
        return 0;
    case KeyPress:
        if (pXEvent->xkey.keycode == nSpace) {
            g_bSpaceRepeat = g_bSpaceDown;
            g_bSpaceDown = true;
        }
        return 0;
    case KeyRelease:
        if (pXEvent->xkey.keycode != nSpace)
            return 0;
        if (IsRepeatedRelease(pXEvent->xkey)) {
            g_bSpaceDown = true;
            return 1;
        }
        g_bSpaceDown = false;
        return 0;
    default: return 0;
    }
}

// The dialog keys; false for every other key.
bool TranslateKey(int nKey, int nState, Key* pKey, bool* pShift)
{
    constexpr int kIsoLeftTab = 0xfe20;  // Shift+Tab on many keyboards
    *pShift = (nState & FL_SHIFT) != 0;
    if (nKey == FL_Tab || nKey == kIsoLeftTab) {
        *pShift = *pShift || nKey == kIsoLeftTab;
        *pKey = Key::Tab;
    } else if (nKey == FL_Enter || nKey == FL_KP_Enter)
        *pKey = Key::Enter;
    else if (nKey == ' ')
        *pKey = Key::Space;
    else if (nKey == FL_Escape)
        *pKey = Key::Escape;
    else if (nKey == FL_F + 1)
        *pKey = Key::F1;
    else if (nKey == FL_F + 4 && (nState & FL_ALT))
        *pKey = Key::AltF4;
    else if (nKey == FL_Up)
        *pKey = Key::Up;
    else if (nKey == FL_Down)
        *pKey = Key::Down;
    else if (nKey == FL_Left)
        *pKey = Key::Left;
    else if (nKey == FL_Right)
        *pKey = Key::Right;
    else
        return false;
    return true;
}

// A key pressed or let go, for the window hWnd: whether it is one the program knows.
int PushKey(int nEvent, HWND hWnd)
{
    if (nEvent == FL_KEYUP) {
        // Only Space acts when let go.
        if (Fl::event_key() == ' ')
            g_pSink->PushInput(PendingInput{PendingInput::Keystroke, hWnd, Key::Space, false, 0, 0,
                                            KeyStroke::Up});
        return 1;
    }
    PendingInput input{PendingInput::Keystroke, hWnd};
    if (!TranslateKey(Fl::event_key(), Fl::event_state(), &input.eKey, &input.bShift))
        return 0;
    if (input.eKey == Key::Space && g_bSpaceRepeat)
        input.eStroke = KeyStroke::Repeat;
    g_pSink->PushInput(input);
    return 1;
}

// Every event FLTK gets passes here first. Input to a window the window system has disabled is
// dropped (the window keeps its look); keys and close requests are recorded for the window
// system instead of being left to FLTK's own handling.
int FilterEvent(int nEvent, Fl_Window* pFlWindow)
{
    CDialogWindow* pWindow = dynamic_cast<CDialogWindow*>(pFlWindow);
    const WindowState* pState = pWindow != nullptr ? System().GetState(pWindow->Handle()) : nullptr;
    if (g_pSink == nullptr || pState == nullptr)
        return Fl::handle_(nEvent, pFlWindow);
    const HWND hWnd = pWindow->Handle();

    if (IsInput(nEvent) && !pState->bEnabled) {
        // A click on a window a modal run has disabled brings the run's window forward.
        if (nEvent == FL_PUSH)
            g_pSink->PushInput(PendingInput{PendingInput::Activate, hWnd});
        // The window system never gives a disabled window the keyboard: keys a window manager
        // sent there anyway (one that keeps the keyboard where the pointer or its own choice is)
        // are the active window's, the modal window that disabled this one.
        const HWND hActive = System().GetActiveWindow();
        const WindowState* pActive = System().GetState(hActive);
        if ((nEvent == FL_KEYDOWN || nEvent == FL_KEYUP) && pActive != nullptr &&
            pActive->bEnabled && pActive->bVisible && System().GetTopLevel(hActive) == hActive)
            PushKey(nEvent, hActive);
        return 1;
    }
    switch (nEvent) {
    case FL_KEYDOWN:
    case FL_KEYUP: return PushKey(nEvent, hWnd);
    case FL_SHORTCUT: return 1;
    case FL_CLOSE: g_pSink->PushInput(PendingInput{PendingInput::Close, hWnd}); return 1;
    case FL_FOCUS:
    case FL_UNFOCUS:
        // The toolkit also reports the focus moving under a keyboard grab, which moves nothing:
        // WatchFocusEvents follows the real changes.
        return Fl::handle_(nEvent, pFlWindow);
    case FL_SHOW: g_pSink->NoteMapped(*pWindow); return Fl::handle_(nEvent, pFlWindow);
    case FL_HIDE: g_pSink->NoteUnmapped(*pWindow); return Fl::handle_(nEvent, pFlWindow);
    default: return Fl::handle_(nEvent, pFlWindow);
    }
}

// Sees X events before FLTK, which would answer a top-level window destroyed by another client
// by recreating it behind the window system's back.
int WatchDestroyedWindows(void* pEvent, void* /*pData*/)
{
    const XEvent* pXEvent = static_cast<const XEvent*>(pEvent);
    if (g_pSink == nullptr || (pXEvent->type != DestroyNotify && pXEvent->type != UnmapNotify))
        return 0;
    // Another client can send any event; only the server says what became of a window.
    if (pXEvent->xany.send_event)
        return 0;
    const Window id =
        pXEvent->type == DestroyNotify ? pXEvent->xdestroywindow.window : pXEvent->xunmap.window;
    CDialogWindow* pWindow = dynamic_cast<CDialogWindow*>(fl_find(id));
    if (pXEvent->type == UnmapNotify) {
        if (pWindow == nullptr)
            return 0;
        // Another client's destroy of a mapped window unmaps it first, in the same request, but
        // the two events can be read apart. Whatever the server has sent is read: an unmapping
        // that is part of a destroy is the destroy, and the toolkit does not hear of it.
        XSync(fl_display, False);
        XEvent destroy;
        if (!XCheckTypedWindowEvent(fl_display, id, DestroyNotify, &destroy))
            return 0;
        g_pSink->NoteDestroyedWindow(*pWindow, destroy.xdestroywindow.serial);
        return 1;
    }
    if (pWindow == nullptr) {
        g_pSink->NoteGoneXWindow(id, pXEvent->xdestroywindow.serial);
        return 0;
    }
    g_pSink->NoteDestroyedWindow(*pWindow, pXEvent->xdestroywindow.serial);
    return 1;
}

// Structure events another client sent (XSendEvent) about the program's windows: the toolkit
// would take them for the server's and, told of an unmapping, stop painting the window. The
// synthetic ConfigureNotify a window manager sends to tell where it moved a framed window is the
// protocol's own and passes.
int DropSentStructureEvents(void* pEvent, void* /*pData*/)
{
    const XEvent* pXEvent = static_cast<const XEvent*>(pEvent);
    if (!pXEvent->xany.send_event)
        return 0;
    switch (pXEvent->type) {
    case MapNotify:
    case UnmapNotify:
    case DestroyNotify:
    case ReparentNotify:
    case GravityNotify:
    case CirculateNotify:
        return dynamic_cast<CDialogWindow*>(fl_find(pXEvent->xany.window)) != nullptr ? 1 : 0;
    default: return 0;
    }
}

// Sees the X events that say what the window manager makes of the program's windows, and
// whether one runs; the toolkit handles them too.
int WatchWindowStates(void* pEvent, void* /*pData*/)
{
    const XEvent* pXEvent = static_cast<const XEvent*>(pEvent);
    if (g_pSink == nullptr)
        return 0;
    if (IsWindowManagerChangeEvent(*pXEvent)) {
        g_pSink->WindowManagerMayHaveChanged();
    } else if ((pXEvent->type == MapNotify || pXEvent->type == UnmapNotify) &&
               !pXEvent->xany.send_event) {
        // The window's own (its structure events), not the root's report of a child of it.
        const Window id =
            pXEvent->type == MapNotify ? pXEvent->xmap.window : pXEvent->xunmap.window;
        const Window heard =
            pXEvent->type == MapNotify ? pXEvent->xmap.event : pXEvent->xunmap.event;
        if (CDialogWindow* pWindow = dynamic_cast<CDialogWindow*>(fl_find(id));
            pWindow != nullptr && heard == id)
            g_pSink->NoteMapState(*pWindow, pXEvent->type == MapNotify, pXEvent->xany.serial);
    } else if (pXEvent->type == ReparentNotify) {
        // A window manager takes a window into its frame, or, exiting, hands it back.
        if (CDialogWindow* pWindow =
                dynamic_cast<CDialogWindow*>(fl_find(pXEvent->xreparent.window))) {
            const bool bToRoot = pXEvent->xreparent.parent == RootWindow(fl_display, fl_screen);
            NoteWindowLife(bToRoot ? "handed back to the root" : "framed",
                           pXEvent->xreparent.window);
            pWindow->Record().NoteParent(bToRoot, std::chrono::steady_clock::now(),
                                         pXEvent->xreparent.parent);
            g_pSink->CheckWindowManager();
            pWindow->CheckCentre();
        }
    } else if (const std::optional<RecordedProperty> eChanged = RecordedPropertyOf(*pXEvent)) {
        if (CDialogWindow* pWindow =
                dynamic_cast<CDialogWindow*>(fl_find(pXEvent->xproperty.window))) {
            if (*eChanged == RecordedProperty::WmState) {
                NoteWindowLife(pXEvent->xproperty.state == PropertyDelete ? "WM_STATE deleted"
                                                                          : "WM_STATE written",
                               pXEvent->xproperty.window);
                pWindow->Record().NoteStateTime(pXEvent->xproperty.time);
            }
            pWindow->Record().Changed(*eChanged);
            g_pSink->NoteWindowManagerRecord(*pWindow);
            if (*eChanged == RecordedProperty::NetWmState) {
                HoldChange(*pXEvent);
                return 1;
            }
        }
    } else if (pXEvent->type == ConfigureNotify &&
               pXEvent->xconfigure.event == pXEvent->xconfigure.window &&
               dynamic_cast<CDialogWindow*>(fl_find(pXEvent->xconfigure.window)) != nullptr) {
        // The toolkit asks the server where the window is on every ConfigureNotify, a round trip
        // each: another client restacking or moving the window thousands of times a second would
        // keep the program busy long after. Only where the window ends up in the turn counts.
        HoldChange(*pXEvent);
        return 1;
    } else if (IsFrameExtentsEvent(*pXEvent)) {
        if (CDialogWindow* pWindow =
                dynamic_cast<CDialogWindow*>(fl_find(pXEvent->xproperty.window))) {
            pWindow->Record().Changed(RecordedProperty::NetFrameExtents);
            pWindow->CheckCentre();
        }
    }
    return 0;
}

// Sees X events before FLTK, for what the toolkit does not keep: the server time of the user's
// clicks and keys, which window of the program has the keyboard and whether anybody has it at all
// (the root's focus events), the window manager's offer of the keyboard (WM_TAKE_FOCUS), which the
// toolkit would drop, and another client's request to activate a window of the program. A window
// manager's ping is answered here and now.
int WatchFocusEvents(void* pEvent, void* /*pData*/)
{
    const XEvent* pXEvent = static_cast<const XEvent*>(pEvent);
    if (g_pSink == nullptr)
        return 0;
    if (pXEvent->type == ClientMessage && AnswerPing(pXEvent->xclient))
        return 1;
    if ((pXEvent->type == FocusIn || pXEvent->type == FocusOut) &&
        pXEvent->xfocus.window == RootWindow(fl_display, fl_screen)) {
        // Only the server's say where the focus is; another client can send any event. The
        // toolkit never asked for the root's: they stop here.
        if (g_pRootFocus != nullptr && !pXEvent->xany.send_event)
            g_pRootFocus->NoteEvent(pXEvent->type == FocusIn, pXEvent->xfocus.mode,
                                    pXEvent->xfocus.detail);
        return 1;
    }
    CDialogWindow* pWindow = dynamic_cast<CDialogWindow*>(fl_find(pXEvent->xany.window));
    if (pWindow == nullptr || System().GetState(pWindow->Handle()) == nullptr)
        return 0;
    switch (pXEvent->type) {
    case ButtonPress: g_pSink->NoteUserEvent(*pWindow, pXEvent->xbutton.time, true); return 0;
    case KeyPress: g_pSink->NoteUserEvent(*pWindow, pXEvent->xkey.time, false); return 0;
    case FocusIn:
    case FocusOut:
        if (IsRealFocusChange(pXEvent->xfocus.mode, pXEvent->xfocus.detail)) {
            g_pSink->NoteKeyboard(*pWindow, pXEvent->type == FocusIn);
            if (pXEvent->type == FocusOut)
                g_pSink->PushInput(PendingInput{PendingInput::KeyboardWent, pWindow->Handle()});
        }
        return 0;
    case ClientMessage: {
        if (IsActivationAskedByOthers(pXEvent->xclient)) {
            g_pSink->NoteActivationAsked(*pWindow);
            return 1;
        }
        Time nTime = CurrentTime;
        if (!IsTakeFocusMessage(pXEvent->xclient, &nTime))
            return 0;
        g_pSink->NoteTakeFocus(*pWindow, nTime);
        return 1;
    }
    default: return 0;
    }
}

// Sees what X tells of the root's children (the screen's top-level windows: frames, and the
// program's own windows where no window manager frames them). The toolkit never asked for these:
// they stop here, and the program's own windows hear of themselves only as before.
int WatchTopLevelWindows(void* pEvent, void* /*pData*/)
{
    const XEvent* pXEvent = static_cast<const XEvent*>(pEvent);
    const Window root = RootWindow(fl_display, fl_screen);
    if (g_pSink == nullptr || pXEvent->xany.window != root)
        return 0;
    switch (pXEvent->type) {
    case ConfigureNotify:
        // The root's own size is the root's: the toolkit reads the screen from it.
        if (pXEvent->xconfigure.window == root)
            return 0;
        break;
    case CreateNotify:
    case DestroyNotify:
    case ReparentNotify:
    case CirculateNotify:
    case MapNotify:
    case UnmapNotify:
    case GravityNotify: break;
    default: return 0;
    }
    // Another client can send any event; only the server's say where a window is.
    if (!pXEvent->xany.send_event)
        g_pSink->NoteTopLevelEvent(*pXEvent);
    return 1;
}
}  // namespace

void WatchXEvents(IXEventSink& sink)
{
    g_pSink = &sink;
    // A held key repeated as presses alone, where the server can; elsewhere WatchSpaceKey drops
    // the releases of the repeated pairs.
    Bool bDetectable = False;
    XkbSetDetectableAutoRepeat(fl_display, True, &bDetectable);
    g_bSpaceDown = false;
    g_nSpaceKeyCode = SpaceKeyCode();
    Fl::event_dispatch(&FilterEvent);
    Fl::add_system_handler(&WatchSpaceKey, nullptr);
    Fl::add_system_handler(&DropSentStructureEvents, nullptr);
    Fl::add_system_handler(&WatchDestroyedWindows, nullptr);
    Fl::add_system_handler(&WatchWindowStates, nullptr);
    WatchWindowManagerChanges();
    Fl::add_system_handler(&WatchFocusEvents, nullptr);
    // Added last, so that it sees the root's events first: the toolkit's handlers are asked
    // newest first.
    Fl::add_system_handler(&WatchTopLevelWindows, nullptr);
    WatchRoot();
}

void FollowRootFocus(CRootFocus& record)
{
    g_pRootFocus = &record;
    record.Start(ReadKeyboardFocus(), RootWindow(fl_display, fl_screen));
}

void HandOnHeldChanges()
{
    // Handing one on may run the toolkit's handlers, which hold nothing new meanwhile.
    std::vector<XEvent> held;
    held.swap(g_heldChanges);
    for (const XEvent& event : held)
        if (fl_find(HeldWindow(event)) != nullptr)  // not gone meanwhile
            fl_handle(event);
}

void StopWatchingXEvents()
{
    g_heldChanges.clear();
    Fl::remove_system_handler(&WatchSpaceKey);
    Fl::remove_system_handler(&DropSentStructureEvents);
    Fl::remove_system_handler(&WatchDestroyedWindows);
    Fl::remove_system_handler(&WatchWindowStates);
    Fl::remove_system_handler(&WatchFocusEvents);
    Fl::remove_system_handler(&WatchTopLevelWindows);
    Fl::event_dispatch(nullptr);
    g_pSink = nullptr;
    g_pRootFocus = nullptr;
}
