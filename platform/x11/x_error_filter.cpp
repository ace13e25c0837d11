#include "platform/x11/x_error_filter.h"

#include <X11/X.h>
#include <X11/Xproto.h>
#include <X11/extensions/dbe.h>
#include <X11/extensions/render.h>

#include <algorithm>

void CXErrorFilter::SetExtensionErrorBases(int nRenderFirstError, int nDbeFirstError)
{
    m_nRenderFirstError = nRenderFirstError;
    m_nDbeFirstError = nDbeFirstError;
}

void CXErrorFilter::WindowDestroyed(unsigned long nWindow, unsigned long nProcessed, bool bStillUp)
{
    // Requests up to nProcessed found the window still there.
    const unsigned long nFirst = nProcessed + 1;
    if (bStillUp) {
        m_ranges.push_back(Range{nWindow, nFirst, 0, true});
        return;
    }
    const auto it = std::find_if(m_cleanUps.begin(), m_cleanUps.end(), [&](const CleanUp& cleanUp) {
        return cleanUp.nWindow == nWindow;
    });
    if (it == m_cleanUps.end())
        return;
    // The program's own destroy leaves at most the last requests of its clean-up in the range,
    // and those name nothing gone.
    if (nFirst < it->nEnd)
        m_ranges.push_back(Range{nWindow, nFirst, it->nEnd, false});
    m_cleanUps.erase(it);
}

void CXErrorFilter::WindowCleanedUp(unsigned long nWindow, unsigned long nEnd)
{
    const auto it = std::find_if(m_ranges.begin(), m_ranges.end(), [&](const Range& range) {
        return range.bOpen && range.nWindow == nWindow;
    });
    if (it == m_ranges.end()) {
        m_cleanUps.push_back(CleanUp{nWindow, nEnd});
        return;
    }
    it->nEnd = nEnd;
    it->bOpen = false;
}

bool CXErrorFilter::IsVanishedDrawableError(int nErrorCode, int nRequestCode) const
{
    switch (nErrorCode) {
    case BadWindow:
    case BadPixmap:
    case BadDrawable: return true;
    case BadGC:
        // The toolkit makes its one graphics context on the first window it paints: made on a
        // window already gone, it fails, and so does every use of it in that paint.
        return true;
    case BadMatch:
        // Focus given to a window that is no longer viewable.
        return nRequestCode == X_SetInputFocus;
    default:
        return (m_nRenderFirstError != 0 && nErrorCode == m_nRenderFirstError + BadPicture) ||
               (m_nDbeFirstError != 0 && nErrorCode == m_nDbeFirstError + DbeBadBuffer);
    }
}

void CXErrorFilter::ExpectErrors(unsigned long nFirst, unsigned long nEnd)
{
    if (nFirst < nEnd)
        m_expected.push_back(Range{0, nFirst, nEnd, false});
}

void CXErrorFilter::FocusRequested(unsigned long nSerial)
{
    m_focusRequests.push_back(nSerial);
}

bool CXErrorFilter::IsExplained(int nErrorCode, int nRequestCode, unsigned long nSerial) const
{
    auto holds = [&](const Range& range) {
        return nSerial >= range.nFirst && (range.bOpen || nSerial < range.nEnd);
    };
    if (std::any_of(m_expected.begin(), m_expected.end(), holds))
        return true;
    if (nErrorCode == BadMatch && nRequestCode == X_SetInputFocus &&
        std::find(m_focusRequests.begin(), m_focusRequests.end(), nSerial) != m_focusRequests.end())
        return true;
    return IsVanishedDrawableError(nErrorCode, nRequestCode) &&
           std::any_of(m_ranges.begin(), m_ranges.end(), holds);
}

void CXErrorFilter::Forget(unsigned long nProcessed)
{
    std::erase_if(m_ranges,
                  [&](const Range& range) { return !range.bOpen && range.nEnd <= nProcessed; });
    // The DestroyNotify of a clean-up came before anything the server sent after it.
    std::erase_if(m_cleanUps, [&](const CleanUp& cleanUp) { return cleanUp.nEnd <= nProcessed; });
    std::erase_if(m_expected, [&](const Range& range) { return range.nEnd <= nProcessed; });
    std::erase_if(m_focusRequests, [&](unsigned long nSerial) { return nSerial <= nProcessed; });
}
