#include "platform/cmd_target.h"

bool CCmdTarget::OnCmdMsg(UINT nID, UINT nCode)
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr)
    {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->pEntries; pEntry->pfn != nullptr; ++pEntry)
        {
            if (pEntry->nID == nID && pEntry->nCode == nCode)
            {
                // The handler may destroy this object: nothing of it is touched afterwards.
                (this->*pEntry->pfn)();
                return true;
            }
        }
    }
    return false;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}
