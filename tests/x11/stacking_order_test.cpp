// The screen's stacking order kept from the events X sends of the root's children: each event
// moves one window as the X protocol says it does, an event from before the order was read changes
// nothing, and one that names a sibling the order does not hold makes it unknown, to be read again.
#include <gtest/gtest.h>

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
