#include "platform/x11/window_record.h"

namespace {
std::size_t Slot(RecordedProperty eProperty)
{
    return static_cast<std::size_t>(eProperty);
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
}

const std::vector<long>& CWindowRecord::Get(RecordedProperty eProperty, const Reader& read)
{
    std::optional<std::vector<long>>& items = m_items[Slot(eProperty)];
    if (!items.has_value())
        items = read(eProperty);
    return *items;
}
