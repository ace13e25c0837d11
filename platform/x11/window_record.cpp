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
    m_handedBackAt.reset();
    m_activationAskedAt.reset();
    m_topLevel = 0;
}

void CWindowRecord::NoteParent(bool bOnRoot, std::chrono::steady_clock::time_point when)
{
    // Put on the root without ever being framed is the window's own creation, not a hand-back.
    if (bOnRoot && m_bFramed)
        m_handedBackAt = when;
    else if (!bOnRoot)
        m_handedBackAt.reset();
    m_bFramed = !bOnRoot;
    m_topLevel = 0;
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
