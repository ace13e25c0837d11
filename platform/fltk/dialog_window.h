// One top-level window of the window system as an FLTK window: its client area at the window
// system's pixel rectangle, a widget per control stacked as the window system stacks them, and
// the window manager told about ownership, tool-window and topmost styles and the close box.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <unordered_map>
#include <vector>

#include "platform/fltk/control_widgets.h"
#include "platform/fltk/x11_hints.h"
#include "platform/window_state.h"

class CDialogWindow final : public Fl_Double_Window
{
public:
    CDialogWindow(HWND hWnd, const ControlContext& context);
    ~CDialogWindow() override;

    HWND Handle() const { return m_hWnd; }
    // The window system changed the window itself, or one of its controls.
    void OnWindowChanged(unsigned nWhat);
    void OnControlChanged(HWND hControl, unsigned nWhat);
    void OnControlDestroyed(HWND hControl);

    // Asks for the keyboard focus for the window as soon as it is viewable.
    void RequestKeyboardFocus();
    // The X server says whether the window has the keyboard focus: while it has not, no control
    // of it shows the focus.
    void SetHasKeyboard(bool bHasKeyboard);
    bool HasKeyboard() const { return m_bHasKeyboard; }
    // The window system placed the new window's frame centred on x, y (screen pixels), with a
    // frame it could only estimate: its first showing asks the window manager for that centre.
    void PlaceByCentre(int x, int y);
    // The window became viewable (it is being painted) or was unmapped.
    void SetViewable(bool bViewable);
    // What the window manager last said of the window; true when that changed.
    bool NoteWindowManagerState(WindowManagerState eState);
    WindowManagerState GetWindowManagerState() const { return m_eWindowManagerState; }
    // The X window was mapped or unmapped, by whoever did it. bRefocus: the window is the active
    // one and takes the keyboard back once it is exposed (an unmapping took it away).
    void NoteMapped(bool bRefocus);
    void NoteUnmapped();
    // The X window was exposed, so it is viewable now: a keyboard focus due since the map is
    // asked for.
    void NoteExposed();
    // Unmapped by someone else while the window system shows it, and not mapped again since.
    bool IsLostFromScreen() const { return m_bLostFromScreen; }
    // Taken off the screen by the program with its X window kept (hidden with its owner).
    bool IsWithdrawn() const { return m_bWithdrawn; }
    // Maps the X window again, as it was first shown.
    void MapAgain();
    // Another client destroyed the X window: the window paints no more until it is hidden.
    void MarkXWindowDestroyed();
    bool IsXWindowDestroyed() const { return m_bXWindowDestroyed; }
    // Tells the backend where the clean-up of the X window ended (NoteXWindowCleanedUp).
    void hide() override;

protected:
    int handle(int nEvent) override;
    void draw() override;
    void flush() override;
    void resize(int x, int y, int w, int h) override;

private:
    const WindowState* State() const;
    void SyncVisibility();
    void SyncPosition();
    void SyncIcons();
    void SyncMarks();
    void SyncControlOrder();
    void ShowNow();
    void Minimise();
    void Withdraw();
    void ApplyHints();
    void ReleaseTextDrawing();
    void ReportPlace();
    void CentreFrame();
    void KeepSize();
    int EdgeWidth() const;

    HWND m_hWnd = nullptr;
    ControlContext m_context;
    std::unordered_map<HWND, CControlWidget*> m_controls;  // owned by the FLTK group
    bool m_bShownByUs = false;    // we mapped it and have not hidden it since
    bool m_bViewable = false;     // mapped on the screen
    bool m_bFocusPending = false;
    bool m_bHasKeyboard = false;  // the X server's keyboard focus is on it
    bool m_bPlaceByCentre = false;  // the window system centred it, and it was not shown since
    bool m_bCheckCentre = false;    // shown so: its frame is checked once it is viewable
    int m_nCentreX = 0;
    int m_nCentreY = 0;
    bool m_bXWindowDestroyed = false;  // by another client, and not hidden since
    WindowManagerState m_eWindowManagerState = WindowManagerState::Withdrawn;
    bool m_bLostFromScreen = false;
    bool m_bWithdrawn = false;
    bool m_bRefocusOnExpose = false;
    bool m_bTakeBackPending = false;  // the focus asked for is the one an outside unmapping took
    bool m_bMapAsked = false;  // shown or restored by the window system, and not mapped since
    // Every back buffer the toolkit has given the X window it has now, those it dropped when the
    // window grew included: its text drawing may still be aimed at any of them.
    std::vector<Window> m_backBuffers;
    bool m_bMovingFromProgram = false;
};

// The FLTK window of a top-level window of the window system, or nullptr. Provided by the backend.
CDialogWindow* FindDialogWindow(HWND hWnd);
// The program's clean-up of X window id (its hiding, the freeing of its back buffers and of the
// text-drawing state for it) sent requests up to, not including, serial nEnd. Provided by the
// backend.
void NoteXWindowCleanedUp(Window id, unsigned long nEnd);
// Whether a window manager runs now. Provided by the backend.
bool WindowManagerRuns();
// Asks for the keyboard for a viewable window the window system made active, in the way the
// display allows (a window manager's or the server's). Provided by the backend.
// bTakeBack: asked because the window was mapped again by somebody else, not by any input of
// the user.
void AskKeyboardFocus(CDialogWindow& window, bool bTakeBack);
// The server time of the user's last click or key in the program, or CurrentTime before any.
// Provided by the backend.
Time LastUserTime();

// What the window manager is told about a window of this style; owner 0 for none. Position and
// size are left at zero.
WindowHints HintsForStyle(DWORD dwStyle, DWORD dwExStyle, bool bTopmost, Window owner);
