// The order of the screen's top-level windows (the root's children, bottom first) as X told it:
// read once, then kept from the events X sends of the root's children, so that a window raised,
// lowered, made, destroyed or reparented is seen without asking, and asking costs no round trip.
// Knows no display: windows are X ids, and each event carries the serial X stamped it with.
#pragma once

#include <optional>
#include <vector>

class CStackingOrder
{
public:
    // The order as a query answered; nSerial is the query's own request number. The server sent
    // every event stamped before it ahead of the answer, and the answer holds what they say.
    void Reset(std::vector<unsigned long> bottomFirst, unsigned long nSerial);
    // Whether the order is known: read, and no event since said something it cannot place (a
    // sibling it does not hold). An unknown order is to be read again.
    bool Known() const { return m_bKnown; }
    void Forget() { m_bKnown = false; }

    // What X told of a child of the root; each returns whether the order changed.
    // A window made, or reparented onto the root: on top of its siblings.
    bool Added(unsigned long window, unsigned long nSerial);
    // A window destroyed, or reparented off the root.
    bool Removed(unsigned long window, unsigned long nSerial);
    // A window configured: directly above `below`, or at the bottom where that is none (0). A
    // move or resize tells the sibling it already has.
    bool Restacked(unsigned long window, unsigned long below, unsigned long nSerial);
    // A window circulated to the top or to the bottom.
    bool Circulated(unsigned long window, bool bToTop, unsigned long nSerial);

    // The window's place among the root's children, 0 the bottom; none where it is not one or the
    // order is not known.
    std::optional<int> PlaceOf(unsigned long window) const;
    const std::vector<unsigned long>& BottomFirst() const { return m_order; }

private:
    // An event stamped before the order was read is already in it.
    bool IsOld(unsigned long nSerial) const;
    bool Place(unsigned long window, std::vector<unsigned long>::difference_type nAt);

    std::vector<unsigned long> m_order;
    unsigned long m_nReadSerial = 0;
    bool m_bKnown = false;
};
