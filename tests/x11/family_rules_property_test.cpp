// The family decision over generated scenes, each seed's the same on every run: the actions it
// decides, sent to a small model of X and of a window manager that does what it is asked, leave a
// scene in which it decides nothing more within a few rounds, and there the family is whole:
// minimised or shown together, each owned window above its owner and on its owner's desktop. So
// again at each time it says to look again, which is never past and none once no wait runs; a
// wait that ran out is seen to at the first look after (the keyboard given, a family no manager
// took over restored). And a family that keeps these rules is left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/x11/family_rules.h"

namespace {
using Kind = FamilyAction::Kind;
using State = ToldWindowState;

constexpr int kRoundsToSettle = 6;
constexpr int kLooksAgain = 4;  // each activation in the model starts a new wait
constexpr int kScenesPerSeed = 2000;
constexpr unsigned kSeeds[] = {1, 7, 40, 1234, 98765};

// The scene's window with this id; every action names one of the family's windows.
FamilyWindow& WindowOf(FamilyScene& scene, unsigned long id)
{
    const auto it = std::find_if(scene.windows.begin(), scene.windows.end(),
                                 [&](const FamilyWindow& w) { return w.id == id; });
    if (it == scene.windows.end())
        throw std::runtime_error("an action names a window not in the family: " +
                                 std::to_string(id));
    return *it;
}

FamilyWindow& OwnerOf(FamilyScene& scene)
{
    return *std::find_if(scene.windows.begin(), scene.windows.end(),
                         [](const FamilyWindow& w) { return w.bOwner; });
}

int TopPlace(const FamilyScene& scene)
{
    int nTop = 0;
    for (const FamilyWindow& w : scene.windows)
        nTop = std::max(nTop, w.nStackPlace.value_or(0));
    return nTop;
}

void RaiseToTop(FamilyScene& scene, FamilyWindow& window)
{
    window.nStackPlace = TopPlace(scene) + 1;
}

// X takes a window off the screen, and the keyboard with it.
void TakeOffScreen(FamilyWindow& window)
{
    window.bViewable = false;
    window.nStackPlace.reset();
    window.bHasKeyboard = false;
}

void PutOnScreen(FamilyScene& scene, FamilyWindow& window)
{
    window.bViewable = true;
    if (scene.bWindowManager)
        window.eRecord = State::Normal;
    RaiseToTop(scene, window);
}

void GiveKeyboardTo(FamilyScene& scene, unsigned long id)
{
    for (FamilyWindow& w : scene.windows)
        w.bHasKeyboard = w.id == id && w.bViewable;
}

// What the program, X and a window manager that does what it is asked make of one action. Without
// a manager X alone answers: nobody writes records or moves a window between desktops.
void Apply(FamilyScene& scene, const FamilyAction& action)
{
    FamilyWindow& window = WindowOf(scene, action.window);
    switch (action.eKind) {
    case Kind::Map: PutOnScreen(scene, window); break;
    case Kind::Withdraw:
        TakeOffScreen(window);
        if (scene.bWindowManager)
            window.eRecord = State::Withdrawn;
        break;
    case Kind::RaiseAbove:
        if (!WindowOf(scene, action.other).bOwner)
            throw std::runtime_error("an owned window raised above another than its owner");
        RaiseToTop(scene, window);
        scene.fRaisedAt = scene.fNow;
        break;
    case Kind::MoveToDesktop:
        if (scene.bWindowManager)
            window.nDesktop = action.nDesktop;
        break;
    case Kind::Restore: {
        // The program shows the family again and maps it, the owner first, the owned windows
        // above it in their order.
        if (!window.bOwner)
            throw std::runtime_error("a family restored from an owned window");
        std::vector<FamilyWindow*> order;
        for (FamilyWindow& w : scene.windows)
            order.push_back(&w);
        std::stable_sort(order.begin(), order.end(), [](FamilyWindow* a, FamilyWindow* b) {
            return a->bOwner > b->bOwner ||
                   (a->bOwner == b->bOwner &&
                    a->nStackPlace.value_or(0) < b->nStackPlace.value_or(0));
        });
        for (FamilyWindow* pWindow : order) {
            pWindow->bShown = true;
            PutOnScreen(scene, *pWindow);
        }
        break;
    }
    case Kind::Activate:
        // The program makes it its active window, the manager restores it if need be, raises it
        // and gives it the keyboard; without a manager the program does as much itself.
        for (FamilyWindow& w : scene.windows) {
            w.bLastActive = w.id == window.id;
            if (!window.bOwner)
                w.bFront = w.id == window.id;
        }
        if (!window.bViewable)
            PutOnScreen(scene, window);
        else
            RaiseToTop(scene, window);
        GiveKeyboardTo(scene, window.id);
        scene.fKeyboardAskedAt = scene.fNow;
        break;
    case Kind::GiveKeyboard: GiveKeyboardTo(scene, window.id); break;
    case Kind::AskToActivate:
        // Only a manager is asked: it restores the window if need be, raises it and gives it the
        // keyboard.
        if (!scene.bWindowManager)
            throw std::runtime_error("an activation asked of no window manager");
        PutOnScreen(scene, window);
        GiveKeyboardTo(scene, window.id);
        break;
    case Kind::BringBack:
        // The family restored, then the window that brought it back activated.
        if (window.bOwner)
            throw std::runtime_error("a family brought back by its owner");
        Apply(scene, {Kind::Restore, OwnerOf(scene).id});
        Apply(scene, {Kind::Activate, window.id});
        break;
    case Kind::KeepRecord:
    case Kind::Minimise:
    case Kind::TakePlace: throw std::runtime_error("a record followed where none changed");
    }
}

// Whether the action is one only a changed record decides.
bool IsRecordsOwn(const FamilyAction& action)
{
    return action.eKind == Kind::KeepRecord || action.eKind == Kind::Minimise ||
           action.eKind == Kind::TakePlace;
}

// A window manager finishes what its records tell it was doing: a minimise recorded ahead of the
// unmap is seen through, a window recorded Normal ahead of its map is mapped, one mapped before it
// was taken on is taken on. Then the program looks at the whole records, no restack alone.
void Settle(FamilyScene& scene)
{
    if (scene.bWindowManager) {
        for (FamilyWindow& w : scene.windows) {
            if (w.bViewable && w.eRecord == State::Iconic)
                TakeOffScreen(w);
            else if (!w.bViewable && w.eRecord == State::Normal)
                PutOnScreen(scene, w);
            else if (w.bViewable && w.eRecord == State::Withdrawn)
                w.eRecord = State::Normal;
        }
    }
    scene.bRestackOnly = false;
}

bool Chance(std::mt19937& random, int nPercent)
{
    return std::uniform_int_distribution<int>(0, 99)(random) < nPercent;
}

// A time up to `fMost` seconds before now.
double Before(std::mt19937& random, double fMost)
{
    return std::uniform_real_distribution<double>(0.0, fMost)(random);
}

// A family of an owner and up to three owned windows, each window in one of the states X and a
// manager leave it in, with a few half-way ones; everything else at random.
FamilyScene Generate(std::mt19937& random)
{
    const auto chance = [&](int nPercent) { return Chance(random, nPercent); };
    const auto pick = [&](int nCount) {
        return std::uniform_int_distribution<int>(0, nCount - 1)(random);
    };
    const auto before = [&](double fMost) { return Before(random, fMost); };
    FamilyScene scene;
    scene.bWindowManager = chance(70);
    scene.bRestackOnly = chance(15);
    scene.fNow = 1000.0 + before(100.0);
    if (chance(85))
        scene.fLookedAt = scene.fNow - before(1.0);
    if (chance(50))
        scene.fKeyboardAskedAt = scene.fNow - before(0.6);
    if (chance(40))
        scene.fManagerChangedAt = scene.fNow - before(8.0);
    if (chance(40))
        scene.fRaisedAt = scene.fNow - before(2.0);

    const int nWindows = 1 + pick(4);
    const bool bOwnerShown = chance(60);
    std::vector<int> places(nWindows);
    for (int i = 0; i < nWindows; ++i)
        places[i] = 2 * i + 1;
    std::shuffle(places.begin(), places.end(), random);
    for (int i = 0; i < nWindows; ++i) {
        FamilyWindow w;
        w.id = 0x400001 + i;
        w.bOwner = i == 0;
        // Owned windows are hidden with their minimised owner; one the program shows may have
        // been hidden by the program since.
        w.bShown = bOwnerShown && (w.bOwner || chance(85));
        switch (pick(8)) {
        case 0:
        case 1:
        case 2:  // on the screen
            w.bViewable = true;
            w.eRecord = scene.bWindowManager || chance(50) ? State::Normal : State::Iconic;
            break;
        case 3:
        case 4:  // minimised
            w.eRecord = State::Iconic;
            break;
        case 5:  // withdrawn
            w.eRecord = State::Withdrawn;
            break;
        case 6:  // mapped, its record not yet told or a minimise on its way
            w.bViewable = true;
            w.eRecord = chance(50) ? State::Withdrawn : State::Iconic;
            break;
        default:  // recorded Normal ahead of the map, or rolled up
            w.eRecord = State::Normal;
            break;
        }
        if (w.bViewable)
            w.nStackPlace = places[i];
        if (!chance(20))
            w.nDesktop = pick(2);
        scene.windows.push_back(w);
    }
    // One window at most has the keyboard, is active last, is in front, brought the family back.
    const int nKeyboard = pick(nWindows + 1);
    if (nKeyboard < nWindows && scene.windows[nKeyboard].bViewable)
        scene.windows[nKeyboard].bHasKeyboard = true;
    const int nLast = pick(nWindows);
    scene.windows[nLast].bLastActive = true;
    const int nFront = nLast > 0 || nWindows == 1 ? nLast : 1 + pick(nWindows - 1);
    scene.windows[nFront].bFront = true;
    if (nWindows > 1 && chance(20))
        scene.windows[1 + pick(nWindows - 1)].fBroughtBackAt = scene.fNow - before(2.0);
    return scene;
}

std::string Describe(const FamilyScene& scene)
{
    const auto time = [](const std::optional<double>& at) {
        return at ? std::to_string(*at) : std::string("-");
    };
    std::ostringstream text;
    text << (scene.bWindowManager ? "manager" : "no manager") << ", restack only "
         << scene.bRestackOnly << ", now " << time(scene.fNow) << ", looked at "
         << time(scene.fLookedAt) << ", keyboard asked " << time(scene.fKeyboardAskedAt)
         << ", manager changed " << time(scene.fManagerChangedAt) << ", raised "
         << time(scene.fRaisedAt) << "\n";
    for (const FamilyWindow& w : scene.windows)
        text << "  " << std::hex << w.id << std::dec << (w.bOwner ? " owner" : " owned")
             << " shown " << w.bShown << " viewable " << w.bViewable << " record "
             << static_cast<int>(w.eRecord) << " desktop "
             << (w.nDesktop ? std::to_string(*w.nDesktop) : "-") << " place "
             << (w.nStackPlace ? std::to_string(*w.nStackPlace) : "-") << " keyboard "
             << w.bHasKeyboard << " last " << w.bLastActive << " front " << w.bFront
             << " brought back " << time(w.fBroughtBackAt) << "\n";
    return text.str();
}

std::string Describe(const std::vector<FamilyAction>& actions)
{
    static const char* const kNames[] = {"Map",       "Withdraw",   "RaiseAbove",   "MoveToDesktop",
                                         "Restore",   "Activate",   "GiveKeyboard", "AskToActivate",
                                         "BringBack", "KeepRecord", "Minimise",     "TakePlace"};
    std::ostringstream text;
    for (const FamilyAction& action : actions)
        text << kNames[action.eKind] << "(" << std::hex << action.window << std::dec << ") ";
    return text.str();
}

// The rules of a family at rest, each a sentence of the header's; empty when all hold.
std::string BrokenRule(FamilyScene scene)
{
    const FamilyWindow& owner = OwnerOf(scene);
    const bool bManager = scene.bWindowManager;
    if (!owner.bShown && bManager && owner.bViewable)
        return "the owner back on the screen while its family is minimised";
    if (owner.bShown && !bManager && !owner.bViewable)
        return "no manager, and the owner the program shows is off the screen";
    const auto onScreen = [](const FamilyWindow& w) { return w.bViewable && w.nStackPlace; };
    bool bKeyboardInFamily = false;
    for (const FamilyWindow& w : scene.windows)
        bKeyboardInFamily = bKeyboardInFamily || w.bHasKeyboard;
    for (const FamilyWindow& w : scene.windows) {
        if (w.bOwner)
            continue;
        if (!owner.bShown) {
            if (w.bViewable)
                return "an owned window on the screen while its family is minimised";
            continue;
        }
        if (!w.bShown)
            continue;
        if (!bManager && !w.bViewable)
            return "no manager, and an owned window the program shows is off the screen";
        if (onScreen(owner) && onScreen(w) && *w.nStackPlace < *owner.nStackPlace)
            return "an owned window below its owner";
        if (bManager && owner.nDesktop && w.nDesktop && *w.nDesktop != *owner.nDesktop)
            return "an owned window on another desktop than its owner's";
        const bool bBroughtBack =
            w.fBroughtBackAt && scene.fNow - *w.fBroughtBackAt < FamilyTimes::kBroughtBack;
        if (bManager && bBroughtBack && w.bViewable && bKeyboardInFamily && !w.bHasKeyboard)
            return "the window that brought its family back without the keyboard the family has";
    }
    if (owner.bShown && bManager && !owner.bViewable && owner.eRecord == State::Iconic)
        for (const FamilyWindow& w : scene.windows)
            if (!w.bOwner && w.bShown && w.bViewable)
                return "the owner kept minimised while its owned window is back";
    return "";
}

// Settled as a manager leaves it, its waits seen to.
FamilyScene AtRest(FamilyScene scene)
{
    Settle(scene);
    scene.fLookedAt = scene.fNow;
    return scene;
}

// A wait begun at `start` that ran out since the family was last looked at whole: seen to now.
bool RanOutSinceLook(const FamilyScene& scene, const std::optional<double>& start, double fWait)
{
    return !scene.bRestackOnly && scene.fLookedAt && start && *scene.fLookedAt < *start + fWait &&
           *start + fWait <= scene.fNow;
}

// The time to look again is later than now, the end of a wait, and none once no wait runs.
std::string WrongLookAgain(const FamilyScene& scene, const FamilyDecision& decision)
{
    const auto runs = [&](const std::optional<double>& start, double fWait) {
        return start && *start + fWait > scene.fNow;
    };
    const bool bWaiting = runs(scene.fKeyboardAskedAt, FamilyTimes::kKeyboardAnswer) ||
                          runs(scene.fManagerChangedAt, FamilyTimes::kHandOver);
    if (!decision.fLookAgainAt)
        return bWaiting ? "no look again while a wait runs" : "";
    if (!bWaiting)
        return "a look again with no wait running";
    if (*decision.fLookAgainAt <= scene.fNow)
        return "a look again not later than now";
    const auto endsAt = [&](const std::optional<double>& start, double fWait) {
        return start && *start + fWait == *decision.fLookAgainAt;
    };
    if (!endsAt(scene.fKeyboardAskedAt, FamilyTimes::kKeyboardAnswer) &&
        !endsAt(scene.fManagerChangedAt, FamilyTimes::kHandOver))
        return "a look again when no wait runs out";
    return "";
}

// What the first look after a wait ran out must do: the keyboard overdue given where no manager
// runs and nobody in the family has it, a minimised family none took over brought back.
std::string MissedWait(const FamilyScene& scene, const std::vector<FamilyAction>& actions)
{
    if (scene.bWindowManager)
        return "";
    const FamilyWindow& owner = *std::find_if(scene.windows.begin(), scene.windows.end(),
                                              [](const FamilyWindow& w) { return w.bOwner; });
    const FamilyWindow& last = *std::find_if(scene.windows.begin(), scene.windows.end(),
                                             [](const FamilyWindow& w) { return w.bLastActive; });
    const bool bKeyboardInFamily =
        std::any_of(scene.windows.begin(), scene.windows.end(),
                    [](const FamilyWindow& w) { return w.bHasKeyboard; });
    const auto decided = [&](Kind eKind, unsigned long id) {
        return std::find(actions.begin(), actions.end(), FamilyAction{eKind, id}) != actions.end();
    };
    if (RanOutSinceLook(scene, scene.fKeyboardAskedAt, FamilyTimes::kKeyboardAnswer) &&
        owner.bShown && last.bShown && last.bViewable && !bKeyboardInFamily &&
        !decided(Kind::GiveKeyboard, last.id))
        return "the keyboard overdue not given";
    // Restored from the owner, or from the owned window in front.
    const bool bRestored =
        decided(Kind::Restore, owner.id) ||
        std::any_of(actions.begin(), actions.end(),
                    [](const FamilyAction& action) { return action.eKind == Kind::BringBack; });
    if (RanOutSinceLook(scene, scene.fManagerChangedAt, FamilyTimes::kHandOver) && !owner.bShown &&
        !bRestored)
        return "a family none took over left minimised";
    return "";
}

TEST(FamilyRulesProperty, NothingIsDecidedForAFamilyThatKeepsItsRules)
{
    int nWhole = 0;
    for (unsigned nSeed : kSeeds) {
        std::mt19937 random(nSeed);
        for (int n = 0; n < kScenesPerSeed; ++n) {
            const FamilyScene scene = AtRest(Generate(random));
            if (!BrokenRule(scene).empty())
                continue;
            ++nWhole;
            const FamilyDecision decision = KeepFamilyWhole(scene);
            ASSERT_TRUE(decision.actions.empty())
                << "seed " << nSeed << ", scene " << n << ":\n"
                << Describe(scene) << "decided " << Describe(decision.actions);
            ASSERT_EQ(WrongLookAgain(scene, decision), "")
                << "seed " << nSeed << ", scene " << n << ":\n"
                << Describe(scene);
        }
    }
    std::cout << nWhole << " generated scenes keep the rules\n";
    EXPECT_GT(nWhole, 1000);
}

TEST(FamilyRulesProperty, DecidedActionsLeaveAWholeFamilyThatNeedsNothingMore)
{
    int nScenes = 0;
    int nActed = 0;
    int nLookedAgain = 0;
    int nMostRounds = 0;
    for (unsigned nSeed : kSeeds) {
        std::mt19937 random(nSeed);
        for (int n = 0; n < kScenesPerSeed; ++n) {
            FamilyScene scene = Generate(random);
            const std::string start = Describe(scene);
            std::string history;
            const auto where = [&] {
                return "seed " + std::to_string(nSeed) + ", scene " + std::to_string(n) + ":\n" +
                       start + "decided, round by round:\n" + history + "left:\n" + Describe(scene);
            };
            // Each decision's time to look again is checked, and the scene keeps its look.
            const auto decide = [&] {
                const FamilyDecision decision = KeepFamilyWhole(scene);
                std::string wrong = WrongLookAgain(scene, decision);
                if (std::any_of(decision.actions.begin(), decision.actions.end(), IsRecordsOwn))
                    wrong += "a record followed where none changed\n";
                scene.fLookedAt = decision.fLookedAt;
                return std::make_pair(decision, wrong);
            };
            for (int nLook = 0; nLook <= kLooksAgain; ++nLook) {
                const FamilyScene before = scene;
                auto [decision, wrong] = decide();
                ASSERT_EQ(wrong, "") << where();
                ASSERT_EQ(MissedWait(before, decision.actions), "") << where();
                nActed += nLook == 0 && !decision.actions.empty();
                int nRounds = 0;
                // At rest once nothing is decided and the manager has nothing left to finish.
                while (nRounds < kRoundsToSettle) {
                    if (decision.actions.empty()) {
                        const std::string unsettled = Describe(scene);
                        Settle(scene);
                        if (Describe(scene) == unsettled)
                            break;
                    }
                    history += Describe(decision.actions) + "\n";
                    for (const FamilyAction& action : decision.actions)
                        Apply(scene, action);
                    Settle(scene);
                    ++nRounds;
                    std::tie(decision, wrong) = decide();
                    ASSERT_EQ(wrong, "") << where();
                }
                nMostRounds = std::max(nMostRounds, nRounds);
                const std::string broken =
                    decision.actions.empty() ? BrokenRule(scene) : "never settles";
                ASSERT_EQ(broken, "") << where();
                if (!decision.fLookAgainAt)
                    break;
                // Nothing happens until the decision looks again.
                scene.fNow = *decision.fLookAgainAt;
                history += "looked at again at " + std::to_string(scene.fNow) + "\n";
                ++nLookedAgain;
            }
            ++nScenes;
        }
    }
    RecordProperty("scenes", nScenes);
    std::cout << nScenes << " scenes, " << nActed << " of them acted on, settled in at most "
              << nMostRounds << " rounds, looked at again " << nLookedAgain << " times\n";
    EXPECT_GT(nActed, nScenes / 4);  // the generated scenes do need putting right
    EXPECT_GT(nLookedAgain, nScenes / 4);
}

// A minimise, a restore or a family brought back: what following a record may do to the program's
// windows.
bool IsFollow(const FamilyAction& action)
{
    return action.eKind == Kind::Minimise || action.eKind == Kind::Restore ||
           action.eKind == Kind::BringBack;
}

// What is wrong with the actions a record's follow decided, empty where nothing is: at most one
// follow, the record kept first and the place taken last, each at most once, the record's own
// actions on the changed window and every action on it or a window hidden with it.
template <typename IsNamed>
std::string WrongRecordFollow(const std::vector<FamilyAction>& actions, unsigned long changed,
                              const IsNamed& isNamed)
{
    std::string wrong;
    if (std::count_if(actions.begin(), actions.end(), IsFollow) > 1)
        wrong += "more than one follow of one record\n";
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const FamilyAction& action = actions[i];
        if (!IsFollow(action) && !IsRecordsOwn(action))
            wrong += "a repair of the family in a record's follow\n";
        if (IsRecordsOwn(action) && action.window != changed)
            wrong += "the record's own action on another window\n";
        if (!isNamed(action.window))
            wrong += "an action on a window neither changed nor hidden with it\n";
        if (action.eKind == Kind::KeepRecord && i != 0)
            wrong += "the record kept after another action\n";
        if (action.eKind == Kind::TakePlace && i + 1 != actions.size())
            wrong += "the place taken before another action\n";
    }
    return wrong;
}

// A window's record followed over generated scenes: the record is read again only at a later
// time, when and only when the decision waits, and while it waits nothing else is done; read
// again at the times it says, with nothing else changed, the wait ends within the longest wait (a
// successor's hand-over), read every quarter second. What is decided is sent to the changed
// window or to a window hidden with it, whatever the family's windows beside it need.
TEST(FamilyRulesProperty, AWindowsRecordIsWaitedOnNeverPastNowNorForever)
{
    constexpr int kMostReads =
        static_cast<int>(FamilyTimes::kHandOver / FamilyTimes::kRecordAfterUnmap) + 2;
    constexpr unsigned long kChanged = 0x400001;
    int nWaited = 0;
    int nActed = 0;
    for (unsigned nSeed : kSeeds) {
        std::mt19937 random(nSeed);
        // The family's windows beside the record come from a stream of their own.
        std::mt19937 familyRandom(nSeed + 1);
        const auto chance = [&](int nPercent) { return Chance(random, nPercent); };
        const auto before = [&](double fMost) { return Before(random, fMost); };
        for (int n = 0; n < kScenesPerSeed; ++n) {
            FamilyScene scene;
            scene.bWindowManager = chance(80);
            scene.fNow = 1000.0 + before(100.0);
            ChangedRecord& changed = scene.changed.emplace();
            changed.id = kChanged;
            changed.eRecord = static_cast<State>(std::uniform_int_distribution<int>(0, 2)(random));
            changed.bMapped = chance(60);
            changed.bViewable = changed.bMapped && chance(80);
            changed.bRolledUp = !changed.bViewable && chance(10);
            changed.bAwayOnAnotherDesktop = !changed.bViewable && chance(10);
            changed.bMinimised = chance(40);
            changed.bHiddenWithOwner = !changed.bMinimised && chance(20);
            changed.bOwnedByEnabled = chance(50);
            if (chance(50))
                changed.fIconicRecordAt = scene.fNow - before(0.5);
            if (chance(30))
                changed.fHandedBackAt = scene.fNow - before(7.0);
            if (chance(30))
                scene.fManagerChangedAt = scene.fNow - before(7.0);
            changed.bFramed = chance(50);
            for (int i = 0; i < 3 && chance(40); ++i) {
                ChangedRecord::Hidden window;
                window.id = 0x400050 + i;
                window.bHasKeyboard = chance(20);
                window.bFocused = chance(20);
                if (chance(40))
                    window.fActivationAskedAt = scene.fNow - before(3.0);
                changed.hidden.push_back(window);
            }
            const auto isNamed = [&](unsigned long id) {
                return id == kChanged ||
                       std::any_of(changed.hidden.begin(), changed.hidden.end(),
                                   [&](const ChangedRecord::Hidden& w) { return w.id == id; });
            };
            // The same record beside a family whose windows may need putting right.
            FamilyScene withFamily = Generate(familyRandom);
            withFamily.bWindowManager = scene.bWindowManager;
            withFamily.fNow = scene.fNow;
            withFamily.fManagerChangedAt = scene.fManagerChangedAt;
            withFamily.changed = scene.changed;
            const FamilyDecision beside = KeepFamilyWhole(withFamily);
            const FamilyDecision alone = KeepFamilyWhole(scene);
            ASSERT_EQ(beside.actions, alone.actions) << "seed " << nSeed << ", " << n;
            ASSERT_EQ(beside.fLookAgainAt, alone.fLookAgainAt) << "seed " << nSeed << ", " << n;
            ASSERT_EQ(beside.fLookedAt, withFamily.fLookedAt) << "seed " << nSeed << ", " << n;
            ASSERT_EQ(WrongRecordFollow(alone.actions, kChanged, isNamed), "")
                << "seed " << nSeed << ", " << n << ": " << Describe(alone.actions);
            nActed += std::any_of(alone.actions.begin(), alone.actions.end(), IsFollow);
            int nReads = 0;
            for (;; ++nReads) {
                const FamilyDecision decision = KeepFamilyWhole(scene);
                if (!decision.fLookAgainAt)
                    break;
                ASSERT_TRUE(std::all_of(
                    decision.actions.begin(), decision.actions.end(),
                    [](const FamilyAction& action) { return action.eKind == Kind::KeepRecord; }))
                    << "seed " << nSeed << ", " << n << ": acts while it waits";
                ASSERT_GT(*decision.fLookAgainAt, scene.fNow) << "seed " << nSeed << ", " << n;
                ASSERT_LT(nReads, kMostReads) << "seed " << nSeed << ", " << n << ": waits forever";
                scene.fNow = *decision.fLookAgainAt;
            }
            nWaited += nReads > 0;
        }
    }
    std::cout << nWaited << " generated records waited on, " << nActed << " followed by a minimise,"
              << " a restore or a family brought back\n";
    EXPECT_GT(nWaited, 100);
    EXPECT_GT(nActed, 100);
}
}  // namespace
