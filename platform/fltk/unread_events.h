// The events X has sent that the program has not handled yet, looked at where they wait: none is
// taken off the queue and the server is asked nothing, so what they say can be weighed before the
// toolkit hands them on.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <vector>

// Calls `look` on each event waiting, the oldest first. `look` must not call Xlib: it runs inside
// Xlib's scan of its queue.
void LookAtUnreadEvents(const std::function<void(const XEvent&)>& look);

// Of the windows `ids`, the one that has the keyboard once the focus events waiting are handled,
// starting from `focused`, the one that has it as the program last heard (0: none of them); as
// KeyboardAfter counts them.
Window KeyboardAfterUnreadEvents(const std::vector<Window>& ids, Window focused);
