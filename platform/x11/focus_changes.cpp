#include "platform/x11/focus_changes.h"

#include <X11/X.h>

#include <algorithm>

bool IsRealFocusChange(int nMode, int nDetail)
{
    if (nMode == NotifyGrab || nMode == NotifyUngrab)
        return false;
    return nDetail != NotifyPointer && nDetail != NotifyPointerRoot &&
           nDetail != NotifyDetailNone && nDetail != NotifyInferior;
}

unsigned long KeyboardAfter(const std::vector<unsigned long>& ids, unsigned long focused,
                            const std::vector<FocusChange>& changes)
{
    for (const FocusChange& change : changes) {
        if (!IsRealFocusChange(change.nMode, change.nDetail) ||
            std::find(ids.begin(), ids.end(), change.window) == ids.end())
            continue;
        if (change.bIn)
            focused = change.window;
        else if (change.window == focused)
            focused = 0;
    }
    return focused;
}
