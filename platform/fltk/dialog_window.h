// One top-level window of the window system as an FLTK window: its client area at the window
// system's pixel rectangle, a widget per control stacked as the window system stacks them, and
// the window manager told about ownership, tool-window and topmost styles and the close box.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <unordered_map>
#include <vector>

#include "platform/fltk/control_widgets.h"
#include "platform/fltk/wm_records.h"
#include "platform/fltk/x11_hints.h"
#include "platform/x11/window_record.h"
#include "platform/window_state.h"

// What a window tells the backend of its life on the screen, and asks of it. The backend owns the
// windows and outlives each of them.
class CDialogWindow;

class IWindowHost
{
public:
    virtual ~IWindowHost() = default;
    // The FLTK window of a top-level window of the window system, or nullptr.
    virtual CDialogWindow* Find(HWND hWnd) const = 0;
    virtual bool WindowManagerRuns() const = 0;
    // The server time of the user's last click or key in the program, or CurrentTime before any.
    virtual Time LastUserTime() const = 0;
    virtual bool HasKeyboard(CDialogWindow& window) const = 0;
    virtual bool IsWindowViewable(CDialogWindow& window) const = 0;
    // Where the window's frame is on the screen, the window itself where none holds it, as X told.
    virtual RECT FrameRectOf(CDialogWindow& window) = 0;
    // The program maps the window (shows it, or brings it back).
    virtual void OnMapAsked(CDialogWindow& window) = 0;
    // The program takes the window off the screen (hides, minimises or withdraws it), or another
    // client destroyed it.
    virtual void OnLeaving(CDialogWindow& window) = 0;
    // The window is painted for the first time since it was mapped: the server has exposed it,
    // so it is viewable (a window mapped inside a frame that is not mapped yet is not).
    virtual void OnViewable(CDialogWindow& window) = 0;
    // The program's clean-up of X window id (its hiding, the freeing of its back buffers and of
    // the text-drawing state for it) sent requests up to, not including, serial nEnd.
    virtual void OnCleanedUp(Window id, unsigned long nEnd) = 0;
};

// Where a top-level window is in its life on the screen, as the program sees it. A window the
// window manager minimised is still Shown: its record says Iconic.
enum class ScreenLife
{
    Hidden,     // not shown by the program (not yet, or hidden since)
    Shown,      // mapped by the program
    Withdrawn,  // taken off the screen by the program with its X window kept (hidden with its owner)
    Lost,       // unmapped by someone else while the window system shows it, and not mapped since
    Destroyed,  // its X window destroyed by another client, and not hidden since
};

class CDialogWindow final : public Fl_Double_Window
{
public:
    CDialogWindow(HWND hWnd, const ControlContext& context, IWindowHost& host);
    ~CDialogWindow() override;

    HWND Handle() const { return m_hWnd; }
    // The window system changed the window itself, or one of its controls.
    void OnWindowChanged(unsigned nWhat);
    void OnControlChanged(HWND hControl, unsigned nWhat);
    void OnControlDestroyed(HWND hControl);

    // The keyboard came or went, as the X server says: while the window has not got it, no
    // control of it shows the focus.
    void OnKeyboardChanged() { SyncMarks(); }
    // The window system placed the new window's frame centred on x, y (screen pixels), with a
    // frame it could only estimate: its first showing asks the window manager for that centre,
    // and the frame is checked once the window manager has finished it.
    void PlaceByCentre(int x, int y);
    // The window manager may have finished the window's frame (it set the frame extents, or
    // reparented the window): a centre asked for is checked against it.
    void CheckCentre();
    // What the window manager records on the X window, kept between the changes X tells, and
    // what the program last took it to say.
    CWindowRecord& Record() { return m_record; }
    ScreenLife Life() const { return m_eLife; }
    // The window is on the screen as the window system and the window manager's record say: a
    // place it has then is the user's, not one passed while the window manager minimises or
    // restores it.
    bool IsShownAsRecorded() const;
    // Tells the window system where the window is, when that is the user's choice.
    void ReportPlace();
    // The window system records a place reported (x, y: the client area's origin in screen
    // pixels), where X had the window a moment ago. Nothing is asked of X: a window manager
    // restoring or placing the window with an animation may have carried it on since, and a
    // request for a place it passed would stop the window there.
    void TakeReportedPlace(int x, int y);
    // The X window was unmapped by whoever did it.
    void NoteUnmapped();
    // Its frame was unmapped: the window is not viewable, though mapped itself.
    void NoteUnviewable() { m_bPainted = false; }
    // The X window was mapped by whoever did it.
    void NoteMapped();
    // Maps the X window again, as it was first shown.
    void MapAgain();
    // Takes the window off the screen, keeping its X window: hidden with its owner.
    void Withdraw();
    // The window was resized by somebody else, or the window manager that sized it went away:
    // it keeps the size given or takes its own back.
    void KeepSize();
    // Another client destroyed the X window: the window paints no more until it is hidden.
    void MarkXWindowDestroyed();
    // Tells the host where the clean-up of the X window ended.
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
    void ApplyHints();
    // What the window manager is told of the window, its place at x, y.
    WindowHints PlacedHints(int x, int y);
    void ReleaseTextDrawing();
    int EdgeWidth() const;

    HWND m_hWnd = nullptr;
    ControlContext m_context;
    IWindowHost& m_host;
    std::unordered_map<HWND, CControlWidget*> m_controls;  // owned by the FLTK group
    ScreenLife m_eLife = ScreenLife::Hidden;
    CWindowRecord m_record;
    bool m_bPainted = false;  // painted since it was last mapped
    // How far the window's frame is from the centre the window system placed it by.
    enum class Centring
    {
        Settled,   // not placed by a centre, or its frame is centred
        Asked,     // placed by a centre and not shown since
        Checking,  // shown so: its frame is checked once the window manager has finished it
        Waiting,   // as Checking, and its frame is measured by itself once a moment has passed
        Moved,     // moved to the centre once: checked again when the move has come
        // Found in no frame, with no frame told: checked again if a window manager tells its frame
        // a moment later (one whose frames another client draws, compiz).
        Unframed,
    };
    Centring m_eCentring = Centring::Settled;
    bool m_bCentred = false;  // its hints ask the window manager for the centre
    // Seconds a window manager that tells frame extents may take to tell them after the first paint.
    static constexpr double kFrameExtentsPatience = 0.4;
    static void CheckCentreLater(void* pData);
    // Seconds a window manager may take to answer the move to the centre; a move after that is
    // the user's, whatever the manager did with the request.
    static constexpr double kMoveAnswerPatience = 3.0;
    static void SettleCentreLater(void* pData);
    int m_nMoveAskedX = 0;  // the client area's place the last move to the centre asked for
    int m_nMoveAskedY = 0;
    int m_nMovedFromX = 0;  // the client area's place when that move was asked
    int m_nMovedFromY = 0;
    FrameMargins m_heldMargins;  // the frame around the client area, measured before the move
    int m_nCentreX = 0;
    int m_nCentreY = 0;
    // Every back buffer the toolkit has given the X window it has now, those it dropped when the
    // window grew included: its text drawing may still be aimed at any of them.
    std::vector<Window> m_backBuffers;
    bool m_bMovingFromProgram = false;
    bool m_bTakingReportedPlace = false;
};

// What the window manager is told about a window of this style; owner 0 for none. Position and
// size are left at zero.
WindowHints HintsForStyle(DWORD dwStyle, DWORD dwExStyle, bool bTopmost, Window owner);
