// The screen's record: the window manager's mark read at most once a turn of the event loop,
// whatever asks in between, and a manager that starts, exits or is replaced seen once, its frames
// going with the one before.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/x11/screen_record.h"

namespace {
using Clock = CScreenRecord::Clock;
using std::chrono::milliseconds;

const WindowManagerMark kNone{};
const WindowManagerMark kOpenbox{
    .bRuns = true, .selectionOwner = 0x200001, .bRedirect = true, .checkWindow = 0x200002};
// Another manager took the screen: only its windows differ.
const WindowManagerMark kReplacement{
    .bRuns = true, .selectionOwner = 0x400001, .bRedirect = true, .checkWindow = 0x400002};
constexpr FrameMargins kFrame{1, 22, 1, 1};
constexpr DWORD kDialogStyle = 0x80c80000;

TEST(ScreenRecordTest, TheMarkIsReadOnceATurnAndAPutOffReadComesAtItsEnd)
{
    CScreenRecord screen;
    EXPECT_TRUE(screen.ShouldReadMark());
    // A flood of changes in the same turn: no read now, one at the turn's end.
    for (int i = 0; i < 1000; ++i)
        EXPECT_FALSE(screen.ShouldReadMark());
    EXPECT_TRUE(screen.EndTurn());
    EXPECT_TRUE(screen.ShouldReadMark());
    EXPECT_FALSE(screen.EndTurn());
    // An event that only says the manager may have changed asks for a read at the turn's end.
    screen.MarkMayHaveChanged();
    EXPECT_TRUE(screen.EndTurn());
    EXPECT_TRUE(screen.ShouldReadMark());
    EXPECT_FALSE(screen.EndTurn());
}

TEST(ScreenRecordTest, ARecordChangeAsksForTheMarkOnlyWhereNoEventWouldTellTheManagerLeft)
{
    // A manager that holds the root's redirect alone (no selection, no check window), as some do.
    const WindowManagerMark redirectOnly{.bRuns = true, .bRedirect = true};
    // One that owns no selection but keeps a check window.
    const WindowManagerMark checkOnly{.bRuns = true, .bRedirect = true, .checkWindow = 0x300002};
    const std::vector<unsigned long> withCheck{0x100001, 0x300002, 0x100003};
    const std::vector<unsigned long> withoutCheck{0x100001, 0x100003};
    struct Case
    {
        const char* pszName;
        WindowManagerMark known;
        bool bSelectionWatched;
        // The root's children as the order was read; none where it was not.
        std::optional<std::vector<unsigned long>> rootChildren;
        bool bFramed;  // the window whose record changed is in a manager's frame
        bool bReadDue;
    };
    const Case cases[] = {
        {"the selection's owner is known and watched", kOpenbox, true, std::nullopt, false, false},
        {"an owner known, but the selection not watched", kOpenbox, false, std::nullopt, false,
         true},
        {"a manager that owns no selection", redirectOnly, true, withoutCheck, false, true},
        {"no manager known: one may have started", kNone, true, withoutCheck, false, true},
        {"no selection, and a check window among the root's children", checkOnly, true, withCheck,
         false, false},
        {"the same, the selection not watched", checkOnly, false, withCheck, false, false},
        {"a check window that is no child of the root", checkOnly, true, withoutCheck, false, true},
        {"a check window, the root's children not known", checkOnly, true, std::nullopt, false,
         true},
        {"an owner known but not watched, its check window a child of the root", kOpenbox, false,
         std::vector<unsigned long>{0x200002}, false, false},
        {"nothing else tells, but the window is in the manager's frame", redirectOnly, true,
         withoutCheck, true, false},
        {"no manager known, the window still in a frame", kNone, false, std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CScreenRecord screen;
        screen.Take(c.known, Clock::now());
        if (c.rootChildren)
            screen.Stacking().Reset(*c.rootChildren, 10);
        EXPECT_TRUE(screen.ShouldReadMark());
        EXPECT_FALSE(screen.EndTurn());
        // A flood of changes: at most one read, at the turn's end.
        for (int i = 0; i < 1000; ++i)
            screen.RecordChanged(c.bSelectionWatched, c.bFramed);
        EXPECT_EQ(screen.EndTurn(), c.bReadDue);
        // An event about the selection or the root's record still asks for a read.
        screen.MarkMayHaveChanged();
        EXPECT_TRUE(screen.EndTurn());
    }
}

TEST(ScreenRecordTest, TheCheckWindowDestroyedAsksForTheMarkAndNoOtherWindowDoes)
{
    const WindowManagerMark checkOnly{.bRuns = true, .bRedirect = true, .checkWindow = 0x300002};
    struct Case
    {
        const char* pszName;
        WindowManagerMark known;
        unsigned long destroyed;
        bool bReadDue;
    };
    const Case cases[] = {
        {"the running manager's check window", checkOnly, 0x300002, true},
        {"another child of the root", checkOnly, 0x100001, false},
        {"the check window of a manager replaced since", kReplacement, 0x300002, false},
        {"a child of the root where no check window is known", kNone, 0x300002, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CScreenRecord screen;
        screen.Take(c.known, Clock::now());
        EXPECT_TRUE(screen.ShouldReadMark());
        EXPECT_FALSE(screen.EndTurn());
        screen.RootChildDestroyed(c.destroyed);
        EXPECT_EQ(screen.EndTurn(), c.bReadDue);
    }
}

TEST(ScreenRecordTest, AManagerStartingExitingOrReplacedIsAChangeAndTheSameMarkIsNone)
{
    struct Case
    {
        const char* pszName;
        WindowManagerMark before;
        WindowManagerMark after;
        bool bChange;
        bool bRunsAfter;
    };
    const Case cases[] = {
        {"a manager starts", kNone, kOpenbox, true, true},
        {"the same manager read again", kOpenbox, kOpenbox, false, true},
        {"it is replaced", kOpenbox, kReplacement, true, true},
        {"it exits", kOpenbox, kNone, true, false},
        {"still none", kNone, kNone, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CScreenRecord screen;
        const Clock::time_point start = Clock::now();
        screen.Take(c.before, start);
        screen.Frames().Note(kDialogStyle, 0, false, kFrame);
        EXPECT_EQ(screen.Take(c.after, start + milliseconds(500)), c.bChange);
        EXPECT_EQ(screen.WindowManagerRuns(), c.bRunsAfter);
        EXPECT_EQ(screen.Mark(), c.after);
        // The frames told belong to the manager that told them.
        EXPECT_EQ(screen.Frames().Knows(kDialogStyle, 0, false), !c.bChange);
        // The time since counts from the last real change, not from a read that found none.
        if (c.before.bRuns || c.bChange) {
            EXPECT_DOUBLE_EQ(screen.SecondsSinceChange(start + milliseconds(2000)),
                             c.bChange ? 1.5 : 2.0);
        }
    }
}
}  // namespace
