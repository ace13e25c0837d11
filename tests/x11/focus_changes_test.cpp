// Where the keyboard is after focus events not yet handled: each row the window that had it as the
// program last heard, the events waiting, and the window that has it after them.
#include <gtest/gtest.h>

// After the test framework: the protocol's None would be taken for a name of it.
#include <X11/X.h>

#include <vector>

#include "platform/x11/focus_changes.h"

namespace {
constexpr unsigned long kArea = 0x400050;
constexpr unsigned long kCards = 0x400090;
constexpr unsigned long kOther = 0x600001;  // none of the windows asked about

FocusChange In(unsigned long window, int nMode = NotifyNormal, int nDetail = NotifyNonlinear)
{
    return {window, true, nMode, nDetail};
}
FocusChange Out(unsigned long window, int nMode = NotifyNormal, int nDetail = NotifyNonlinear)
{
    return {window, false, nMode, nDetail};
}

TEST(FocusChanges, TheLastRealChangeWaitingForOneOfTheWindowsDecides)
{
    struct Case
    {
        const char* pszWhat;
        unsigned long focused;
        std::vector<FocusChange> changes;
        unsigned long expected;
    };
    const Case cases[] = {
        {"nothing waiting: as last heard", kArea, {}, kArea},
        {"nothing waiting, none had it", 0, {}, 0},
        {"the manager gave it the keyboard", 0, {In(kArea)}, kArea},
        {"given while the manager holds a grab", 0, {In(kArea, NotifyWhileGrabbed)}, kArea},
        {"given, then taken away", 0, {In(kArea), Out(kArea)}, 0},
        {"taken from one, given to the other", kArea, {Out(kArea), In(kCards)}, kCards},
        {"given to one, then to the other: the last counts", 0, {In(kArea), In(kCards)}, kCards},
        {"the other window's loss leaves it where it is", kArea, {Out(kCards)}, kArea},
        {"a grab's passing change", 0, {In(kArea, NotifyGrab)}, 0},
        {"an ungrab's passing change", kArea, {Out(kArea, NotifyUngrab)}, kArea},
        {"back from a child of the window: it had it all along",
         0,
         {In(kArea, NotifyNormal, NotifyInferior)},
         0},
        {"on to a child of the window", kArea, {Out(kArea, NotifyNormal, NotifyInferior)}, kArea},
        {"the pointer's part", 0, {In(kArea, NotifyNormal, NotifyPointer)}, 0},
        {"a detail of PointerRoot, which only the root and the pointer's windows hear",
         kArea,
         {Out(kArea, NotifyNormal, NotifyPointerRoot)},
         kArea},
        {"a detail of None, as only the root hears it",
         kArea,
         {Out(kArea, NotifyNormal, NotifyDetailNone)},
         kArea},
        {"from the root above it", 0, {In(kArea, NotifyNormal, NotifyAncestor)}, kArea},
        {"another window's gain", 0, {In(kOther)}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyboardAfter({kArea, kCards}, c.focused, c.changes), c.expected) << c.pszWhat;
}
}  // namespace
