// What the window manager records on one of the program's X windows, and what X tells of the
// window's place on the screen, as the program learnt it: each property read once after X told it
// changed, and kept until X tells so again; whether the window is mapped, and the frame that holds
// it, from X's events alone. Whatever decides from the record in between sees one value, the one
// the events read so far lead to, however often it asks.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "platform/x11/stacking_order.h"

enum class RecordedProperty
{
    WmState,          // ICCCM WM_STATE: Normal, Iconic, or none
    NetWmState,       // the extended hints' states (hidden, shaded, full screen...)
    NetWmDesktop,     // the desktop the window manager keeps the window on
    NetFrameExtents,  // the frame's width on each side, once the window manager has framed it
};

// What a window manager records of a top-level window (ICCCM WM_STATE): Withdrawn when it has
// not taken the window on, or says nothing.
enum class WindowManagerState
{
    Withdrawn,
    Normal,
    Iconic,  // minimised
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

    // X told the window was reparented: into a window manager's frame (parent), or back onto the
    // root.
    void NoteParent(bool bOnRoot, std::chrono::steady_clock::time_point when,
                    unsigned long parent = 0);
    // Whether a window manager holds the window in a window of its own, and that window (0 on the
    // root).
    bool Framed() const { return m_bFramed; }
    unsigned long Parent() const { return m_bFramed ? m_parent : 0; }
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
    // When a manager last let the window go and when another client last asked to activate it, as
    // above; none where nothing was noted.
    const std::optional<std::chrono::steady_clock::time_point>& HandedBackAt() const
    {
        return m_handedBackAt;
    }
    const std::optional<std::chrono::steady_clock::time_point>& ActivationAskedAt() const
    {
        return m_activationAskedAt;
    }

    // The top-level window that holds the window on the screen (its frame, or the window itself
    // on the root), as last found; 0 until found, and again once the window is reparented or
    // forgotten. What X tells of that window's place in the stacking order is of this window.
    void NoteTopLevel(unsigned long window) { m_topLevel = window; }
    unsigned long TopLevel() const { return m_topLevel; }

    // X told the window itself was mapped or unmapped (by whoever did it), in an event stamped
    // nSerial. A new X window is unmapped until X tells otherwise.
    void NoteMapped(bool bMapped, unsigned long nSerial);
    // The program asks X to unmap the window with request nSerial: the window is unmapped from
    // then on, and an event stamped before that request, read after it, tells nothing new.
    void NoteUnmapAsked(unsigned long nSerial);
    bool Mapped() const { return m_bMapped; }
    // What the program took the window manager's record to say when it last followed it: Iconic
    // while it keeps the window minimised at the manager's word. Withdrawn for a new X window.
    void NoteFollowed(WindowManagerState eState) { m_eFollowed = eState; }
    WindowManagerState Followed() const { return m_eFollowed; }

    // X told the window manager wrote or deleted WM_STATE, in an event stamped nTime (server
    // time, milliseconds; 0 tells nothing). The latest is kept: events come in the order the
    // server made them, and a record that tells of a restore activates the window at its time,
    // with no round trip to learn the server's time. None until told, and again once forgotten.
    void NoteStateTime(unsigned long nTime);
    const std::optional<unsigned long>& StateTime() const { return m_nStateTime; }

    // Whether the window is viewable, as X told: mapped, and, in a frame, that frame mapped too,
    // as `order` has it. None where nothing is known of the frame: its top-level window not found
    // yet, or one X told nothing of. A window a manager nests between its frame and the window is
    // taken to be mapped while those two are: managers hide a window by its frame.
    std::optional<bool> Viewable(const CStackingOrder& order) const;

private:
    static constexpr std::size_t kProperties = 4;
    std::array<std::optional<std::vector<long>>, kProperties> m_items;
    bool m_bFramed = false;
    unsigned long m_parent = 0;
    bool m_bMapped = false;
    std::optional<unsigned long> m_nUnmapAskedSerial;
    std::optional<std::chrono::steady_clock::time_point> m_handedBackAt;
    std::optional<std::chrono::steady_clock::time_point> m_activationAskedAt;
    unsigned long m_topLevel = 0;
    WindowManagerState m_eFollowed = WindowManagerState::Withdrawn;
    std::optional<unsigned long> m_nStateTime;
};
