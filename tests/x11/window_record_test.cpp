// The window manager's record of a window, kept between the changes X tells: each property costs
// one read per change, whatever reads it in between, and a change of one leaves the others kept.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/x11/window_record.h"

namespace {
// What X holds now, and how many round trips the record took to read it.
struct FakeX
{
    std::map<RecordedProperty, std::vector<long>> values;
    std::map<RecordedProperty, int> reads;
    CWindowRecord::Reader Reader()
    {
        return [this](RecordedProperty eProperty) {
            ++reads[eProperty];
            return values[eProperty];
        };
    }
};

// A moment fSeconds after the test's start.
std::chrono::steady_clock::time_point At(double fSeconds)
{
    const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    return start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(fSeconds));
}

constexpr long kNormal = 1;
constexpr long kIconic = 3;
constexpr long kHidden = 0x1a0;
constexpr long kShaded = 0x1a1;

TEST(WindowRecordTest, EachPropertyIsReadOncePerChangeTold)
{
    FakeX x;
    x.values[RecordedProperty::WmState] = {kNormal, 0};
    x.values[RecordedProperty::NetWmState] = {kShaded};
    CWindowRecord record;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(record.Get(RecordedProperty::WmState, x.Reader()),
                  (std::vector<long>{kNormal, 0}));
        EXPECT_EQ(record.Get(RecordedProperty::NetWmState, x.Reader()), std::vector<long>{kShaded});
    }
    EXPECT_EQ(x.reads[RecordedProperty::WmState], 1);
    EXPECT_EQ(x.reads[RecordedProperty::NetWmState], 1);

    // The manager minimises the window: X tells of WM_STATE only.
    x.values[RecordedProperty::WmState] = {kIconic, 0};
    x.values[RecordedProperty::NetWmState] = {kHidden};
    record.Changed(RecordedProperty::WmState);
    EXPECT_EQ(record.Get(RecordedProperty::WmState, x.Reader()), (std::vector<long>{kIconic, 0}));
    EXPECT_EQ(record.Get(RecordedProperty::NetWmState, x.Reader()), std::vector<long>{kShaded})
        << "a state X has not told of yet is not what the program decides from";
    EXPECT_EQ(x.reads[RecordedProperty::WmState], 2);
    EXPECT_EQ(x.reads[RecordedProperty::NetWmState], 1);
}

TEST(WindowRecordTest, ChangesToldTogetherCostOneRead)
{
    // A flood: the manager rewrites the state many times before the program reads it.
    FakeX x;
    CWindowRecord record;
    for (long n = 0; n < 1000; ++n) {
        x.values[RecordedProperty::NetWmState] = {n};
        record.Changed(RecordedProperty::NetWmState);
    }
    EXPECT_EQ(record.Get(RecordedProperty::NetWmState, x.Reader()), std::vector<long>{999});
    EXPECT_EQ(record.Get(RecordedProperty::NetWmState, x.Reader()), std::vector<long>{999});
    EXPECT_EQ(x.reads[RecordedProperty::NetWmState], 1);
}

TEST(WindowRecordTest, AnUnsetPropertyIsKeptAsNoneAndAForgottenRecordIsReadAgain)
{
    FakeX x;
    CWindowRecord record;
    EXPECT_TRUE(record.Get(RecordedProperty::NetWmDesktop, x.Reader()).empty());
    EXPECT_TRUE(record.Get(RecordedProperty::NetWmDesktop, x.Reader()).empty());
    EXPECT_EQ(x.reads[RecordedProperty::NetWmDesktop], 1);

    // The window is shown again as a new X window, which a manager puts on desktop 2.
    x.values[RecordedProperty::NetWmDesktop] = {2};
    record.Forget();
    EXPECT_EQ(record.Get(RecordedProperty::NetWmDesktop, x.Reader()), std::vector<long>{2});
    EXPECT_EQ(x.reads[RecordedProperty::NetWmDesktop], 2);
}

// Reparentings X told of a window, in order, each at a second after the start; then whether a
// manager let it go within the 5 s before a moment.
TEST(WindowRecordTest, AWindowTakenOutOfItsFrameOntoTheRootWasHandedBack)
{
    enum Step
    {
        Framed,
        OnRoot,
        Forgotten,
    };
    struct Case
    {
        const char* pszWhat;
        std::vector<Step> steps;
        double fAsked;  // seconds after the start
        bool bHandedBack;
    };
    const Case cases[] = {
        {"framed, then put back on the root: let go", {Framed, OnRoot}, 3.0, true},
        {"let go long ago", {Framed, OnRoot}, 7.5, false},
        {"on the root, never framed: a window of its own, as a manager that frames nothing keeps "
         "it",
         {OnRoot},
         1.5,
         false},
        {"let go, then framed by the next manager", {Framed, OnRoot, Framed}, 3.5, false},
        {"let go, framed again and let go again: the second hand-back counts",
         {Framed, OnRoot, Framed, OnRoot},
         8.5,
         true},
        {"let go, then shown as a new X window", {Framed, OnRoot, Forgotten}, 3.5, false},
        {"a new X window put on the root is not framed yet",
         {Framed, Forgotten, OnRoot},
         3.5,
         false},
        {"nothing told", {}, 0.5, false},
    };
    for (const Case& c : cases) {
        CWindowRecord record;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const auto when = At(static_cast<double>(i + 1));
            switch (c.steps[i]) {
            case Framed: record.NoteParent(false, when); break;
            case OnRoot: record.NoteParent(true, when); break;
            case Forgotten: record.Forget(); break;
            }
        }
        EXPECT_EQ(record.HandedBackWithin(At(c.fAsked), 5.0), c.bHandedBack) << c.pszWhat;
    }
}

// The top-level window found to hold the window is its stacking place only until the window moves
// to another parent or another X window: a raise of the old frame is no longer the window's.
TEST(WindowRecordTest, TheTopLevelWindowHoldingItIsForgottenWhenItIsReparented)
{
    const auto when = std::chrono::steady_clock::time_point{};
    CWindowRecord record;
    EXPECT_EQ(record.TopLevel(), 0UL);
    record.NoteTopLevel(0x400001);
    EXPECT_EQ(record.TopLevel(), 0x400001UL);
    record.NoteParent(true, when);
    EXPECT_EQ(record.TopLevel(), 0UL) << "handed back onto the root";
    record.NoteTopLevel(0x600001);
    record.NoteParent(false, when);
    EXPECT_EQ(record.TopLevel(), 0UL) << "framed by another manager";
    record.NoteTopLevel(0x600001);
    record.Forget();
    EXPECT_EQ(record.TopLevel(), 0UL) << "a new X window";
}

// Another client's request to activate the window counts for a moment, and only for the X window
// it named.
TEST(WindowRecordTest, AnActivationAskedByAnotherClientCountsForAMomentAndForThatXWindowOnly)
{
    CWindowRecord record;
    EXPECT_FALSE(record.ActivationAskedWithin(At(0.0), 2.0)) << "nothing asked";
    record.NoteActivationAsked(At(1.0));
    EXPECT_TRUE(record.ActivationAskedWithin(At(2.5), 2.0)) << "asked a moment ago";
    EXPECT_FALSE(record.ActivationAskedWithin(At(3.5), 2.0)) << "asked long ago";
    record.NoteActivationAsked(At(3.0));
    EXPECT_TRUE(record.ActivationAskedWithin(At(3.5), 2.0)) << "asked again: the last one counts";
    record.Forget();
    EXPECT_FALSE(record.ActivationAskedWithin(At(3.5), 2.0)) << "a new X window";
}
// What the program took the manager's record to say is one fact of the record: it stays through
// the record's changes and goes with the X window, so a window shown again is not taken for one
// the manager keeps minimised.
TEST(WindowRecordTest, TheStateFollowedStaysUntilFollowedAgainAndGoesWithTheXWindow)
{
    CWindowRecord record;
    EXPECT_EQ(record.Followed(), WindowManagerState::Withdrawn) << "a new X window";
    record.NoteFollowed(WindowManagerState::Iconic);
    record.Changed(RecordedProperty::WmState);
    record.NoteParent(false, At(1.0), 0x400001);
    EXPECT_EQ(record.Followed(), WindowManagerState::Iconic) << "told, not followed yet";
    record.NoteFollowed(WindowManagerState::Normal);
    EXPECT_EQ(record.Followed(), WindowManagerState::Normal);
    record.NoteFollowed(WindowManagerState::Iconic);
    record.Forget();
    EXPECT_EQ(record.Followed(), WindowManagerState::Withdrawn) << "another X window";
}

// The time of the manager's last word on WM_STATE, as its event was stamped: kept until another
// is told or the X window goes, whatever else the record hears; the server's clock wraps, so the
// latest told counts, not the largest.
TEST(WindowRecordTest, TheTimeOfTheLastStateChangeToldIsKeptForTheXWindow)
{
    enum Step
    {
        Told,       // a WM_STATE change stamped nTime
        Changed,    // another property changed, and the window was reparented
        Forgotten,  // another X window
    };
    struct Case
    {
        const char* pszWhat;
        std::vector<std::pair<Step, unsigned long>> steps;
        std::optional<unsigned long> expected;
    };
    constexpr unsigned long kLastBeforeWrap = 0xfffffff0UL;
    const Case cases[] = {
        {"nothing told", {}, std::nullopt},
        {"one change", {{Told, 5000}}, 5000UL},
        {"a later change replaces it", {{Told, 5000}, {Told, 7000}}, 7000UL},
        {"the clock wrapped between the two", {{Told, kLastBeforeWrap}, {Told, 0x20}}, 0x20UL},
        {"the second told half the clock's range and more after the first",
         {{Told, 0x10}, {Told, 0x90000000UL}},
         0x90000000UL},
        {"an event stamped CurrentTime tells no time", {{Told, 5000}, {Told, 0}}, 5000UL},
        {"other properties and a new parent leave it", {{Told, 5000}, {Changed, 0}}, 5000UL},
        {"gone with the X window", {{Told, 5000}, {Forgotten, 0}}, std::nullopt},
        {"told of the new X window", {{Told, 5000}, {Forgotten, 0}, {Told, 6000}}, 6000UL},
    };
    for (const Case& c : cases) {
        CWindowRecord record;
        for (const auto& [eStep, nTime] : c.steps) {
            switch (eStep) {
            case Told: record.NoteStateTime(nTime); break;
            case Changed:
                record.Changed(RecordedProperty::NetWmState);
                record.NoteParent(false, At(1.0), 0x600001);
                break;
            case Forgotten: record.Forget(); break;
            }
        }
        EXPECT_EQ(record.StateTime(), c.expected) << c.pszWhat;
    }
}

// Viewable as X told it: the window mapped, and the frame that holds it mapped too, as the root's
// children's events said; unknown while nothing was told of the frame. No question to the server.
TEST(WindowRecordTest, AWindowIsViewableWhenItAndItsFrameAreMappedAsXTold)
{
    constexpr unsigned long kFrame = 0x400010;
    const auto when = std::chrono::steady_clock::time_point{};
    struct Case
    {
        const char* pszWhat;
        bool bMapped;                      // the window itself
        bool bFramed;                      // reparented into kFrame
        bool bTopLevelFound;               // kFrame noted as its top-level window
        std::optional<bool> bFrameMapped;  // what X told of kFrame; none: nothing
        std::optional<bool> bViewable;
    };
    // clang-format off
    const Case cases[] = {
        {"never mapped", false, false, false, std::nullopt, false},
        {"mapped on the root, where no manager frames it", true, false, false, std::nullopt, true},
        {"mapped in a mapped frame", true, true, true, true, true},
        {"mapped in a frame the manager unmapped (minimised)", true, true, true, false, false},
        {"unmapped in a mapped frame (rolled up by some managers)", false, true, true, true, false},
        {"in a frame not found yet", true, true, false, true, std::nullopt},
        {"in a frame X told nothing of", true, true, true, std::nullopt, std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        CStackingOrder order;
        order.Reset({kFrame}, 1);
        if (c.bFrameMapped.has_value())
            order.Mapped(kFrame, *c.bFrameMapped);
        CWindowRecord record;
        if (c.bFramed)
            record.NoteParent(false, when, kFrame);
        if (c.bTopLevelFound)
            record.NoteTopLevel(kFrame);
        record.NoteMapped(c.bMapped, 1);
        EXPECT_EQ(record.Viewable(order), c.bViewable);
    }
}

TEST(WindowRecordTest, ThePlaceOnTheScreenGoesWithTheXWindowAndItsParent)
{
    constexpr unsigned long kFrame = 0x400010;
    const auto when = std::chrono::steady_clock::time_point{};
    CWindowRecord record;
    EXPECT_FALSE(record.Mapped()) << "X makes windows unmapped";
    EXPECT_FALSE(record.Framed());
    record.NoteMapped(true, 1);
    record.NoteParent(false, when, kFrame);
    EXPECT_TRUE(record.Framed());
    EXPECT_EQ(record.Parent(), kFrame);
    EXPECT_TRUE(record.Mapped()) << "a reparent tells nothing of the mapping";
    record.NoteParent(true, when, 0x100);
    EXPECT_FALSE(record.Framed()) << "handed back onto the root";
    EXPECT_EQ(record.Parent(), 0UL);
    record.NoteParent(false, when, kFrame);
    record.Forget();
    EXPECT_FALSE(record.Mapped()) << "a new X window";
    EXPECT_FALSE(record.Framed());
    EXPECT_EQ(record.Parent(), 0UL);
}
// The program's own unmap counts from its request on: a map X told before it, read after it, is
// no window brought back by somebody else; what X tells after the request counts again.
TEST(WindowRecordTest, AnUnmapTheProgramAskedForIsNotUndoneByAnEarlierEventReadLate)
{
    struct Case
    {
        const char* pszWhat;
        bool bMapped;           // what the event read after the request says
        unsigned long nSerial;  // the event's serial; the unmap was request 100
        bool bMappedAfter;
    };
    const Case cases[] = {
        {"a map from before the request", true, 99, false},
        {"a map after it: somebody mapped the window again", true, 101, true},
        {"the unmap the request made", false, 100, false},
        {"a map stamped with the request itself: the server made it after the unmap", true, 100,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        CWindowRecord record;
        record.NoteMapped(true, 50);
        record.NoteUnmapAsked(100);
        EXPECT_FALSE(record.Mapped());
        record.NoteMapped(c.bMapped, c.nSerial);
        EXPECT_EQ(record.Mapped(), c.bMappedAfter);
    }
    CWindowRecord record;
    record.NoteUnmapAsked(100);
    record.Forget();
    record.NoteMapped(true, 5);
    EXPECT_TRUE(record.Mapped()) << "a new X window counts its serials anew";
}
}  // namespace
