// Where the keyboard focus may go and with what time it is asked for, from the X events a
// backend reports. Times are X server times: 32-bit milliseconds that wrap after 49.7 days.
#include <gtest/gtest.h>

#include <vector>

#include "platform/x11/keyboard_focus.h"

namespace {
using Request = CKeyboardFocus::Request;
constexpr unsigned long kStart = 0x100;  // the start window
constexpr unsigned long kAbout = 0x200;  // a window it opens
constexpr unsigned long kWrapEdge = 0xffffffffUL;
// Where X has the focus when a wait for the keyboard ends: in another client's window.
constexpr unsigned long kElsewhere = 0x9999;

struct TimeCase
{
    XServerTime a;
    XServerTime b;
    bool bLater;
};

TEST(ServerTime, ComparesAcrossTheClocksWrap)
{
    const TimeCase cases[] = {
        {2000, 1000, true},
        {1000, 2000, false},
        {1000, 1000, false},
        {5, kWrapEdge - 5, true},  // just after the wrap is later than just before
        {kWrapEdge - 5, 5, false},
        {0x80000000UL + 1000, 1000, false},  // half the clock's range apart or more: earlier
        {0x7fffffffUL + 1000, 1000, true},
        {1, 0, true},  // a known time is later than none (CurrentTime)
        {0, 1, false},
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(IsLaterTime(c.a, c.b), c.bLater) << c.a << " against " << c.b;
    EXPECT_EQ(LaterTime(5, kWrapEdge - 5), 5UL);
    EXPECT_EQ(LaterTime(kWrapEdge - 5, 5), 5UL);
    EXPECT_EQ(LaterTime(0, 7), 7UL);
}

// One step of what X says, or of what the window system does, in the order it happens.
struct Step
{
    enum Kind
    {
        WindowManager,  // value: 1 when one runs
        UserEvent,      // value: time; window: where, or 0
        RestoreRecord,  // value: time
        TakeFocus,      // on window, value: time
        Keyboard,       // on window, value: 1 got it, 0 lost it
        MapAsked,
        Mapped,           // value: 1 when the window is the active one
        Viewable,         // value: 1 when the window is the active one
        ViewableUnshown,  // viewable while the program does not show it
        Unmapped,
        Leaving,
        BroughtBack,     // brought back with its family by somebody else
        AskAgain,        // the keyboard went to the owner of window: it asks once more
        Follow,          // input on window being handled; value: 1 for an activation
        FollowMinimise,  // the window manager's minimise of a window being followed
        EndFollow,
        Want,
        WaitEnds,  // window: the one in front now; value: the window X has the focus in, 0 for
                   // none, kElsewhere for another client's
    };
    Kind eKind;
    unsigned long window = 0;
    XServerTime value = 0;
};

struct FocusCase
{
    const char* pszName;
    std::vector<Step> steps;
    Request last;  // what the last Want or Viewable step decided
};

// *pWaits: the waits for the keyboard started over the steps.
Request RunSteps(const std::vector<Step>& steps, int* pWaits = nullptr)
{
    CScreenRecord screen;
    CKeyboardFocus focus(screen);
    Request last;
    int nWaits = 0;
    for (const Step& step : steps) {
        switch (step.eKind) {
        case Step::WindowManager:
            screen.Take(WindowManagerMark{.bRuns = step.value != 0}, CScreenRecord::Clock::now());
            break;
        case Step::UserEvent: focus.NoteUserEvent(step.value, step.window); break;
        case Step::RestoreRecord: focus.NoteRestoreRecord(step.value); break;
        case Step::TakeFocus: focus.NoteTakeFocus(step.window, step.value); break;
        case Step::Keyboard: focus.NoteKeyboard(step.window, step.value != 0); break;
        case Step::MapAsked: focus.NoteMapAsked(step.window); break;
        case Step::Mapped: focus.NoteMapped(step.window, step.value != 0); break;
        case Step::Viewable: last = focus.NoteViewable(step.window, step.value != 0); break;
        case Step::ViewableUnshown: focus.NoteViewableUnshown(step.window); break;
        case Step::Unmapped: focus.NoteUnmapped(step.window); break;
        case Step::Leaving: focus.NoteLeaving(step.window); break;
        case Step::BroughtBack: focus.NoteBroughtBack(step.window); break;
        case Step::AskAgain: last = focus.AskAgainForBroughtBack(step.window); break;
        case Step::Follow: focus.BeginFollowing(step.window, step.value != 0); break;
        case Step::FollowMinimise: focus.FollowMinimiseRecord(); break;
        case Step::EndFollow: focus.EndFollowing(); break;
        case Step::Want: last = focus.Want(step.window); break;
        case Step::WaitEnds:
            last = focus.AfterWait(step.window, step.value == kElsewhere ? 0 : step.value,
                                   step.value == kElsewhere);
            break;
        }
        nWaits += focus.TakeWaitStarted() ? 1 : 0;
    }
    if (pWaits != nullptr)
        *pWaits = nWaits;
    return last;
}

Request Set(unsigned long window, XServerTime nTime)
{
    return Request{Request::SetFocus, window, nTime};
}
Request SetNow(unsigned long window)
{
    return Request{Request::SetFocus, window, 0, true};
}
Request Ask(unsigned long window, XServerTime nTime, unsigned long current = 0)
{
    return Request{Request::AskActivate, window, nTime, false, current};
}
Request AskNow(unsigned long window)
{
    return Request{Request::AskActivate, window, 0, true};
}

TEST(KeyboardFocus, DecidesTheRequestAndItsTime)
{
    using S = Step;
    const Step wm{S::WindowManager, 0, 1};
    const Step startShown[] = {
        {S::MapAsked, kStart}, {S::Mapped, kStart, 1}, {S::Viewable, kStart, 1}};
    auto with = [](std::initializer_list<Step> head, std::initializer_list<Step> tail) {
        std::vector<Step> steps(head);
        steps.insert(steps.end(), tail);
        return steps;
    };
    const FocusCase cases[] = {
        {"bare X: the focus is set with the user's time",
         {{S::UserEvent, 0, 500}, startShown[0], startShown[1], startShown[2], {S::Want, kStart}},
         Set(kStart, 500)},
        {"bare X: a window not viewable yet is given the keyboard once it is",
         {{S::UserEvent, 0, 500},
          {S::MapAsked, kAbout},
          {S::Want, kAbout},
          {S::Mapped, kAbout, 1},
          {S::Viewable, kAbout, 1}},
         Set(kAbout, 500)},
        {"nothing is asked for a window not viewable",
         {wm, {S::UserEvent, 0, 500}, {S::MapAsked, kAbout}, {S::Want, kAbout}},
         Request{}},
        {"nothing is asked for a window that was unmapped again before it was viewable",
         {{S::UserEvent, 0, 500},
          {S::MapAsked, kAbout},
          {S::Want, kAbout},
          {S::Leaving, kAbout},
          {S::Mapped, kAbout, 1},
          {S::Viewable, kAbout, 0}},
         Request{}},
        {"nothing is asked for a window that has the keyboard",
         with({wm}, {startShown[0],
                     startShown[1],
                     startShown[2],
                     {S::Keyboard, kStart, 1},
                     {S::Want, kStart}}),
         Request{}},
        {"bare X: the window that had the keyboard is asked for it again while a request for "
         "another is on its way",
         {{S::UserEvent, 0, 500},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::Keyboard, kStart, 1},
          {S::MapAsked, kAbout},
          {S::Mapped, kAbout, 1},
          {S::Viewable, kAbout, 1},
          {S::Want, kAbout},
          {S::Want, kStart}},
         Set(kStart, 500)},
        {"bare X: so is it when the window the focus was set on went before the focus came",
         {{S::UserEvent, 0, 500},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::Keyboard, kStart, 1},
          {S::MapAsked, kAbout},
          {S::Mapped, kAbout, 1},
          {S::Viewable, kAbout, 1},
          {S::Want, kAbout},
          {S::Leaving, kAbout},
          {S::Unmapped, kAbout},
          {S::Want, kStart}},
         Set(kStart, 500)},
        {"bare X: the keyboard seen coming back after the window the focus was set on went is "
         "believed",
         {{S::UserEvent, 0, 500},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::Keyboard, kStart, 1},
          {S::MapAsked, kAbout},
          {S::Mapped, kAbout, 1},
          {S::Viewable, kAbout, 1},
          {S::Want, kAbout},
          {S::Unmapped, kAbout},
          {S::Keyboard, kStart, 0},
          {S::Keyboard, kStart, 1},
          {S::Want, kStart}},
         Request{}},
        {"a window manager is asked with the user's time, naming the window that has the keyboard",
         {wm,
          {S::UserEvent, 0, 700},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::Keyboard, kStart, 1},
          {S::MapAsked, kAbout},
          {S::Mapped, kAbout, 1},
          {S::Viewable, kAbout, 1},
          {S::Want, kAbout}},
         Ask(kAbout, 700, kStart)},
        {"a restore the window manager recorded later than the user's click gives its time",
         {wm,
          {S::UserEvent, 0, 700},
          {S::RestoreRecord, 0, 900},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::Want, kStart}},
         Ask(kStart, 900)},
        {"times compare across the wrap: the user's click after it is later than a record before "
         "it",
         {wm,
          {S::RestoreRecord, 0, kWrapEdge - 10},
          {S::UserEvent, 0, 20},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::Want, kStart}},
         Ask(kStart, 20)},
        {"the window the window manager activated is not asked for again",
         {wm,
          {S::UserEvent, 0, 700},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::Follow, kStart, 1},
          {S::Want, kStart}},
         Request{}},
        {"a focus passed on from a window the window manager activated carries the server's time",
         {wm,
          {S::UserEvent, 0, 700},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::MapAsked, kAbout},
          {S::Mapped, kAbout, 0},
          {S::Viewable, kAbout, 0},
          {S::Follow, kStart, 1},
          {S::Want, kAbout}},
         AskNow(kAbout)},
        {"the window manager's offer is answered with its own time",
         {wm,
          {S::UserEvent, 0, 700},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::TakeFocus, kStart, 800},
          {S::Follow, kStart, 1},
          {S::Want, kStart}},
         Set(kStart, 800)},
        {"an offer is passed on, with its time, to the window the activation names",
         {wm,
          startShown[0],
          startShown[1],
          startShown[2],
          {S::MapAsked, kAbout},
          {S::Mapped, kAbout, 0},
          {S::Viewable, kAbout, 0},
          {S::TakeFocus, kStart, 800},
          {S::Follow, kStart, 1},
          {S::Want, kAbout}},
         Set(kAbout, 800)},
        {"an offer passed to a window not viewable waits until it is",
         {wm,
          startShown[0],
          startShown[1],
          startShown[2],
          {S::MapAsked, kAbout},
          {S::Leaving, kAbout},
          {S::TakeFocus, kStart, 800},
          {S::Follow, kStart, 1},
          {S::Want, kAbout},
          {S::EndFollow},
          {S::Mapped, kAbout, 1},
          {S::Viewable, kAbout, 1}},
         Set(kAbout, 800)},
        {"an offer no activation took is not kept for the next window to ask",
         {wm,
          {S::UserEvent, 0, 700},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::TakeFocus, kAbout, 800},
          {S::Follow, kAbout, 1},
          {S::EndFollow},
          {S::Want, kStart}},
         Ask(kStart, 700)},
        {"an offer that came while other input was handled waits for its own",
         {wm,
          {S::UserEvent, 0, 700},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::MapAsked, kAbout},
          {S::Mapped, kAbout, 0},
          {S::Viewable, kAbout, 0},
          {S::TakeFocus, kAbout, 800},
          {S::Follow, kStart, 1},
          {S::Want, kStart},
          {S::EndFollow},
          {S::Follow, kAbout, 1},
          {S::Want, kAbout}},
         Set(kAbout, 800)},
        {"an offer the user's later click outdates is not used",
         {wm,
          startShown[0],
          startShown[1],
          startShown[2],
          {S::TakeFocus, kStart, 800},
          {S::UserEvent, 0, 900},
          {S::Follow, kStart, 1},
          {S::Want, kStart}},
         Request{}},
        {"an offer for a window that goes off the screen goes with it",
         {wm,
          {S::UserEvent, 0, 700},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::MapAsked, kAbout},
          {S::TakeFocus, kStart, 800},
          {S::Follow, kStart, 1},
          {S::Want, kAbout},
          {S::EndFollow},
          {S::Unmapped, kAbout},
          {S::Mapped, kAbout, 0},
          {S::Viewable, kAbout, 0},
          {S::Want, kAbout}},
         Ask(kAbout, 700)},
        {"the active window mapped again by somebody else takes the keyboard back with the "
         "server's time",
         {wm,
          {S::UserEvent, 0, 700},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::Keyboard, kStart, 1},
          {S::Keyboard, kStart, 0},
          {S::Unmapped, kStart},
          {S::Mapped, kStart, 1},
          {S::Viewable, kStart, 1}},
         AskNow(kStart)},
        {"bare X: taken back with the server's time too",
         {startShown[0],
          startShown[1],
          startShown[2],
          {S::Unmapped, kStart},
          {S::Mapped, kStart, 1},
          {S::Viewable, kStart, 1}},
         SetNow(kStart)},
        {"a window the program mapped again takes nothing back by itself",
         {wm,
          startShown[0],
          startShown[1],
          startShown[2],
          {S::Unmapped, kStart},
          {S::MapAsked, kStart},
          {S::Mapped, kStart, 1},
          {S::Viewable, kStart, 1}},
         Request{}},
        {"an offer is not passed on by the activation of another window",
         {wm,
          {S::UserEvent, 0, 700},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::MapAsked, kAbout},
          {S::Mapped, kAbout, 0},
          {S::Viewable, kAbout, 0},
          {S::TakeFocus, kAbout, 800},
          {S::Follow, kStart, 1},
          {S::Want, kStart}},
         Request{}},
        {"a window brought back with its family asks again with the server's time, though it has "
         "the keyboard",
         {wm,
          {S::UserEvent, 0, 700},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::Keyboard, kStart, 1},
          {S::BroughtBack, kStart},
          {S::Want, kStart}},
         Request{Request::AskActivate, kStart, 0, true, kStart}},
        {"a window a pager mapped while hidden with its owner is asked for at once when the family "
         "is restored",
         {wm,
          {S::UserEvent, 0, 700},
          {S::MapAsked, kAbout},
          {S::Mapped, kAbout, 1},
          {S::Viewable, kAbout, 1},
          {S::Keyboard, kAbout, 1},
          {S::Keyboard, kAbout, 0},
          {S::Leaving, kAbout},
          {S::Unmapped, kAbout},
          {S::Mapped, kAbout, 0},
          {S::ViewableUnshown, kAbout},
          {S::MapAsked, kAbout},
          {S::BroughtBack, kAbout},
          {S::Want, kAbout}},
         AskNow(kAbout)},
        {"a window brought back asks once more when the window manager gives its owner the "
         "keyboard",
         {wm,
          {S::UserEvent, 0, 700},
          startShown[0],
          startShown[1],
          startShown[2],
          {S::MapAsked, kAbout},
          {S::Mapped, kAbout, 1},
          {S::Viewable, kAbout, 1},
          {S::BroughtBack, kAbout},
          {S::Want, kAbout},
          {S::Keyboard, kStart, 1},
          {S::AskAgain, kAbout}},
         Request{Request::AskActivate, kAbout, 0, true, kStart}},
        {"only once",
         {wm,
          startShown[0],
          startShown[1],
          startShown[2],
          {S::MapAsked, kAbout},
          {S::Mapped, kAbout, 1},
          {S::Viewable, kAbout, 1},
          {S::BroughtBack, kAbout},
          {S::Want, kAbout},
          {S::Keyboard, kStart, 1},
          {S::AskAgain, kAbout},
          {S::AskAgain, kAbout}},
         Request{}},
        {"not after the user acted: the keyboard in the owner may be the user's choice",
         {wm,
          startShown[0],
          startShown[1],
          startShown[2],
          {S::MapAsked, kAbout},
          {S::Mapped, kAbout, 1},
          {S::Viewable, kAbout, 1},
          {S::BroughtBack, kAbout},
          {S::Want, kAbout},
          {S::UserEvent, 0, 900},
          {S::Keyboard, kStart, 1},
          {S::AskAgain, kAbout}},
         Request{}},
        {"nor for a window that was not brought back",
         {wm,
          startShown[0],
          startShown[1],
          startShown[2],
          {S::MapAsked, kAbout},
          {S::Mapped, kAbout, 1},
          {S::Viewable, kAbout, 1},
          {S::BroughtBack, kStart},
          {S::AskAgain, kAbout}},
         Request{}},
        {"an inactive window mapped again by somebody else takes nothing",
         {wm,
          startShown[0],
          startShown[1],
          startShown[2],
          {S::Unmapped, kStart},
          {S::Mapped, kStart, 0},
          {S::Viewable, kStart, 0}},
         Request{}},
    };
    for (const FocusCase& c : cases)
        EXPECT_EQ(RunSteps(c.steps), c.last) << c.pszName;
}

// A window manager that went away, one that only seems to run (a client holding its selection, a
// check window naming itself) or one that ignores the activation: a short wait after the program
// asked for the keyboard, it gives the window the keyboard itself, unless the user or somebody
// else has decided otherwise meanwhile.
TEST(KeyboardFocus, GivesTheKeyboardWhereNobodyDidAfterAWait)
{
    using S = Step;
    const Step wm{S::WindowManager, 0, 1};
    // The start window has the keyboard; About is opened by a click at 500 and asked for.
    const std::vector<Step> aboutAsked{wm,
                                       {S::UserEvent, 0, 500},
                                       {S::MapAsked, kStart},
                                       {S::Mapped, kStart, 1},
                                       {S::Viewable, kStart, 1},
                                       {S::Keyboard, kStart, 1},
                                       {S::MapAsked, kAbout},
                                       {S::Want, kAbout},
                                       {S::Mapped, kAbout, 1},
                                       {S::Viewable, kAbout, 1}};
    auto then = [&](std::initializer_list<Step> tail) {
        std::vector<Step> steps = aboutAsked;
        steps.insert(steps.end(), tail);
        return steps;
    };
    ASSERT_EQ(RunSteps(aboutAsked), Ask(kAbout, 500, kStart));
    const FocusCase cases[] = {
        {"unanswered, the keyboard still in the window that had it: given with the server's time",
         then({{S::WaitEnds, kAbout, kStart}}), SetNow(kAbout)},
        {"unanswered, the focus on nothing (the window manager went away): given",
         then({{S::WaitEnds, kAbout, 0}}), SetNow(kAbout)},
        {"answered: nothing", then({{S::Keyboard, kAbout, 1}, {S::WaitEnds, kAbout, kAbout}}),
         Request{}},
        {"X has the focus in the window already, its event on the way: nothing",
         then({{S::WaitEnds, kAbout, kAbout}}), Request{}},
        {"another client has the keyboard (the user clicked another program): it stays",
         then({{S::WaitEnds, kAbout, kElsewhere}}), Request{}},
        {"another window of the program in front now: nothing",
         then({{S::WaitEnds, kStart, kStart}}), Request{}},
        {"the user acted since: nothing", then({{S::UserEvent, 0, 700}, {S::WaitEnds, kAbout, 0}}),
         Request{}},
        {"the window went off the screen meanwhile: nothing",
         then({{S::Leaving, kAbout}, {S::Unmapped, kAbout}, {S::WaitEnds, kAbout, 0}}), Request{}},
        {"the keyboard came and went again: nothing, the window manager moved it",
         then({{S::Keyboard, kAbout, 1}, {S::Keyboard, kAbout, 0}, {S::WaitEnds, kAbout, 0}}),
         Request{}},
        {"given once only", then({{S::WaitEnds, kAbout, 0}, {S::WaitEnds, kAbout, 0}}), Request{}},
        {"a window activated by a click, which the window manager is trusted to have given the "
         "keyboard with: given where it did not",
         {wm,
          {S::MapAsked, kStart},
          {S::Mapped, kStart, 1},
          {S::Viewable, kStart, 1},
          {S::UserEvent, 0, 900},
          {S::Follow, kStart, 0},
          {S::Want, kStart},
          {S::EndFollow},
          {S::WaitEnds, kStart, 0}},
         SetNow(kStart)},
        {"a click in the window while another client holds the focus, under a window manager "
         "that does not answer: given",
         {wm,
          {S::MapAsked, kStart},
          {S::Mapped, kStart, 1},
          {S::Viewable, kStart, 1},
          {S::UserEvent, kStart, 900},
          {S::Follow, kStart, 1},
          {S::Want, kStart},
          {S::EndFollow},
          {S::WaitEnds, kStart, kElsewhere}},
         SetNow(kStart)},
        {"an activation the user's click was not in, while another client holds the focus: "
         "it stays",
         {wm,
          {S::MapAsked, kStart},
          {S::Mapped, kStart, 1},
          {S::Viewable, kStart, 1},
          {S::UserEvent, kAbout, 900},
          {S::Follow, kStart, 1},
          {S::Want, kStart},
          {S::EndFollow},
          {S::WaitEnds, kStart, kElsewhere}},
         Request{}},
        {"bare X: a focus the server refused (set with a time before the last change) is set "
         "again with the server's time",
         {{S::UserEvent, 0, 500},
          {S::MapAsked, kAbout},
          {S::Want, kAbout},
          {S::Mapped, kAbout, 1},
          {S::Viewable, kAbout, 1},
          {S::WaitEnds, kAbout, 0}},
         SetNow(kAbout)},
        {"nothing was awaited: nothing", {wm, {S::WaitEnds, kAbout, 0}}, Request{}},
    };
    for (const FocusCase& c : cases)
        EXPECT_EQ(RunSteps(c.steps), c.last) << c.pszName;
}

// The window manager minimised About, which had the keyboard, and the program follows its record:
// the start window, made active in About's place, is the window manager's to give the keyboard to.
// Asked for now, the activation would undo a minimise of the start window on its way in the same
// action (a window manager takes an owned window down before its owner).
TEST(KeyboardFocus, LeavesTheKeyboardToTheWindowManagerAfterItsMinimise)
{
    using S = Step;
    const Step wm{S::WindowManager, 0, 1};
    // Both on the screen, About with the keyboard since a click at 500; then About minimised.
    const std::vector<Step> aboutMinimised{wm,
                                           {S::UserEvent, 0, 500},
                                           {S::MapAsked, kStart},
                                           {S::Mapped, kStart, 1},
                                           {S::Viewable, kStart, 1},
                                           {S::MapAsked, kAbout},
                                           {S::Mapped, kAbout, 1},
                                           {S::Viewable, kAbout, 1},
                                           {S::Keyboard, kAbout, 1},
                                           {S::Keyboard, kAbout, 0},
                                           {S::Unmapped, kAbout},
                                           {S::Leaving, kAbout},
                                           {S::FollowMinimise},
                                           {S::Want, kStart},
                                           {S::EndFollow}};
    auto then = [&](std::initializer_list<Step> tail) {
        std::vector<Step> steps = aboutMinimised;
        steps.insert(steps.end(), tail);
        return steps;
    };
    const FocusCase cases[] = {
        {"nothing asked for the window made active", aboutMinimised, Request{}},
        {"the window manager gave it the keyboard: nothing after the wait",
         then({{S::Keyboard, kStart, 1}, {S::WaitEnds, kStart, kStart}}), Request{}},
        {"the window manager minimised it too meanwhile: nothing after the wait",
         then({{S::Unmapped, kStart}, {S::Leaving, kStart}, {S::WaitEnds, 0, 0}}), Request{}},
        {"the window manager gave the keyboard to another client's window: it stays",
         then({{S::WaitEnds, kStart, kElsewhere}}), Request{}},
        {"nobody gave the keyboard anywhere: given after the wait, with the server's time",
         then({{S::WaitEnds, kStart, 0}}), SetNow(kStart)},
        {"the next activation of the program's own is asked for again", then({{S::Want, kStart}}),
         Ask(kStart, 500)},
        {"a restore recorded after it is asked for with the record's time",
         then({{S::RestoreRecord, 0, 800}, {S::Want, kStart}}), Ask(kStart, 800)},
    };
    for (const FocusCase& c : cases)
        EXPECT_EQ(RunSteps(c.steps), c.last) << c.pszName;
    int nWaits = -1;
    RunSteps(aboutMinimised, &nWaits);
    EXPECT_EQ(nWaits, 1) << "the window made active is awaited";
}

TEST(KeyboardFocus, StartsAWaitForEachRequestAndNoOther)
{
    using S = Step;
    const Step wm{S::WindowManager, 0, 1};
    struct WaitCase
    {
        const char* pszName;
        std::vector<Step> steps;
        int nWaits;
    };
    // About mapped by the program and on the screen, not yet asked for.
    const std::vector<Step> shown{
        {S::MapAsked, kAbout}, {S::Mapped, kAbout, 1}, {S::Viewable, kAbout, 1}};
    auto with = [](std::vector<Step> steps, std::initializer_list<Step> tail) {
        steps.insert(steps.end(), tail);
        return steps;
    };
    const std::vector<Step> withWm = with({wm}, {shown[0], shown[1], shown[2]});
    const WaitCase cases[] = {
        {"an activation asked", with(withWm, {{S::Want, kAbout}}), 1},
        {"a window not viewable yet: once it is",
         {wm,
          {S::MapAsked, kAbout},
          {S::Want, kAbout},
          {S::Mapped, kAbout, 1},
          {S::Viewable, kAbout, 1}},
         1},
        {"not viewable yet and never so", {wm, {S::MapAsked, kAbout}, {S::Want, kAbout}}, 0},
        {"a window that has the keyboard",
         with(withWm, {{S::Keyboard, kAbout, 1}, {S::Want, kAbout}}), 0},
        {"bare X: a focus set", with(shown, {{S::Want, kAbout}}), 1},
        {"the wait's own focus starts none",
         with(shown, {{S::Want, kAbout}, {S::WaitEnds, kAbout, 0}}), 1},
    };
    for (const WaitCase& c : cases) {
        int nWaits = -1;
        RunSteps(c.steps, &nWaits);
        EXPECT_EQ(nWaits, c.nWaits) << c.pszName;
    }
}

// What the server sends the root window as the keyboard focus changes, on a screen whose root is
// kRoot, with the pointer in a window below the root. The events of each row are the ones the X
// protocol's focus rules give the root for the change the row names, in their order; where the
// focus lands says the answer: on None, PointerRoot or the root itself, nobody's.
constexpr unsigned long kRoot = 0x2a;
// The protocol's numbers: the focus None and PointerRoot; the modes and the details of a focus
// event.
constexpr unsigned long kNoFocus = 0;
constexpr unsigned long kPointerRoot = 1;
constexpr int kNormal = 0;
constexpr int kGrab = 1;
constexpr int kUngrab = 2;
constexpr int kWhileGrabbed = 3;
constexpr int kInferior = 2;
constexpr int kNonlinear = 3;
constexpr int kNonlinearVirtual = 4;
constexpr int kPointer = 5;
constexpr int kPointerRootDetail = 6;
constexpr int kNoneDetail = 7;
constexpr unsigned long kTopLevel = 0x400001;  // any window below the root

struct RootEvent
{
    bool bFocusIn;
    int nDetail;
    int nMode = kNormal;
};
RootEvent In(int nDetail, int nMode = kNormal)
{
    return RootEvent{true, nDetail, nMode};
}
RootEvent Out(int nDetail, int nMode = kNormal)
{
    return RootEvent{false, nDetail, nMode};
}

struct RootFocusCase
{
    const char* pszName;
    unsigned long start;  // where XGetInputFocus found the focus at start-up
    std::vector<RootEvent> events;
    bool bNobodys;
};

TEST(RootFocus, TellsTheKeyboardNobodysFromTheRootsEvents)
{
    // A window A to PointerRoot or None: FocusOut NonlinearVirtual on each window above A up to
    // the root, FocusIn PointerRoot or None on the root, then under PointerRoot FocusIn Pointer
    // from the root down to the pointer's window.
    const std::vector<RootEvent> toPointerRoot{Out(kNonlinearVirtual), In(kPointerRootDetail),
                                               In(kPointer)};
    const std::vector<RootEvent> toNone{Out(kNonlinearVirtual), In(kNoneDetail)};
    // PointerRoot or None to a window below the root: under PointerRoot FocusOut Pointer from the
    // pointer's window up to the root, FocusOut PointerRoot or None on the root, FocusIn
    // NonlinearVirtual from the root down to the window's parent.
    const std::vector<RootEvent> pointerRootToWindow{Out(kPointer), Out(kPointerRootDetail),
                                                     In(kNonlinearVirtual)};
    const std::vector<RootEvent> noneToWindow{Out(kNoneDetail), In(kNonlinearVirtual)};
    // A window to the root, its ancestor (set there, or reverting to its parent the root when it
    // goes): FocusIn Inferior on the root. The root to a window, its inferior: FocusOut Inferior.
    const std::vector<RootEvent> windowToRoot{In(kInferior)};
    const std::vector<RootEvent> rootToWindow{Out(kInferior)};
    auto join = [](std::initializer_list<std::vector<RootEvent>> parts) {
        std::vector<RootEvent> events;
        for (const std::vector<RootEvent>& part : parts)
            events.insert(events.end(), part.begin(), part.end());
        return events;
    };
    // clang-format off
    const RootFocusCase cases[] = {
        // Where the focus was at start-up, with no change since.
        {"None at start-up", kNoFocus, {}, true},
        {"PointerRoot at start-up", kPointerRoot, {}, true},
        {"the root at start-up", kRoot, {}, true},
        {"a window at start-up", kTopLevel, {}, false},
        // One change.
        {"None to a window", kNoFocus, noneToWindow, false},
        {"PointerRoot to a window", kPointerRoot, pointerRootToWindow, false},
        {"a window to PointerRoot", kTopLevel, toPointerRoot, true},
        {"a window to None", kTopLevel, toNone, true},
        {"a window to the root", kTopLevel, windowToRoot, true},
        {"the root to a window", kRoot, rootToWindow, false},
        // The root itself to None: FocusOut Nonlinear, then FocusIn None.
        {"the root to None", kRoot, {Out(kNonlinear), In(kNoneDetail)}, true},
        // None to the root itself: FocusOut None, then FocusIn Nonlinear.
        {"None to the root", kNoFocus, {Out(kNoneDetail), In(kNonlinear)}, true},
        {"PointerRoot to None", kPointerRoot,
         {Out(kPointer), Out(kPointerRootDetail), In(kNoneDetail)}, true},
        {"None to PointerRoot", kNoFocus,
         {Out(kNoneDetail), In(kPointerRootDetail), In(kPointer)}, true},
        // The root hears of the pointer's part only where the focus is PointerRoot: leaving the
        // pointer's chain alone, as the pointer goes to another screen, it stays so.
        {"PointerRoot, the root out of the pointer's chain", kPointerRoot, {Out(kPointer)}, true},
        // Between two windows below the root the least common ancestor, the root at most, and
        // every window above it hear nothing.
        {"a window to another: the root hears nothing", kTopLevel, {}, false},
        // To a window of another screen: this root hears the focus go, and of no landing.
        {"a window to another screen's", kTopLevel, {Out(kNonlinearVirtual)}, false},
        {"None to another screen's window", kNoFocus, {Out(kNoneDetail)}, false},
        {"the root to another screen's window", kRoot, {Out(kNonlinear)}, false},
        // A grab is told as the focus going to the grabbing window and back, with modes Grab and
        // Ungrab: the focus stays.
        {"a grab by a window while the focus is None, and its end", kNoFocus,
         {Out(kNoneDetail, kGrab), In(kNonlinearVirtual, kGrab),
          Out(kNonlinearVirtual, kUngrab), In(kNoneDetail, kUngrab)}, true},
        {"a grab on the root while a window has the focus", kTopLevel,
         {In(kInferior, kGrab)}, false},
        {"and its end", kTopLevel,
         {In(kInferior, kGrab), Out(kInferior, kUngrab)}, false},
        // The focus set during a grab moves for real: mode WhileGrabbed.
        {"a window to None during a grab", kTopLevel,
         {Out(kNonlinearVirtual, kWhileGrabbed), In(kNoneDetail, kWhileGrabbed)},
         true},
        // A change under way as the focus was read at start-up: its events come after, and end
        // where the read found the focus.
        {"read after None to a window, its events after", kTopLevel, noneToWindow, false},
        {"read after a window to None, its events after", kNoFocus, toNone, true},
        // Several changes: the last says.
        {"None, a window, the root, PointerRoot, a window", kNoFocus,
         join({noneToWindow, windowToRoot, {Out(kNonlinear), In(kPointerRootDetail),
               In(kPointer)}, pointerRootToWindow}), false},
        {"a window, None, a window, the root", kTopLevel,
         join({toNone, noneToWindow, windowToRoot}), true},
        {"a window, PointerRoot, a window, None", kTopLevel,
         join({toPointerRoot, pointerRootToWindow, toNone}), true},
    };
    // clang-format on
    for (const RootFocusCase& c : cases) {
        CRootFocus focus;
        focus.Start(c.start, kRoot);
        for (const RootEvent& event : c.events)
            focus.NoteEvent(event.bFocusIn, event.nMode, event.nDetail);
        EXPECT_EQ(focus.IsNobodys(), c.bNobodys) << c.pszName;
    }
}

TEST(RootFocus, KnowsNothingBeforeItsStart)
{
    // Before the focus is read, the keyboard may be another client's: the program leaves it.
    EXPECT_FALSE(CRootFocus{}.IsNobodys());
}
}  // namespace
