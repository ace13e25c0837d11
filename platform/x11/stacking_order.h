// The screen's top-level windows (the root's children) as X told of them: their order, bottom
// first, read once, then kept from the events X sends of the root's children, so that a window
// raised, lowered, made, destroyed or reparented is seen without asking; and, from those events
// alone, whether each is mapped and where it is. Asking costs no round trip.
// Knows no display: windows are X ids, and each event carries the serial X stamped it with.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

// What X told of one of the root's children since the program started watching them.
struct TopLevelFacts
{
    // Whether it is mapped: none for a window already there when the order was first read and
    // neither mapped nor unmapped since. One made since is told unmapped, as X makes every window.
    std::optional<bool> bMapped;
    // Where it is on the screen, its border included (pixels); only where bPlaced.
    bool bPlaced = false;
    int x = 0;
    int y = 0;
    int nWidth = 0;
    int nHeight = 0;
};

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

    // What X told of a window's mapping and place. Each says all of what it tells, so that one
    // read late (stamped before the order was read, or before another told already) leaves what
    // the last one X sent says: they are kept whatever the order's state.
    // A window made at x, y with its size and border width: unmapped.
    void Made(unsigned long window, int x, int y, int nWidth, int nHeight, int nBorder);
    void Mapped(unsigned long window, bool bMapped);
    void Placed(unsigned long window, int x, int y, int nWidth, int nHeight, int nBorder);
    // What the server answered of a window X had told nothing of (one there before the order was
    // first read); the events read after the answer keep it.
    void Learnt(unsigned long window, const TopLevelFacts& facts) { m_facts[window] = facts; }
    // What X told of the window; nullptr for a window it told nothing of, or one destroyed or
    // taken off the root since.
    const TopLevelFacts* FactsOf(unsigned long window) const;

    // The window's place among the root's children, 0 the bottom; none where it is not one or the
    // order is not known.
    std::optional<int> PlaceOf(unsigned long window) const;
    const std::vector<unsigned long>& BottomFirst() const { return m_order; }

private:
    // An event stamped before the order was read is already in it.
    bool IsOld(unsigned long nSerial) const;
    bool Place(unsigned long window, std::vector<unsigned long>::difference_type nAt);

    std::vector<unsigned long> m_order;
    std::unordered_map<unsigned long, TopLevelFacts> m_facts;
    unsigned long m_nReadSerial = 0;
    bool m_bKnown = false;
};
