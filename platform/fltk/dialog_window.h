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

// Requests on the X connection by serial number, nFirst up to but not including nEnd.
struct RequestSpan
{
    unsigned long nFirst = 0;
    unsigned long nEnd = 0;
};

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
    bool IsShownByUs() const { return m_bShownByUs; }
    // Another client destroyed the X window: the window paints no more until it is hidden.
    void MarkXWindowDestroyed();
    bool IsXWindowDestroyed() const { return m_bXWindowDestroyed; }
    // The X window and every back buffer the toolkit has given it.
    std::vector<Window> XIds() const;
    // Its paints the server had not answered when it handled request nSerial.
    std::vector<RequestSpan> PaintsAfter(unsigned long nSerial) const;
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
    void ApplyHints();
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
    std::vector<RequestSpan> m_paintSpans;  // paints the server may still answer with an error
    std::vector<Window> m_backBuffers;      // of the X window it has now
    bool m_bMovingFromProgram = false;
};

// The FLTK window of a top-level window of the window system, or nullptr. Provided by the backend.
CDialogWindow* FindDialogWindow(HWND hWnd);
// Asks for the keyboard for a viewable window the window system made active, in the way the
// display allows (a window manager's or the server's). Provided by the backend.
void AskKeyboardFocus(CDialogWindow& window);
// The server time of the user's last click or key in the program, or CurrentTime before any.
// Provided by the backend.
Time LastUserTime();

// What the window manager is told about a window of this style; owner 0 for none. Position and
// size are left at zero.
WindowHints HintsForStyle(DWORD dwStyle, DWORD dwExStyle, bool bTopmost, Window owner);
