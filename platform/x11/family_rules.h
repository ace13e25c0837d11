// What keeps a family of windows (an owner and the windows it owns) whole on an X display, from
// what X and the window manager record of each window: a family minimised and restored together,
// an owned window above its owner and on its owner's desktop, the keyboard in the window in front.
//
// A window manager keeps these rules its own way or not at all: one restores a single window of a
// family, maps what it held as it dies, raises an owner alone, moves one window to another desktop
// or answers an activation late or never. Whatever it did, the records tell what is left to put
// right; the backend reads them after every change it hears of and sends what is decided here.
// Some of what is right depends on time: how long a window manager may take to do its part. The
// times things happened are told as seconds on one steady clock, and the decision says when to
// look again, the moment a wait runs out and more may be decided.
// Knows no display: windows are X ids, desktops and stacking places plain numbers.
#pragma once

#include <optional>
#include <vector>

// How long the program waits for a window manager, or another client, to do its part before it
// takes what it sees as the answer, in seconds. Each wait is for the case named.
struct FamilyTimes
{
    // A window manager that minimises an owner with the windows it owns may record the owned one
    // minimised first: minimised alone, it would pass the activation to its owner, whose
    // activation the manager takes for a restore. The owner's record is waited for this long.
    static constexpr double kOwnerRecordWait = 0.25;
    // A window manager that exits maps the windows it kept minimised as it hands them back; the
    // one taking over may take this long to write its own record, before which the one left is
    // not taken for a restore. Also the time a manager takes between unmapping a window it
    // minimises and recording it so, and between the Normal record one taking over writes on a
    // minimised window as it frames it and the Iconic one that follows.
    static constexpr double kRecordAfterUnmap = 0.25;
    // Some window managers raise a window only after they give it the keyboard: the family is
    // looked at whole again this long after the program activated one of its windows. Where none
    // runs, the keyboard not given by then is the program's to give.
    static constexpr double kKeyboardAnswer = 0.25;
    // A window manager started at once after another exited takes the windows it handed back over
    // within this time; none come by then, nobody will bring a minimised family back.
    static constexpr double kHandOver = 5.0;
    // The window that brought its minimised family back keeps the keyboard this long, whichever
    // window of the family the manager gives it to as it maps the owner.
    static constexpr double kBroughtBack = 1.0;
    // A restack this soon after the program raised an owned window above its owner is a window
    // manager's answer: raised again, the windows would flicker for as long as both go on.
    static constexpr double kRaiseAnswer = 1.0;
    // A window manager answers another client's request to activate a window (a pager's) within
    // this time: the window asked for is the one that brings its minimised family back.
    static constexpr double kActivationAnswer = 2.0;
    // How long a window manager may take to give the keyboard to a window the program activates,
    // and, where none runs, a focus the program set takes to show.
    static constexpr double kKeyboardWaitUnderManager = 1.0;
    static constexpr double kKeyboardWait = 0.3;
};

// How long the keyboard asked for a window is waited for before the program looks where it went.
double KeyboardWait(bool bWindowManager);

// What a window manager records of a top-level window (ICCCM WM_STATE).
enum class ToldWindowState
{
    Withdrawn,  // not taken on, or nothing said
    Normal,
    Iconic,  // minimised
};

// One window of a family as X and the program see it.
struct FamilyWindow
{
    unsigned long id = 0;
    bool bOwner = false;  // the family's owner; every other window is owned by it
    // The program shows it: neither minimised nor hidden with its minimised owner.
    bool bShown = false;
    bool bViewable = false;  // mapped, with every ancestor
    ToldWindowState eRecord = ToldWindowState::Withdrawn;
    // The desktop the window manager keeps it on; none where it tells none or keeps the window on
    // every desktop.
    std::optional<long> nDesktop;
    // Its frame's place among the screen's top-level windows, 0 the bottom; none where it is not
    // on the screen.
    std::optional<int> nStackPlace;
    bool bHasKeyboard = false;
    // The window of the family the program activated last: the one the keyboard goes to.
    bool bLastActive = false;
    // The program's active window now.
    bool bActive = false;
    // The window in front of the family when it is shown: of its owned windows the one activated
    // last, the owner where it owns none. An owned window is always above its owner.
    bool bFront = false;
    // When it last brought its minimised family back (a pager activated it); none if never. For
    // a moment after, the keyboard is its, whatever window the manager gives it to as the owner
    // comes back.
    std::optional<double> fBroughtBackAt;
};

// One window whose record the window manager changed, as the program follows it: minimised,
// restored, or a family brought back by way of one of its owned windows.
struct ChangedRecord
{
    unsigned long id = 0;
    // The record as the window manager wrote it.
    ToldWindowState eRecord = ToldWindowState::Withdrawn;
    bool bViewable = false;
    bool bMapped = false;  // mapped itself, whether its frame is or not
    bool bRolledUp = false;
    // The window manager keeps it on a desktop not shown.
    bool bAwayOnAnotherDesktop = false;
    // As the program keeps it: minimised, or hidden with its minimised owner; else shown.
    bool bMinimised = false;
    bool bHiddenWithOwner = false;
    // It has an owner that takes an activation (one a modal window disables takes none).
    bool bOwnedByEnabled = false;
    // When its Iconic record came while the program showed it; none where it did not.
    std::optional<double> fIconicRecordAt;
    // When its Normal record came while the program kept it minimised and X showed it not; none
    // where it did not.
    std::optional<double> fNormalRecordAt;
    // When a window manager let it go, none having framed it since, and whether one holds the
    // window in its frame now.
    std::optional<double> fHandedBackAt;
    bool bFramed = false;
    // The windows it owns that are hidden with it, where it is minimised: the one with the
    // keyboard, one another client asked to activate (when), and the one X says has the focus.
    struct Hidden
    {
        unsigned long id = 0;
        bool bHasKeyboard = false;
        std::optional<double> fActivationAskedAt;
        bool bFocused = false;
    };
    std::vector<Hidden> hidden;
};

struct FamilyScene
{
    std::vector<FamilyWindow> windows;
    bool bWindowManager = false;
    // Only the stacking order changed. A restack alone can come in the middle of a window
    // manager's minimise, restore or activation, which its records tell once they change: only
    // the order is put back.
    bool bRestackOnly = false;
    // The window manager changed this window's record: what is decided is what the program makes
    // of it, the windows above left aside. Following it changes what the program shows, so the
    // family is looked at whole only after, in a scene of its own.
    std::optional<ChangedRecord> changed;

    // The clocks, in seconds on one steady clock. Now:
    double fNow = 0;
    // When the family was last looked at whole: a wait that ran out before was seen to then.
    // None before the first look.
    std::optional<double> fLookedAt;
    // When the program last activated a window of the family, asking for the keyboard.
    std::optional<double> fKeyboardAskedAt;
    // When a window manager last started, went away or was replaced.
    std::optional<double> fManagerChangedAt;
    // When the program last raised an owned window of the family above its owner.
    std::optional<double> fRaisedAt;
};

struct FamilyAction
{
    enum Kind
    {
        // Map the window again: the program shows it, and nobody keeps it off the screen.
        Map,
        Withdraw,       // take it off the screen: the program keeps it hidden with its owner
        RaiseAbove,     // raise it above `other`, its owner, and the owned windows raised before it
        MoveToDesktop,  // ask the window manager to move it to nDesktop, its owner's
        // Restore `window` in the program, an owner with its family; under a window manager the
        // activation that follows takes the time of the manager's record.
        Restore,
        Activate,      // activate the window in the program, with the keyboard it asks for
        GiveKeyboard,  // set the keyboard focus on the window itself
        // Ask the window manager to activate the window, as a pager does: the program's own
        // activation would change nothing, the window being active in it already, or the manager
        // keeping the window minimised.
        AskToActivate,
        // Restore the family of the owned window `window` in the program, that window in front
        // with the keyboard: the window that brought its minimised family back, whether the
        // family was seen whole or by that window's record, or its owner's.
        BringBack,
        // What the program makes of a changed record besides the actions above, `window` being
        // the one whose record changed. The record it keeps of the window, eRecord, taken for
        // what X shows; sent before any other, and not where the record is not read this time (a
        // window away on another desktop, or waiting for a hand-over).
        KeepRecord,
        Minimise,  // minimise the window in the program, as the manager did
        // The window is where the manager shows it, restored: the place it has is the user's,
        // taken after every other action is sent.
        TakePlace,
    };
    Kind eKind = Map;
    unsigned long window = 0;
    unsigned long other = 0;
    long nDesktop = 0;
    ToldWindowState eRecord = ToldWindowState::Withdrawn;  // KeepRecord's
    bool operator==(const FamilyAction&) const = default;
};

struct FamilyDecision
{
    // What restores the rules, or follows a changed record, in the order it is to be sent; none
    // when the family is whole. Only a changed record keeps a record, minimises or takes a place.
    std::vector<FamilyAction> actions;
    // When to look again: the first moment a wait runs out after which more may be decided; none
    // while nothing is waited for. Always later than now. For a changed record, when to read it
    // again: it waits for the owner's, or for the window manager taking over from one that went.
    std::optional<double> fLookAgainAt;
    // The scene's fLookedAt for the next look: now, unless only the order, or a record, was looked
    // at.
    std::optional<double> fLookedAt;
};

// What keeps the family whole now, or follows the one record that changed, and when to look
// again. One entry for both, so that every wait the program keeps and every request it makes
// comes from the same rules and clocks. A family scene without an owner is no family: nothing is
// decided for it.
FamilyDecision KeepFamilyWhole(const FamilyScene& scene);
