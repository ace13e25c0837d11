// Command maps: a table per class from command id to member function, chained to the base
// class's table and reached through the virtual GetMessageMap.
//
//   class CMyDlg : public CDialog { ... void OnNew(); DECLARE_MESSAGE_MAP() };
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_BN_CLICKED(1198, OnNew)
//   END_MESSAGE_MAP()
#pragma once

#include "platform/win_types.h"

class CCmdTarget;
using CommandHandler = void (CCmdTarget::*)();

struct CommandMapEntry
{
    UINT nCode = 0;  // notification code; a click and a plain command are both BN_CLICKED
    UINT nID = 0;
    CommandHandler pfn = nullptr;  // nullptr ends the table
};

struct CommandMap
{
    const CommandMap* (*pfnGetBaseMap)() = nullptr;
    const CommandMapEntry* pEntries = nullptr;
};

class CCmdTarget
{
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Runs the handler of the command, searching this class's map and then its bases'. Returns
    // whether one ran; after a handler has run the object may no longer exist.
    bool OnCmdMsg(UINT nID, UINT nCode);

    virtual const CommandMap* GetMessageMap() const;

protected:
    static const CommandMap* GetThisMessageMap();
};

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const CommandMap* GetThisMessageMap();                                                  \
                                                                                                   \
public:                                                                                            \
    const CommandMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const CommandMap* theClass::GetMessageMap() const                                              \
    {                                                                                              \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const CommandMap* theClass::GetThisMessageMap()                                                \
    {                                                                                              \
        using ThisClass = theClass;                                                                \
        using TheBaseClass = baseClass;                                                            \
        static const CommandMapEntry entries[] = {

#define ON_BN_CLICKED(id, memberFxn)                                                               \
    {BN_CLICKED, static_cast<UINT>(id), static_cast<CommandHandler>(&ThisClass::memberFxn)},

#define ON_COMMAND(id, memberFxn) ON_BN_CLICKED(id, memberFxn)

#define END_MESSAGE_MAP()                                                                          \
    {                                                                                              \
        0, 0, nullptr                                                                              \
    }                                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static const CommandMap messageMap = {&TheBaseClass::GetThisMessageMap, &entries[0]};          \
    return &messageMap;                                                                            \
    }
