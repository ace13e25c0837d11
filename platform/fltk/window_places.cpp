// The backend's knowledge of where each of its windows is on the screen: mapped or not, the frame
// that holds it, that frame's mapping and place, all kept from what X tells of the windows and of
// the root's children. A decision that follows an event reads them here: nothing is asked of the
// server between the event and the decision, but for what no event tells (a frame the window
// manager made before the program started watching, a window it nests inside its frame).

#include <FL/x.H>

#include "platform/fltk/fltk_backend_class.h"
#include "platform/fltk/x11_hints.h"

namespace {
// The screen's top-level windows, bottom first, as the server has them now. A round trip.
std::vector<Window> QueryStackingOrder()
{
    Window root = 0;
    Window parent = 0;
    Window* pChildren = nullptr;
    unsigned int nChildren = 0;
    std::vector<Window> order;
    if (XQueryTree(fl_display, RootWindow(fl_display, fl_screen), &root, &parent, &pChildren,
                   &nChildren) != 0 &&
        pChildren != nullptr)
        order.assign(pChildren, pChildren + nChildren);
    if (pChildren != nullptr)
        XFree(pChildren);
    return order;
}
}  // namespace

void CFltkBackend::ReadStackingOrder()
{
    const unsigned long nSerial = NextRequest(fl_display);
    m_screen.Stacking().Reset(QueryStackingOrder(), nSerial);
}

Window CFltkBackend::TopLevelOf(CDialogWindow& window)
{
    CWindowRecord& record = window.Record();
    const Window id = fl_xid(&window);
    if (!record.Framed())
        return id;
    if (record.TopLevel() != 0)
        return record.TopLevel();
    // The parent X named is the top-level window when it is a child of the root, as a frame made
    // while the program watches is told to be. A window the manager nests inside its frame has
    // a parent X says nothing more of: its ancestors are asked for, once for each reparenting.
    const Window parent = record.Parent();
    const CStackingOrder& order = m_screen.Stacking();
    Window topLevel = parent;
    if (parent == 0 || (order.FactsOf(parent) == nullptr && !order.PlaceOf(parent).has_value()))
        topLevel = FrameOf(id);
    record.NoteTopLevel(topLevel);
    return topLevel;
}

const TopLevelFacts* CFltkBackend::FactsOfTopLevel(CDialogWindow& window)
{
    const Window topLevel = TopLevelOf(window);
    CStackingOrder& order = m_screen.Stacking();
    if (const TopLevelFacts* pFacts = order.FactsOf(topLevel);
        pFacts != nullptr && pFacts->bMapped.has_value() && pFacts->bPlaced)
        return pFacts;
    // Made before the program watched the root's children, and neither mapped, unmapped nor
    // moved since: no event has told of it. Asked once; the events keep it from then on.
    TopLevelFacts facts;
    if (!ReadTopLevelFacts(topLevel, &facts))
        return nullptr;
    order.Learnt(topLevel, facts);
    return order.FactsOf(topLevel);
}

XWindowMapState CFltkBackend::MapStateOf(CDialogWindow& window)
{
    if (!window.Record().Mapped())
        return XWindowMapState::Unmapped;
    if (!window.Record().Framed())
        return XWindowMapState::Viewable;
    const TopLevelFacts* pFacts = FactsOfTopLevel(window);
    return pFacts != nullptr && pFacts->bMapped.value_or(false) ? XWindowMapState::Viewable
                                                                : XWindowMapState::Unviewable;
}

bool CFltkBackend::InMappedFrame(CDialogWindow& window)
{
    if (!window.Record().Framed())
        return false;
    const TopLevelFacts* pFacts = FactsOfTopLevel(window);
    return pFacts != nullptr && pFacts->bMapped.value_or(false);
}

RECT CFltkBackend::FrameRectOf(CDialogWindow& window)
{
    if (const TopLevelFacts* pFacts = FactsOfTopLevel(window))
        return RECT{pFacts->x, pFacts->y, pFacts->x + pFacts->nWidth, pFacts->y + pFacts->nHeight};
    return RECT{};
}

void CFltkBackend::NoteMapState(CDialogWindow& window, bool bMapped, unsigned long nSerial)
{
    window.Record().NoteMapped(bMapped, nSerial);
    NoteViewableChange(window);
}

void CFltkBackend::NoteViewableChange(CDialogWindow& window)
{
    // A frame taken off the screen (a desktop switched away, a minimise) leaves the window mapped
    // in it: its first paint once the frame is back tells that it is viewable again, as after a
    // map of its own.
    if (window.shown() && window.Record().Framed() && !InMappedFrame(window))
        window.NoteUnviewable();
    // A record of minimised is believed only while the window is off the screen: what the record
    // says is followed again once X says the window or its frame came or went. Where the manager
    // writes the record before it unmaps the frame, the record alone was taken for no minimise.
    const WindowState* pState = System().GetState(window.Handle());
    if (!m_screen.WindowManagerRuns() || pState == nullptr || !window.shown() ||
        window.Life() == ScreenLife::Destroyed)
        return;
    if (pState->bMinimized || pState->bHiddenWithOwner ||
        ReadWindowManagerState(fl_xid(&window)) == WindowManagerState::Iconic)
        NoteWindowManagerRecord(window);
}

bool CFltkBackend::HoldsOwnWindow(Window topLevel) const
{
    for (const auto& [hWnd, pWindow] : m_windows)
        if (pWindow->shown() &&
            (fl_xid(pWindow.get()) == topLevel || pWindow->Record().TopLevel() == topLevel))
            return true;
    return false;
}

bool CFltkBackend::IsInFront(CDialogWindow& window)
{
    CStackingOrder& order = m_screen.Stacking();
    if (!order.Known() || MapStateOf(window) != XWindowMapState::Viewable)
        return false;
    const std::optional<int> nPlace = order.PlaceOf(TopLevelOf(window));
    if (!nPlace.has_value())
        return false;
    const RECT own = FrameRectOf(window);
    const std::vector<unsigned long>& bottomFirst = order.BottomFirst();
    for (std::size_t i = static_cast<std::size_t>(*nPlace) + 1; i < bottomFirst.size(); ++i) {
        const Window above = bottomFirst[i];
        const TopLevelFacts* pFacts = order.FactsOf(above);
        if (pFacts == nullptr || !pFacts->bMapped.has_value() || !pFacts->bPlaced) {
            // There before the program watched, and neither mapped nor unmapped since: asked
            // once, and kept by the events from then on.
            TopLevelFacts facts;
            if (!ReadTopLevelFacts(above, &facts))
                continue;  // gone
            order.Learnt(above, facts);
            pFacts = order.FactsOf(above);
        }
        // Above it in the order, but nowhere over it (a window manager's own window kept off the
        // screen): the raise would change nothing the user sees. The program's own windows keep
        // the order the window system has, over it or not.
        const bool bOver = pFacts->x < own.right && own.left < pFacts->x + pFacts->nWidth &&
                           pFacts->y < own.bottom && own.top < pFacts->y + pFacts->nHeight;
        if (pFacts->bMapped.value_or(true) && (bOver || HoldsOwnWindow(above)))
            return false;
    }
    return true;
}
