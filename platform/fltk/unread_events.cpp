#include "platform/fltk/unread_events.h"

#include <FL/x.H>

#include <algorithm>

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
    LookAtUnreadEvents([&](const XEvent& event) {
        if (event.type != FocusIn && event.type != FocusOut)
            return;
        const XFocusChangeEvent& change = event.xfocus;
        if ((change.mode != NotifyNormal && change.mode != NotifyWhileGrabbed) ||
            change.detail == NotifyInferior || change.detail == NotifyPointer ||
            std::find(ids.begin(), ids.end(), change.window) == ids.end())
            return;
        if (event.type == FocusIn)
            focused = change.window;
        else if (change.window == focused)
            focused = 0;
    });
    return focused;
}
