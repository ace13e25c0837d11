#include "platform/x11/screen_record.h"

bool CScreenRecord::ShouldReadMark()
{
    if (m_bReadThisTurn) {
        m_bReadDue = true;
        return false;
    }
    m_bReadThisTurn = true;
    m_bReadDue = false;
    return true;
}

void CScreenRecord::RecordChanged(bool bSelectionWatched, bool bFramed)
{
    const bool bSelectionTells = bSelectionWatched && m_mark.selectionOwner != 0;
    const bool bCheckWindowTells =
        m_mark.checkWindow != 0 && m_stacking.PlaceOf(m_mark.checkWindow).has_value();
    // Where none is known to run, one may have started: a manager that frames no window tells
    // only by its records.
    const bool bFrameTells = bFramed && m_mark.bRuns;
    if (!bSelectionTells && !bCheckWindowTells && !bFrameTells)
        m_bReadDue = true;
}

void CScreenRecord::RootChildDestroyed(unsigned long window)
{
    if (window != 0 && window == m_mark.checkWindow)
        m_bReadDue = true;
}

bool CScreenRecord::EndTurn()
{
    m_bReadThisTurn = false;
    return m_bReadDue;
}

bool CScreenRecord::Take(const WindowManagerMark& mark, Clock::time_point now)
{
    if (mark == m_mark)
        return false;
    m_mark = mark;
    m_changed = now;
    m_frames.Forget();
    return true;
}

double CScreenRecord::SecondsSinceChange(Clock::time_point now) const
{
    return std::chrono::duration<double>(now - m_changed).count();
}
