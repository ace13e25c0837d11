#include "platform/x11/family_rules.h"

#include <algorithm>

namespace {
// Where no window manager runs, whether one went away: the windows it held are handed back to the
// screen, and a successor started at once takes them over as their records say.
enum class HandOver
{
    Settled,  // none went away, or what it left has been put right
    Waiting,  // one went away a moment ago: a successor may still come
    Over,     // one went away and none came in the time one takes to start: now
};

// A wait that ran out at `at` has run out since the family was last looked at whole: what it
// waited for is seen to now, once.
bool RanOutSinceLook(const FamilyScene& scene, double at)
{
    return scene.fLookedAt.has_value() && *scene.fLookedAt < at && at <= scene.fNow;
}

// Asked only where no window manager runs.
HandOver HandOverOf(const FamilyScene& scene)
{
    if (!scene.fManagerChangedAt)
        return HandOver::Settled;
    const double end = *scene.fManagerChangedAt + FamilyTimes::kHandOver;
    if (scene.fNow < end)
        return HandOver::Waiting;
    return RanOutSinceLook(scene, end) ? HandOver::Over : HandOver::Settled;
}

// Where a window manager runs, the keyboard is its to give.
bool IsKeyboardDue(const FamilyScene& scene)
{
    return !scene.bWindowManager && scene.fKeyboardAskedAt &&
           RanOutSinceLook(scene, *scene.fKeyboardAskedAt + FamilyTimes::kKeyboardAnswer);
}

bool IsBroughtBack(const FamilyScene& scene, const FamilyWindow& window)
{
    return window.fBroughtBackAt && scene.fNow < *window.fBroughtBackAt + FamilyTimes::kBroughtBack;
}

// A restack a moment after the program raised an owned window above its owner: a window manager
// that keeps its own order answered the raise.
bool IsRaiseAnswered(const FamilyScene& scene)
{
    return scene.fRaisedAt && scene.fNow < *scene.fRaisedAt + FamilyTimes::kRaiseAnswer;
}

// The first wait still running: the look a moment after an activation, and the end of a
// hand-over, after which a successor has taken the windows on, or none will. What the other
// clocks change is only seen at the next change of the records.
std::optional<double> LookAgainAt(const FamilyScene& scene)
{
    std::optional<double> next;
    const auto consider = [&](const std::optional<double>& start, double fWait) {
        if (start && *start + fWait > scene.fNow && (!next || *start + fWait < *next))
            next = *start + fWait;
    };
    consider(scene.fKeyboardAskedAt, FamilyTimes::kKeyboardAnswer);
    consider(scene.fManagerChangedAt, FamilyTimes::kHandOver);
    return next;
}

bool IsOnScreen(const FamilyWindow& window)
{
    return window.bViewable && window.nStackPlace.has_value();
}

// Under a window manager: a window active in the program already is asked for again of the
// manager, which has just given another window the keyboard.
FamilyAction ActivationOf(const FamilyWindow& window)
{
    return {window.bActive ? FamilyAction::AskToActivate : FamilyAction::Activate, window.id};
}

// The family minimised in the program: what brings it back, if anything.
void RestoreWhenBroughtBack(const FamilyScene& scene, HandOver eHandOver, const FamilyWindow& owner,
                            const FamilyWindow& front, std::vector<FamilyAction>* pActions)
{
    if (scene.bWindowManager) {
        // Restored from a taskbar: the manager restores the owner, the program the rest.
        if (owner.bViewable && owner.eRecord == ToldWindowState::Normal) {
            pActions->push_back({FamilyAction::Restore, owner.id});
            return;
        }
        // A pager activated an owned window and the manager put it back alone: the family comes
        // back with it, that window in front. An Iconic record on a viewable window is a minimise
        // on its way, not yet seen through.
        for (const FamilyWindow& window : scene.windows) {
            if (!window.bOwner && window.bViewable && window.eRecord == ToldWindowState::Normal) {
                pActions->push_back({FamilyAction::BringBack, window.id});
                return;
            }
        }
        return;
    }
    // A manager that went away mapped what it held, or nothing: a successor started at once takes
    // the family over minimised, as the records left say, and an owned window it mapped goes off
    // the screen again, or the successor would take it over alone. Once none has come, nothing
    // else would ever bring the family back.
    switch (eHandOver) {
    case HandOver::Waiting:
        for (const FamilyWindow& window : scene.windows)
            if (!window.bOwner && window.bViewable)
                pActions->push_back({FamilyAction::Withdraw, window.id});
        return;
    case HandOver::Over:
        if (front.bOwner) {
            pActions->push_back({FamilyAction::Restore, owner.id});
            pActions->push_back({FamilyAction::Activate, owner.id});
        } else {
            pActions->push_back({FamilyAction::BringBack, front.id});
        }
        return;
    case HandOver::Settled: break;
    }
    // Without a manager only another client maps a window: one mapping an owned window brings the
    // family back with it, as a pager's activation does.
    for (const FamilyWindow& window : scene.windows) {
        if (!window.bOwner && window.bViewable) {
            pActions->push_back({FamilyAction::BringBack, window.id});
            return;
        }
    }
}

// Owned windows an owner raised alone covers go back above it, the lowest first so that each
// raised ends above the ones raised before it: their order stays.
void RaiseCoveredOwned(const FamilyScene& scene, const FamilyWindow& owner,
                       std::vector<FamilyAction>* pActions)
{
    if (!IsOnScreen(owner) || (scene.bRestackOnly && IsRaiseAnswered(scene)))
        return;
    std::vector<const FamilyWindow*> below;
    for (const FamilyWindow& window : scene.windows)
        if (!window.bOwner && window.bShown && IsOnScreen(window) &&
            *window.nStackPlace < *owner.nStackPlace)
            below.push_back(&window);
    std::sort(below.begin(), below.end(), [](const FamilyWindow* a, const FamilyWindow* b) {
        return *a->nStackPlace < *b->nStackPlace;
    });
    for (const FamilyWindow* pWindow : below)
        pActions->push_back({FamilyAction::RaiseAbove, pWindow->id, owner.id});
}
}  // namespace

namespace {
std::vector<FamilyAction> ActionsFor(const FamilyScene& scene)
{
    const auto itOwner = std::find_if(scene.windows.begin(), scene.windows.end(),
                                      [](const FamilyWindow& window) { return window.bOwner; });
    if (itOwner == scene.windows.end())
        return {};
    const FamilyWindow& owner = *itOwner;
    const auto itLast = std::find_if(scene.windows.begin(), scene.windows.end(),
                                     [](const FamilyWindow& window) { return window.bLastActive; });
    const FamilyWindow& lastActive = itLast != scene.windows.end() ? *itLast : owner;
    const auto itFront = std::find_if(scene.windows.begin(), scene.windows.end(),
                                      [](const FamilyWindow& window) { return window.bFront; });
    const FamilyWindow& front = itFront != scene.windows.end() ? *itFront : owner;

    std::vector<FamilyAction> actions;
    if (scene.bRestackOnly) {
        if (owner.bShown)
            RaiseCoveredOwned(scene, owner, &actions);
        return actions;
    }
    if (!owner.bShown) {
        RestoreWhenBroughtBack(scene, HandOverOf(scene), owner, front, &actions);
        return actions;
    }

    // Without a manager nobody else keeps a window the program shows off the screen.
    if (!scene.bWindowManager) {
        for (const FamilyWindow& window : scene.windows)
            if (window.bShown && !window.bViewable)
                actions.push_back({FamilyAction::Map, window.id});
    }

    // The program restored the family, and the manager put the owned window back but keeps the
    // owner minimised: it did not take the program's map for a restore. Asked as a pager asks;
    // then the owned window that was in front is brought back in front.
    if (scene.bWindowManager && !owner.bViewable && owner.eRecord == ToldWindowState::Iconic) {
        // Not an owner away on another desktop: there its owned window goes after it.
        const auto itBack =
            std::find_if(scene.windows.begin(), scene.windows.end(), [&](const FamilyWindow& w) {
                return !w.bOwner && w.bShown && w.bViewable &&
                       (!w.nDesktop || !owner.nDesktop || *w.nDesktop == *owner.nDesktop);
            });
        if (itBack != scene.windows.end()) {
            actions.push_back({FamilyAction::AskToActivate, owner.id});
            actions.push_back(ActivationOf(front.bOwner ? *itBack : front));
            return actions;
        }
    }

    // An owned window goes where its owner went.
    if (scene.bWindowManager && owner.nDesktop.has_value()) {
        for (const FamilyWindow& window : scene.windows)
            if (!window.bOwner && window.bShown && window.nDesktop.has_value() &&
                *window.nDesktop != *owner.nDesktop)
                actions.push_back({FamilyAction::MoveToDesktop, window.id, 0, *owner.nDesktop});
    }

    RaiseCoveredOwned(scene, owner, &actions);

    // The owner came back with the window that brought it back, and the manager gave the owner
    // the keyboard as it mapped it: the window is asked for again.
    const auto itOther =
        std::find_if(scene.windows.begin(), scene.windows.end(),
                     [](const FamilyWindow& window) { return window.bHasKeyboard; });
    for (const FamilyWindow& window : scene.windows)
        if (scene.bWindowManager && IsBroughtBack(scene, window) && window.bShown &&
            window.bViewable && !window.bHasKeyboard && itOther != scene.windows.end())
            actions.push_back(ActivationOf(window));

    // Asked for and not given, late enough that no answer is coming: the program gives it.
    if (IsKeyboardDue(scene) && itOther == scene.windows.end() && lastActive.bShown &&
        lastActive.bViewable)
        actions.push_back({FamilyAction::GiveKeyboard, lastActive.id});
    return actions;
}
}  // namespace

double KeyboardWait(bool bWindowManager)
{
    return bWindowManager ? FamilyTimes::kKeyboardWaitUnderManager : FamilyTimes::kKeyboardWait;
}

namespace {
// A window manager that goes away maps the windows it kept minimised, as it hands them back; the
// one taking over reads their records and keeps them so or shows them. Let go a moment ago by a
// manager still naming itself (one that exits does so as it hands back what it held, and stops
// naming itself a moment later), or not yet framed by one that just started.
bool IsHandedOver(const FamilyScene& scene, const ChangedRecord& changed)
{
    const auto within = [&](const std::optional<double>& at) {
        return at && scene.fNow < *at + FamilyTimes::kHandOver;
    };
    return scene.bWindowManager &&
           (within(changed.fHandedBackAt) || (within(scene.fManagerChangedAt) && !changed.bFramed));
}

// A manager that started a moment ago takes over a window the one before it kept minimised: it
// may record the window Normal as it frames it and Iconic only a moment later. A restore maps the
// window too: a Normal record X does not show yet is waited for, once, before it is taken for one.
bool IsTakeOverRecord(const FamilyScene& scene, const ChangedRecord& changed)
{
    return !changed.bViewable && scene.fManagerChangedAt &&
           scene.fNow < *scene.fManagerChangedAt + FamilyTimes::kHandOver &&
           changed.fNormalRecordAt &&
           scene.fNow < *changed.fNormalRecordAt + FamilyTimes::kRecordAfterUnmap;
}

// Of the windows hidden with a minimised owner, the one a pager activated: the one the manager
// gave the keyboard, else the one another client asked to activate a moment ago (the request
// reaches the program before the manager's answer), else the one X says has the focus (the event
// that says so may not be read yet). None where there is none.
std::optional<unsigned long> HiddenOwnedActivated(const FamilyScene& scene,
                                                  const ChangedRecord& changed)
{
    std::optional<unsigned long> asked;
    for (const ChangedRecord::Hidden& window : changed.hidden) {
        if (window.bHasKeyboard)
            return window.id;
        if (window.fActivationAskedAt &&
            scene.fNow < *window.fActivationAskedAt + FamilyTimes::kActivationAnswer)
            asked = window.id;
    }
    if (asked)
        return asked;
    for (const ChangedRecord::Hidden& window : changed.hidden)
        if (window.bFocused)
            return window.id;
    return std::nullopt;
}

// What the program makes of a window manager's record on one window.
FamilyDecision FollowRecord(const FamilyScene& scene, const ChangedRecord& changed)
{
    FamilyDecision decision;
    decision.fLookedAt = scene.fLookedAt;
    // Taken off the screen with the rest of the desktop the user left: the window comes back
    // with it, as it is.
    if (!changed.bViewable && scene.bWindowManager && changed.bAwayOnAnotherDesktop)
        return decision;
    if (changed.eRecord == ToldWindowState::Iconic && changed.bViewable &&
        IsHandedOver(scene, changed)) {
        // Taken for restored now, the family would come back while the new manager minimises
        // the window again: the record is read again in a moment.
        decision.fLookAgainAt = scene.fNow + FamilyTimes::kRecordAfterUnmap;
        return decision;
    }
    ToldWindowState eRecord = changed.eRecord;
    if (eRecord == ToldWindowState::Iconic && (changed.bViewable || changed.bRolledUp))
        eRecord = ToldWindowState::Normal;
    decision.actions.push_back({FamilyAction::KeepRecord, changed.id, 0, 0, eRecord});
    if (changed.bHiddenWithOwner) {
        // Somebody brought back a window hidden with its minimised owner (a pager activating it):
        // the family comes back with it in front. Under a manager only its record says so.
        if (changed.bMapped && (!scene.bWindowManager || eRecord == ToldWindowState::Normal))
            decision.actions.push_back({FamilyAction::BringBack, changed.id});
        return decision;
    }
    if (!scene.bWindowManager)
        return decision;
    switch (eRecord) {
    case ToldWindowState::Iconic:
        if (changed.bMinimised)
            break;
        // A window manager that minimises an owner with the windows it owns may record the owned
        // one first: its owner's record is waited for, once. An owner a modal window disables
        // takes no activation: the window is minimised at once, ready to come back when the owner
        // is activated.
        if (changed.bOwnedByEnabled && changed.fIconicRecordAt &&
            scene.fNow < *changed.fIconicRecordAt + FamilyTimes::kOwnerRecordWait) {
            decision.fLookAgainAt = *changed.fIconicRecordAt + FamilyTimes::kOwnerRecordWait;
            break;
        }
        decision.actions.push_back({FamilyAction::Minimise, changed.id});
        break;
    case ToldWindowState::Normal:
        if (changed.bMinimised && IsTakeOverRecord(scene, changed)) {
            // Not read this time: not even kept.
            decision.actions.clear();
            decision.fLookAgainAt = *changed.fNormalRecordAt + FamilyTimes::kRecordAfterUnmap;
            break;
        }
        if (!changed.bMinimised) {
            decision.actions.push_back({FamilyAction::TakePlace, changed.id});
            break;
        }
        // A pager activated a window this one owns, and the manager restores the family from its
        // owner: the window the pager asked for comes back in front.
        if (const std::optional<unsigned long> front = HiddenOwnedActivated(scene, changed)) {
            decision.actions.push_back({FamilyAction::BringBack, *front});
            break;
        }
        decision.actions.push_back({FamilyAction::Restore, changed.id});
        decision.actions.push_back({FamilyAction::TakePlace, changed.id});
        break;
    case ToldWindowState::Withdrawn: break;
    }
    return decision;
}
}  // namespace

FamilyDecision KeepFamilyWhole(const FamilyScene& scene)
{
    if (scene.changed)
        return FollowRecord(scene, *scene.changed);
    FamilyDecision decision;
    decision.actions = ActionsFor(scene);
    decision.fLookAgainAt = LookAgainAt(scene);
    // A look at the order alone sees to no wait.
    decision.fLookedAt = scene.bRestackOnly ? scene.fLookedAt : scene.fNow;
    return decision;
}
