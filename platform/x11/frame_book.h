// The frames the running window manager put around the program's windows, as it told them, by
// window style and whether the window is owned: a window manager frames a dialog, a tool window
// or a transient window each its own way. A window of a kind not framed yet is estimated by the
// frame told last, which its gravity corrects once the window manager frames it.
#pragma once

#include <map>
#include <tuple>

#include "platform/display_backend.h"

class CFrameBook
{
public:
    // A frame the window manager told for a window of this kind; one of no width (nothing told
    // yet) says nothing.
    void Note(DWORD dwStyle, DWORD dwExStyle, bool bOwned, const FrameMargins& frame);
    bool Knows(DWORD dwStyle, DWORD dwExStyle, bool bOwned) const;
    // The frame told for this kind, else the one told last, else none.
    FrameMargins Estimate(DWORD dwStyle, DWORD dwExStyle, bool bOwned) const;
    // Another window manager frames windows from now on.
    void Forget();

private:
    std::map<std::tuple<DWORD, DWORD, bool>, FrameMargins> m_frames;
    FrameMargins m_last;
};
