#include "platform/fltk/fltk_backend.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/display_backend.h"
#include "platform/fltk/control_paint.h"
#include "platform/fltk/dialog_window.h"
#include "platform/fltk/fltk_fonts.h"
#include "platform/fltk/fltk_painter.h"
#include "platform/fltk/input_queue.h"
#include "platform/fltk/screen_depth.h"
#include "platform/fltk/focus_protocol.h"
#include "platform/fltk/wm_records.h"
#include "platform/fltk/x11_hints.h"
#include "platform/x11/keyboard_focus.h"
#include "platform/x11/x_error_filter.h"
#include "platform/win_app.h"
#include "platform/window_system.h"
#include "resources/font_config.h"

namespace
{
CWindowSystem& System()
{
    return CWindowSystem::Get();
}

void TellXError(const XErrorEvent& error);

// Timeout callback: looks again at a window that was unmapped (data: its handle).
void LookAgainAtUnmapped(void* pData);

class CFltkBackend final : public IDisplayBackend, public IWindowHost
{
public:
    CFltkBackend()
    {
        m_errorFilter.SetExtensionErrorBases(FirstErrorOf("RENDER"), FirstErrorOf("DOUBLE-BUFFER"));
        CheckWindowManager();
    }

    void OnWindowCreated(HWND hWnd) override
    {
        m_windows[hWnd] = std::make_unique<CDialogWindow>(hWnd, ControlContext{m_input, m_pictures}, *this);
    }

    void OnWindowDestroyed(HWND hWnd) override
    {
        const WindowState* pState = System().GetState(hWnd);
        if (pState == nullptr)
            return;
        if (!pState->bTopLevel)
        {
            if (CDialogWindow* pWindow = Find(pState->hParent))
                pWindow->OnControlDestroyed(hWnd);
            return;
        }
        m_windows.erase(hWnd);
    }

    void OnWindowChanged(HWND hWnd, unsigned nWhat) override
    {
        const WindowState* pState = System().GetState(hWnd);
        if (pState == nullptr)
            return;
        if (!pState->bTopLevel)
        {
            if (CDialogWindow* pWindow = Find(pState->hParent))
                pWindow->OnControlChanged(hWnd, nWhat);
            return;
        }
        CDialogWindow* pWindow = Find(hWnd);
        if (pWindow == nullptr)
            return;
        pWindow->OnWindowChanged(nWhat);
        if (nWhat & (ChangeZOrder | ChangeVisible))
            Restack(hWnd);
        // A window manager says how wide its frame is once it has framed a window; by the
        // time a window is activated that has happened.
        if (m_focus.WindowManagerRuns() && (nWhat & ChangeActive) && pWindow->shown())
            MeasureFrame(*pWindow);
        // Asked for once the input that activated it is handled: of the windows one input
        // activates on its way (an owner restored before the window brought back), only the last
        // is asked for.
        if ((nWhat & ChangeActive) && System().GetActiveWindow() == hWnd)
            m_hWantsKeyboard = hWnd;
        BringBackOnActivation(hWnd, nWhat);
    }

    bool WaitForInput() override
    {
        SendWantedFocus();
        while (m_input.IsEmpty())
        {
            JudgeHeldXErrors(false);
            // Nothing on the screen: no input can come any more.
            if (Fl::first_window() == nullptr)
                return false;
            Fl::wait();
        }
        DispatchInput(m_input.Pop());
        return true;
    }

    // Monitors are the ones the X server reports through Xinerama; FLTK numbers them, the first
    // being the one a window without an owner opens on.
    RECT GetWorkArea(const RECT* pNear) override
    {
        std::vector<RECT> monitors;
        for (int n = 0; n < Fl::screen_count(); ++n)
        {
            int x = 0;
            int y = 0;
            int w = 0;
            int h = 0;
            Fl::screen_xywh(x, y, w, h, n);
            monitors.push_back(RECT{x, y, x + w, y + h});
        }
        if (monitors.empty())
            monitors.push_back(RECT{0, 0, DisplayWidth(fl_display, fl_screen), DisplayHeight(fl_display, fl_screen)});
        const std::size_t nMonitor = pNear != nullptr ? FindMonitor(monitors, *pNear) : 0;
        // FLTK reads the root's _NET_WORKAREA, which any client may set, and which spans every
        // monitor: kept within this one before it is added up.
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        Fl::screen_work_area(x, y, w, h, static_cast<int>(nMonitor));
        return WorkAreaOnMonitor(x, y, w, h, monitors[nMonitor]);
    }

    // The frame last measured around a window of this style under the running window manager,
    // else around any window, else none. Nothing waits for the window manager to say: a frame it
    // has not put around a window yet is placed by the window's gravity alone.
    FrameMargins GetFrameMargins(DWORD dwStyle, DWORD dwExStyle, bool bOwned) override
    {
        FrameMargins frame;
        if (m_focus.WindowManagerRuns())
        {
            const auto it = m_frames.find(std::make_tuple(dwStyle, dwExStyle, bOwned));
            frame = it != m_frames.end() ? it->second : m_lastFrame;
        }
        // A client edge is drawn inside the X window, around the window system's client area.
        if (dwExStyle & WS_EX_CLIENTEDGE)
        {
            frame.left += look::kEdgeWidth;
            frame.top += look::kEdgeWidth;
            frame.right += look::kEdgeWidth;
            frame.bottom += look::kEdgeWidth;
        }
        return frame;
    }

    // A window of a style whose frame the running window manager has shown is placed exactly by
    // the window system. Of any other, the window manager is asked for the frame's centre: it
    // centres whatever frame it puts around the window.
    void OnWindowCentred(HWND hWnd, int x, int y) override
    {
        CDialogWindow* pWindow = Find(hWnd);
        const WindowState* pState = System().GetState(hWnd);
        if (!m_focus.WindowManagerRuns() || pWindow == nullptr || pState == nullptr)
            return;
        if (m_frames.contains(std::make_tuple(pState->dwStyle, pState->dwExStyle, pState->hOwner != nullptr)))
            return;
        // Centred over its owner by the frame the window system estimated for it: the frame the
        // owner really has (a window manager that tells no extents) names the centre.
        const WindowState* pOwner = System().GetState(pState->hOwner);
        CDialogWindow* pOwnerWindow = Find(pState->hOwner);
        if (pOwner != nullptr && pOwnerWindow != nullptr && pOwnerWindow->shown() && pOwnerWindow->visible())
        {
            const FrameMargins margins = GetFrameMargins(pState->dwStyle, pState->dwExStyle, true);
            const int nEstimatedX = pOwner->rect.left + (pOwner->rect.Width() + margins.right - margins.left) / 2;
            const int nEstimatedY = pOwner->rect.top + (pOwner->rect.Height() + margins.bottom - margins.top) / 2;
            // Within the window system's rounding of the two halves.
            constexpr int kRounding = 3;
            if (std::abs(x - nEstimatedX) <= kRounding && std::abs(y - nEstimatedY) <= kRounding)
            {
                int nFrameX = 0;
                int nFrameY = 0;
                int nFrameWidth = 0;
                int nFrameHeight = 0;
                GetFrameRect(fl_xid(pOwnerWindow), &nFrameX, &nFrameY, &nFrameWidth, &nFrameHeight);
                if (RECT told{}; ReadToldFrame(fl_xid(pOwnerWindow), pOwnerWindow->w(), pOwnerWindow->h(), &told))
                {
                    nFrameX = told.left;
                    nFrameY = told.top;
                    nFrameWidth = told.Width();
                    nFrameHeight = told.Height();
                }
                x = nFrameX + nFrameWidth / 2;
                y = nFrameY + nFrameHeight / 2;
            }
        }
        pWindow->PlaceByCentre(x, y);
    }

    // --- What the windows tell and ask ---

    CDialogWindow* Find(HWND hWnd) const override
    {
        const auto it = m_windows.find(hWnd);
        return it != m_windows.end() ? it->second.get() : nullptr;
    }
    bool WindowManagerRuns() const override { return m_focus.WindowManagerRuns(); }
    Time LastUserTime() const override { return m_focus.UserTime(); }
    bool HasKeyboard(CDialogWindow& window) const override
    {
        return window.shown() && m_focus.HasKeyboard(fl_xid(&window));
    }
    bool IsWindowViewable(CDialogWindow& window) const override
    {
        return window.shown() && m_focus.Viewable(fl_xid(&window));
    }
    void OnMapAsked(CDialogWindow& window) override { m_focus.NoteMapAsked(fl_xid(&window)); }
    void OnLeaving(CDialogWindow& window) override
    {
        if (window.shown())
            m_focus.NoteLeaving(fl_xid(&window));
    }
    // A window on its way off the screen (minimised, or withdrawn with its owner) may still be
    // painted before its unmapping is read: a focus given to it then would have the window
    // manager bring it back. A pager may also map it before the program restores it: the first
    // paint comes then, and the restore, mapping nothing new, brings no other.
    void OnViewable(CDialogWindow& window) override
    {
        const WindowState* pState = System().GetState(window.Handle());
        if (pState == nullptr)
            return;
        if (!pState->bVisible || pState->bMinimized || window.Life() != ScreenLife::Shown)
        {
            m_focus.NoteViewableUnshown(fl_xid(&window));
            return;
        }
        Send(m_focus.NoteViewable(fl_xid(&window), System().GetActiveWindow() == window.Handle()));
    }

    // Some window managers give the keyboard to a window they see restored once it is on the
    // screen, after the program asked for it for the owned window that brought the family back:
    // instead of following, that window asks again, once. False when hOwner is no such owner.
    bool AskAgainForBroughtBack(HWND hOwner)
    {
        const HWND hBroughtBack = m_hBroughtBack;
        CDialogWindow* pBroughtBack = Find(hBroughtBack);
        if (pBroughtBack == nullptr || !System().IsOwnedBy(hBroughtBack, hOwner) ||
            System().GetActiveWindow() != hBroughtBack || !pBroughtBack->shown())
            return false;
        m_hBroughtBack = nullptr;
        m_focus.NoteBroughtBack(fl_xid(pBroughtBack));
        Send(m_focus.Want(fl_xid(pBroughtBack)));
        return true;
    }
    void OnCleanedUp(Window id, unsigned long nEnd) override
    {
        m_errorFilter.WindowCleanedUp(id, nEnd);
        m_focus.Forget(id);
    }

    void PushInput(const PendingInput& input) { m_input.Push(input); }

    // The window is on the screen as the window system and the window manager last said: a place
    // it reported then is still the user's, not one passed while it was minimised meanwhile.
    bool IsShownAsRecorded(HWND hWnd) const
    {
        const CDialogWindow* pWindow = Find(hWnd);
        const WindowState* pState = System().GetState(hWnd);
        return pWindow != nullptr && pState != nullptr && pWindow->Life() == ScreenLife::Shown && pState->bVisible &&
               !pState->bMinimized && pWindow->GetWindowManagerState() != WindowManagerState::Iconic;
    }

    // The X window of a window was destroyed by another client (a script, a session manager),
    // at any moment, even before it was first painted; a window manager's kill ends the whole
    // client instead. Seen as the toolkit reads the event, where the window system may not run:
    // the window is marked so that it paints no more (a paint would only give it a new back
    // buffer), the minimise its unmapping looked like is taken back, and the rest waits for
    // CloseDestroyedWindow. Of windows destroyed together, an owned one is closed before its
    // owner, which a modal run over it would keep from closing.
    void NoteDestroyedWindow(CDialogWindow& window, unsigned long nProcessed)
    {
        m_errorFilter.WindowDestroyed(fl_xid(&window), nProcessed, true);
        window.MarkXWindowDestroyed();
        const HWND hWnd = window.Handle();
        m_input.PushBefore(PendingInput{PendingInput::Destroyed, hWnd}, [&](const PendingInput& queued) {
            return queued.eKind == PendingInput::Destroyed && System().IsOwnedBy(hWnd, queued.hWnd);
        });
    }

    // A DestroyNotify for an X window the program no longer shows: the end of its own clean-up,
    // or another client's destroy that overtook it (Esc pressed in a window as it is destroyed).
    void NoteGoneXWindow(Window id, unsigned long nProcessed) { m_errorFilter.WindowDestroyed(id, nProcessed, false); }

    // The rest of an outside destroy, in this order:
    //  1. Windows another client destroyed together may come in separate reads: whatever the
    //     server has sent is read first, and an owned window destroyed meanwhile goes first, or
    //     the modal run it holds would keep its owner from closing.
    //  2. The toolkit's window is hidden with its ids intact, so that it frees what the server
    //     did not free with the window (a pixmap back buffer), and a later show makes a new one.
    //     Its errors, and those of requests sent since the destroy, fall in the destroy's range.
    //  3. Only then the window system hears of it, as a click on the close box, minimised or not
    //     (nothing is shown again before it has had its say). It may close the window, refuse,
    //     or run a nested modal loop meanwhile.
    //  4. A window the window system still shows gets a new X window; one it keeps minimised is
    //     restored first.
    void CloseDestroyedWindow(HWND hWnd)
    {
        XSync(fl_display, False);
        Fl::check();
        if (m_input.Contains([&](const PendingInput& queued) {
                return queued.eKind == PendingInput::Destroyed && System().IsOwnedBy(queued.hWnd, hWnd);
            }))
        {
            m_input.Push(PendingInput{PendingInput::Destroyed, hWnd});
            return;
        }
        if (CDialogWindow* pWindow = Find(hWnd); pWindow != nullptr && pWindow->Life() == ScreenLife::Destroyed)
            pWindow->hide();
        InputCloseRequest(hWnd);
        // Refused while minimised: nothing could restore the window any more (its taskbar entry
        // went with its X window), so it is restored here.
        const WindowState* pState = System().GetState(hWnd);
        if (pState != nullptr && pState->bVisible && pState->bMinimized)
            InputRestore(hWnd);
        if (Find(hWnd) != nullptr)
            OnWindowChanged(hWnd, ChangeVisible | ChangeActive);
    }

    // --- Whether a window manager runs ---

    // A window manager started, stopped or was replaced: asked again on every event that may say
    // so. What was learnt of the one before (its frames, its offer of the keyboard) goes with it.
    void CheckWindowManager()
    {
        const WindowManagerMark mark = ReadWindowManagerMark(&m_errorFilter);
        if (mark == m_windowManager)
            return;
        m_windowManager = mark;
        m_focus.SetWindowManager(mark.bRuns);
        m_frames.clear();
        m_lastFrame = FrameMargins{};
    }

    // --- Minimised and restored, as the window manager records them ---

    // The window manager's record on the window changed; the window system hears of it once the
    // events read with the change are handled, and then only of the latest record.
    void NoteWindowManagerRecord(CDialogWindow& window)
    {
        // A window manager that exits withdraws the windows it held, naming itself nowhere.
        CheckWindowManager();
        if (window.Life() != ScreenLife::Destroyed && !m_input.Contains(PendingInput::WindowManagerRecord, window.Handle()))
            m_input.Push(PendingInput{PendingInput::WindowManagerRecord, window.Handle()});
    }

    // Where a window manager runs, minimised and restored are its word, believed only where X
    // agrees: an Iconic record on a window still viewable is no minimise. Where none runs, only
    // the program minimises a window; a minimised window somebody mapped is most often the server
    // handing back the icons of a window manager that died, which a successor started at once
    // takes over minimised as the record left on it says. It stays minimised until the user acts
    // in it: a family restored at once would be on the screen as the successor looks, and come up
    // under it as ordinary windows. Either way a window hidden with its minimised owner that
    // somebody brings back (a pager activating it) brings the whole family back, itself in front.
    void FollowWindowManager(HWND hWnd)
    {
        CDialogWindow* pWindow = Find(hWnd);
        const WindowState* pState = System().GetState(hWnd);
        if (pWindow == nullptr || pState == nullptr || !pWindow->shown() || pWindow->Life() == ScreenLife::Destroyed)
            return;
        const Window id = fl_xid(pWindow);
        const XWindowMapState eMap = ReadMapState(id);
        WindowManagerState eRecord = ReadWindowManagerState(id);
        if (eRecord == WindowManagerState::Iconic && eMap == XWindowMapState::Viewable)
            eRecord = WindowManagerState::Normal;
        pWindow->NoteWindowManagerState(eRecord);
        const bool bOnScreen = eMap != XWindowMapState::Unmapped;
        if (pState->bHiddenWithOwner)
        {
            if (bOnScreen && (!m_focus.WindowManagerRuns() || eRecord == WindowManagerState::Normal))
                RestoreFamilyOf(hWnd);
            return;
        }
        if (!m_focus.WindowManagerRuns())
            return;
        switch (eRecord)
        {
        case WindowManagerState::Iconic:
            if (!pState->bMinimized)
                InputMinimize(hWnd);
            break;
        case WindowManagerState::Normal:
            if (pState->bMinimized)
            {
                // A restore the window manager recorded activates the window: the focus that
                // follows is asked with the record's time, later than the user's last click.
                m_focus.NoteRestoreRecord(ReadServerTime(id));
                InputRestore(hWnd);
            }
            pWindow->ReportPlace();
            break;
        case WindowManagerState::Withdrawn:
            break;
        }
    }

    // A click in a minimised window that is on the screen where no window manager runs, one that
    // died having handed it back, restores it before it is activated.
    void RestoreHandedBack(HWND hWnd)
    {
        const WindowState* pState = System().GetState(hWnd);
        if (!m_focus.WindowManagerRuns() && pState != nullptr && pState->bMinimized)
            InputRestore(hWnd);
    }

    // The X window was mapped, by whoever did it. The active window takes the keyboard back once
    // it is viewable: an unmapping (a reparent, a window manager exiting or starting) took it away.
    void NoteMapped(CDialogWindow& window)
    {
        const HWND hWnd = window.Handle();
        window.NoteMapped();
        m_focus.NoteMapped(fl_xid(&window), System().GetActiveWindow() == hWnd);
        const WindowState* pState = System().GetState(hWnd);
        if (pState != nullptr && (pState->bMinimized || pState->bHiddenWithOwner) &&
            !m_input.Contains(PendingInput::WindowManagerRecord, hWnd))
            m_input.Push(PendingInput{PendingInput::WindowManagerRecord, hWnd});
    }

    // The X window was unmapped. An unmap alone is no minimise: it may be a reparent, a window
    // manager handing the window back, or another client. A window the window system shows is
    // looked at again once the events read with the unmap are handled (under a window manager a
    // little later, when its record of a minimise has come too).
    void NoteUnmapped(CDialogWindow& window)
    {
        window.NoteUnmapped();
        m_focus.NoteUnmapped(fl_xid(&window));
        if (window.Life() != ScreenLife::Lost)
            return;
        CheckWindowManager();
        const double fDelay = m_focus.WindowManagerRuns() ? kWindowManagerRecordDelay : 0.0;
        void* pData = static_cast<void*>(window.Handle());
        Fl::remove_timeout(&LookAgainAtUnmapped, pData);
        Fl::add_timeout(fDelay, &LookAgainAtUnmapped, pData);
    }

    // A window the window system shows that is off the screen, and not because the window
    // manager minimised it, is mapped again: on this platform a window stays shown until the
    // program hides it, and a modal run waiting on a window nobody can see would hold the
    // program for good.
    void BringBackIfLost(HWND hWnd)
    {
        CDialogWindow* pWindow = Find(hWnd);
        const WindowState* pState = System().GetState(hWnd);
        if (pWindow == nullptr || pState == nullptr || pWindow->Life() != ScreenLife::Lost || !pState->bVisible ||
            pState->bMinimized || !pWindow->shown())
            return;
        const Window xid = fl_xid(pWindow);
        if (ReadMapState(xid) != XWindowMapState::Unmapped)
            return;
        if (m_focus.WindowManagerRuns() && ReadWindowManagerState(xid) == WindowManagerState::Iconic)
            return;
        pWindow->MapAgain();
    }

    // --- The keyboard focus, as the X server and the window manager report it ---

    // A click or key of the user in a window of the program, at server time nTime. A click in a
    // window that has not got the keyboard may be the first since a window manager went away.
    void NoteUserEvent(CDialogWindow& window, Time nTime, bool bClick)
    {
        m_focus.NoteUserEvent(nTime);
        m_hBroughtBack = nullptr;
        SetUserTime(fl_xid(&window), m_focus.UserTime());
        if (bClick && !m_focus.HasKeyboard(fl_xid(&window)))
            CheckWindowManager();
    }

    // The window got or lost the keyboard. A window that gets it, from the window manager or
    // another client, is what the window system activates, or passes the activation on from.
    void NoteKeyboard(CDialogWindow& window, bool bHasKeyboard)
    {
        m_focus.NoteKeyboard(fl_xid(&window), bHasKeyboard);
        window.OnKeyboardChanged();
        if (bHasKeyboard && System().GetActiveWindow() != window.Handle())
            PushInput(PendingInput{PendingInput::KeyboardCame, window.Handle()});
    }

    // The window manager offers the window the keyboard: the window system says which window
    // takes it (a disabled opener's modal window), and that one is given it with the window
    // manager's time once it is viewable.
    void NoteTakeFocus(CDialogWindow& window, Time nTime)
    {
        m_focus.NoteTakeFocus(fl_xid(&window), nTime);
        PushInput(PendingInput{PendingInput::KeyboardOffered, window.Handle()});
    }

    // Input the X server reported for a window (a click, a key, its activation) is being handed to
    // the window system.
    void BeginFollowing(HWND hWnd, bool bActivation)
    {
        CDialogWindow* pWindow = Find(hWnd);
        m_focus.BeginFollowing(pWindow != nullptr && pWindow->shown() ? fl_xid(pWindow) : 0, bActivation);
    }
    void EndFollowing() { m_focus.EndFollowing(); }
    bool StillOffered(HWND hWnd) const
    {
        CDialogWindow* pWindow = Find(hWnd);
        return pWindow != nullptr && pWindow->shown() && m_focus.IsOffered(fl_xid(pWindow));
    }
    bool StillHasKeyboard(HWND hWnd) const
    {
        CDialogWindow* pWindow = Find(hWnd);
        return pWindow != nullptr && pWindow->shown() && m_focus.HasKeyboard(fl_xid(pWindow));
    }

    // The keyboard for the window the window system made active last, if it is still active.
    void SendWantedFocus()
    {
        const HWND hWnd = m_hWantsKeyboard;
        m_hWantsKeyboard = nullptr;
        CDialogWindow* pWindow = Find(hWnd);
        if (pWindow != nullptr && pWindow->shown() && System().GetActiveWindow() == hWnd)
            Send(m_focus.Want(fl_xid(pWindow)));
    }

    void HoldXError(const XErrorEvent& error) { m_heldErrors.push_back(error); }

    // Tells the held protocol errors that no window destroyed by another client explains, once
    // every event and input queued with them has been handled; or, at the end, all there are.
    void JudgeHeldXErrors(bool bFinal)
    {
        if (!bFinal && (XQLength(fl_display) > 0 || !m_input.IsEmpty()))
            return;
        for (const XErrorEvent& error : m_heldErrors)
            if (!m_errorFilter.IsExplained(error.error_code, error.request_code, error.serial))
                TellXError(error);
        m_heldErrors.clear();
        m_errorFilter.Forget(LastKnownRequestProcessed(fl_display));
    }

    void CloseAll()
    {
        m_windows.clear();
        // The errors of every request sent so far, the hiding of the windows included, are
        // judged with the ranges of destroyed windows still known.
        XSync(fl_display, False);
        JudgeHeldXErrors(true);
        m_input.Clear();
        m_pictures.Clear();
    }

private:
    // The first error code of an X extension, 0 when the server lacks it.
    static int FirstErrorOf(const char* pszExtension)
    {
        int nOpcode = 0;
        int nFirstEvent = 0;
        int nFirstError = 0;
        return XQueryExtension(fl_display, pszExtension, &nOpcode, &nFirstEvent, &nFirstError) ? nFirstError : 0;
    }

    // Sends what the focus rules decided. A focus given by the program itself can still meet a
    // window that stopped being viewable on the way: the server's BadMatch then is no fault.
    void Send(const CKeyboardFocus::Request& request)
    {
        if (request.eKind == CKeyboardFocus::Request::Nothing)
            return;
        const Time nTime = request.bServerTimeNow ? ReadServerTime(request.window) : request.nTime;
        if (request.eKind == CKeyboardFocus::Request::SetFocus)
        {
            m_errorFilter.FocusRequested(NextRequest(fl_display));
            GiveInputFocus(request.window, nTime);
        }
        else
        {
            AskToActivate(request.window, nTime, request.current);
        }
    }

    // A window hidden with its minimised owner was brought back by somebody else: the window
    // system restores the family, and the window brought back is the one activated.
    void RestoreFamilyOf(HWND hWnd)
    {
        if (CDialogWindow* pWindow = Find(hWnd))
            m_focus.NoteBroughtBack(fl_xid(pWindow));
        m_hBroughtBack = hWnd;
        InputRestore(hWnd);
        InputActivate(hWnd);
    }

    // Activating a window (its disabled opener passes the activation on to it) brings it back
    // when another client took it off the screen.
    void BringBackOnActivation(HWND hWnd, unsigned nWhat)
    {
        if ((nWhat & ChangeActive) && System().GetActiveWindow() == hWnd)
            BringBackIfLost(hWnd);
    }

    // Brings the windows from hChanged to the front into the window system's order, back to
    // front, so that each ends up above the ones behind it.
    void Restack(HWND hChanged)
    {
        const std::vector<HWND> order = System().GetTopLevelWindows();  // front first
        bool bFromHere = false;
        for (auto it = order.rbegin(); it != order.rend(); ++it)
        {
            bFromHere = bFromHere || *it == hChanged;
            // A window manager keeps a window above the one it is transient for by itself; asked
            // to raise it after its owner was activated, it may also give it the keyboard (xfwm4).
            if (m_focus.WindowManagerRuns() && System().IsOwnedBy(*it, hChanged))
                continue;
            CDialogWindow* pWindow = Find(*it);
            if (bFromHere && pWindow != nullptr && pWindow->shown() && pWindow->visible())
                RaiseWindow(fl_xid(pWindow));
        }
    }

    void MeasureFrame(CDialogWindow& window)
    {
        const FrameMargins frame = ReadFrameExtents(fl_xid(&window));
        if (frame.left == 0 && frame.top == 0 && frame.right == 0 && frame.bottom == 0)
            return;
        const WindowState* pState = System().GetState(window.Handle());
        m_frames[std::make_tuple(pState->dwStyle, pState->dwExStyle, pState->hOwner != nullptr)] = frame;
        m_lastFrame = frame;
    }

    CInputQueue m_input;
    CPictureCache m_pictures;
    std::unordered_map<HWND, std::unique_ptr<CDialogWindow>> m_windows;
    // Seconds a window manager may take between unmapping a window it minimises and saying so.
    static constexpr double kWindowManagerRecordDelay = 0.25;

    WindowManagerMark m_windowManager;
    HWND m_hWantsKeyboard = nullptr;  // activated since the keyboard was last asked for
    HWND m_hBroughtBack = nullptr;  // brought back with its family, until the user acts or it asks again
    CKeyboardFocus m_focus;
    CXErrorFilter m_errorFilter;
    std::vector<XErrorEvent> m_heldErrors;
    // Frames the running window manager put around windows, by window style and whether the
    // window is owned, and the last one measured.
    std::map<std::tuple<DWORD, DWORD, bool>, FrameMargins> m_frames;
    FrameMargins m_lastFrame;
};

// Never destroyed: windows may still be open while the program's static objects go away.
CFltkBackend* g_pBackend = nullptr;

void LookAgainAtUnmapped(void* pData)
{
    if (g_pBackend != nullptr)
        g_pBackend->BringBackIfLost(static_cast<HWND>(pData));
}

bool IsInput(int nEvent)
{
    switch (nEvent)
    {
    case FL_PUSH:
    case FL_RELEASE:
    case FL_DRAG:
    case FL_MOVE:
    case FL_MOUSEWHEEL:
    case FL_KEYDOWN:
    case FL_KEYUP:
    case FL_SHORTCUT:
    case FL_CLOSE:
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_RELEASE:
    case FL_PASTE:
        return true;
    default:
        return false;
    }
}

// The dialog keys; false for every other key.
bool TranslateKey(int nKey, int nState, Key* pKey, bool* pShift)
{
    constexpr int kIsoLeftTab = 0xfe20;  // Shift+Tab on many keyboards
    *pShift = (nState & FL_SHIFT) != 0;
    if (nKey == FL_Tab || nKey == kIsoLeftTab)
    {
        *pShift = *pShift || nKey == kIsoLeftTab;
        *pKey = Key::Tab;
    }
    else if (nKey == FL_Enter || nKey == FL_KP_Enter)
        *pKey = Key::Enter;
    else if (nKey == ' ')
        *pKey = Key::Space;
    else if (nKey == FL_Escape)
        *pKey = Key::Escape;
    else if (nKey == FL_F + 1)
        *pKey = Key::F1;
    else if (nKey == FL_F + 4 && (nState & FL_ALT))
        *pKey = Key::AltF4;
    else if (nKey == FL_Up)
        *pKey = Key::Up;
    else if (nKey == FL_Down)
        *pKey = Key::Down;
    else if (nKey == FL_Left)
        *pKey = Key::Left;
    else if (nKey == FL_Right)
        *pKey = Key::Right;
    else
        return false;
    return true;
}

// Every event FLTK gets passes here first. Input to a window the window system has disabled is
// dropped (the window keeps its look); keys and close requests are recorded for the window
// system instead of being left to FLTK's own handling.
int FilterEvent(int nEvent, Fl_Window* pFlWindow)
{
    CDialogWindow* pWindow = dynamic_cast<CDialogWindow*>(pFlWindow);
    const WindowState* pState = pWindow != nullptr ? System().GetState(pWindow->Handle()) : nullptr;
    if (g_pBackend == nullptr || pState == nullptr)
        return Fl::handle_(nEvent, pFlWindow);
    const HWND hWnd = pWindow->Handle();

    if (IsInput(nEvent) && !pState->bEnabled)
    {
        // A click on a window a modal run has disabled brings the run's window forward.
        if (nEvent == FL_PUSH)
            g_pBackend->PushInput(PendingInput{PendingInput::Activate, hWnd});
        return 1;
    }
    switch (nEvent)
    {
    case FL_KEYDOWN:
    {
        Key eKey = Key::Enter;
        bool bShift = false;
        if (!TranslateKey(Fl::event_key(), Fl::event_state(), &eKey, &bShift))
            return 0;
        g_pBackend->PushInput(PendingInput{PendingInput::Keystroke, hWnd, eKey, bShift});
        return 1;
    }
    case FL_KEYUP:
    case FL_SHORTCUT:
        return 1;
    case FL_CLOSE:
        g_pBackend->PushInput(PendingInput{PendingInput::Close, hWnd});
        return 1;
    case FL_FOCUS:
    case FL_UNFOCUS:
        // The toolkit also reports the focus moving under a keyboard grab, which moves nothing:
        // WatchFocusEvents follows the real changes.
        return Fl::handle_(nEvent, pFlWindow);
    case FL_SHOW:
        g_pBackend->NoteMapped(*pWindow);
        return Fl::handle_(nEvent, pFlWindow);
    case FL_HIDE:
        g_pBackend->NoteUnmapped(*pWindow);
        return Fl::handle_(nEvent, pFlWindow);
    default:
        return Fl::handle_(nEvent, pFlWindow);
    }
}

// Sees X events before FLTK, which would answer a top-level window destroyed by another client
// by recreating it behind the window system's back.
int WatchDestroyedWindows(void* pEvent, void* /*pData*/)
{
    const XEvent* pXEvent = static_cast<const XEvent*>(pEvent);
    if (g_pBackend == nullptr || (pXEvent->type != DestroyNotify && pXEvent->type != UnmapNotify))
        return 0;
    // Another client can send any event; only the server says what became of a window.
    if (pXEvent->xany.send_event)
        return 0;
    const Window id = pXEvent->type == DestroyNotify ? pXEvent->xdestroywindow.window : pXEvent->xunmap.window;
    CDialogWindow* pWindow = dynamic_cast<CDialogWindow*>(fl_find(id));
    if (pXEvent->type == UnmapNotify)
    {
        if (pWindow == nullptr)
            return 0;
        // Another client's destroy of a mapped window unmaps it first, in the same request, but
        // the two events can be read apart. Whatever the server has sent is read: an unmapping
        // that is part of a destroy is the destroy, and the toolkit does not hear of it.
        XSync(fl_display, False);
        XEvent destroy;
        if (!XCheckTypedWindowEvent(fl_display, id, DestroyNotify, &destroy))
            return 0;
        g_pBackend->NoteDestroyedWindow(*pWindow, destroy.xdestroywindow.serial);
        return 1;
    }
    if (pWindow == nullptr)
    {
        g_pBackend->NoteGoneXWindow(id, pXEvent->xdestroywindow.serial);
        return 0;
    }
    g_pBackend->NoteDestroyedWindow(*pWindow, pXEvent->xdestroywindow.serial);
    return 1;
}

// Structure events another client sent (XSendEvent) about the program's windows: the toolkit
// would take them for the server's and, told of an unmapping, stop painting the window. The
// synthetic ConfigureNotify a window manager sends to tell where it moved a framed window is the
// protocol's own and passes.
int DropSentStructureEvents(void* pEvent, void* /*pData*/)
{
    const XEvent* pXEvent = static_cast<const XEvent*>(pEvent);
    if (!pXEvent->xany.send_event)
        return 0;
    switch (pXEvent->type)
    {
    case MapNotify:
    case UnmapNotify:
    case DestroyNotify:
    case ReparentNotify:
    case GravityNotify:
    case CirculateNotify:
        return dynamic_cast<CDialogWindow*>(fl_find(pXEvent->xany.window)) != nullptr ? 1 : 0;
    default:
        return 0;
    }
}

// Sees the X events that say what the window manager makes of the program's windows, and
// whether one runs; the toolkit handles them too.
int WatchWindowStates(void* pEvent, void* /*pData*/)
{
    const XEvent* pXEvent = static_cast<const XEvent*>(pEvent);
    if (g_pBackend == nullptr)
        return 0;
    if (IsWindowManagerChangeEvent(*pXEvent))
    {
        g_pBackend->CheckWindowManager();
    }
    else if (pXEvent->type == ReparentNotify)
    {
        // A window manager takes a window into its frame, or, exiting, hands it back.
        if (CDialogWindow* pWindow = dynamic_cast<CDialogWindow*>(fl_find(pXEvent->xreparent.window)))
        {
            g_pBackend->CheckWindowManager();
            pWindow->CheckCentre();
        }
    }
    else if (IsWindowManagerStateEvent(*pXEvent))
    {
        if (CDialogWindow* pWindow = dynamic_cast<CDialogWindow*>(fl_find(pXEvent->xproperty.window)))
            g_pBackend->NoteWindowManagerRecord(*pWindow);
    }
    else if (IsFrameExtentsEvent(*pXEvent))
    {
        if (CDialogWindow* pWindow = dynamic_cast<CDialogWindow*>(fl_find(pXEvent->xproperty.window)))
            pWindow->CheckCentre();
    }
    return 0;
}

// Whether a focus event says the keyboard really came or went: not a grab's passing change
// (a window manager's key binding, a menu), and not the pointer's part while the focus follows
// the pointer.
bool IsRealFocusChange(const XFocusChangeEvent& event)
{
    if (event.mode == NotifyGrab || event.mode == NotifyUngrab)
        return false;
    return event.detail != NotifyPointer && event.detail != NotifyPointerRoot && event.detail != NotifyDetailNone &&
           event.detail != NotifyInferior;
}

// Sees X events before FLTK, for what the toolkit does not keep: the server time of the user's
// clicks and keys, which window of the program has the keyboard, and the window manager's offer
// of the keyboard (WM_TAKE_FOCUS), which the toolkit would drop.
int WatchFocusEvents(void* pEvent, void* /*pData*/)
{
    const XEvent* pXEvent = static_cast<const XEvent*>(pEvent);
    if (g_pBackend == nullptr)
        return 0;
    CDialogWindow* pWindow = dynamic_cast<CDialogWindow*>(fl_find(pXEvent->xany.window));
    if (pWindow == nullptr || System().GetState(pWindow->Handle()) == nullptr)
        return 0;
    switch (pXEvent->type)
    {
    case ButtonPress:
        g_pBackend->NoteUserEvent(*pWindow, pXEvent->xbutton.time, true);
        return 0;
    case KeyPress:
        g_pBackend->NoteUserEvent(*pWindow, pXEvent->xkey.time, false);
        return 0;
    case FocusIn:
    case FocusOut:
        if (IsRealFocusChange(pXEvent->xfocus))
            g_pBackend->NoteKeyboard(*pWindow, pXEvent->type == FocusIn);
        return 0;
    case ClientMessage:
    {
        Time nTime = CurrentTime;
        if (!IsTakeFocusMessage(pXEvent->xclient, &nTime))
            return 0;
        g_pBackend->NoteTakeFocus(*pWindow, nTime);
        return 1;
    }
    default:
        return 0;
    }
}

// Each kind of protocol error is told once, so that one that repeats with every repaint cannot
// flood standard error.
void TellXError(const XErrorEvent& error)
{
    static std::set<std::tuple<int, int, int>> s_told;
    if (!s_told.emplace(error.error_code, error.request_code, error.minor_code).second)
        return;
    char szText[256] = {};
    XGetErrorText(error.display, error.error_code, szText, sizeof(szText));
    std::fprintf(stderr, "%s: X error %s, request %d.%d on resource 0x%lx\n", AfxGetAppName(), szText,
                 error.request_code, error.minor_code, error.resourceid);
}

// Xlib's own handler ends the program on any protocol error. Such an error is the server refusing
// one request, and the program goes on. Most name a window another client destroyed meanwhile,
// which is no fault, but Xlib hands over an error as it reads it, before the events read with it
// have been handled, and the one saying that the window was destroyed may be among them: so the
// backend judges the error later. A broken connection is left to Xlib's fatal I/O handler.
int HoldXError(Display* /*pDisplay*/, XErrorEvent* pError)
{
    if (g_pBackend == nullptr)
        TellXError(*pError);
    else
        g_pBackend->HoldXError(*pError);
    return 0;
}

// While input the X server reported for a window is handed on, the backend knows that the window
// manager has already acted on it.
class CFollowingInput
{
public:
    explicit CFollowingInput(const PendingInput& input)
    {
        const bool bFromUser = input.eKind == PendingInput::Click || input.eKind == PendingInput::Keystroke ||
                               input.eKind == PendingInput::Activate || input.eKind == PendingInput::KeyboardCame ||
                               input.eKind == PendingInput::KeyboardOffered;
        if (g_pBackend != nullptr && bFromUser)
            g_pBackend->BeginFollowing(System().GetTopLevel(input.hWnd), input.eKind != PendingInput::Click &&
                                                                             input.eKind != PendingInput::Keystroke);
    }
    ~CFollowingInput()
    {
        if (g_pBackend != nullptr)
            g_pBackend->EndFollowing();
    }
    CFollowingInput(const CFollowingInput&) = delete;
    CFollowingInput& operator=(const CFollowingInput&) = delete;
};
}  // namespace

void DispatchInput(const PendingInput& input)
{
    const CFollowingInput following(input);
    switch (input.eKind)
    {
    case PendingInput::Click:
        InputClick(input.hWnd);
        break;
    case PendingInput::Keystroke:
        InputKey(input.hWnd, input.eKey, input.bShift);
        break;
    case PendingInput::Close:
        InputCloseRequest(input.hWnd);
        break;
    case PendingInput::Destroyed:
        if (g_pBackend != nullptr)
            g_pBackend->CloseDestroyedWindow(input.hWnd);
        break;
    case PendingInput::Activate:
        if (g_pBackend != nullptr)
            g_pBackend->RestoreHandedBack(input.hWnd);
        InputActivate(input.hWnd);
        break;
    case PendingInput::KeyboardCame:
        if (g_pBackend != nullptr && g_pBackend->StillHasKeyboard(input.hWnd) &&
            !g_pBackend->AskAgainForBroughtBack(input.hWnd))
            InputActivate(input.hWnd);
        break;
    case PendingInput::KeyboardOffered:
        if (g_pBackend != nullptr && g_pBackend->StillOffered(input.hWnd))
            InputActivate(input.hWnd);
        break;
    case PendingInput::WindowManagerRecord:
        if (g_pBackend != nullptr)
            g_pBackend->FollowWindowManager(input.hWnd);
        break;
    case PendingInput::Move:
        if (g_pBackend != nullptr && g_pBackend->IsShownAsRecorded(input.hWnd))
            InputMove(input.hWnd, input.x, input.y);
        break;
    }
    if (g_pBackend != nullptr)
        g_pBackend->SendWantedFocus();
}

bool InstallFltkBackend(std::string* pError)
{
    if (g_pBackend != nullptr)
        return true;
    // FLTK ends the program when it cannot open the display: try first, and say why.
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr)
    {
        const char* pszName = std::getenv("DISPLAY");
        *pError = pszName != nullptr && *pszName != '\0'
                      ? std::string("cannot open the X display \"") + pszName + "\""
                      : std::string("no X display: DISPLAY is not set");
        return false;
    }
    if (!LoadFontConfiguration(GetFontConfigXml(), pError))
    {
        XCloseDisplay(pDisplay);
        return false;
    }
    fl_open_display(pDisplay);
    PrepareScreenDepth(pDisplay);
    XSetErrorHandler(&HoldXError);
    Fl_Window::default_xclass(AfxGetAppName());
    Fl::visible_focus(0);
    RegisterProgramFaces();
    PrepareWindowHints();
    Fl::event_dispatch(&FilterEvent);
    Fl::add_system_handler(&DropSentStructureEvents, nullptr);
    Fl::add_system_handler(&WatchDestroyedWindows, nullptr);
    Fl::add_system_handler(&WatchWindowStates, nullptr);
    WatchWindowManagerChanges();
    Fl::add_system_handler(&WatchFocusEvents, nullptr);
    g_pBackend = new CFltkBackend;
    SetDisplayBackend(g_pBackend);
    return true;
}

int RunOnFltkBackend(int argc, char* argv[])
{
    std::string strError;
    if (!InstallFltkBackend(&strError))
    {
        std::fprintf(stderr, "%s: %s\n", AfxGetAppName(), strError.c_str());
        return 1;
    }
    const int nStatus = AfxWinMain(argc, argv);
    RemoveFltkBackend();
    return nStatus;
}

void RemoveFltkBackend()
{
    if (g_pBackend == nullptr)
        return;
    SetDisplayBackend(nullptr);
    Fl::remove_system_handler(&DropSentStructureEvents);
    Fl::remove_system_handler(&WatchDestroyedWindows);
    Fl::remove_system_handler(&WatchWindowStates);
    Fl::remove_system_handler(&WatchFocusEvents);
    Fl::event_dispatch(nullptr);
    g_pBackend->CloseAll();
    delete g_pBackend;
    g_pBackend = nullptr;
}
