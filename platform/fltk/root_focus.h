// Whether the keyboard is anybody's, from the focus events X sends the root window: the program's
// own windows hear only of themselves, and cannot tell the keyboard on nothing from the keyboard
// in another client's window.
#pragma once

class CRootFocus;

// Feeds the root's focus events to record from now on, and starts it where X has the focus now,
// read once. After WatchXEvents, which selects the events on the root: a change the read
// overtakes still comes as events, and they end where the read found the focus.
void FollowRootFocus(CRootFocus& record);
