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

// What runs beside the family: a window manager or none, one that went away, and whether the
// keyboard asked for is overdue.
struct Around
{
    bool bWindowManager;
    HandOver eHandOver;
    bool bKeyboardDue;
    bool bRestackAnsweredRaise = false;
    bool bRestackOnly = false;
};
const Around kManager{true, HandOver::Settled, false};
const Around kManagerKeyboardDue{true, HandOver::Settled, true};
const Around kNoManager{false, HandOver::Settled, false};
const Around kManagerAnsweredRaise{true, HandOver::Settled, false, true, true};
const Around kManagerRestacked{true, HandOver::Settled, false, false, true};
const Around kNoManagerKeyboardDue{false, HandOver::Settled, true};
const Around kManagerJustGone{false, HandOver::Waiting, false};
const Around kNoneTookOver{false, HandOver::Over, false};

// A scene and what it needs: nothing to do, unless the row says otherwise.
struct Row
{
    Row(const char* pszWhat_, std::vector<FamilyWindow> windows_, Around around_ = kManager,
        std::vector<FamilyAction> expected_ = {})
        : pszWhat(pszWhat_), windows(std::move(windows_)), around(around_),
          expected(std::move(expected_))
    {}
    const char* pszWhat;
    std::vector<FamilyWindow> windows;
    Around around;
    std::vector<FamilyAction> expected;
};

std::string Describe(const std::vector<FamilyAction>& actions)
{
    static const char* const kNames[] = {"Map",     "Withdraw", "RaiseAbove",  "MoveToDesktop",
                                         "Restore", "Activate", "GiveKeyboard"};
    std::string text;
    for (const FamilyAction& action : actions)
        text += std::string(kNames[action.eKind]) + "(" + std::to_string(action.window) + "," +
                std::to_string(action.other) + "," + std::to_string(action.nDesktop) + ") ";
    return text.empty() ? "nothing" : text;
}

void Check(const std::vector<Row>& rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        const FamilyScene scene{row.windows,
                                row.around.bWindowManager,
                                row.around.eHandOver,
                                row.around.bKeyboardDue,
                                row.around.bRestackAnsweredRaise,
                                row.around.bRestackOnly};
        const std::vector<FamilyAction> actions = KeepFamilyWhole(scene);
        EXPECT_EQ(actions, row.expected)
            << "decided " << Describe(actions) << ", expected " << Describe(row.expected);
    }
}

// Windows changed by a function, for a row that differs from a whole family in one thing.
template <typename Change>
FamilyWindow With(FamilyWindow window, Change change)
{
    change(window);
    return window;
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
         {{Kind::Restore, kOwner}, {Kind::Activate, kArea}}},
        {"restores the second owned window, not the one active last",
         {MinimisedOwner(), HiddenOwned(),
          With(activatedOwned,
               [](FamilyWindow& w) {
                   w.id = kCards;
                   w.bLastActive = false;
                   w.bFront = false;
               })},
         kManager,
         {{Kind::Restore, kOwner}, {Kind::Activate, kCards}}},
        {"puts back the owned window the program restored but keeps the owner minimised",
         {keptMinimised, Owned()},
         kManager,
         {{Kind::Map, kOwner}, {Kind::Activate, kArea}}},
        {"the same, the owned window kept on every desktop: the owner is asked back wherever it is",
         {With(keptMinimised, [](FamilyWindow& w) { w.nDesktop = 1; }),
          With(Owned(), [](FamilyWindow& w) { w.nDesktop.reset(); })},
         kManager,
         {{Kind::Map, kOwner}, {Kind::Activate, kArea}}},
        {"the same, the owner's desktop not told: asked back all the same",
         {With(keptMinimised, [](FamilyWindow& w) { w.nDesktop.reset(); }),
          With(Owned(), [](FamilyWindow& w) { w.nDesktop = 1; })},
         kManager,
         {{Kind::Map, kOwner}, {Kind::Activate, kArea}}},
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
    Check({
        {"maps what it held as it dies: a successor may still take the family over",
         {mappedBack, HiddenOwned()},
         kManagerJustGone},
        {"maps the owned window it held too: off the screen again while a successor may come",
         {mappedBack, With(HiddenOwned(),
                           [](FamilyWindow& w) {
                               w.bViewable = true;
                               w.eRecord = State::Iconic;
                               w.nStackPlace = 3;
                           })},
         kManagerJustGone,
         {{Kind::Withdraw, kArea}}},
        {"maps what it held as it dies, and none takes over: restored, the owned window in front",
         {mappedBack, HiddenOwned()},
         kNoneTookOver,
         {{Kind::Restore, kOwner}, {Kind::Activate, kArea}}},
        {"dies mapping nothing, and none takes over: restored all the same",
         {MinimisedOwner(), HiddenOwned()},
         kNoneTookOver,
         {{Kind::Restore, kOwner}, {Kind::Activate, kArea}}},
        {"dies holding an owner active last: the owned window in front all the same",
         {With(MinimisedOwner(), [](FamilyWindow& w) { w.bLastActive = true; }),
          With(HiddenOwned(), [](FamilyWindow& w) { w.bLastActive = false; })},
         kNoneTookOver,
         {{Kind::Restore, kOwner}, {Kind::Activate, kArea}}},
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
         {{Kind::Restore, kOwner}, {Kind::Activate, kArea}}},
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
         {{Kind::Map, kOwner}, {Kind::Map, kArea}}},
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
        {"restacks the family after an activation answered never",
         {Owner(), With(Owned(), [](FamilyWindow& w) { w.bHasKeyboard = false; })},
         Around{true, HandOver::Settled, true, false, true}},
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
    const FamilyWindow broughtBack = With(waiting, [](FamilyWindow& w) { w.bBroughtBack = true; });
    const FamilyWindow ownerWithKeyboard =
        With(Owner(), [](FamilyWindow& w) { w.bHasKeyboard = true; });
    Check({
        {"gives the owner the keyboard as it maps it, after a pager activated the owned window",
         {ownerWithKeyboard, broughtBack},
         kManager,
         {{Kind::Activate, kArea}}},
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
        {"answers an activation late: still waited for", {Owner(), waiting}, kManager},
        {"answers an activation never",
         {Owner(), waiting},
         kManagerKeyboardDue,
         {{Kind::GiveKeyboard, kArea}}},
        {"no manager to answer",
         {Owner(), waiting},
         kNoManagerKeyboardDue,
         {{Kind::GiveKeyboard, kArea}}},
        {"answers it by giving the keyboard to the owner: the family has it",
         {ownerWithKeyboard, waiting},
         kManagerKeyboardDue},
        {"the window asked for is off the screen: nothing can take the keyboard",
         {Owner(), With(waiting, [](FamilyWindow& w) { w.bViewable = false; })},
         kManagerKeyboardDue},
        {"the window asked for is on its way off the screen, hidden by the program: not given it",
         {Owner(), With(waiting, [](FamilyWindow& w) { w.bShown = false; })},
         kManagerKeyboardDue},
    });
}
}  // namespace
