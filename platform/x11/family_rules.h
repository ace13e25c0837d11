// What keeps a family of windows (an owner and the windows it owns) whole on an X display, from
// what X and the window manager record of each window: a family minimised and restored together,
// an owned window above its owner and on its owner's desktop, the keyboard in the window in front.
//
// A window manager keeps these rules its own way or not at all: one restores a single window of a
// family, maps what it held as it dies, raises an owner alone, moves one window to another desktop
// or answers an activation late or never. Whatever it did, the records tell what is left to put
// right; the backend reads them after every change it hears of and sends what is decided here.
// Knows no display: windows are X ids, desktops and stacking places plain numbers.
#pragma once

#include <optional>
#include <vector>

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
    // The window in front of the family when it is shown: of its owned windows the one activated
    // last, the owner where it owns none. An owned window is always above its owner.
    bool bFront = false;
    // The owned window that brought its minimised family back a moment ago (a pager activated
    // it): the keyboard is its, whatever window the manager gives it to as the owner comes back.
    bool bBroughtBack = false;
};

// Where no window manager runs, whether one went away: the windows it held are handed back to the
// screen, and a successor started at once takes them over as their records say.
enum class HandOver
{
    Settled,  // none went away, or what it left has been put right
    Waiting,  // one went away a moment ago: a successor may still come
    Over,     // one went away and none came in the time one takes to start: now
};

struct FamilyScene
{
    std::vector<FamilyWindow> windows;
    bool bWindowManager = false;
    HandOver eHandOver = HandOver::Settled;
    // The keyboard was asked for the family's last active window long enough ago for any window
    // manager to have answered.
    bool bKeyboardDue = false;
    // Something restacked the family a moment after the program raised an owned window above its
    // owner: a window manager that keeps its own order answered the raise. Raised again, the
    // windows would flicker for as long as both go on.
    bool bRestackAnsweredRaise = false;
    // Only the stacking order changed. A restack alone can come in the middle of a window
    // manager's minimise, restore or activation, which its records tell once they change: only
    // the order is put back.
    bool bRestackOnly = false;
};

struct FamilyAction
{
    enum Kind
    {
        // Map the window again: the program shows it, and nobody keeps it off the screen, or a
        // window manager keeps it minimised that did not take the program's map for a restore.
        Map,
        Withdraw,       // take it off the screen: the program keeps it hidden with its owner
        RaiseAbove,     // raise it above `other`, its owner, and the owned windows raised before it
        MoveToDesktop,  // ask the window manager to move it to nDesktop, its owner's
        Restore,        // restore the family of the owner `window` in the program
        Activate,       // activate the window in the program, with the keyboard it asks for
        GiveKeyboard,   // set the keyboard focus on the window itself
    };
    Kind eKind = Map;
    unsigned long window = 0;
    unsigned long other = 0;
    long nDesktop = 0;
    bool operator==(const FamilyAction&) const = default;
};

// The actions that restore the rules, in the order they are to be sent; none when the family is
// whole. A scene without an owner is no family: nothing is decided for it.
std::vector<FamilyAction> KeepFamilyWhole(const FamilyScene& scene);
