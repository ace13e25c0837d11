#include "platform/x11/frame_book.h"

void CFrameBook::Note(DWORD dwStyle, DWORD dwExStyle, bool bOwned, const FrameMargins& frame)
{
    if (frame.left == 0 && frame.top == 0 && frame.right == 0 && frame.bottom == 0)
        return;
    m_frames[std::make_tuple(dwStyle, dwExStyle, bOwned)] = frame;
    m_last = frame;
}

bool CFrameBook::Knows(DWORD dwStyle, DWORD dwExStyle, bool bOwned) const
{
    return m_frames.contains(std::make_tuple(dwStyle, dwExStyle, bOwned));
}

FrameMargins CFrameBook::Estimate(DWORD dwStyle, DWORD dwExStyle, bool bOwned) const
{
    const auto it = m_frames.find(std::make_tuple(dwStyle, dwExStyle, bOwned));
    return it != m_frames.end() ? it->second : m_last;
}

void CFrameBook::Forget()
{
    m_frames.clear();
    m_last = FrameMargins{};
}
