#include "platform/x11/focus_changes.h"

#include <X11/X.h>

#include <algorithm>

unsigned long KeyboardAfter(const std::vector<unsigned long>& ids, unsigned long focused,
                            const std::vector<FocusChange>& changes)
{
    for (const FocusChange& change : changes) {
        if ((change.nMode != NotifyNormal && change.nMode != NotifyWhileGrabbed) ||
            change.nDetail == NotifyInferior || change.nDetail == NotifyPointer ||
            std::find(ids.begin(), ids.end(), change.window) == ids.end())
            continue;
        if (change.bIn)
            focused = change.window;
        else if (change.window == focused)
            focused = 0;
    }
    return focused;
}
