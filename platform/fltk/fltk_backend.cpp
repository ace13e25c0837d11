#include "platform/fltk/fltk_backend.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/display_backend.h"
#include "platform/fltk/control_paint.h"
#include "platform/fltk/dialog_window.h"
#include "platform/fltk/fltk_fonts.h"
#include "platform/fltk/focus_protocol.h"
#include "platform/fltk/input_queue.h"
#include "platform/fltk/picture_cache.h"
#include "platform/fltk/screen_depth.h"
#include "platform/fltk/wm_records.h"
#include "platform/fltk/x11_hints.h"
#include "platform/fltk/x_errors.h"
#include "platform/fltk/x_events.h"
#include "platform/win_app.h"
#include "platform/window_system.h"
#include "platform/x11/frame_book.h"
#include "platform/x11/keyboard_focus.h"
#include "resources/font_config.h"

namespace
{
CWindowSystem& System()
{
    return CWindowSystem::Get();
}

// Timeout callback: looks again at a window that was unmapped (data: its handle).
void LookAgainAtUnmapped(void* pData);
// Timeout callback: puts right what a window manager that went away left.
void OnWindowManagerGone(void* pData);

class CFltkBackend final : public IDisplayBackend, public IWindowHost, public IXEventSink
{
public:
    CFltkBackend() : m_errors(fl_display) {}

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
            m_errors.JudgeHeld();
            // Nothing on the screen: no input can come any more.
            if (Fl::first_window() == nullptr)
                return false;
            Fl::wait();
        }
        Dispatch(m_input.Pop());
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
            frame = m_frames.Estimate(dwStyle, dwExStyle, bOwned);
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
        if (m_frames.Knows(pState->dwStyle, pState->dwExStyle, pState->hOwner != nullptr))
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
        m_errors.Filter().WindowCleanedUp(id, nEnd);
        m_focus.Forget(id);
    }

    // --- What the X server and the window manager say ---

    void PushInput(const PendingInput& input) override { m_input.Push(input); }

    // The X window of a window was destroyed by another client (a script, a session manager),
    // at any moment, even before it was first painted; a window manager's kill ends the whole
    // client instead. Seen as the toolkit reads the event, where the window system may not run:
    // the window is marked so that it paints no more (a paint would only give it a new back
    // buffer), the minimise its unmapping looked like is taken back, and the rest waits for
    // CloseDestroyedWindow. Of windows destroyed together, an owned one is closed before its
    // owner, which a modal run over it would keep from closing.
    void NoteDestroyedWindow(CDialogWindow& window, unsigned long nProcessed) override
    {
        m_errors.Filter().WindowDestroyed(fl_xid(&window), nProcessed, true);
        window.MarkXWindowDestroyed();
        const HWND hWnd = window.Handle();
        m_input.PushBefore(PendingInput{PendingInput::Destroyed, hWnd}, [&](const PendingInput& queued) {
            return queued.eKind == PendingInput::Destroyed && System().IsOwnedBy(hWnd, queued.hWnd);
        });
    }

    // A DestroyNotify for an X window the program no longer shows: the end of its own clean-up,
    // or another client's destroy that overtook it (Esc pressed in a window as it is destroyed).
    void NoteGoneXWindow(Window id, unsigned long nProcessed) override
    {
        m_errors.Filter().WindowDestroyed(id, nProcessed, false);
    }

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
    void CheckWindowManager() override
    {
        const WindowManagerMark mark = ReadWindowManagerMark(&m_errors.Filter());
        if (mark == m_windowManager)
            return;
        const bool bWasRunning = m_windowManager.bRuns;
        m_windowManager = mark;
        m_focus.SetWindowManager(mark.bRuns);
        m_frames.Forget();
        if (bWasRunning && !mark.bRuns)
            Fl::add_timeout(0.0, &OnWindowManagerGone, nullptr);
    }

    // The window manager went away. One that was exiting may have taken the program's map
    // requests and answered none: a window the window system shows that is still off the screen
    // is mapped. Its record on a window the window system shows (Iconic, when the window was
    // restored as it exited) would have the next window manager minimise the window again.
    void AfterWindowManagerGone()
    {
        if (m_focus.WindowManagerRuns())
            return;
        for (const auto& [hWnd, pWindow] : m_windows)
        {
            const WindowState* pState = System().GetState(hWnd);
            if (pState == nullptr || !pState->bVisible || pState->bMinimized || !pWindow->shown() ||
                pWindow->Life() != ScreenLife::Shown)
                continue;
            ForgetWindowManagerState(fl_xid(pWindow.get()));
            if (ReadMapState(fl_xid(pWindow.get())) == XWindowMapState::Unmapped)
                pWindow->MapAgain();
        }
    }

    // --- Minimised and restored, as the window manager records them ---

    // The window manager's record on the window changed; the window system hears of it once the
    // events read with the change are handled, and then only of the latest record.
    void NoteWindowManagerRecord(CDialogWindow& window) override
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
    void NoteMapped(CDialogWindow& window) override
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
    void NoteUnmapped(CDialogWindow& window) override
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
    void NoteUserEvent(CDialogWindow& window, Time nTime, bool bClick) override
    {
        m_focus.NoteUserEvent(nTime);
        m_hBroughtBack = nullptr;
        SetUserTime(fl_xid(&window), m_focus.UserTime());
        if (bClick && !m_focus.HasKeyboard(fl_xid(&window)))
            CheckWindowManager();
    }

    // The window got or lost the keyboard. A window that gets it, from the window manager or
    // another client, is what the window system activates, or passes the activation on from.
    void NoteKeyboard(CDialogWindow& window, bool bHasKeyboard) override
    {
        m_focus.NoteKeyboard(fl_xid(&window), bHasKeyboard);
        window.OnKeyboardChanged();
        if (bHasKeyboard && System().GetActiveWindow() != window.Handle())
            PushInput(PendingInput{PendingInput::KeyboardCame, window.Handle()});
    }

    // The window manager offers the window the keyboard: the window system says which window
    // takes it (a disabled opener's modal window), and that one is given it with the window
    // manager's time once it is viewable.
    void NoteTakeFocus(CDialogWindow& window, Time nTime) override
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

    // Hands one input to the window system.
    void Dispatch(const PendingInput& input);

    void CloseAll()
    {
        m_windows.clear();
        // The errors of every request sent so far, the hiding of the windows included, are
        // judged with the windows destroyed still known.
        m_errors.JudgeAll();
        m_input.Clear();
        m_pictures.Clear();
    }

private:
    // Sends what the focus rules decided. A focus given by the program itself can still meet a
    // window that stopped being viewable on the way: the server's BadMatch then is no fault.
    void Send(const CKeyboardFocus::Request& request)
    {
        if (request.eKind == CKeyboardFocus::Request::Nothing)
            return;
        const Time nTime = request.bServerTimeNow ? ReadServerTime(request.window) : request.nTime;
        if (request.eKind == CKeyboardFocus::Request::SetFocus)
        {
            m_errors.Filter().FocusRequested(NextRequest(fl_display));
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
            if (!bFromHere || pWindow == nullptr || !pWindow->shown())
                continue;
            // Where no window manager runs, a window the program has just mapped again (restored
            // with its owner) is raised before the toolkit has seen it mapped.
            const WindowState* pState = System().GetState(*it);
            const bool bMappedNow = !m_focus.WindowManagerRuns() && pWindow->Life() == ScreenLife::Shown &&
                                    pState != nullptr && pState->bVisible && !pState->bMinimized;
            if (pWindow->visible() || bMappedNow)
                RaiseWindow(fl_xid(pWindow));
        }
    }

    void MeasureFrame(CDialogWindow& window)
    {
        const WindowState* pState = System().GetState(window.Handle());
        m_frames.Note(pState->dwStyle, pState->dwExStyle, pState->hOwner != nullptr, ReadFrameExtents(fl_xid(&window)));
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
    CXErrors m_errors;
    CFrameBook m_frames;
};

// Never destroyed: windows may still be open while the program's static objects go away.
CFltkBackend* g_pBackend = nullptr;

void LookAgainAtUnmapped(void* pData)
{
    if (g_pBackend != nullptr)
        g_pBackend->BringBackIfLost(static_cast<HWND>(pData));
}

void OnWindowManagerGone(void* /*pData*/)
{
    if (g_pBackend != nullptr)
        g_pBackend->AfterWindowManagerGone();
}

// While input the X server reported for a window is handed on, the backend knows that the window
// manager has already acted on it.
class CFollowingInput
{
public:
    CFollowingInput(CFltkBackend& backend, const PendingInput& input) : m_backend(backend)
    {
        const bool bFromUser = input.eKind == PendingInput::Click || input.eKind == PendingInput::Keystroke ||
                               input.eKind == PendingInput::Activate || input.eKind == PendingInput::KeyboardCame ||
                               input.eKind == PendingInput::KeyboardOffered;
        if (bFromUser)
            m_backend.BeginFollowing(System().GetTopLevel(input.hWnd), input.eKind != PendingInput::Click &&
                                                                           input.eKind != PendingInput::Keystroke);
    }
    ~CFollowingInput() { m_backend.EndFollowing(); }
    CFollowingInput(const CFollowingInput&) = delete;
    CFollowingInput& operator=(const CFollowingInput&) = delete;

private:
    CFltkBackend& m_backend;
};

void CFltkBackend::Dispatch(const PendingInput& input)
{
    const CFollowingInput following(*this, input);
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
        CloseDestroyedWindow(input.hWnd);
        break;
    case PendingInput::Activate:
        RestoreHandedBack(input.hWnd);
        InputActivate(input.hWnd);
        break;
    case PendingInput::KeyboardCame:
        if (StillHasKeyboard(input.hWnd) && !AskAgainForBroughtBack(input.hWnd))
            InputActivate(input.hWnd);
        break;
    case PendingInput::KeyboardOffered:
        if (StillOffered(input.hWnd))
            InputActivate(input.hWnd);
        break;
    case PendingInput::WindowManagerRecord:
        FollowWindowManager(input.hWnd);
        break;
    case PendingInput::Move:
        // A place reported is still the user's only if the window was not minimised meanwhile.
        if (const CDialogWindow* pWindow = Find(input.hWnd); pWindow != nullptr && pWindow->IsShownAsRecorded())
            InputMove(input.hWnd, input.x, input.y);
        break;
    }
    SendWantedFocus();
}
}  // namespace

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
    CXErrors::Install();
    Fl_Window::default_xclass(AfxGetAppName());
    Fl::visible_focus(0);
    RegisterProgramFaces();
    PrepareWindowHints();
    g_pBackend = new CFltkBackend;
    WatchXEvents(*g_pBackend);
    // After the watch: a window manager that starts or exits from here on is seen.
    g_pBackend->CheckWindowManager();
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
    StopWatchingXEvents();
    g_pBackend->CloseAll();
    delete g_pBackend;
    g_pBackend = nullptr;
}
