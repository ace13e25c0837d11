#include "platform/fltk/dialog_window.h"

// Fl_X, the toolkit's record of a window's X resources, is only visible with FL_INTERNALS.
#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/display_backend.h"
#include "platform/fltk/picture_cache.h"
#include "platform/fltk/fltk_fonts.h"
#include "platform/fltk/focus_protocol.h"
#include "platform/fltk/input_queue.h"
#include "platform/fltk/repair_log.h"
#include "platform/fltk/x11_hints.h"
#include "platform/window_input.h"
#include "platform/window_system.h"
#include "platform/x11/screen_geometry.h"

namespace {
constexpr unsigned kEverything = ~0u;

CWindowSystem& System()
{
    return CWindowSystem::Get();
}

int IconId(HICON hIcon)
{
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(hIcon));
}

// The mean colour of a picture in memory (3 or more bytes a pixel, red first).
Fl_Color MeanColour(const Fl_RGB_Image& image)
{
    const int nDepth = image.d();
    const int nLine = image.ld() != 0 ? image.ld() : image.w() * nDepth;
    const auto* pData = reinterpret_cast<const unsigned char*>(image.data()[0]);
    unsigned long long anSum[3] = {0, 0, 0};
    for (int y = 0; y < image.h(); ++y)
        for (int x = 0; x < image.w(); ++x)
            for (int c = 0; c < 3; ++c)
                anSum[c] += pData[static_cast<long>(y) * nLine + x * nDepth + c];
    const unsigned long long nPixels =
        std::max(1ULL, static_cast<unsigned long long>(image.w()) * image.h());
    return fl_rgb_color(static_cast<uchar>(anSum[0] / nPixels),
                        static_cast<uchar>(anSum[1] / nPixels),
                        static_cast<uchar>(anSum[2] / nPixels));
}

// The pictures a window's first paint shows, as its shown controls stand, rendered and converted
// for the screen in the order the paint draws them. The toolkit converts a picture into a pixmap
// of the server's the first time it draws it, and keeps it: drawing a pixel of it off the screen
// does that now. Returns the window's ground, which the server shows from the map until that
// paint (black otherwise): the mean colour of a picture that covers at least half the window, as
// near as one colour comes to what the paint puts there, and the dialog face elsewhere.
Fl_Color PreparePictures(const Fl_Group& window, CPictureCache& pictures)
{
    Fl_Color ground = look::kFace;
    long nGroundArea = 0;
    for (int i = 0; i < window.children(); ++i) {
        const auto* pWidget = dynamic_cast<const CControlWidget*>(window.child(i));
        const WindowState* pControl =
            pWidget != nullptr ? System().GetState(pWidget->Handle()) : nullptr;
        if (pControl == nullptr || !pControl->bVisible)
            continue;
        const int nButtonPicture =
            pControl->anButtonBitmap[pControl->bEnabled ? PictureNormal : PictureDisabled];
        for (const int nBitmapId : {pControl->nBitmapId, nButtonPicture}) {
            Fl_RGB_Image* pImage = nBitmapId != 0 ? pictures.Get(nBitmapId) : nullptr;
            if (pImage == nullptr)
                continue;
            const long nArea = static_cast<long>(pWidget->w()) * pWidget->h();
            if (nBitmapId == pControl->nBitmapId && nArea > nGroundArea &&
                2 * nArea >= static_cast<long>(window.w()) * window.h() && pImage->d() >= 3 &&
                pImage->count() == 1) {
                ground = MeanColour(*pImage);
                nGroundArea = nArea;
            }
            const Fl_Offscreen pixel = fl_create_offscreen(1, 1);
            {
                fl_begin_offscreen(pixel);
                pImage->draw(0, 0, 1, 1);
                fl_end_offscreen();
            }
            fl_delete_offscreen(pixel);
        }
    }
    return ground;
}
}  // namespace

CDialogWindow::CDialogWindow(HWND hWnd, const ControlContext& context, IWindowHost& host)
    : Fl_Double_Window(0, 0, 1, 1), m_hWnd(hWnd), m_context(context), m_host(host)
{
    end();
    resizable(nullptr);  // the window keeps the size of its template
    const WindowState* pState = State();
    const int nEdge = EdgeWidth();
    m_bMovingFromProgram = true;
    Fl_Double_Window::resize(pState->rect.left - nEdge, pState->rect.top - nEdge,
                             pState->rect.Width() + 2 * nEdge, pState->rect.Height() + 2 * nEdge);
    m_bMovingFromProgram = false;
    force_position(1);
    copy_label(pState->strText.c_str());

    // FLTK draws its children first to last: the bottom of the window system's stack first.
    for (auto it = pState->controlZOrder.rbegin(); it != pState->controlZOrder.rend(); ++it) {
        const WindowState* pControl = System().GetState(*it);
        CControlWidget* pWidget = CreateControlWidget(*it, pControl->eKind, m_context);
        add(pWidget);
        m_controls.emplace(*it, pWidget);
        pWidget->Update(kEverything, nEdge, nEdge);
    }
    SyncMarks();
    SyncIcons();
}

CDialogWindow::~CDialogWindow()
{
    Fl::remove_timeout(&CheckCentreLater, this);
    Fl::remove_timeout(&SettleCentreLater, this);
    hide();
}

const WindowState* CDialogWindow::State() const
{
    return System().GetState(m_hWnd);
}

int CDialogWindow::EdgeWidth() const
{
    const WindowState* pState = State();
    return pState != nullptr && (pState->dwExStyle & WS_EX_CLIENTEDGE) ? look::kEdgeWidth : 0;
}

void CDialogWindow::OnWindowChanged(unsigned nWhat)
{
    const WindowState* pState = State();
    if (pState == nullptr)
        return;
    if (nWhat & ChangeText)
        copy_label(pState->strText.c_str());
    if (nWhat & ChangeGeometry)
        SyncPosition();
    if (nWhat & ChangeIcon)
        SyncIcons();
    if (nWhat & (ChangeFont | ChangeRedraw)) {
        for (auto& [hControl, pWidget] : m_controls)
            pWidget->Update(nWhat & (ChangeFont | ChangeRedraw), EdgeWidth(), EdgeWidth());
    }
    if (nWhat & ChangeVisible)
        SyncVisibility();
    if (nWhat & (ChangeFocus | ChangeActive | ChangeEnabled | ChangeVisible))
        SyncMarks();
    // The focus, the activation and the enabled state show only in the controls that mark them,
    // which SyncMarks has drawn again; the title and the icons are the window manager's to draw;
    // a window raised, shown or mapped again is drawn where X exposes it.
    if (nWhat & (ChangeFont | ChangeRedraw | ChangeGeometry))
        redraw();
}

void CDialogWindow::OnControlChanged(HWND hControl, unsigned nWhat)
{
    const auto it = m_controls.find(hControl);
    if (it == m_controls.end())
        return;
    it->second->Update(nWhat, EdgeWidth(), EdgeWidth());
    if (nWhat & ChangeZOrder)
        SyncControlOrder();
    if (nWhat & (ChangeEnabled | ChangeVisible))
        SyncMarks();
}

void CDialogWindow::OnControlDestroyed(HWND hControl)
{
    const auto it = m_controls.find(hControl);
    if (it == m_controls.end())
        return;
    remove(it->second);
    delete it->second;
    m_controls.erase(it);
    redraw();
}

void CDialogWindow::SyncVisibility()
{
    const WindowState* pState = State();
    if (!pState->bVisible) {
        // Hidden with its minimised owner: off the screen but with its X window, which the window
        // manager may be iconifying with the owner's group at this moment.
        if (pState->bHiddenWithOwner) {
            if (shown() && m_eLife != ScreenLife::Withdrawn)
                Withdraw();
            return;
        }
        if (shown()) {
            NoteWindowLife("hidden", fl_xid(this));
            m_host.OnLeaving(*this);
            hide();
            // A window that closes leaves the screen now, not when the program next waits for
            // input: after the last window the program only ends, and the request would wait
            // for the connection to close.
            XFlush(fl_display);
        }
        return;
    }
    if (pState->bMinimized) {
        if (shown())
            Minimise();
        return;
    }
    // Shown where no window manager runs: the record the last one left (Iconic, the window
    // handed back to the screen as it exited) would have the next one minimise it again.
    if (shown() && !m_host.WindowManagerRuns())
        ForgetMinimisedRecord(fl_xid(this));
    if (!shown())
        ShowNow();
    else if (!visible() || m_eLife == ScreenLife::Withdrawn ||
             m_record.Followed() == WindowManagerState::Iconic) {
        // Back from the minimised state, with the activation that restored it.
        m_host.OnMapAsked(*this);
        MapAgain();
    }
}

void CDialogWindow::Minimise()
{
    m_host.OnLeaving(*this);
    // A minimise the window manager made needs no request; asking again could undo a restore
    // the user has made since.
    if (m_record.Followed() == WindowManagerState::Iconic || m_eLife == ScreenLife::Withdrawn)
        return;
    // Without a window manager nobody keeps an icon: the program takes the window off the
    // screen and brings it back itself.
    if (m_host.WindowManagerRuns()) {
        NoteWindowLife("minimise asked", fl_xid(this));
        IconifyWindow(fl_xid(this));
    } else {
        Withdraw();
    }
    XFlush(fl_display);
}

void CDialogWindow::Withdraw()
{
    m_eLife = ScreenLife::Withdrawn;
    m_bPainted = false;
    m_host.OnLeaving(*this);
    // Unmapped from this request on, whatever X told of the window before it.
    m_record.NoteUnmapAsked(NextRequest(fl_display));
    NoteWindowLife("withdrawn", fl_xid(this));
    WithdrawWindow(fl_xid(this));
    XFlush(fl_display);
}

void CDialogWindow::MapAgain()
{
    // A window manager forgets the extended hints' states of a window it lets go of.
    if (m_eLife == ScreenLife::Withdrawn)
        ApplyHints();
    m_eLife = ScreenLife::Shown;
    NoteWindowLife("mapped again", fl_xid(this));
    show();  // maps and raises the X window the toolkit keeps
    XFlush(fl_display);
}

void CDialogWindow::NoteMapped()
{
    NoteWindowLife("map seen", fl_xid(this));
    if (m_eLife == ScreenLife::Lost)
        m_eLife = ScreenLife::Shown;
}

void CDialogWindow::NoteUnmapped()
{
    NoteWindowLife("unmap seen", fl_xid(this));
    m_bPainted = false;
    const WindowState* pState = State();
    if (m_eLife == ScreenLife::Shown && pState != nullptr && pState->bVisible &&
        !pState->bMinimized)
        m_eLife = ScreenLife::Lost;
}

void CDialogWindow::ShowNow()
{
    // The first painting shows the controls as they are now, pictures loaded since included.
    for (auto& [hControl, pWidget] : m_controls)
        pWidget->Update(ChangeRedraw, EdgeWidth(), EdgeWidth());
    // Made ready before the window is mapped, so that its first paint only draws: the fonts of
    // its texts opened, and its pictures drawn, with the fonts they write in, and sent to the
    // server.
    OpenFontsOfWindow(m_hWnd);
    const Fl_Color ground = PreparePictures(*this, m_context.pictures);
    SyncPosition();
    // FLTK creates and maps the window in one call; holding the server meanwhile keeps a window
    // manager from framing it before it carries its hints.
    XGrabServer(fl_display);
    // The toolkit gives a window it creates the background named here, once; an X window made
    // before keeps the one it was given.
    if (!shown())
        fl_background_pixel = static_cast<int>(fl_xpixel(ground));
    show();
    ApplyHints();
    // Minimised and restored are read from the window manager's record on the window, and the
    // frame it finished from its frame extents.
    WatchPropertyChanges(fl_xid(this));
    // A new X window: X tells every change of its record from here on.
    m_record.Forget();
    XUngrabServer(fl_display);
    XFlush(fl_display);
    NoteWindowLife("made and mapped", fl_xid(this));
    m_eLife = ScreenLife::Shown;
    m_bPainted = false;
    if (m_eCentring == Centring::Waiting)
        m_eCentring = Centring::Checking;
    else if (m_eCentring == Centring::Unframed)
        m_eCentring = Centring::Settled;  // placed once: shown again where it was
    m_host.OnMapAsked(*this);
}

WindowHints HintsForStyle(DWORD dwStyle, DWORD dwExStyle, bool bTopmost, Window owner)
{
    WindowHints hints;
    hints.owner = owner;
    hints.bToolWindow = (dwExStyle & WS_EX_TOOLWINDOW) != 0;
    hints.bTopmost = bTopmost;
    // An owned window has no taskbar entry of its own unless it asks for one.
    hints.bSkipTaskbar = hints.bToolWindow || (owner != 0 && !(dwExStyle & WS_EX_APPWINDOW));
    hints.bCaption = (dwStyle & WS_CAPTION) != 0;
    hints.bCloseBox = (dwStyle & WS_SYSMENU) != 0;
    hints.bMinimizeBox = (dwStyle & WS_MINIMIZEBOX) != 0;
    return hints;
}

WindowHints CDialogWindow::PlacedHints(int x, int y)
{
    const WindowState* pState = State();
    Window owner = 0;
    if (CDialogWindow* pOwner = m_host.Find(pState->hOwner); pOwner != nullptr && pOwner->shown())
        owner = fl_xid(pOwner);
    WindowHints hints = HintsForStyle(pState->dwStyle, pState->dwExStyle, pState->bTopmost, owner);
    hints.x = x;
    hints.y = y;
    hints.w = w();
    hints.h = h();
    hints.bCentred = m_bCentred;
    // Modal over the owner its run disabled; a window run modal with no owner (a mode window) is
    // modal over nothing, where a window manager would take it for modal over the whole program.
    hints.bModal = pState->bInModalLoop && owner != 0;
    return hints;
}

void CDialogWindow::ApplyHints()
{
    // Written again with every showing: a window manager reads the gravity also when it takes
    // the window over from another one.
    if (m_eCentring == Centring::Asked) {
        m_bCentred = true;
        m_eCentring = Centring::Checking;
    }
    const WindowHints hints = PlacedHints(x(), y());
    const Window id = fl_xid(this);
    ApplyWindowHints(id, hints);
    AddWindowProtocols(id);
    // A window the user opened carries the time of the click or key that opened it; the first
    // window, which nobody asked for, carries none and is focused as any new window.
    if (const Time nTime = m_host.LastUserTime(); nTime != CurrentTime)
        SetUserTime(id, nTime);
}

void CDialogWindow::PlaceByCentre(int x, int y)
{
    if (!shown())
        m_eCentring = Centring::Asked;
    m_nCentreX = x;
    m_nCentreY = y;
}

void CDialogWindow::SyncPosition()
{
    const WindowState* pState = State();
    const int nEdge = EdgeWidth();
    int x = pState->rect.left - nEdge;
    int y = pState->rect.top - nEdge;
    if (m_eCentring == Centring::Asked && !shown()) {
        // Where the window manager puts the frame's centre, not the client area's corner.
        x = m_nCentreX - w() / 2;
        y = m_nCentreY - h() / 2;
    }
    if (x == this->x() && y == this->y())
        return;
    if (m_bTakingReportedPlace) {
        // X had the window there: the toolkit's record follows, and the next ConfigureNotify
        // brings it up to date.
        Fl_Widget::resize(x, y, w(), h());
        return;
    }
    m_bMovingFromProgram = true;
    position(x, y);
    m_bMovingFromProgram = false;
}

void CDialogWindow::SyncIcons()
{
    const WindowState* pState = State();
    std::vector<const Fl_RGB_Image*> images;
    auto addImage = [&](int nBitmapId) {
        Fl_RGB_Image* pImage = nBitmapId != 0 ? m_context.pictures.Get(nBitmapId) : nullptr;
        for (const Fl_RGB_Image* pHave : images)
            if (pHave == pImage)
                return;
        if (pImage != nullptr)
            images.push_back(pImage);
    };
    for (HICON hIcon : {pState->hIconBig, pState->hIconSmall}) {
        // An icon is named by its picture's id; the resources number its small image one above.
        const int nId = IconId(hIcon);
        addImage(nId);
        if (Fl_RGB_Image* pBig = m_context.pictures.Get(nId))
            if (Fl_RGB_Image* pSmall = m_context.pictures.Get(nId + 1);
                pSmall != nullptr && pSmall->w() < pBig->w())
                addImage(nId + 1);
    }
    icons(images.data(), static_cast<int>(images.size()));
}

void CDialogWindow::SyncMarks()
{
    const WindowState* pState = State();
    // While another client has the keyboard, the program shows no focus anywhere.
    const bool bActive = System().GetActiveWindow() == m_hWnd && m_host.HasKeyboard(*this);
    const HWND hDefault = System().GetDefaultButton(m_hWnd);
    for (auto& [hControl, pWidget] : m_controls)
        pWidget->SetMarks(bActive && hControl == pState->hFocus, hControl == hDefault);
}

void CDialogWindow::SyncControlOrder()
{
    const WindowState* pState = State();
    int nIndex = 0;
    for (auto it = pState->controlZOrder.rbegin(); it != pState->controlZOrder.rend(); ++it) {
        const auto found = m_controls.find(*it);
        if (found != m_controls.end())
            insert(*found->second, nIndex++);
    }
    redraw();
}

void CDialogWindow::MarkXWindowDestroyed()
{
    // Nothing more is drawn into it, and its unmapping is not taken for a minimise.
    m_eLife = ScreenLife::Destroyed;
    m_bPainted = false;
    m_host.OnLeaving(*this);
    ReleaseTextDrawing();
}

// The toolkit's hook for a drawable that goes away under its text drawing; no header has it, and
// there is no public way to reach that state.
void fl_destroy_xft_draw(Window id);

// The toolkit keeps one text-drawing state for the whole program, aimed at the last drawable text
// went into, with a Render picture for it; it frees that picture only when text next goes
// elsewhere. Aimed at a back buffer of a window another client destroyed, that free fails, in
// whatever window paints next. So the state lets go of the window and of each of its back buffers
// as the window is hidden or found destroyed: the free then belongs to this window's clean-up.
void CDialogWindow::ReleaseTextDrawing()
{
    const Fl_X* pX = Fl_X::i(this);
    if (pX == nullptr)
        return;
    for (Window backBuffer : m_backBuffers)
        fl_destroy_xft_draw(backBuffer);
    if (pX->other_xid != 0)
        fl_destroy_xft_draw(pX->other_xid);
    fl_destroy_xft_draw(pX->xid);
}

void CDialogWindow::hide()
{
    const Window id = fl_xid(this);
    ReleaseTextDrawing();
    // With the X ids as they were, also of an X window another client destroyed: the toolkit then
    // frees what the server did not free with it (a pixmap back buffer) and forgets the rest.
    Fl_Double_Window::hide();
    if (id != 0)
        m_host.OnCleanedUp(id, NextRequest(fl_display));
    m_eLife = ScreenLife::Hidden;
    m_bPainted = false;
    m_backBuffers.clear();
}

int CDialogWindow::handle(int nEvent)
{
    if (nEvent == FL_PUSH) {
        // A click anywhere in a window brings it to the front, and gives it the keyboard where
        // no window manager does; a control may also take it.
        if (System().GetActiveWindow() != m_hWnd || !m_host.HasKeyboard(*this))
            m_context.input.Push(PendingInput{PendingInput::Activate, m_hWnd});
        Fl_Double_Window::handle(nEvent);
        return 1;
    }
    return Fl_Double_Window::handle(nEvent);
}

void CDialogWindow::flush()
{
    // Painting a window another client destroyed would only allocate a new back buffer for it.
    if (m_eLife == ScreenLife::Destroyed)
        return;
    // FLTK paints a window only once the server has exposed it.
    if (!m_bPainted) {
        m_bPainted = true;
        m_host.OnViewable(*this);
        // The window manager has framed and placed the window by now, maybe elsewhere than the
        // window system thought: it learns where the window really is.
        CheckCentre();
        ReportPlace();
    }
    Fl_Double_Window::flush();
    // The toolkit drops a back buffer when the window grows and makes another at the next paint.
    const Fl_X* pX = Fl_X::i(this);
    if (pX != nullptr && pX->other_xid != 0 &&
        std::find(m_backBuffers.begin(), m_backBuffers.end(), pX->other_xid) == m_backBuffers.end())
        m_backBuffers.push_back(pX->other_xid);
}

void CDialogWindow::draw()
{
    fl_color(look::kFace);
    fl_rectf(0, 0, w(), h());
    if (EdgeWidth() > 0)
        look::DrawSunkenEdge(look::Box{0, 0, w(), h()});
    draw_children();
}

void CDialogWindow::resize(int x, int y, int w, int h)
{
    const bool bMoved = x != this->x() || y != this->y();
    const bool bResized = w != this->w() || h != this->h();
    Fl_Double_Window::resize(x, y, w, h);
    if (m_bMovingFromProgram || !shown())
        return;
    if (bResized)
        KeepSize();
    // Whether the move to the centre has come shows in where the window is, not in this call: the
    // toolkit may have learnt the new place before the event that tells it.
    if (m_eCentring == Centring::Moved)
        CheckCentre();
    else if (m_eCentring == Centring::Unframed && bMoved)
        m_eCentring = Centring::Settled;  // moved by the user: it stays where it was put
    if (bMoved)
        ReportPlace();
}

void CDialogWindow::KeepSize()
{
    // Every window has the size of its template, which its size hints tell. A window manager
    // that gives it another (a tile, maximised, full screen) decides its size: the window keeps
    // it, painted whole, its controls where the template puts them. Without one, another client
    // resized it, and it takes its size back.
    const WindowState* pState = State();
    if (pState == nullptr || !shown())
        return;
    const std::optional<WindowSize> own =
        SizeToTakeBack(m_host.WindowManagerRuns(), WindowSize{w(), h()},
                       WindowSize{pState->rect.Width() + 2 * EdgeWidth(),
                                  pState->rect.Height() + 2 * EdgeWidth()});
    if (!own.has_value())
        return;
    m_bMovingFromProgram = true;
    size(own->nWidth, own->nHeight);
    m_bMovingFromProgram = false;
    // The toolkit rewrote the size and frame hints with the resize.
    WriteSizeHints(fl_xid(this), PlacedHints(x(), y()));
}

void CDialogWindow::CheckCentreLater(void* pData)
{
    static_cast<CDialogWindow*>(pData)->CheckCentre();
}

void CDialogWindow::SettleCentreLater(void* pData)
{
    CDialogWindow* pWindow = static_cast<CDialogWindow*>(pData);
    if (pWindow->m_eCentring == Centring::Moved || pWindow->m_eCentring == Centring::Unframed)
        pWindow->m_eCentring = Centring::Settled;
}

void CDialogWindow::CheckCentre()
{
    // A window manager may have put the frame by its corner where the centre was asked for: the
    // window is moved once, as part of opening it, by the request such a window manager takes for
    // the client area's place. Only a finished frame tells: its extents said, or the window put in
    // a frame that holds it (a frame being made may still be 1x1). Later moves are the user's.
    if ((m_eCentring != Centring::Checking && m_eCentring != Centring::Waiting &&
         m_eCentring != Centring::Moved && m_eCentring != Centring::Unframed) ||
        !shown() || m_eLife != ScreenLife::Shown)
        return;
    const Window id = fl_xid(this);
    int nScreenX = 0;
    int nScreenY = 0;
    GetScreenPosition(id, &nScreenX, &nScreenY);
    // The window manager has not moved the window yet: what is measured now is the place before.
    if (m_eCentring == Centring::Moved && nScreenX == m_nMovedFromX && nScreenY == m_nMovedFromY)
        return;
    int nFrameX = 0;
    int nFrameY = 0;
    int nFrameWidth = 0;
    int nFrameHeight = 0;
    // The told frame is put around the place read above, not read again: a window manager that
    // tells its extents before it places the frame (openbox) may move the window between two
    // reads, and a move asked from one place by a frame measured at another lands elsewhere.
    const RECT client{nScreenX, nScreenY, nScreenX + w(), nScreenY + h()};
    RECT told{};
    const bool bTold = ReadToldFrame(id, client, &told);
    bool bUnframed = false;
    // A window manager that tells its frame's extents reads a move request by the window's
    // gravity: the one move made is where it was asked, whatever the frame looked like then.
    if (bTold && m_eCentring == Centring::Moved) {
        m_eCentring = Centring::Settled;
        Fl::remove_timeout(&CheckCentreLater, this);
        return;
    }
    if (bTold) {
        nFrameX = told.left;
        nFrameY = told.top;
        nFrameWidth = told.Width();
        nFrameHeight = told.Height();
    } else {
        // A window manager that tells extents tells them once it has finished the frame; one that
        // tells none (i3) has finished it when the window is first painted. Which of the two runs
        // shows only in time: the frame is measured a moment later unless its extents come first.
        if (m_eCentring == Centring::Checking) {
            m_eCentring = Centring::Waiting;
            Fl::add_timeout(kFrameExtentsPatience, &CheckCentreLater, this);
            return;
        }
        // After the move, the frame is put around the client area's new place by the margins
        // measured before it: X tells the client's move and the frame's in two events, and the
        // frame's, not read yet, would make the program move the window a second time.
        RECT frame{};
        if (m_eCentring == Centring::Moved) {
            const FrameMargins& margins = m_heldMargins;
            frame = RECT{client.left - margins.left, client.top - margins.top,
                         client.right + margins.right, client.bottom + margins.bottom};
        } else {
            frame = m_host.FrameRectOf(*this);
            m_heldMargins = MarginsOfFrameWindow(client, frame);
            const FrameMargins& margins = m_heldMargins;
            const bool bHeld =
                margins.left != 0 || margins.top != 0 || margins.right != 0 || margins.bottom != 0;
            if (frame != client && !bHeld)
                return;  // still being made: its extents or its final size come later
            bUnframed = !bHeld;
        }
        nFrameX = frame.left;
        nFrameY = frame.top;
        nFrameWidth = frame.Width();
        nFrameHeight = frame.Height();
    }
    Fl::remove_timeout(&CheckCentreLater, this);
    const bool bMovedBefore = m_eCentring == Centring::Moved;
    m_eCentring = Centring::Settled;
    if (bUnframed && !bMovedBefore) {
        // On the root, with nothing told: a window manager that frames nothing, or one whose
        // frame is told only once another client has drawn it (compiz). A frame told before the
        // user could have moved the window is centred still.
        m_eCentring = Centring::Unframed;
        Fl::remove_timeout(&SettleCentreLater, this);
        Fl::add_timeout(kMoveAnswerPatience, &SettleCentreLater, this);
    }
    // The frame centred where asked, and whole inside the work area of its monitor, as the window
    // system keeps every window it places: the frame it estimated may have been smaller.
    int nWantX = m_nCentreX - nFrameWidth / 2;
    int nWantY = m_nCentreY - nFrameHeight / 2;
    const RECT want{nWantX, nWantY, nWantX + nFrameWidth, nWantY + nFrameHeight};
    const RECT area = AreaToHold(GetDisplayBackend().GetMonitor(&want), nFrameWidth, nFrameHeight);
    nWantX = std::max(std::min(nWantX, area.right - nFrameWidth), area.left);
    nWantY = std::max(std::min(nWantY, area.bottom - nFrameHeight), area.top);
    const int nOffX = nWantX - nFrameX;
    const int nOffY = nWantY - nFrameY;
    if (std::abs(nOffX) <= 1 && std::abs(nOffY) <= 1)
        return;
    // The window manager reads a move request by the window's gravity: the window is placed now,
    // and from here on its position names the client area's corner. One that tells no frame
    // extents may take it for the frame's corner whatever the gravity (pekwm), leaving the frame
    // off by the frame's margins, which the frame's place after the move shows: it is asked once
    // more, the place it was asked for moved by the difference.
    const int nRequestX = (bMovedBefore ? m_nMoveAskedX : nScreenX) + nOffX;
    const int nRequestY = (bMovedBefore ? m_nMoveAskedY : nScreenY) + nOffY;
    Fl::remove_timeout(&SettleCentreLater, this);
    if (!bMovedBefore && !bTold) {
        m_eCentring = Centring::Moved;
        m_nMovedFromX = nScreenX;
        m_nMovedFromY = nScreenY;
        Fl::add_timeout(kMoveAnswerPatience, &SettleCentreLater, this);
    }
    m_nMoveAskedX = nRequestX;
    m_nMoveAskedY = nRequestY;
    m_bCentred = false;
    WriteSizeHints(id, PlacedHints(nRequestX, nRequestY));
    RequestWindowMove(id, nRequestX, nRequestY);
}

bool CDialogWindow::IsShownAsRecorded() const
{
    const WindowState* pState = State();
    const bool bRecordShown = m_host.WindowManagerRuns()
                                  ? m_record.Followed() == WindowManagerState::Normal
                                  : m_record.Followed() != WindowManagerState::Iconic;
    return m_eLife == ScreenLife::Shown && bRecordShown && pState != nullptr && pState->bVisible &&
           !pState->bMinimized;
}

void CDialogWindow::TakeReportedPlace(int x, int y)
{
    m_bTakingReportedPlace = true;
    InputMove(m_hWnd, x, y);
    m_bTakingReportedPlace = false;
}

void CDialogWindow::ReportPlace()
{
    // Moved by the user or the window manager: the window system records the move; it does not
    // move the window back. Where the window is comes from the toolkit's place, in root
    // coordinates, which it learns from X at every ConfigureNotify of the window (the window
    // manager's own for a frame it moves) and at every reparenting: nothing is asked here. Only
    // where the window is now counts, and only while it is shown and the window manager is not
    // minimising or restoring it: an animation passes places the user never chose, which a
    // report not yet handed on would make the window system move it back to.
    m_context.input.Remove(PendingInput::Move, m_hWnd);
    if (!m_bPainted || !IsShownAsRecorded() || !m_host.IsWindowViewable(*this))
        return;
    const WindowState* pState = State();
    const int nClientX = x() + EdgeWidth();
    const int nClientY = y() + EdgeWidth();
    if (pState->rect.left == nClientX && pState->rect.top == nClientY)
        return;
    m_context.input.Push(
        PendingInput{PendingInput::Move, m_hWnd, Key::Enter, false, nClientX, nClientY});
}
