// The screen's stacking order kept from the events X sends of the root's children: each event
// moves one window as the X protocol says it does, an event from before the order was read changes
// nothing, and one that names a sibling the order does not hold makes it unknown, to be read again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/x11/stacking_order.h"

namespace {
using Order = std::vector<unsigned long>;
constexpr unsigned long kReadAt = 1000;

struct Event
{
    enum Kind
    {
        Added,
        Removed,
        Restacked,
        CirculatedUp,
        CirculatedDown,
    } eKind;
    unsigned long window;
    unsigned long below = 0;
    unsigned long nSerial = kReadAt;
};

bool Apply(CStackingOrder& order, const Event& event)
{
    switch (event.eKind) {
    case Event::Added: return order.Added(event.window, event.nSerial);
    case Event::Removed: return order.Removed(event.window, event.nSerial);
    case Event::Restacked: return order.Restacked(event.window, event.below, event.nSerial);
    case Event::CirculatedUp: return order.Circulated(event.window, true, event.nSerial);
    case Event::CirculatedDown: return order.Circulated(event.window, false, event.nSerial);
    }
    return false;
}

struct Row
{
    std::string name;
    Event event;
    bool bChanged;
    Order after;  // bottom first; empty where the order is no longer known
};

TEST(StackingOrderTest, EachEventMovesOneWindowAsXSays)
{
    // Read as 1 (bottom), 2, 3, 4 (top).
    const std::vector<Row> rows = {
        {"a window made goes on top", {Event::Added, 9}, true, {1, 2, 3, 4, 9}},
        {"a window destroyed leaves", {Event::Removed, 2}, true, {1, 3, 4}},
        {"a window not held leaving changes nothing", {Event::Removed, 7}, false, {1, 2, 3, 4}},
        {"raised to the top: above the top one", {Event::Restacked, 1, 4}, true, {2, 3, 4, 1}},
        {"lowered to the bottom: above none", {Event::Restacked, 4, 0}, true, {4, 1, 2, 3}},
        {"put above a window below it", {Event::Restacked, 3, 1}, true, {1, 3, 2, 4}},
        {"put above a window above it", {Event::Restacked, 2, 3}, true, {1, 3, 2, 4}},
        {"moved or resized: the sibling it has", {Event::Restacked, 3, 2}, false, {1, 2, 3, 4}},
        {"the bottom one told it is at the bottom", {Event::Restacked, 1, 0}, false, {1, 2, 3, 4}},
        {"circulated up", {Event::CirculatedUp, 2}, true, {1, 3, 4, 2}},
        {"circulated down", {Event::CirculatedDown, 3}, true, {3, 1, 2, 4}},
        {"an event from before the read",
         {Event::Restacked, 1, 4, kReadAt - 1},
         false,
         {1, 2, 3, 4}},
        {"a window made before the read", {Event::Added, 2, 0, kReadAt - 5}, false, {1, 2, 3, 4}},
        {"above a sibling it does not hold", {Event::Restacked, 2, 8}, true, {}},
        {"a window it does not hold restacked", {Event::Restacked, 8, 2}, true, {}},
        {"a window it does not hold circulated", {Event::CirculatedUp, 8}, true, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CStackingOrder order;
        order.Reset({1, 2, 3, 4}, kReadAt);
        EXPECT_EQ(Apply(order, row.event), row.bChanged);
        EXPECT_EQ(order.Known(), !row.after.empty());
        if (!row.after.empty()) {
            EXPECT_EQ(order.BottomFirst(), row.after);
            for (int i = 0; i < static_cast<int>(row.after.size()); ++i)
                EXPECT_EQ(order.PlaceOf(row.after[i]), i);
        }
    }
}

TEST(StackingOrderTest, AnOrderNotReadOrLostTellsNothingUntilReadAgain)
{
    CStackingOrder order;
    EXPECT_FALSE(order.Known());
    EXPECT_FALSE(order.Added(1, kReadAt));
    EXPECT_EQ(order.PlaceOf(1), std::nullopt);

    order.Reset({1, 2}, kReadAt);
    EXPECT_TRUE(order.Restacked(5, 1, kReadAt + 1));
    EXPECT_FALSE(order.Known());
    EXPECT_EQ(order.PlaceOf(1), std::nullopt) << "an order that missed an event names no place";
    EXPECT_FALSE(order.Restacked(1, 2, kReadAt + 2)) << "nothing is kept until it is read again";

    order.Reset({1, 2, 5}, kReadAt + 3);
    EXPECT_TRUE(order.Known());
    EXPECT_EQ(order.PlaceOf(5), 2);
}

TEST(StackingOrderTest, SerialsThatWrapStillTellOldFromNew)
{
    // Xlib widens the 16-bit serials of the wire; a long session still wraps the widened number.
    const unsigned long nReadAt = ~0UL - 2;
    CStackingOrder order;
    order.Reset({1, 2}, nReadAt);
    EXPECT_FALSE(order.Restacked(1, 2, nReadAt - 1));
    EXPECT_TRUE(order.Restacked(1, 2, nReadAt + 5)) << "stamped after the read, past the wrap";
    EXPECT_EQ(order.BottomFirst(), (Order{2, 1}));
}
}  // namespace

namespace {
// What X tells of the root's children's mapping and place, kept from the events alone: each event
// says all of what it tells, so the last one read is what holds, and a window gone from the root
// is told nothing of any more.
struct FactStep
{
    enum Kind
    {
        Made,  // made at 10, 20, 100 x 50, border 1
        Mapped,
        Unmapped,
        Placed,   // moved to 30, 40 and resized to 200 x 80, border 2
        Removed,  // destroyed, or reparented off the root
    } eKind;
};

void ApplyFact(CStackingOrder& order, unsigned long window, FactStep::Kind eKind)
{
    switch (eKind) {
    case FactStep::Made: order.Made(window, 10, 20, 100, 50, 1); break;
    case FactStep::Mapped: order.Mapped(window, true); break;
    case FactStep::Unmapped: order.Mapped(window, false); break;
    case FactStep::Placed: order.Placed(window, 30, 40, 200, 80, 2); break;
    case FactStep::Removed: order.Removed(window, kReadAt + 1); break;
    }
}
}  // namespace

TEST(StackingOrderTest, EachTopLevelWindowsMappingAndPlaceAreWhatTheLastEventSaid)
{
    using K = FactStep::Kind;
    struct Case
    {
        const char* pszWhat;
        std::vector<K> steps;
        bool bTold;                   // anything known of the window
        std::optional<bool> bMapped;  // where told
        bool bPlaced;
        int x, y, nWidth, nHeight;  // the outer rectangle, borders included
    };
    // clang-format off
    const Case cases[] = {
        {"nothing told", {}, false, std::nullopt, false, 0, 0, 0, 0},
        {"made: unmapped, where X made it", {K::Made}, true, false, true, 10, 20, 102, 52},
        {"made and mapped", {K::Made, K::Mapped}, true, true, true, 10, 20, 102, 52},
        {"mapped, then unmapped: a frame the manager hides", {K::Made, K::Mapped, K::Unmapped},
         true, false, true, 10, 20, 102, 52},
        {"moved and resized", {K::Made, K::Mapped, K::Placed}, true, true, true, 30, 40, 204, 84},
        {"one there at the read, mapped since: no place told", {K::Mapped}, true, true, false,
         0, 0, 0, 0},
        {"one there at the read, moved since: its mapping not told", {K::Placed}, true,
         std::nullopt, true, 30, 40, 204, 84},
        {"destroyed: nothing kept", {K::Made, K::Mapped, K::Removed}, false, std::nullopt, false,
         0, 0, 0, 0},
        {"made again with the same id", {K::Made, K::Mapped, K::Removed, K::Made}, true, false,
         true, 10, 20, 102, 52},
    };
    // clang-format on
    for (const bool bOrderKnown : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.pszWhat) + (bOrderKnown ? "" : ", order not known"));
            CStackingOrder order;
            if (bOrderKnown)
                order.Reset({1, 2}, kReadAt);
            for (const K eKind : c.steps)
                ApplyFact(order, 7, eKind);
            const TopLevelFacts* pFacts = order.FactsOf(7);
            ASSERT_EQ(pFacts != nullptr, c.bTold);
            if (pFacts == nullptr)
                continue;
            EXPECT_EQ(pFacts->bMapped, c.bMapped);
            EXPECT_EQ(pFacts->bPlaced, c.bPlaced);
            if (c.bPlaced) {
                EXPECT_EQ(pFacts->x, c.x);
                EXPECT_EQ(pFacts->y, c.y);
                EXPECT_EQ(pFacts->nWidth, c.nWidth);
                EXPECT_EQ(pFacts->nHeight, c.nHeight);
            }
            EXPECT_EQ(order.FactsOf(1), nullptr) << "another window is told nothing";
        }
    }
}

TEST(StackingOrderTest, WhatTheServerAnsweredOfAWindowIsKeptUntilAnEventSaysOtherwise)
{
    CStackingOrder order;
    order.Reset({1, 2}, kReadAt);
    TopLevelFacts answered;
    answered.bMapped = true;
    answered.bPlaced = true;
    answered.x = 5;
    answered.y = 6;
    answered.nWidth = 70;
    answered.nHeight = 80;
    order.Learnt(2, answered);
    ASSERT_NE(order.FactsOf(2), nullptr);
    EXPECT_EQ(order.FactsOf(2)->bMapped, true);
    EXPECT_EQ(order.FactsOf(2)->nWidth, 70);
    order.Mapped(2, false);
    EXPECT_EQ(order.FactsOf(2)->bMapped, false) << "an unmap read after the answer";
    EXPECT_EQ(order.FactsOf(2)->x, 5) << "the place stays as answered";
}
