// The events of the program's windows, seen before the toolkit handles them: input is recorded
// for the window system instead of being left to the toolkit, and what the X server and the
// window manager say of the windows (mapped, unmapped, destroyed, minimised, framed, the
// keyboard come or gone) is told to the backend. Nothing here acts on the window system: the
// handlers run inside the toolkit's, where it may not.
#pragma once

#include <X11/Xlib.h>

#include "platform/fltk/input_queue.h"

class CDialogWindow;

// What the event handlers tell; the backend implements it.
class IXEventSink
{
public:
    virtual void PushInput(const PendingInput& input) = 0;
    // The server mapped or unmapped the window, by whoever asked, in an event stamped nSerial.
    virtual void NoteMapState(CDialogWindow& window, bool bMapped, unsigned long nSerial) = 0;
    // The toolkit saw the window mapped or unmapped, by whoever did it.
    virtual void NoteMapped(CDialogWindow& window) = 0;
    virtual void NoteUnmapped(CDialogWindow& window) = 0;
    // Another client destroyed the window's X window; the server had handled the program's
    // requests up to nProcessed when it said so.
    virtual void NoteDestroyedWindow(CDialogWindow& window, unsigned long nProcessed) = 0;
    // A DestroyNotify for an X window the program no longer shows.
    virtual void NoteGoneXWindow(Window id, unsigned long nProcessed) = 0;
    // An event that may say a window manager started, stopped or was replaced, whose answer is
    // needed now (asked at most once a turn of the event loop).
    virtual void CheckWindowManager() = 0;
    // The same, of an event that another client can send at any rate (a change of the root's
    // record): asked once the events read with it are handled.
    virtual void WindowManagerMayHaveChanged() = 0;
    // The window manager's record on the window changed.
    virtual void NoteWindowManagerRecord(CDialogWindow& window) = 0;
    // A click or key of the user in the window, at server time nTime.
    virtual void NoteUserEvent(CDialogWindow& window, Time nTime, bool bClick) = 0;
    // The window really got or lost the keyboard.
    virtual void NoteKeyboard(CDialogWindow& window, bool bHasKeyboard) = 0;
    // The window manager offered the window the keyboard (WM_TAKE_FOCUS) at server time nTime.
    virtual void NoteTakeFocus(CDialogWindow& window, Time nTime) = 0;
    // Another client asked the window manager to activate the window.
    virtual void NoteActivationAsked(CDialogWindow& window) = 0;
    // The server told of a child of the root: made, destroyed, reparented, configured (raised,
    // lowered, moved) or circulated.
    virtual void NoteTopLevelEvent(const XEvent& event) = 0;

protected:
    ~IXEventSink() = default;
};

// Sends the events of the program's windows through the handlers, which tell sink; once the
// display is open, before any window is shown.
void WatchXEvents(IXEventSink& sink);
// Leaves the events to the toolkit alone again.
void StopWatchingXEvents();
// The toolkit reads a window's extended-hints state again on every change of it, and asks where
// the window is on every change of its geometry or stacking place, a round trip each: the changes
// of a turn of the event loop are held from it, and the last of each kind of each window handed
// on here, once the turn's events are read.
void HandOnHeldChanges();
