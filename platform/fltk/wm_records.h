// What a window manager records of the program's windows and of itself: whether one runs, the
// frame it put around a window, and whether it minimised it. Read from properties other clients
// write, so every value is kept within the screen.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "platform/display_backend.h"
#include "platform/x11/screen_record.h"
#include "platform/x11/window_record.h"
#include "platform/x11/x_error_filter.h"

// Round trips; the error of asking about a check window that is gone is expected in
// *pErrorFilter.
WindowManagerMark ReadWindowManagerMark(CXErrorFilter* pErrorFilter);

// The frame a window manager put around the window, or zeros when it has not said. From the
// window's record for the program's windows.
FrameMargins ReadFrameExtents(Window window);
// Where that frame is on the screen, around the window's client area where the caller read it
// (client, in root coordinates); false when the window manager has not said.
bool ReadToldFrame(Window window, const RECT& client, RECT* pFrame);

// The root's work areas as told (_NET_WORKAREA, four numbers a desktop) and the desktop shown, if
// told. Round trips.
void ReadWorkAreas(std::vector<long>* pWorkAreas, std::optional<long>* pDesktop);

// The window's WM_STATE, or, where a window manager sets none, Iconic when its extended hints say
// the window is hidden. From the window's record (RecordedItems).
WindowManagerState ReadWindowManagerState(Window window);
// Whether the window manager keeps the window, off the screen, on a desktop other than the one
// shown (the extended hints' desktops): neither minimised, which the hidden state says, nor lost.
// The desktop shown is read now.
bool IsAwayOnAnotherDesktop(Window window);
// Whether the window manager rolled the window up into its title bar (shaded it): on the screen,
// in a frame still viewable (bInMappedFrame, as X told), whatever its record says.
bool IsRolledUp(Window window, bool bInMappedFrame);
// Removes a record of minimised a window manager that went away left on a window shown since: the
// next one to start would otherwise take the window over minimised. A round trip.
void ForgetMinimisedRecord(Window window);
// Which property of what the window manager records of the window the event changes: its
// WM_STATE, its extended-hints state or its desktop (only seen on windows watched for property
// changes); none for any other event.
std::optional<RecordedProperty> RecordedPropertyOf(const XEvent& event);
// The items of a property the window manager records on the window: for the program's windows
// from their record, read once per change X tells; read now for any other window.
std::vector<long> RecordedItems(Window window, RecordedProperty eProperty);

// Whether the event is a change of the window's frame extents, which a window manager sets once
// it has framed the window.
bool IsFrameExtentsEvent(const XEvent& event);

// Has the changes of the root's records and of the WM_Sn selection's owner reported, keeping the
// events already selected on the root: a window manager that starts, exits or is replaced shows
// there.
void WatchWindowManagerChanges();
bool IsWindowManagerChangeEvent(const XEvent& event);
// Whether X tells of the WM_Sn selection's changes (an owner that comes, goes or dies).
bool IsWindowManagerSelectionWatched();
