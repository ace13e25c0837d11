#include "platform/x11/window_record.h"

namespace {
std::size_t Slot(RecordedProperty eProperty)
{
    return static_cast<std::size_t>(eProperty);
}

// Something noted at `when`, if ever, less than fSeconds before `now`.
bool NotedWithin(const std::optional<std::chrono::steady_clock::time_point>& when,
                 std::chrono::steady_clock::time_point now, double fSeconds)
{
    return when.has_value() && std::chrono::duration<double>(now - *when).count() < fSeconds;
}
}  // namespace

void CWindowRecord::Changed(RecordedProperty eProperty)
{
    m_items[Slot(eProperty)].reset();
}

void CWindowRecord::Forget()
{
    for (std::optional<std::vector<long>>& items : m_items)
        items.reset();
    m_bFramed = false;
    m_parent = 0;
    m_bMapped = false;
    m_nUnmapAskedSerial.reset();
    m_handedBackAt.reset();
    m_activationAskedAt.reset();
    m_topLevel = 0;
    m_eFollowed = WindowManagerState::Withdrawn;
    m_nStateTime.reset();
}

void CWindowRecord::NoteStateTime(unsigned long nTime)
{
    // Not compared with the one kept: the clock wraps, and a window recorded once and left alone
    // for longer than half its range would keep a time the server takes for the future.
    if (nTime != 0)
        m_nStateTime = nTime;
}

void CWindowRecord::NoteParent(bool bOnRoot, std::chrono::steady_clock::time_point when,
                               unsigned long parent)
{
    // Put on the root without ever being framed is the window's own creation, not a hand-back.
    if (bOnRoot && m_bFramed)
        m_handedBackAt = when;
    else if (!bOnRoot)
        m_handedBackAt.reset();
    m_bFramed = !bOnRoot;
    m_parent = bOnRoot ? 0 : parent;
    m_topLevel = 0;
}

void CWindowRecord::NoteMapped(bool bMapped, unsigned long nSerial)
{
    // Serials grow with every request and wrap only after billions of them.
    if (m_nUnmapAskedSerial.has_value() && static_cast<long>(nSerial - *m_nUnmapAskedSerial) < 0)
        return;
    m_nUnmapAskedSerial.reset();
    m_bMapped = bMapped;
}

void CWindowRecord::NoteUnmapAsked(unsigned long nSerial)
{
    m_bMapped = false;
    m_nUnmapAskedSerial = nSerial;
}

std::optional<bool> CWindowRecord::Viewable(const CStackingOrder& order) const
{
    if (!m_bMapped)
        return false;
    if (!m_bFramed)
        return true;
    if (m_topLevel == 0)
        return std::nullopt;
    const TopLevelFacts* pFacts = order.FactsOf(m_topLevel);
    return pFacts != nullptr ? pFacts->bMapped : std::nullopt;
}

bool CWindowRecord::HandedBackWithin(std::chrono::steady_clock::time_point now,
                                     double fSeconds) const
{
    return NotedWithin(m_handedBackAt, now, fSeconds);
}

bool CWindowRecord::ActivationAskedWithin(std::chrono::steady_clock::time_point now,
                                          double fSeconds) const
{
    return NotedWithin(m_activationAskedAt, now, fSeconds);
}

const std::vector<long>& CWindowRecord::Get(RecordedProperty eProperty, const Reader& read)
{
    std::optional<std::vector<long>>& items = m_items[Slot(eProperty)];
    if (!items.has_value())
        items = read(eProperty);
    return *items;
}
