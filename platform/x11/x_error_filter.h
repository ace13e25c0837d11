// Which X protocol errors a window destroyed by another client explains. Such a destroy comes at
// any moment: requests the program sent before it read the DestroyNotify (paints, focus, the
// toolkit's text drawing, even for other windows), and those its own clean-up of the window
// sends, then name a drawable that is gone. Each destroy is kept as a range of request serials,
// from the first request the server may have handled after the destroy to the end of the
// program's clean-up of that window; an error a vanished drawable gives (a bad window, drawable,
// pixmap, Render picture or back buffer, a graphics context made on it, focus given to it) whose
// serial falls in a range is no fault. Knows no display: serials and codes come as plain numbers.
#pragma once

#include <cstddef>
#include <vector>

class CXErrorFilter
{
public:
    // The first error codes of the Render and Double-Buffer extensions, whose errors count from
    // there; 0 for an extension the server lacks.
    void SetExtensionErrorBases(int nRenderFirstError, int nDbeFirstError);

    // A DestroyNotify for X window nWindow of the program, sent when the server had handled the
    // program's requests up to nProcessed. bStillUp: the program has not cleaned the window up
    // (another client destroyed it); else this ends the clean-up the program recorded for it,
    // or was another client's destroy that overtook that clean-up.
    void WindowDestroyed(unsigned long nWindow, unsigned long nProcessed, bool bStillUp);
    // The program's own clean-up of X window nWindow (hiding it, freeing its back buffers and
    // the text-drawing state for it) sent requests up to, not including, nEnd.
    void WindowCleanedUp(unsigned long nWindow, unsigned long nEnd);
    // Whether a destroyed window explains this error: a kind a vanished drawable gives, for a
    // request inside a range.
    bool IsExplained(int nErrorCode, int nRequestCode, unsigned long nSerial) const;
    // Requests the program sends knowing they may fail, from nFirst up to, not including, nEnd:
    // a probe of a window another client may have destroyed. Any error of theirs is no fault.
    void ExpectErrors(unsigned long nFirst, unsigned long nEnd);
    // The program gave the focus to a window it saw viewable, with request nSerial: the window
    // can still stop being viewable before the server handles it, and its BadMatch is no fault.
    void FocusRequested(unsigned long nSerial);
    // Forgets what the server has handled past: call once every event read so far is handled and
    // every error read so far is judged.
    void Forget(unsigned long nProcessed);

    // Ranges and clean-ups still kept, for tests.
    std::size_t KeptCount() const
    {
        return m_ranges.size() + m_cleanUps.size() + m_expected.size() + m_focusRequests.size();
    }

private:
    struct Range
    {
        unsigned long nWindow = 0;
        unsigned long nFirst = 0;
        unsigned long nEnd = 0;
        bool bOpen = false;  // the clean-up has not happened yet: no end
    };
    struct CleanUp
    {
        unsigned long nWindow = 0;
        unsigned long nEnd = 0;
    };
    bool IsVanishedDrawableError(int nErrorCode, int nRequestCode) const;

    int m_nRenderFirstError = 0;
    int m_nDbeFirstError = 0;
    std::vector<Range> m_ranges;
    // Clean-ups whose DestroyNotify has not been read yet.
    std::vector<CleanUp> m_cleanUps;
    std::vector<Range> m_expected;
    std::vector<unsigned long> m_focusRequests;
};
