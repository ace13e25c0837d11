/*
 * Dispatches a command id and notification code to a member function held in static per-class
 * tables. The object's most derived table is searched first, then each base table that
 * GetThisMessageMap chains to.
 */
#include "platform/cmd_target.h"

bool CCmdTarget::OnCmdMsg(UINT nID, UINT nCode)
{
    for (const CommandMap* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
        // Each table ends at the entry whose pfn is nullptr. The first match wins, so a derived
        // class's entry hides a base entry for the same id and code.
        for (const CommandMapEntry* pEntry = pMap->pEntries; pEntry->pfn != nullptr; ++pEntry) {
            if (pEntry->nID == nID && pEntry->nCode == nCode) {
                // The handler may destroy this object: nothing of it is touched afterwards.
                (this->*pEntry->pfn)();
                return true;
            }
        }
    }
    return false;
}

const CommandMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const CommandMap* CCmdTarget::GetThisMessageMap()
{
    // This table holds only the terminator, so the root of every chain adds no handlers.
    static const CommandMapEntry entries[] = {{0, 0, nullptr}};
    static const CommandMap messageMap = {nullptr, &entries[0]};
    return &messageMap;
}
