// The display backend on FLTK and X11: the window system's top-level windows as FLTK windows,
// kept in line with what the X server and the window manager say of them. Its work is kept in
// files by job: the windows and their input (fltk_backend.cpp), their placement
// (window_placement.cpp), following the window manager (wm_following.cpp) and the keyboard
// (keyboard_following.cpp).
#pragma once

#include <FL/x.H>

#include <chrono>
#include <memory>
#include <unordered_map>

#include "platform/display_backend.h"
#include "platform/fltk/dialog_window.h"
#include "platform/fltk/input_queue.h"
#include "platform/fltk/picture_cache.h"
#include "platform/fltk/wm_records.h"
#include "platform/fltk/x_errors.h"
#include "platform/fltk/x_events.h"
#include "platform/window_system.h"
#include "platform/x11/family_rules.h"
#include "platform/x11/keyboard_focus.h"
#include "platform/x11/screen_record.h"

// What a window manager records of a window, as the family decision is told it.
ToldWindowState ToldState(WindowManagerState eState);

// Why a family is looked at: one of its windows changed or was activated, or a wait of its ran
// out; one of its windows was raised or lowered.
enum class FamilyLook
{
    Changed,
    Restacked,
};

class CFltkBackend final : public IDisplayBackend, public IWindowHost, public IXEventSink
{
public:
    CFltkBackend() : m_errors(fl_display) {}

    void OnWindowCreated(HWND hWnd) override;

    void OnWindowDestroyed(HWND hWnd) override;

    void OnWindowChanged(HWND hWnd, unsigned nWhat) override;

    bool WaitForInput() override;

    // Monitors are the ones the X server lists as the window is placed, the primary first; the
    // work area is the one the root tells for the desktop shown.
    RECT GetWorkArea(const RECT* pNear) override;
    MonitorArea GetMonitor(const RECT* pNear) override;

    // The frame last measured around a window of this style under the running window manager,
    // else around any window, else none. Nothing waits for the window manager to say: a frame it
    // has not put around a window yet is placed by the window's gravity alone.
    FrameMargins GetFrameMargins(DWORD dwStyle, DWORD dwExStyle, bool bOwned) override;

    // A window of a style whose frame the running window manager has shown is placed exactly by
    // the window system. Of any other, the window manager is asked for the frame's centre: it
    // centres whatever frame it puts around the window.
    void OnWindowCentred(HWND hWnd, int x, int y) override;

    // --- What the windows tell and ask ---

    CDialogWindow* Find(HWND hWnd) const override;
    bool WindowManagerRuns() const override { return m_screen.WindowManagerRuns(); }
    Time LastUserTime() const override { return m_focus.UserTime(); }
    bool HasKeyboard(CDialogWindow& window) const override;
    bool IsWindowViewable(CDialogWindow& window) const override;
    void OnMapAsked(CDialogWindow& window) override { m_focus.NoteMapAsked(fl_xid(&window)); }
    void OnLeaving(CDialogWindow& window) override;
    // A window on its way off the screen (minimised, or withdrawn with its owner) may still be
    // painted before its unmapping is read: a focus given to it then would have the window
    // manager bring it back. A pager may also map it before the program restores it: the first
    // paint comes then, and the restore, mapping nothing new, brings no other.
    void OnViewable(CDialogWindow& window) override;

    // Some window managers give the keyboard to a window they see restored once it is on the
    // screen, after the program asked for it for the owned window that brought the family back:
    // instead of following, that window asks again, once. False when hOwner is no such owner.
    bool AskAgainForBroughtBack(HWND hOwner);
    void OnCleanedUp(Window id, unsigned long nEnd) override;

    // --- What the X server and the window manager say ---

    void PushInput(const PendingInput& input) override { m_input.Push(input); }

    // The X window of a window was destroyed by another client (a script, a session manager),
    // at any moment, even before it was first painted; a window manager's kill ends the whole
    // client instead. Seen as the toolkit reads the event, where the window system may not run:
    // the window is marked so that it paints no more (a paint would only give it a new back
    // buffer), the minimise its unmapping looked like is taken back, and the rest waits for
    // CloseDestroyedWindow. Of windows destroyed together, an owned one is closed before its
    // owner, which a modal run over it would keep from closing.
    void NoteDestroyedWindow(CDialogWindow& window, unsigned long nProcessed) override;

    // A DestroyNotify for an X window the program no longer shows: the end of its own clean-up,
    // or another client's destroy that overtook it (Esc pressed in a window as it is destroyed).
    void NoteGoneXWindow(Window id, unsigned long nProcessed) override;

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
    void CloseDestroyedWindow(HWND hWnd);

    // --- Whether a window manager runs ---

    // A window manager started, stopped or was replaced: asked again on the events that may say
    // so, at most once a turn of the event loop; an event later in the turn has it asked again
    // once the turn ends. A flood of such events (another client rewriting the root's record
    // thousands of times a second) so costs two questions a turn, not one per event. What was
    // learnt of the one before (its frames, its offer of the keyboard) goes with it.
    void CheckWindowManager() override;
    void WindowManagerMayHaveChanged() override { m_screen.MarkMayHaveChanged(); }
    // The events read in a turn of the event loop are handled: the window manager asked about if
    // an event said so since it was last asked, and the next turn may ask again.
    void EndTurn();
    // Input is queued that the window system has not been handed yet.
    bool HasQueuedInput() const { return !m_input.IsEmpty(); }

    // The window manager went away or was replaced. One that was exiting may have taken the
    // program's map requests and answered none: a window the window system shows that is still
    // off the screen, and not by the new one's doing, is mapped. With none left, its record on a
    // window the window system shows (Iconic, when the window was restored as it exited) would
    // have the next window manager minimise the window again.
    void AfterWindowManagerChanged();

    // --- Minimised and restored, as the window manager records them ---

    // The window manager's record on the window changed; the window system hears of it once the
    // events read with the change are handled, and then only of the latest record.
    void NoteWindowManagerRecord(CDialogWindow& window) override;

    // Where a window manager runs, minimised and restored are its word, believed only where X
    // agrees: an Iconic record on a window still viewable is no minimise. Where none runs, only
    // the program minimises a window; a minimised window somebody mapped is most often the server
    // handing back the icons of a window manager that died, which a successor started at once
    // takes over minimised as the record left on it says. It stays minimised until the user acts
    // in it: a family restored at once would be on the screen as the successor looks, and come up
    // under it as ordinary windows. Either way a window hidden with its minimised owner that
    // somebody brings back (a pager activating it) brings the whole family back, itself in front.
    void FollowWindowManager(HWND hWnd);

    // A click in a minimised window that is on the screen where no window manager runs, one that
    // died having handed it back, restores it before it is activated.
    void RestoreHandedBack(HWND hWnd);

    // The X window was mapped, by whoever did it. The active window takes the keyboard back once
    // it is viewable: an unmapping (a reparent, a window manager exiting or starting) took it away.
    void NoteMapped(CDialogWindow& window) override;

    // The X window was unmapped. An unmap alone is no minimise: it may be a reparent, a window
    // manager handing the window back, or another client. A window the window system shows is
    // looked at again once the events read with the unmap are handled (under a window manager a
    // little later, when its record of a minimise has come too).
    void NoteUnmapped(CDialogWindow& window) override;

    // A window the window system shows that is off the screen, and not because the window
    // manager minimised it, is mapped again: on this platform a window stays shown until the
    // program hides it, and a modal run waiting on a window nobody can see would hold the
    // program for good.
    void BringBackIfLost(HWND hWnd);
    // hWnd no longer waits for its owner's record.
    void StopOwnerWait(HWND hWnd);
    // Whether the window manager keeps the window off the screen: minimised, away on another
    // desktop or rolled up into its title bar.
    bool IsKeptOffScreen(CDialogWindow& window);

    // --- Where each window is on the screen, as X told (window_places.cpp) ---

    // Reads the screen's top-level windows: once before any window is shown, and again only where
    // an event named one the order does not hold. From then on X's events keep them.
    void ReadStackingOrder();
    // The top-level window that holds the window: its frame, or the window itself on the root.
    Window TopLevelOf(CDialogWindow& window);
    // Whether the window is mapped, and viewable (mapped, in a frame that is mapped).
    XWindowMapState MapStateOf(CDialogWindow& window);
    // Whether the window is held in a window manager's frame that is mapped.
    bool InMappedFrame(CDialogWindow& window);
    // Whether the window is viewable and no mapped window of the screen is above it over any part
    // of it.
    bool IsInFront(CDialogWindow& window);
    // Whether a top-level window holds one of the program's windows.
    bool HoldsOwnWindow(Window topLevel) const;
    // The window's frame (the window itself on the root) on the screen; empty where it is gone.
    RECT FrameRectOf(CDialogWindow& window) override;
    // X told the window itself was mapped or unmapped.
    void NoteMapState(CDialogWindow& window, bool bMapped, unsigned long nSerial) override;
    // The window or the frame that holds it was mapped or unmapped: a record of minimised is
    // followed again, as X shows the window now.
    void NoteViewableChange(CDialogWindow& window);

    // --- Each family (an owner and the windows it owns) kept whole ---

    // Reads what X and the window manager record of the family of hWnd, and sends what puts its
    // rules back (KeepFamilyWhole). False, and nothing sent, while a record of the family waits
    // to be followed.
    bool KeepFamily(HWND hWnd, FamilyLook eLook = FamilyLook::Changed);
    // The server told of a top-level window: the screen's stacking order follows, and a family
    // one of whose windows was raised or lowered is looked at.
    void NoteTopLevelEvent(const XEvent& event) override;
    // Whether a window owned by hOwner, directly or not, is shown by the toolkit.
    bool ShowsOwned(HWND hOwner) const;
    // The same once the events read now are handled, and again a little later: some window
    // managers raise a window only after they give it the keyboard.
    void KeepFamilySoon(HWND hWnd);
    // A window manager started, exited or was replaced: every family is looked at, and again
    // once a successor would have taken the windows over; with none, what the one gone left is
    // put right then.
    void AwaitHandOver();
    void AfterHandOver();
    // Queues a look at a family (Family, FamilyRestacked, HandOverOver), once.
    void QueueFamilyInput(const PendingInput& input);

    // --- The keyboard focus, as the X server and the window manager report it ---

    // A click or key of the user in a window of the program, at server time nTime. A click in a
    // window that has not got the keyboard may be the first since a window manager went away.
    void NoteUserEvent(CDialogWindow& window, Time nTime, bool bClick) override;

    // The window got or lost the keyboard. A window that gets it, from the window manager or
    // another client, is what the window system activates, or passes the activation on from.
    void NoteKeyboard(CDialogWindow& window, bool bHasKeyboard) override;

    // The window manager offers the window the keyboard: the window system says which window
    // takes it (a disabled opener's modal window), and that one is given it with the window
    // manager's time once it is viewable.
    void NoteTakeFocus(CDialogWindow& window, Time nTime) override;
    void NoteActivationAsked(CDialogWindow& window) override;

    // Input the X server reported for a window (a click, a key, its activation) is being handed to
    // the window system.
    void BeginFollowing(HWND hWnd, bool bActivation);
    void EndFollowing() { m_focus.EndFollowing(); }
    // A click in a window: the window system's activation, and the keyboard for the window that
    // activation made active (a disabled window's modal one).
    void ActivateClicked(HWND hWnd);
    bool StillOffered(HWND hWnd) const;
    bool StillHasKeyboard(HWND hWnd) const;

    // The keyboard for the window the window system made active last, if it is still active.
    void SendWantedFocus();

    // Has the root's focus events tell whether the keyboard is nobody's, from where X has it now
    // on: once, after the events are watched.
    void StartRootFocus();

    // The wait for the keyboard asked for a window ended: the program gives it the keyboard
    // itself where nobody did (the focus rules say when).
    void AfterKeyboardWait();

    // A window manager took over the screen a while ago. Taking on the windows, it unmapped and
    // reparented the one that had the keyboard, and X gave the keyboard to nobody as it did; a
    // manager that then gives it to no window leaves the user with none. Where nobody has it, the
    // window in front asks for it as when it was activated: the manager gives it, or, failing
    // that, the program at the end of the wait.
    void KeyboardAfterManagerArrived();

    // Hands one input to the window system.
    void Dispatch(const PendingInput& input);

    void CloseAll();

private:
    static CWindowSystem& System() { return CWindowSystem::Get(); }

    // The window the window system made active, where it is on the screen to take the keyboard:
    // neither minimised, hidden nor on its way off the screen. None otherwise.
    CDialogWindow* ShownActiveWindow() const;

    // Sends what the focus rules decided. A focus given by the program itself can still meet a
    // window that stopped being viewable on the way: the server's BadMatch then is no fault.
    void Send(const CKeyboardFocus::Request& request);

    // A window hidden with its minimised owner was brought back by somebody else: the window
    // system restores the family, and the window brought back is the one activated.
    void RestoreFamilyOf(HWND hWnd);

    // The owner of hWnd's family: the window up its chain of owners that has none.
    HWND FamilyOwnerOf(HWND hWnd) const;

    // What the window manager recorded of the window, followed by the window system.
    void FollowRecord(HWND hWnd);
    // Sends one action of a family decision, of a family's look or a record's follow alike, to
    // hTarget, the window action.window names. What only a look counts or clocks (its repairs,
    // its raise) stays with the look.
    void SendFamilyAction(const FamilyAction& action, HWND hTarget);

    // Activating a window (its disabled opener passes the activation on to it) brings it back
    // when another client took it off the screen.
    void BringBackOnActivation(HWND hWnd, unsigned nWhat);

    // Brings the windows from hChanged to the front into the window system's order, back to
    // front, so that each ends up above the ones behind it.
    void Restack(HWND hChanged);

    void MeasureFrame(CDialogWindow& window);
    // What X told of the window's top-level window; asked of the server once where X told
    // nothing. nullptr where it is gone.
    const TopLevelFacts* FactsOfTopLevel(CDialogWindow& window);

    CInputQueue m_input;
    CPictureCache m_pictures;
    std::unordered_map<HWND, std::unique_ptr<CDialogWindow>> m_windows;
    // The family's clocks, told to its decision (KeepFamilyWhole), whose table of waits says how
    // long each runs. The window that brought its minimised family back last, and when:
    HWND m_hBroughtBack = nullptr;
    std::chrono::steady_clock::time_point m_broughtBackAt;
    // By each family's owner: when the program last raised an owned window above its owner, last
    // activated a window of the family, and last looked at the family whole (the decision's
    // clock, in seconds).
    std::unordered_map<HWND, std::chrono::steady_clock::time_point> m_familyRaisedAt;
    std::unordered_map<HWND, std::chrono::steady_clock::time_point> m_keyboardAskedAt;
    std::unordered_map<HWND, double> m_familyLookedAt;

    // When a window the program shows was recorded minimised, kept while the decision waits to
    // follow the record (KeepFamilyWhole).
    std::unordered_map<HWND, std::chrono::steady_clock::time_point> m_iconicRecordAt;
    // When a window the program keeps minimised was recorded Normal while X did not show it, kept
    // likewise.
    std::unordered_map<HWND, std::chrono::steady_clock::time_point> m_normalRecordAt;

    HWND m_hWantsKeyboard = nullptr;  // activated since the keyboard was last asked for
    // Whether a window manager runs and which, and the frames it told: declared before the focus,
    // which asks it.
    CScreenRecord m_screen;
    CKeyboardFocus m_focus{m_screen};
    // Whether the keyboard is nobody's, which the program's own windows' events cannot tell.
    CRootFocus m_rootFocus;
    CXErrors m_errors;
};

// The backend installed, for the toolkit's timeouts, which carry one pointer only; nullptr before
// it is installed and after it is removed.
CFltkBackend* InstalledBackend();
