// What the program knows of its X screen as a whole, kept in one place for every decision that
// asks: whether a window manager runs there and which one, since when, the frames it told, and
// the order of the screen's top-level windows.
// Knows no display: the backend reads the window manager's mark from X and hands it over.
#pragma once

#include <chrono>

#include "platform/x11/frame_book.h"
#include "platform/x11/stacking_order.h"

// What marks a running window manager: the owner of the screen's ICCCM WM_Sn selection, the
// root's substructure redirect it holds, and the extended hints' check window (only while that
// window exists). Two marks differ when a window manager started, stopped or was replaced.
struct WindowManagerMark
{
    bool bRuns = false;
    unsigned long selectionOwner = 0;
    bool bRedirect = false;
    unsigned long checkWindow = 0;
    bool operator==(const WindowManagerMark&) const = default;
};

class CScreenRecord
{
public:
    using Clock = std::chrono::steady_clock;

    // Whether the mark is to be read now: once a turn of the event loop. Asked again within the
    // turn, the read is put off to the turn's end, so that a flood of changes costs one read.
    bool ShouldReadMark();
    // An event said the window manager may have changed since the mark was read.
    void MarkMayHaveChanged() { m_bReadDue = true; }
    // What a window manager records of one of the program's windows changed. One that exits
    // withdraws the windows it held before it goes, so the mark is read at the turn's end; unless
    // its leaving comes as an event of its own:
    // - it owns the WM_Sn selection and bSelectionWatched (X tells of that selection's changes);
    // - its check window is one of the root's children the stacking order holds, whose
    //   destruction X tells (RootChildDestroyed);
    // - bFramed: it holds the window in a frame of its own, which goes with it, handing the window
    //   back onto the root (a ReparentNotify, after which the mark is read).
    // Where no manager is known to run, the mark is always read: one that frames nothing may
    // have started.
    void RecordChanged(bool bSelectionWatched, bool bFramed);
    // X told a child of the root was destroyed: the running manager's check window goes only with
    // the manager.
    void RootChildDestroyed(unsigned long window);
    // A turn of the event loop ends: true when a read was put off to it.
    bool EndTurn();

    // The mark as read now: true when a window manager started, exited or was replaced since the
    // last one. The frames the one before told go with it.
    bool Take(const WindowManagerMark& mark, Clock::time_point now);
    bool WindowManagerRuns() const { return m_mark.bRuns; }
    const WindowManagerMark& Mark() const { return m_mark; }
    // Seconds since a window manager last started, exited or was replaced.
    double SecondsSinceChange(Clock::time_point now) const;

    CFrameBook& Frames() { return m_frames; }
    CStackingOrder& Stacking() { return m_stacking; }

private:
    WindowManagerMark m_mark;
    Clock::time_point m_changed;
    bool m_bReadThisTurn = false;
    bool m_bReadDue = false;
    CFrameBook m_frames;
    CStackingOrder m_stacking;
};
