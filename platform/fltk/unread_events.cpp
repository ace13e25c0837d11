#include "platform/fltk/unread_events.h"

#include <FL/x.H>

#include "platform/x11/focus_changes.h"

namespace {
using Look = std::function<void(const XEvent&)>;

// pArg: the look's address.
Bool LookAtOne(Display* /*pDisplay*/, XEvent* pEvent, XPointer pArg)
{
    (**reinterpret_cast<const Look**>(pArg))(*pEvent);
    // Taken for no match: the event stays where it is.
    return False;
}
}  // namespace

void LookAtUnreadEvents(const Look& look)
{
    const Look* pLook = &look;
    XEvent event;
    XCheckIfEvent(fl_display, &event, &LookAtOne, reinterpret_cast<XPointer>(&pLook));
}

Window KeyboardAfterUnreadEvents(const std::vector<Window>& ids, Window focused)
{
    std::vector<FocusChange> changes;
    LookAtUnreadEvents([&](const XEvent& event) {
        if (event.type == FocusIn || event.type == FocusOut)
            changes.push_back({event.xfocus.window, event.type == FocusIn, event.xfocus.mode,
                               event.xfocus.detail});
    });
    return KeyboardAfter(ids, focused, changes);
}
