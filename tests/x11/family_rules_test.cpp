// What puts a family (an owner and the windows it owns) back together after a window manager did
// to one of its windows what some managers do: each row a scene as X records it, and the actions
// that make the family whole again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/x11/family_rules.h"

namespace {
using Kind = FamilyAction::Kind;
using State = ToldWindowState;

constexpr unsigned long kOwner = 0x400001;
constexpr unsigned long kArea = 0x400050;
constexpr unsigned long kCards = 0x400090;

// The owner and the window it owns, both shown and viewable on desktop 0, the owned one above its
// owner with the keyboard: a family as it should be.
FamilyWindow Owner()
{
    FamilyWindow window;
    window.id = kOwner;
    window.bOwner = true;
    window.bShown = true;
    window.bViewable = true;
    window.eRecord = State::Normal;
    window.nDesktop = 0;
    window.nStackPlace = 4;
    return window;
}
FamilyWindow Owned(unsigned long id = kArea, int nStackPlace = 5)
{
    FamilyWindow window = Owner();
    window.id = id;
    window.bOwner = false;
    window.nStackPlace = nStackPlace;
    window.bHasKeyboard = true;
    window.bLastActive = true;
    window.bFront = true;
    return window;
}
// The family minimised in the program, and the manager's iconic record and withdrawn owned window
// as it keeps them.
FamilyWindow MinimisedOwner()
{
    FamilyWindow window = Owner();
    window.bShown = false;
    window.bViewable = false;
    window.eRecord = State::Iconic;
    window.nStackPlace.reset();
    return window;
}
FamilyWindow HiddenOwned()
{
    FamilyWindow window = Owned();
    window.bShown = false;
    window.bViewable = false;
    window.eRecord = State::Withdrawn;
    window.nStackPlace.reset();
    window.bHasKeyboard = false;
    return window;
}

// The owned window a pager activated while the family was minimised, put back alone by the
// manager.
FamilyWindow ActivatedOwned()
{
    FamilyWindow window = HiddenOwned();
    window.bViewable = true;
    window.eRecord = State::Normal;
    window.nStackPlace = 7;
    return window;
}

// Times in seconds on the decision's clock: each row is looked at kNow, the family last looked at
// whole kLastLook.
constexpr double kNow = 100.0;
constexpr double kLastLook = kNow - 0.5;

// What runs beside the family and its clocks: a window manager or none, the times things happened,
// and whether only the stacking order changed.
struct Around
{
    bool bWindowManager = true;
    bool bRestackOnly = false;
    std::optional<double> fLookedAt = kLastLook;
    std::optional<double> fKeyboardAskedAt;
    std::optional<double> fManagerChangedAt;
    std::optional<double> fRaisedAt;
};
// What runs beside the family as changed by a function, each row's own.
template <typename Change>
Around Clocks(Change change)
{
    Around around;
    change(around);
    return around;
}
const Around kManager{};
const Around kNoManager = Clocks([](Around& a) { a.bWindowManager = false; });
// The keyboard asked for longer ago than any window manager takes to answer: 0.25 s.
const Around kManagerKeyboardDue = Clocks([](Around& a) { a.fKeyboardAskedAt = kNow - 0.3; });
const Around kNoManagerKeyboardDue = Clocks([](Around& a) {
    a.bWindowManager = false;
    a.fKeyboardAskedAt = kNow - 0.3;
});
// The program raised an owned window above its owner less than a second ago.
const Around kManagerAnsweredRaise = Clocks([](Around& a) {
    a.bRestackOnly = true;
    a.fRaisedAt = kNow - 0.5;
});
const Around kManagerRestacked = Clocks([](Around& a) { a.bRestackOnly = true; });
// A manager went a second ago: a successor has five to come.
const Around kManagerJustGone = Clocks([](Around& a) {
    a.bWindowManager = false;
    a.fManagerChangedAt = kNow - 1.0;
});
// It went five seconds ago and a little more, since the family was last looked at.
const Around kNoneTookOver = Clocks([](Around& a) {
    a.bWindowManager = false;
    a.fManagerChangedAt = kNow - 5.1;
});

// A scene and what it needs: nothing to do and no wait, unless the row says otherwise.
struct Row
{
    Row(const char* pszWhat_, std::vector<FamilyWindow> windows_, Around around_ = kManager,
        std::vector<FamilyAction> expected_ = {}, std::optional<double> fLookAgainAt_ = {})
        : pszWhat(pszWhat_), windows(std::move(windows_)), around(around_),
          expected(std::move(expected_)), fLookAgainAt(fLookAgainAt_)
    {}
    const char* pszWhat;
    std::vector<FamilyWindow> windows;
    Around around;
    std::vector<FamilyAction> expected;
    std::optional<double> fLookAgainAt;
};

std::string Describe(const std::vector<FamilyAction>& actions)
{
    static const char* const kNames[] = {"Map",       "Withdraw",   "RaiseAbove",   "MoveToDesktop",
                                         "Restore",   "Activate",   "GiveKeyboard", "AskToActivate",
                                         "BringBack", "KeepRecord", "Minimise",     "TakePlace"};
    static const char* const kStates[] = {"Withdrawn", "Normal", "Iconic"};
    std::string text;
    for (const FamilyAction& action : actions)
        text += std::string(kNames[action.eKind]) + "(" + std::to_string(action.window) + "," +
                std::to_string(action.other) + "," + std::to_string(action.nDesktop) +
                (action.eKind == Kind::KeepRecord
                     ? std::string(",") + kStates[static_cast<int>(action.eRecord)]
                     : std::string()) +
                ") ";
    return text.empty() ? "nothing" : text;
}

FamilyScene SceneOf(const Row& row)
{
    FamilyScene scene;
    scene.windows = row.windows;
    scene.bWindowManager = row.around.bWindowManager;
    scene.bRestackOnly = row.around.bRestackOnly;
    scene.fNow = kNow;
    scene.fLookedAt = row.around.fLookedAt;
    scene.fKeyboardAskedAt = row.around.fKeyboardAskedAt;
    scene.fManagerChangedAt = row.around.fManagerChangedAt;
    scene.fRaisedAt = row.around.fRaisedAt;
    return scene;
}

void Check(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        const FamilyDecision decision = KeepFamilyWhole(SceneOf(row));
        EXPECT_EQ(decision.actions, row.expected)
            << "decided " << Describe(decision.actions) << ", expected " << Describe(row.expected);
        EXPECT_EQ(decision.fLookAgainAt, row.fLookAgainAt);
    }
}

// Windows changed by a function, for a row that differs from a whole family in one thing.
template <typename Thing, typename Change>
Thing With(Thing thing, Change change)
{
    change(thing);
    return thing;
}

TEST(FamilyRules, AWholeFamilyNeedsNothing)
{
    Check({
        {"the owned window above its owner, on its desktop, with the keyboard", {Owner(), Owned()}},
        {"no manager: the same", {Owner(), Owned()}, kNoManager},
        {"the owner alone", {Owner()}},
        {"the owner with an owned window it hides with itself, both minimised",
         {MinimisedOwner(), HiddenOwned()}},
        {"no owner among the windows: no family",
         {Owned(), Owned(kCards, 6)},
         kNoManagerKeyboardDue},
    });
}

TEST(FamilyRules, AManagerThatRestoresOneWindowOfAMinimisedFamilyBringsTheWholeFamilyBack)
{
    const FamilyWindow restoredOwner = With(MinimisedOwner(), [](FamilyWindow& w) {
        w.bViewable = true;
        w.eRecord = State::Normal;
        w.nStackPlace = 7;
    });
    const FamilyWindow activatedOwned = ActivatedOwned();
    const FamilyWindow keptMinimised =
        With(MinimisedOwner(), [](FamilyWindow& w) { w.bShown = true; });
    Check({
        {"restores the owner from its taskbar",
         {restoredOwner, HiddenOwned()},
         kManager,
         {{Kind::Restore, kOwner}}},
        {"restores the owned window a pager activated, the owner left minimised",
         {MinimisedOwner(), activatedOwned},
         kManager,
         {{Kind::BringBack, kArea}}},
        {"restores the second owned window, not the one active last",
         {MinimisedOwner(), HiddenOwned(),
          With(activatedOwned,
               [](FamilyWindow& w) {
                   w.id = kCards;
                   w.bLastActive = false;
                   w.bFront = false;
               })},
         kManager,
         {{Kind::BringBack, kCards}}},
        {"puts back the owned window the program restored but keeps the owner minimised",
         {keptMinimised, Owned()},
         kManager,
         {{Kind::AskToActivate, kOwner}, {Kind::Activate, kArea}}},
        {"the same, the owned window kept on every desktop: the owner is asked back wherever it is",
         {With(keptMinimised, [](FamilyWindow& w) { w.nDesktop = 1; }),
          With(Owned(), [](FamilyWindow& w) { w.nDesktop.reset(); })},
         kManager,
         {{Kind::AskToActivate, kOwner}, {Kind::Activate, kArea}}},
        {"the same, the owner's desktop not told: asked back all the same",
         {With(keptMinimised, [](FamilyWindow& w) { w.nDesktop.reset(); }),
          With(Owned(), [](FamilyWindow& w) { w.nDesktop = 1; })},
         kManager,
         {{Kind::AskToActivate, kOwner}, {Kind::Activate, kArea}}},
        {"the same, the owned window active in the program already: it is asked for of the "
         "manager too",
         {keptMinimised, With(Owned(), [](FamilyWindow& w) { w.bActive = true; })},
         kManager,
         {{Kind::AskToActivate, kOwner}, {Kind::AskToActivate, kArea}}},
        {"the same, the owner in front, owning no window activated: the owned window back is "
         "asked for",
         {With(keptMinimised, [](FamilyWindow& w) { w.bFront = true; }),
          With(Owned(), [](FamilyWindow& w) { w.bFront = false; })},
         kManager,
         {{Kind::AskToActivate, kOwner}, {Kind::Activate, kArea}}},
        {"minimises the owner the program shows, its Iconic record ahead of the unmap: an owner "
         "still viewable is not mapped again",
         {With(keptMinimised,
               [](FamilyWindow& w) {
                   w.bViewable = true;
                   w.nStackPlace = 4;
               }),
          Owned()}},
        {"minimises the whole family the program shows, before the program follows: only an owned "
         "window viewable asks the owner back",
         {keptMinimised, With(keptMinimised,
                              [](FamilyWindow& w) {
                                  w.id = kArea;
                                  w.bOwner = false;
                                  w.bLastActive = true;
                                  w.bFront = true;
                              })}},
        {"keeps the owner minimised while the program takes the owned window off the screen: only "
         "an owned window the program shows asks the owner back",
         {keptMinimised, With(Owned(), [](FamilyWindow& w) { w.bShown = false; })}},
        {"rolls the owner up into its title bar: not viewable, recorded Normal",
         {With(Owner(),
               [](FamilyWindow& w) {
                   w.bViewable = false;
                   w.nStackPlace.reset();
               }),
          Owned()},
         kManager},
        {"minimises the owner: viewable, its Iconic record on the way ahead of the unmap",
         {With(MinimisedOwner(), [](FamilyWindow& w) { w.bViewable = true; }), HiddenOwned()}},
        {"has not yet taken on the owned window it maps (no record yet)",
         {MinimisedOwner(),
          With(activatedOwned, [](FamilyWindow& w) { w.eRecord = State::Withdrawn; })}},
        // The same scenes a step earlier: each guard of a restore holds one row.
        {"records the owner Normal ahead of mapping it: a restore waits for the owner viewable",
         {With(restoredOwner,
               [](FamilyWindow& w) {
                   w.bViewable = false;
                   w.nStackPlace.reset();
               }),
          HiddenOwned()}},
        {"records the owned window Normal ahead of mapping it: a restore waits for it viewable",
         {MinimisedOwner(), With(activatedOwned,
                                 [](FamilyWindow& w) {
                                     w.bViewable = false;
                                     w.nStackPlace.reset();
                                 })}},
    });
}

TEST(FamilyRules, AManagerThatDiesHoldingAMinimisedFamilyGivesItBackOnceNoneTakesOver)
{
    // The server maps the windows the dead manager held: the owner is viewable with the Iconic
    // record it left; the owned window the program withdrew stays off the screen.
    const FamilyWindow mappedBack = With(MinimisedOwner(), [](FamilyWindow& w) {
        w.bViewable = true;
        w.nStackPlace = 2;
    });
    // Looked at again when a successor would have come: five seconds after the manager went.
    constexpr double kSuccessorTime = kNow + 4.0;
    Check({
        {"maps what it held as it dies: a successor may still take the family over",
         {mappedBack, HiddenOwned()},
         kManagerJustGone,
         {},
         kSuccessorTime},
        {"maps the owned window it held too: off the screen again while a successor may come",
         {mappedBack, With(HiddenOwned(),
                           [](FamilyWindow& w) {
                               w.bViewable = true;
                               w.eRecord = State::Iconic;
                               w.nStackPlace = 3;
                           })},
         kManagerJustGone,
         {{Kind::Withdraw, kArea}},
         kSuccessorTime},
        {"maps what it held as it dies, and none takes over: restored, the owned window in front",
         {mappedBack, HiddenOwned()},
         kNoneTookOver,
         {{Kind::BringBack, kArea}}},
        {"dies mapping nothing, and none takes over: restored all the same",
         {MinimisedOwner(), HiddenOwned()},
         kNoneTookOver,
         {{Kind::BringBack, kArea}}},
        {"dies holding an owner active last: the owned window in front all the same",
         {With(MinimisedOwner(), [](FamilyWindow& w) { w.bLastActive = true; }),
          With(HiddenOwned(), [](FamilyWindow& w) { w.bLastActive = false; })},
         kNoneTookOver,
         {{Kind::BringBack, kArea}}},
        {"dies holding an owner alone",
         {With(MinimisedOwner(), [](FamilyWindow& w) { w.bFront = true; })},
         kNoneTookOver,
         {{Kind::Restore, kOwner}, {Kind::Activate, kOwner}}},
        {"no manager ever: the family the program minimised itself stays so",
         {MinimisedOwner(), HiddenOwned()},
         kNoManager},
        {"no manager ever: the owner mapped by another client stays minimised until the user acts",
         {mappedBack, HiddenOwned()},
         kNoManager},
        {"no manager ever: another client maps an owned window, as a pager, and the family comes "
         "back",
         {MinimisedOwner(), With(HiddenOwned(),
                                 [](FamilyWindow& w) {
                                     w.bViewable = true;
                                     w.nStackPlace = 3;
                                 })},
         kNoManager,
         {{Kind::BringBack, kArea}}},
        {"no manager: an owned window the program hides with its shown owner stays unmapped",
         {Owner(), With(HiddenOwned(), [](FamilyWindow& w) { w.bLastActive = false; })},
         kNoManager},
        {"no manager ever: the owner the program shows mapped again, the Iconic record a gone "
         "manager left is no manager keeping it minimised",
         {With(MinimisedOwner(), [](FamilyWindow& w) { w.bShown = true; }), Owned()},
         kNoManager,
         {{Kind::Map, kOwner}}},
        {"dies unmapping a family the program shows: mapped again",
         {With(Owner(), [](FamilyWindow& w) { w.bViewable = false; }),
          With(Owned(), [](FamilyWindow& w) { w.bViewable = false; })},
         kManagerJustGone,
         {{Kind::Map, kOwner}, {Kind::Map, kArea}},
         kSuccessorTime},
    });
}

TEST(FamilyRules, AnOwnerRaisedAloneHasItsOwnedWindowsPutBackAboveIt)
{
    Check({
        {"raises an owner alone over its owned window",
         {With(Owner(), [](FamilyWindow& w) { w.nStackPlace = 9; }), Owned()},
         kManager,
         {{Kind::RaiseAbove, kArea, kOwner}}},
        {"raises an owner alone over two owned windows: the lower raised first, their order kept",
         {With(Owner(), [](FamilyWindow& w) { w.nStackPlace = 9; }), Owned(kArea, 3),
          Owned(kCards, 6)},
         kManager,
         {{Kind::RaiseAbove, kArea, kOwner}, {Kind::RaiseAbove, kCards, kOwner}}},
        {"raises the owner between its owned windows: only the one below goes up",
         {Owner(), Owned(kArea, 3), Owned(kCards, 6)},
         kManager,
         {{Kind::RaiseAbove, kArea, kOwner}}},
        {"no manager, another client raised the owner",
         {With(Owner(), [](FamilyWindow& w) { w.nStackPlace = 9; }), Owned()},
         kNoManager,
         {{Kind::RaiseAbove, kArea, kOwner}}},
        {"raises the owner again as it answers the program's raise of its owned window: the "
         "manager's order stands",
         {With(Owner(), [](FamilyWindow& w) { w.nStackPlace = 9; }), Owned()},
         kManagerAnsweredRaise},
        {"an owned window the program hides with its owner stays where it is",
         {With(Owner(), [](FamilyWindow& w) { w.nStackPlace = 9; }),
          With(Owned(), [](FamilyWindow& w) { w.bShown = false; })}},
        {"raises an owner alone over its owned window rolled up into its title bar: a window not "
         "viewable is not raised",
         {With(Owner(), [](FamilyWindow& w) { w.nStackPlace = 9; }),
          With(Owned(), [](FamilyWindow& w) { w.bViewable = false; })}},
        {"raises an owner alone over an owned window not yet in the stack: no place to compare",
         {With(Owner(), [](FamilyWindow& w) { w.nStackPlace = 9; }),
          With(Owned(), [](FamilyWindow& w) { w.nStackPlace.reset(); })}},
        {"rolls up the owner above its owned window: an owner not viewable raises nothing",
         {With(Owner(),
               [](FamilyWindow& w) {
                   w.bViewable = false;
                   w.nStackPlace = 9;
               }),
          Owned()}},
        {"the owner off the screen: no place to compare",
         {With(Owner(),
               [](FamilyWindow& w) {
                   w.bViewable = false;
                   w.nStackPlace.reset();
               }),
          Owned()}},
    });
}

TEST(FamilyRules, ARestackAloneOnlyPutsTheOrderBack)
{
    Check({
        {"raises an owner alone over its owned window",
         {With(Owner(), [](FamilyWindow& w) { w.nStackPlace = 9; }), Owned()},
         kManagerRestacked,
         {{Kind::RaiseAbove, kArea, kOwner}}},
        {"restacks the owned window a pager activated before it records the owner restored",
         {MinimisedOwner(), ActivatedOwned()},
         kManagerRestacked},
        {"restacks the owned window the program restored while it keeps the owner minimised",
         {With(MinimisedOwner(), [](FamilyWindow& w) { w.bShown = true; }), Owned()},
         kManagerRestacked},
        {"restacks the owner on its way to another desktop",
         {With(Owner(),
               [](FamilyWindow& w) {
                   w.nDesktop = 1;
                   w.bViewable = false;
                   w.nStackPlace.reset();
               }),
          Owned()},
         kManagerRestacked},
        {"no manager: restacks the family after the keyboard asked for is overdue: the order alone "
         "is looked at",
         {Owner(), With(Owned(), [](FamilyWindow& w) { w.bHasKeyboard = false; })},
         Clocks([](Around& a) {
             a.bWindowManager = false;
             a.bRestackOnly = true;
             a.fKeyboardAskedAt = kNow - 0.3;
         })},
    });
}

TEST(FamilyRules, AnOwnedWindowGoesToItsOwnersDesktop)
{
    const auto onDesktop = [](FamilyWindow window, long nDesktop, bool bViewable) {
        window.nDesktop = nDesktop;
        window.bViewable = bViewable;
        if (!bViewable)
            window.nStackPlace.reset();
        return window;
    };
    Check({
        {"moves the owner to another desktop alone",
         {onDesktop(Owner(), 1, false), Owned()},
         kManager,
         {{Kind::MoveToDesktop, kArea, 0, 1}}},
        {"moves the owned window to another desktop alone",
         {Owner(), onDesktop(Owned(), 2, false)},
         kManager,
         {{Kind::MoveToDesktop, kArea, 0, 0}}},
        {"moves the owner to another desktop alone, recording it Iconic there",
         {With(onDesktop(Owner(), 1, false), [](FamilyWindow& w) { w.eRecord = State::Iconic; }),
          Owned()},
         kManager,
         {{Kind::MoveToDesktop, kArea, 0, 1}}},
        {"shows another desktop: the family away together",
         {onDesktop(Owner(), 0, false), onDesktop(Owned(), 0, false)}},
        {"keeps the owner on every desktop (no desktop told)",
         {With(Owner(), [](FamilyWindow& w) { w.nDesktop.reset(); }), onDesktop(Owned(), 3, true)}},
        {"keeps the owned window on every desktop",
         {Owner(), With(Owned(), [](FamilyWindow& w) { w.nDesktop.reset(); })}},
        {"an owned window hidden with its minimised owner is not moved",
         {onDesktop(MinimisedOwner(), 1, false), HiddenOwned()}},
        {"moves the owner to another desktop while the program hides its owned window: only a "
         "window the program shows goes after its owner",
         {onDesktop(Owner(), 1, true),
          With(HiddenOwned(), [](FamilyWindow& w) { w.bLastActive = false; })}},
        {"shows the owner's other desktop with the owned window kept on every desktop: nothing "
         "to move",
         {onDesktop(Owner(), 1, true), With(Owned(), [](FamilyWindow& w) { w.nDesktop.reset(); })}},
        {"no manager: desktops a manager gone left apart stay so, with nobody to ask",
         {onDesktop(Owner(), 1, true), onDesktop(Owned(), 2, true)},
         kNoManager},
    });
}

TEST(FamilyRules, AnActivationAnsweredLateOrNeverGetsTheKeyboardFromTheProgram)
{
    const FamilyWindow waiting = With(Owned(), [](FamilyWindow& w) { w.bHasKeyboard = false; });
    // It brought the family back half a second ago: for a second the keyboard is its.
    const FamilyWindow broughtBack =
        With(waiting, [](FamilyWindow& w) { w.fBroughtBackAt = kNow - 0.5; });
    const FamilyWindow ownerWithKeyboard =
        With(Owner(), [](FamilyWindow& w) { w.bHasKeyboard = true; });
    Check({
        {"gives the owner the keyboard as it maps it, after a pager activated the owned window",
         {ownerWithKeyboard, broughtBack},
         kManager,
         {{Kind::Activate, kArea}}},
        {"the same, the window active in the program already: asked for again of the manager",
         {ownerWithKeyboard, With(broughtBack, [](FamilyWindow& w) { w.bActive = true; })},
         kManager,
         {{Kind::AskToActivate, kArea}}},
        {"no manager: someone gave the owner the keyboard after the family came back: left so",
         {ownerWithKeyboard, broughtBack},
         kNoManager},
        {"gives the owner the keyboard after the program hid the window that brought the family "
         "back: only a window the program shows is asked for",
         {ownerWithKeyboard, With(broughtBack, [](FamilyWindow& w) { w.bShown = false; })}},
        {"gives the owner the keyboard before it maps the window that brought the family back: "
         "only a viewable window is asked for",
         {ownerWithKeyboard, With(broughtBack,
                                  [](FamilyWindow& w) {
                                      w.bViewable = false;
                                      w.nStackPlace.reset();
                                  })}},
        {"gives the keyboard to the window that brought the family back: nothing more asked",
         {Owner(), With(broughtBack, [](FamilyWindow& w) { w.bHasKeyboard = true; })}},
        {"has not yet answered the window that brought the family back", {Owner(), broughtBack}},
        {"gives the owner the keyboard a second and more after the window brought the family back: "
         "the manager's choice stands",
         {ownerWithKeyboard,
          With(broughtBack, [](FamilyWindow& w) { w.fBroughtBackAt = kNow - 1.5; })}},
        {"answers an activation late: still waited for", {Owner(), waiting}, kManager},
        {"answers an activation never: the keyboard is the manager's to give, however late",
         {Owner(), waiting},
         kManagerKeyboardDue},
        {"no manager to answer",
         {Owner(), waiting},
         kNoManagerKeyboardDue,
         {{Kind::GiveKeyboard, kArea}}},
        {"someone gives the family's owner the keyboard: the family has it",
         {ownerWithKeyboard, waiting},
         kNoManagerKeyboardDue},
        {"the window asked for is off the screen: mapped again, nothing can take the keyboard yet",
         {Owner(), With(waiting,
                        [](FamilyWindow& w) {
                            w.bViewable = false;
                            w.nStackPlace.reset();
                        })},
         kNoManagerKeyboardDue,
         {{Kind::Map, kArea}}},
        {"the window asked for is on its way off the screen, hidden by the program: not given it",
         {Owner(), With(waiting, [](FamilyWindow& w) { w.bShown = false; })},
         kNoManagerKeyboardDue},
    });
}

// Each wait runs out once: the keyboard 0.25 s after it was asked for, a hand-over 5 s after a
// manager went, seen to by the first look at the family after; until then the decision says when
// to look again.
TEST(FamilyRules, AWaitRunsOutOnceAndIsLookedAtAgainWhenItDoes)
{
    const FamilyWindow waiting = With(Owned(), [](FamilyWindow& w) { w.bHasKeyboard = false; });
    const FamilyWindow mappedBack = With(MinimisedOwner(), [](FamilyWindow& w) {
        w.bViewable = true;
        w.nStackPlace = 2;
    });
    Check({
        {"no manager: the keyboard asked for 0.1 s ago is still waited for",
         {Owner(), waiting},
         Clocks([](Around& a) {
             a.bWindowManager = false;
             a.fKeyboardAskedAt = kNow - 0.125;
         }),
         {},
         kNow + 0.125},
        {"no manager: the keyboard asked for 0.25 s ago exactly is due",
         {Owner(), waiting},
         Clocks([](Around& a) {
             a.bWindowManager = false;
             a.fLookedAt = kNow - 0.1;
             a.fKeyboardAskedAt = kNow - 0.25;
         }),
         {{Kind::GiveKeyboard, kArea}}},
        {"no manager: the keyboard overdue was seen to at the last look, after it ran out",
         {Owner(), waiting},
         Clocks([](Around& a) {
             a.bWindowManager = false;
             a.fLookedAt = kNow - 0.01;
             a.fKeyboardAskedAt = kNow - 0.3;
         })},
        {"no manager: a family first looked at after its wait ran out waited for nothing",
         {Owner(), waiting},
         Clocks([](Around& a) {
             a.bWindowManager = false;
             a.fLookedAt.reset();
             a.fKeyboardAskedAt = kNow - 0.3;
         })},
        {"a manager: the family looked at again 0.25 s after the activation, for a raise some "
         "managers make after they give the keyboard",
         {Owner(), Owned()},
         Clocks([](Around& a) { a.fKeyboardAskedAt = kNow - 0.125; }),
         {},
         kNow + 0.125},
        {"a manager went a second ago, the keyboard asked for a moment ago: the first wait to run "
         "out is looked at first",
         {mappedBack, HiddenOwned()},
         Clocks([](Around& a) {
             a.bWindowManager = false;
             a.fKeyboardAskedAt = kNow - 0.125;
             a.fManagerChangedAt = kNow - 1.0;
         }),
         {},
         kNow + 0.125},
        {"a manager went a second ago: looked at again when a successor would have come",
         {mappedBack, HiddenOwned()},
         kManagerJustGone,
         {},
         kNow + 4.0},
        {"a manager started a second ago: looked at again once it would have taken the windows on",
         {Owner(), Owned()},
         Clocks([](Around& a) { a.fManagerChangedAt = kNow - 1.0; }),
         {},
         kNow + 4.0},
        {"a manager went five seconds ago exactly, and none took over",
         {mappedBack, HiddenOwned()},
         Clocks([](Around& a) {
             a.bWindowManager = false;
             a.fManagerChangedAt = kNow - 5.0;
         }),
         {{Kind::BringBack, kArea}}},
        {"the hand-over was seen to at the last look: the family the program minimised since "
         "stays so",
         {MinimisedOwner(), HiddenOwned()},
         Clocks([](Around& a) {
             a.bWindowManager = false;
             a.fLookedAt = kNow - 0.05;
             a.fManagerChangedAt = kNow - 5.1;
         })},
        {"a family first looked at long after a manager went: nothing was handed over",
         {MinimisedOwner(), HiddenOwned()},
         Clocks([](Around& a) {
             a.bWindowManager = false;
             a.fLookedAt.reset();
             a.fManagerChangedAt = kNow - 5.1;
         })},
        {"a manager runs again that went five seconds ago: the hand-over is no longer waited for",
         {mappedBack, HiddenOwned()},
         Clocks([](Around& a) { a.fManagerChangedAt = kNow - 5.1; })},
    });
}

TEST(FamilyRules, ARestackLongAfterTheProgramsRaiseIsNoAnswerToIt)
{
    const FamilyWindow raisedOwner = With(Owner(), [](FamilyWindow& w) { w.nStackPlace = 9; });
    Check({
        {"raises the owner a second and more after the program raised the owned window: put back",
         {raisedOwner, Owned()},
         Clocks([](Around& a) {
             a.bRestackOnly = true;
             a.fRaisedAt = kNow - 1.5;
         }),
         {{Kind::RaiseAbove, kArea, kOwner}}},
        {"raises the owner alone, and a record changes with it: the whole family is put right, "
         "whatever the program raised a moment ago",
         {raisedOwner, Owned()},
         Clocks([](Around& a) { a.fRaisedAt = kNow - 0.5; }),
         {{Kind::RaiseAbove, kArea, kOwner}}},
    });
}

TEST(FamilyRules, ALookAtTheOrderAloneSeesToNoWait)
{
    Row row("restacked", {Owner(), Owned()}, kManagerRestacked);
    EXPECT_EQ(KeepFamilyWhole(SceneOf(row)).fLookedAt, kLastLook) << "a restack alone";
    row.around.bRestackOnly = false;
    EXPECT_EQ(KeepFamilyWhole(SceneOf(row)).fLookedAt, kNow) << "a look at the whole family";
}

// Following one window's record: the owned window, shown, viewable, recorded Normal by the
// window manager; each row changes what it says.
FamilyScene ShownRecord()
{
    FamilyScene scene;
    scene.bWindowManager = true;
    scene.fNow = kNow;
    scene.fLookedAt = kLastLook;
    ChangedRecord& changed = scene.changed.emplace();
    changed.id = kArea;
    changed.eRecord = State::Normal;
    changed.bViewable = true;
    changed.bMapped = true;
    changed.bFramed = true;
    return scene;
}

// Recorded minimised and taken off the screen, owned by an owner that takes an activation; the
// record came just now.
FamilyScene IconicOwned()
{
    FamilyScene scene = ShownRecord();
    scene.changed->eRecord = State::Iconic;
    scene.changed->bViewable = false;
    scene.changed->bMapped = false;
    scene.changed->bOwnedByEnabled = true;
    scene.changed->fIconicRecordAt = kNow;
    return scene;
}

// The owner minimised in the program, recorded Normal: restored by the manager.
FamilyScene RestoredOwner()
{
    FamilyScene scene = ShownRecord();
    scene.changed->id = kOwner;
    scene.changed->bMinimised = true;
    return scene;
}

ChangedRecord::Hidden HiddenWindow(unsigned long id)
{
    ChangedRecord::Hidden window;
    window.id = id;
    return window;
}

// What the program makes of the record: nothing but keep it, read it again later, minimise the
// window, restore it, or restore its family with `window` in front (the changed window where 0).
enum class Decided
{
    Nothing,
    LookAgain,
    Minimise,
    Restore,
    RestoreFamily,
};

struct RecordRow
{
    const char* pszWhat = "";
    FamilyScene scene = {};
    Decided eKind = Decided::Nothing;
    std::optional<State> eKept = std::nullopt;
    bool bTakePlace = false;
    unsigned long window = 0;
    std::optional<double> fLookAgainAt = std::nullopt;
};

// What the row expects as the actions sent, in the order they must go: the record kept before
// anything is made of it, the place taken once the window is where it will be. The restore and
// the family brought back are the actions a family seen whole sends for them.
std::vector<FamilyAction> ActionsOf(const RecordRow& row)
{
    const unsigned long changed = row.scene.changed->id;
    std::vector<FamilyAction> actions;
    if (row.eKept)
        actions.push_back({Kind::KeepRecord, changed, 0, 0, *row.eKept});
    switch (row.eKind) {
    case Decided::Minimise: actions.push_back({Kind::Minimise, changed}); break;
    case Decided::Restore: actions.push_back({Kind::Restore, changed}); break;
    case Decided::RestoreFamily:
        actions.push_back({Kind::BringBack, row.window != 0 ? row.window : changed});
        break;
    case Decided::Nothing:
    case Decided::LookAgain: break;
    }
    if (row.bTakePlace)
        actions.push_back({Kind::TakePlace, changed});
    return actions;
}

void CheckRecords(const std::vector<RecordRow>& rows)
{
    for (const RecordRow& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        const FamilyDecision decision = KeepFamilyWhole(row.scene);
        EXPECT_EQ(decision.actions, ActionsOf(row)) << "decided " << Describe(decision.actions)
                                                    << ", expected " << Describe(ActionsOf(row));
        EXPECT_EQ(decision.fLookAgainAt, row.fLookAgainAt);
        EXPECT_EQ(decision.fLookAgainAt.has_value(), row.eKind == Decided::LookAgain);
        EXPECT_EQ(decision.fLookedAt, kLastLook) << "a record followed is no look at the family";
    }
}

TEST(FollowingARecord, AMinimiseOfAnOwnedWindowWaitsAQuarterSecondForItsOwnersRecord)
{
    CheckRecords({
        {"the owned window's record came just now: its owner's is waited for", IconicOwned(),
         Decided::LookAgain, State::Iconic, false, 0, kNow + 0.25},
        {"it came 0.125 s ago: looked at again when the quarter second is over",
         With(IconicOwned(), [](FamilyScene& s) { s.changed->fIconicRecordAt = kNow - 0.125; }),
         Decided::LookAgain, State::Iconic, false, 0, kNow + 0.125},
        {"it came a quarter second ago and the owner's did not: minimised alone",
         With(IconicOwned(), [](FamilyScene& s) { s.changed->fIconicRecordAt = kNow - 0.25; }),
         Decided::Minimise, State::Iconic},
        {"its owner is disabled by a modal window and takes no activation: minimised at once",
         With(IconicOwned(), [](FamilyScene& s) { s.changed->bOwnedByEnabled = false; }),
         Decided::Minimise, State::Iconic},
        {"a window with no owner: minimised at once",
         With(IconicOwned(),
              [](FamilyScene& s) {
                  s.changed->bOwnedByEnabled = false;
                  s.changed->fIconicRecordAt.reset();
              }),
         Decided::Minimise, State::Iconic},
        {"minimised in the program already: nothing more",
         With(IconicOwned(), [](FamilyScene& s) { s.changed->bMinimised = true; }),
         Decided::Nothing, State::Iconic},
        {"recorded minimised, still viewable: a minimise on its way, not yet seen through",
         With(IconicOwned(), [](FamilyScene& s) { s.changed->bViewable = true; }), Decided::Nothing,
         State::Normal, true},
        {"recorded minimised while rolled up into its title bar: on the screen all the same",
         With(IconicOwned(), [](FamilyScene& s) { s.changed->bRolledUp = true; }), Decided::Nothing,
         State::Normal, true},
        {"no manager: the record a gone one left is no minimise",
         With(IconicOwned(), [](FamilyScene& s) { s.bWindowManager = false; }), Decided::Nothing,
         State::Iconic},
        {"away on a desktop not shown: left as it is, its record unread",
         With(IconicOwned(), [](FamilyScene& s) { s.changed->bAwayOnAnotherDesktop = true; }),
         Decided::Nothing, std::nullopt},
        {"no manager: a desktop a gone manager left told is none the user left: followed",
         With(IconicOwned(),
              [](FamilyScene& s) {
                  s.bWindowManager = false;
                  s.changed->bAwayOnAnotherDesktop = true;
              }),
         Decided::Nothing, State::Iconic},
        {"the record's arrival not told: no wait to run from, minimised",
         With(IconicOwned(), [](FamilyScene& s) { s.changed->fIconicRecordAt.reset(); }),
         Decided::Minimise, State::Iconic},
        {"on the desktop shown, viewable, though told away: followed",
         With(ShownRecord(), [](FamilyScene& s) { s.changed->bAwayOnAnotherDesktop = true; }),
         Decided::Nothing, State::Normal, true},
        {"recorded Normal on a window shown: its place is the user's", ShownRecord(),
         Decided::Nothing, State::Normal, true},
        {"recorded Withdrawn: nothing to follow",
         With(ShownRecord(), [](FamilyScene& s) { s.changed->eRecord = State::Withdrawn; }),
         Decided::Nothing, State::Withdrawn},
    });
}

TEST(FollowingARecord, ARestoreBringsTheWindowAPagerActivatedInFront)
{
    const auto withKeyboard = [](unsigned long id) {
        ChangedRecord::Hidden window = HiddenWindow(id);
        window.bHasKeyboard = true;
        return window;
    };
    const auto askedAgo = [](unsigned long id, double fAgo) {
        ChangedRecord::Hidden window = HiddenWindow(id);
        window.fActivationAskedAt = kNow - fAgo;
        return window;
    };
    const auto focused = [](unsigned long id) {
        ChangedRecord::Hidden window = HiddenWindow(id);
        window.bFocused = true;
        return window;
    };
    const auto hiding = [](std::vector<ChangedRecord::Hidden> hidden) {
        FamilyScene scene = RestoredOwner();
        scene.changed->hidden = std::move(hidden);
        return scene;
    };
    CheckRecords({
        {"the owner restored, hiding nothing: restored alone", RestoredOwner(), Decided::Restore,
         State::Normal, true},
        {"hiding an owned window nobody asked for: the owner restored alone",
         hiding({HiddenWindow(kArea)}), Decided::Restore, State::Normal, true},
        {"the manager gave the hidden window the keyboard: the family comes back, it in front",
         hiding({HiddenWindow(kCards), withKeyboard(kArea)}), Decided::RestoreFamily, State::Normal,
         false, kArea},
        {"a pager asked to activate the hidden window a second ago", hiding({askedAgo(kArea, 1.0)}),
         Decided::RestoreFamily, State::Normal, false, kArea},
        {"a pager asked two seconds and more ago: no answer to it any more",
         hiding({askedAgo(kArea, 2.5)}), Decided::Restore, State::Normal, true},
        {"X says the hidden window has the focus, its event not read yet", hiding({focused(kArea)}),
         Decided::RestoreFamily, State::Normal, false, kArea},
        {"the keyboard's window before the one asked for",
         hiding({askedAgo(kCards, 1.0), withKeyboard(kArea)}), Decided::RestoreFamily,
         State::Normal, false, kArea},
        {"the one asked for before the one X says has the focus",
         hiding({focused(kCards), askedAgo(kArea, 1.0)}), Decided::RestoreFamily, State::Normal,
         false, kArea},
    });
}

TEST(FollowingARecord, AWindowHiddenWithItsOwnerThatSomebodyBringsBackBringsTheFamily)
{
    const FamilyScene hidden = With(ShownRecord(), [](FamilyScene& s) {
        s.changed->bHiddenWithOwner = true;
        s.changed->bOwnedByEnabled = true;
    });
    CheckRecords({
        {"the manager restores it", hidden, Decided::RestoreFamily, State::Normal},
        {"mapped, but recorded minimised still, its frame not shown",
         With(hidden,
              [](FamilyScene& s) {
                  s.changed->eRecord = State::Iconic;
                  s.changed->bViewable = false;
              }),
         Decided::Nothing, State::Iconic},
        {"no manager: another client mapped it",
         With(hidden,
              [](FamilyScene& s) {
                  s.bWindowManager = false;
                  s.changed->eRecord = State::Withdrawn;
              }),
         Decided::RestoreFamily, State::Withdrawn},
        {"recorded Normal ahead of the map: the family waits for it on the screen",
         With(hidden,
              [](FamilyScene& s) {
                  s.changed->bViewable = false;
                  s.changed->bMapped = false;
              }),
         Decided::Nothing, State::Normal},
        {"off the screen: nobody brought it back",
         With(hidden,
              [](FamilyScene& s) {
                  s.changed->bViewable = false;
                  s.changed->bMapped = false;
                  s.changed->eRecord = State::Withdrawn;
              }),
         Decided::Nothing, State::Withdrawn},
    });
}

TEST(FollowingARecord, AWindowHandedBackWaitsForTheNextManagersWord)
{
    // A manager exiting maps the minimised window it held: viewable, recorded Iconic.
    const FamilyScene handedBack = With(IconicOwned(), [](FamilyScene& s) {
        s.changed->bViewable = true;
        s.changed->bMapped = true;
        s.changed->bMinimised = true;
        s.changed->bFramed = false;
        s.changed->fHandedBackAt = kNow - 1.0;
    });
    CheckRecords({
        {"let go a second ago: the record is read again in a quarter second", handedBack,
         Decided::LookAgain, std::nullopt, false, 0, kNow + 0.25},
        {"let go five seconds ago and more: the manager shows the window, restored",
         With(handedBack, [](FamilyScene& s) { s.changed->fHandedBackAt = kNow - 5.5; }),
         Decided::Restore, State::Normal, true},
        {"a manager started a second ago and has not framed it yet",
         With(handedBack,
              [](FamilyScene& s) {
                  s.changed->fHandedBackAt.reset();
                  s.fManagerChangedAt = kNow - 1.0;
              }),
         Decided::LookAgain, std::nullopt, false, 0, kNow + 0.25},
        {"a manager started a second ago and framed it: its record is its word",
         With(handedBack,
              [](FamilyScene& s) {
                  s.changed->fHandedBackAt.reset();
                  s.fManagerChangedAt = kNow - 1.0;
                  s.changed->bFramed = true;
              }),
         Decided::Restore, State::Normal, true},
        {"let go a second ago, and recorded Normal by the successor: restored",
         With(handedBack, [](FamilyScene& s) { s.changed->eRecord = State::Normal; }),
         Decided::Restore, State::Normal, true},
        {"let go a second ago, and unmapped again by the successor: kept minimised",
         With(handedBack,
              [](FamilyScene& s) {
                  s.changed->bViewable = false;
                  s.changed->bMapped = false;
              }),
         Decided::Nothing, State::Iconic},
        {"no manager runs: nobody will answer",
         With(handedBack, [](FamilyScene& s) { s.bWindowManager = false; }), Decided::Nothing,
         State::Normal},
    });
}

TEST(FollowingARecord, AManagerTakingOverAMinimisedWindowIsNotTakenToRestoreIt)
{
    // A manager started a second ago frames the window the program keeps minimised, the client
    // mapped in a frame it has not mapped, and records it Normal just now; the Iconic record
    // comes a moment later, a restore's map as soon.
    const FamilyScene takenOver = With(RestoredOwner(), [](FamilyScene& s) {
        s.changed->bViewable = false;
        s.fManagerChangedAt = kNow - 1.0;
        s.changed->fNormalRecordAt = kNow;
    });
    CheckRecords({
        {"recorded Normal just now, not on the screen: read again in a quarter second", takenOver,
         Decided::LookAgain, std::nullopt, false, 0, kNow + 0.25},
        {"the record came 0.125 s ago: read again when the quarter second is over",
         With(takenOver, [](FamilyScene& s) { s.changed->fNormalRecordAt = kNow - 0.125; }),
         Decided::LookAgain, std::nullopt, false, 0, kNow + 0.125},
        {"a quarter second on, still not on the screen: restored all the same",
         With(takenOver, [](FamilyScene& s) { s.changed->fNormalRecordAt = kNow - 0.25; }),
         Decided::Restore, State::Normal, true},
        {"its frame mapped: the manager restored it",
         With(takenOver, [](FamilyScene& s) { s.changed->bViewable = true; }), Decided::Restore,
         State::Normal, true},
        {"the manager started five seconds ago and more: the record is a restore at once",
         With(takenOver, [](FamilyScene& s) { s.fManagerChangedAt = kNow - 5.5; }),
         Decided::Restore, State::Normal, true},
        {"the record's arrival not told: no wait to run from, restored",
         With(takenOver, [](FamilyScene& s) { s.changed->fNormalRecordAt.reset(); }),
         Decided::Restore, State::Normal, true},
        {"no manager ever came or went: nobody taking over, restored",
         With(takenOver, [](FamilyScene& s) { s.fManagerChangedAt.reset(); }), Decided::Restore,
         State::Normal, true},
        {"a window the program shows: its record followed at once",
         With(takenOver, [](FamilyScene& s) { s.changed->bMinimised = false; }), Decided::Nothing,
         State::Normal, true},
        {"no manager runs: nobody restores",
         With(takenOver, [](FamilyScene& s) { s.bWindowManager = false; }), Decided::Nothing,
         State::Normal},
    });
}

// The windows of the family beside a changed record are no part of its follow: an owner raised
// over its owned window is put right when the family is looked at whole.
TEST(FollowingARecord, TheFamilyBesideIsLookedAtInASceneOfItsOwn)
{
    const std::vector<FamilyWindow> broken = {
        With(Owner(), [](FamilyWindow& w) { w.nStackPlace = 9; }), Owned()};
    FamilyScene scene = RestoredOwner();
    scene.windows = broken;
    const FamilyDecision followed = KeepFamilyWhole(scene);
    EXPECT_EQ(followed.actions,
              (std::vector<FamilyAction>{{Kind::KeepRecord, kOwner, 0, 0, State::Normal},
                                         {Kind::Restore, kOwner},
                                         {Kind::TakePlace, kOwner}}))
        << "decided " << Describe(followed.actions);
    EXPECT_EQ(followed.fLookedAt, kLastLook);
    EXPECT_EQ(followed.fLookAgainAt, std::nullopt);

    scene.changed.reset();
    const FamilyDecision whole = KeepFamilyWhole(scene);
    // No record changed: none is kept, no window minimised, no place taken.
    EXPECT_EQ(whole.actions, (std::vector<FamilyAction>{{Kind::RaiseAbove, kArea, kOwner}}))
        << "decided " << Describe(whole.actions);
    EXPECT_EQ(whole.fLookedAt, kNow);
}

TEST(FamilyRules, TheKeyboardIsWaitedForASecondFromAManagerAndAMomentWithout)
{
    EXPECT_EQ(KeyboardWait(true), 1.0) << "a window manager gives the keyboard within a second";
    EXPECT_EQ(KeyboardWait(false), 0.3) << "a focus the program set shows within 0.3 s";
}
}  // namespace
