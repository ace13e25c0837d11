// What the window manager records on one of the program's X windows, as the program learnt it:
// each property read once after X told it changed, and kept until X tells so again. Whatever
// decides from the record in between sees one value, the one the events read so far lead to,
// however often it asks.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

enum class RecordedProperty
{
    WmState,       // ICCCM WM_STATE: Normal, Iconic, or none
    NetWmState,    // the extended hints' states (hidden, shaded, full screen...)
    NetWmDesktop,  // the desktop the window manager keeps the window on
};

class CWindowRecord
{
public:
    // Reads the property's items from X: a round trip.
    using Reader = std::function<std::vector<long>(RecordedProperty)>;

    // X told the property changed: it is read again the next time it is asked for.
    void Changed(RecordedProperty eProperty);
    // The record is of another X window now, or the window is no longer watched: nothing kept
    // holds.
    void Forget();
    // The property's items (none where it is not set), read with `read` only when nothing is
    // kept of it.
    const std::vector<long>& Get(RecordedProperty eProperty, const Reader& read);

    // X told the window was reparented: into a window manager's frame, or back onto the root.
    void NoteParent(bool bOnRoot, std::chrono::steady_clock::time_point when);
    // A window manager took the window out of its frame and put it back on the root less than
    // fSeconds before `now`, and nobody has framed it since: the manager let it go. One that
    // exits hands back every window it held, mapped, before it stops naming itself.
    bool HandedBackWithin(std::chrono::steady_clock::time_point now, double fSeconds) const;

    // Another client (a pager, a task bar, wmctrl) asked the window manager to activate the
    // window, at `when`. The request reaches every client that watches the root's children.
    void NoteActivationAsked(std::chrono::steady_clock::time_point when)
    {
        m_activationAskedAt = when;
    }
    // Another client asked to activate the window less than fSeconds before `now`, as this X
    // window.
    bool ActivationAskedWithin(std::chrono::steady_clock::time_point now, double fSeconds) const;

    // The top-level window that holds the window on the screen (its frame, or the window itself
    // on the root), as last found; 0 until found, and again once the window is reparented or
    // forgotten. What X tells of that window's place in the stacking order is of this window.
    void NoteTopLevel(unsigned long window) { m_topLevel = window; }
    unsigned long TopLevel() const { return m_topLevel; }

private:
    static constexpr std::size_t kProperties = 3;
    std::array<std::optional<std::vector<long>>, kProperties> m_items;
    bool m_bFramed = false;
    std::optional<std::chrono::steady_clock::time_point> m_handedBackAt;
    std::optional<std::chrono::steady_clock::time_point> m_activationAskedAt;
    unsigned long m_topLevel = 0;
};
