// What the window manager records on one of the program's X windows, as the program learnt it:
// each property read once after X told it changed, and kept until X tells so again. Whatever
// decides from the record in between sees one value, the one the events read so far lead to,
// however often it asks.
#pragma once

#include <array>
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

private:
    static constexpr std::size_t kProperties = 3;
    std::array<std::optional<std::vector<long>>, kProperties> m_items;
};
