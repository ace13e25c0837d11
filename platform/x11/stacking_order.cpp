#include "platform/x11/stacking_order.h"

#include <algorithm>
#include <utility>

void CStackingOrder::Reset(std::vector<unsigned long> bottomFirst, unsigned long nSerial)
{
    m_order = std::move(bottomFirst);
    m_nReadSerial = nSerial;
    m_bKnown = true;
}

bool CStackingOrder::IsOld(unsigned long nSerial) const
{
    // Serials grow with every request and wrap only after billions of them: an event from before
    // the read is one stamped shortly before it.
    return static_cast<long>(nSerial - m_nReadSerial) < 0;
}

bool CStackingOrder::Place(unsigned long window, std::vector<unsigned long>::difference_type nAt)
{
    const auto it = std::find(m_order.begin(), m_order.end(), window);
    if (it != m_order.end()) {
        const auto nFrom = it - m_order.begin();
        if (nFrom == nAt || nFrom + 1 == nAt)
            return false;  // already there
        m_order.erase(it);
        if (nFrom < nAt)
            --nAt;
    }
    m_order.insert(m_order.begin() + nAt, window);
    return true;
}

bool CStackingOrder::Added(unsigned long window, unsigned long nSerial)
{
    if (!m_bKnown || IsOld(nSerial))
        return false;
    return Place(window, static_cast<std::vector<unsigned long>::difference_type>(m_order.size()));
}

bool CStackingOrder::Removed(unsigned long window, unsigned long nSerial)
{
    // Gone from the root: a window made again with the same id, or brought back, is told anew.
    m_facts.erase(window);
    if (!m_bKnown || IsOld(nSerial))
        return false;
    const auto it = std::find(m_order.begin(), m_order.end(), window);
    if (it == m_order.end())
        return false;
    m_order.erase(it);
    return true;
}

bool CStackingOrder::Restacked(unsigned long window, unsigned long below, unsigned long nSerial)
{
    if (!m_bKnown || IsOld(nSerial))
        return false;
    if (below == 0)
        return Place(window, 0);
    const auto it = std::find(m_order.begin(), m_order.end(), below);
    if (it == m_order.end() || std::find(m_order.begin(), m_order.end(), window) == m_order.end()) {
        // X told of a sibling the order does not hold: something was missed.
        m_bKnown = false;
        return true;
    }
    return Place(window, it - m_order.begin() + 1);
}

bool CStackingOrder::Circulated(unsigned long window, bool bToTop, unsigned long nSerial)
{
    if (!m_bKnown || IsOld(nSerial))
        return false;
    if (std::find(m_order.begin(), m_order.end(), window) == m_order.end()) {
        m_bKnown = false;
        return true;
    }
    return Place(window,
                 bToTop ? static_cast<std::vector<unsigned long>::difference_type>(m_order.size())
                        : 0);
}

std::optional<int> CStackingOrder::PlaceOf(unsigned long window) const
{
    if (!m_bKnown)
        return std::nullopt;
    const auto it = std::find(m_order.begin(), m_order.end(), window);
    if (it == m_order.end())
        return std::nullopt;
    return static_cast<int>(it - m_order.begin());
}

void CStackingOrder::Made(unsigned long window, int x, int y, int nWidth, int nHeight, int nBorder)
{
    TopLevelFacts& facts = m_facts[window];
    facts.bMapped = false;
    Placed(window, x, y, nWidth, nHeight, nBorder);
}

void CStackingOrder::Mapped(unsigned long window, bool bMapped)
{
    m_facts[window].bMapped = bMapped;
}

void CStackingOrder::Placed(unsigned long window, int x, int y, int nWidth, int nHeight,
                            int nBorder)
{
    TopLevelFacts& facts = m_facts[window];
    facts.bPlaced = true;
    facts.x = x;
    facts.y = y;
    facts.nWidth = nWidth + 2 * nBorder;
    facts.nHeight = nHeight + 2 * nBorder;
}

const TopLevelFacts* CStackingOrder::FactsOf(unsigned long window) const
{
    const auto it = m_facts.find(window);
    return it != m_facts.end() ? &it->second : nullptr;
}
