#include "platform/fltk/fltk_backend.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/fltk/fltk_backend_class.h"
#include "platform/fltk/fltk_fonts.h"
#include "platform/fltk/repair_log.h"
#include "platform/fltk/screen_depth.h"
#include "platform/fltk/x11_hints.h"
#include "platform/win_app.h"
#include "resources/font_config.h"

void CFltkBackend::OnWindowCreated(HWND hWnd)
{
    m_windows[hWnd] =
        std::make_unique<CDialogWindow>(hWnd, ControlContext{m_input, m_pictures}, *this);
}

void CFltkBackend::OnWindowDestroyed(HWND hWnd)
{
    const WindowState* pState = System().GetState(hWnd);
    if (pState == nullptr)
        return;
    if (!pState->bTopLevel) {
        if (CDialogWindow* pWindow = Find(pState->hParent))
            pWindow->OnControlDestroyed(hWnd);
        return;
    }
    m_windows.erase(hWnd);
    StopOwnerWait(hWnd);
    if (m_hBroughtBack == hWnd)
        m_hBroughtBack = nullptr;
}

void CFltkBackend::OnWindowChanged(HWND hWnd, unsigned nWhat)
{
    const WindowState* pState = System().GetState(hWnd);
    if (pState == nullptr)
        return;
    if (!pState->bTopLevel) {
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
    if (m_screen.WindowManagerRuns() && (nWhat & ChangeActive) && pWindow->shown())
        MeasureFrame(*pWindow);
    // Asked for once the input that activated it is handled: of the windows one input
    // activates on its way (an owner restored before the window brought back), only the last
    // is asked for.
    if ((nWhat & ChangeActive) && System().GetActiveWindow() == hWnd) {
        if (pWindow->shown())
            NoteWindowLife("made active", fl_xid(pWindow));
        m_hWantsKeyboard = hWnd;
        // A window manager may have raised the window alone over those it owns.
        KeepFamilySoon(hWnd);
    }
    BringBackOnActivation(hWnd, nWhat);
}

bool CFltkBackend::WaitForInput()
{
    EndTurn();
    SendWantedFocus();
    while (m_input.IsEmpty()) {
        m_errors.JudgeHeld();
        // Nothing on the screen: no input can come any more.
        if (Fl::first_window() == nullptr)
            return false;
        Fl::wait();
        EndTurn();
    }
    Dispatch(m_input.Pop());
    return true;
}

CDialogWindow* CFltkBackend::Find(HWND hWnd) const
{
    const auto it = m_windows.find(hWnd);
    return it != m_windows.end() ? it->second.get() : nullptr;
}

void CFltkBackend::OnCleanedUp(Window id, unsigned long nEnd)
{
    m_errors.Filter().WindowCleanedUp(id, nEnd);
    m_focus.Forget(id);
}

void CFltkBackend::CloseAll()
{
    m_windows.clear();
    // The errors of every request sent so far, the hiding of the windows included, are
    // judged with the windows destroyed still known.
    m_errors.JudgeAll();
    m_input.Clear();
    m_pictures.Clear();
}

void CFltkBackend::Restack(HWND hChanged)
{
    const std::vector<HWND> order = System().GetTopLevelWindows();  // front first
    bool bFromHere = false;
    bool bRaised = false;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        bFromHere = bFromHere || *it == hChanged;
        CDialogWindow* pWindow = Find(*it);
        if (!bFromHere || pWindow == nullptr || !pWindow->shown())
            continue;
        // Where no window manager runs, a window the program has just mapped again (restored
        // with its owner) is raised before the toolkit has seen it mapped.
        const WindowState* pState = System().GetState(*it);
        const bool bMappedNow = !m_screen.WindowManagerRuns() &&
                                pWindow->Life() == ScreenLife::Shown && pState != nullptr &&
                                pState->bVisible && !pState->bMinimized;
        bool bRaise = pWindow->visible() || bMappedNow;
        if (m_screen.WindowManagerRuns() && System().IsOwnedBy(*it, hChanged)) {
            // A window manager of the extended hints keeps a window above the one it is
            // transient for by itself; asked to raise it after its owner was activated, it may
            // also give it the keyboard (xfwm4). One of the ICCCM alone (twm) stacks frames only
            // as asked: an owned window brought back with its owner is raised after it even
            // before it is mapped, or the owner's raise would land on top of its map.
            bRaise = m_screen.Mark().checkWindow == 0 && pWindow->Life() == ScreenLife::Shown;
        }
        // A window already in front of every window on the screen stays there: a click in the
        // window in front costs no raise, and no answer from the window manager to it.
        if (bRaise && (bRaised || !IsInFront(*pWindow))) {
            RaiseWindow(fl_xid(pWindow));
            bRaised = true;
        }
    }
}

namespace {
// Never destroyed: windows may still be open while the program's static objects go away.
CFltkBackend* g_pBackend = nullptr;

// Run by the toolkit while input is queued: the wait for events that follows returns at once.
void KeepAwakeForQueuedInput(void* /*pData*/)
{
    if (g_pBackend == nullptr || !g_pBackend->HasQueuedInput())
        Fl::remove_idle(&KeepAwakeForQueuedInput);
}

// Run by the toolkit before each wait for events, wherever the wait is made, after the timeouts
// due. A timeout that queues input (a record to read again, a family to look at) runs inside the
// toolkit's wait, which would then block until some event came: while input is queued, the wait
// returns at once and the input is handed on.
void EndTurnOfEventLoop(void* /*pData*/)
{
    if (g_pBackend == nullptr)
        return;
    g_pBackend->EndTurn();
    if (g_pBackend->HasQueuedInput() && Fl::has_idle(&KeepAwakeForQueuedInput) == 0)
        Fl::add_idle(&KeepAwakeForQueuedInput);
}

// While input the X server reported for a window is handed on, the backend knows that the window
// manager has already acted on it.
class CFollowingInput
{
public:
    CFollowingInput(CFltkBackend& backend, const PendingInput& input) : m_backend(backend)
    {
        const bool bFromUser =
            input.eKind == PendingInput::Click || input.eKind == PendingInput::Keystroke ||
            input.eKind == PendingInput::Activate || input.eKind == PendingInput::KeyboardCame ||
            input.eKind == PendingInput::KeyboardOffered;
        if (bFromUser) {
            const bool bActivation =
                input.eKind != PendingInput::Click && input.eKind != PendingInput::Keystroke;
            m_backend.BeginFollowing(CWindowSystem::Get().GetTopLevel(input.hWnd), bActivation);
        }
    }
    ~CFollowingInput() { m_backend.EndFollowing(); }
    CFollowingInput(const CFollowingInput&) = delete;
    CFollowingInput& operator=(const CFollowingInput&) = delete;

private:
    CFltkBackend& m_backend;
};
}  // namespace

CFltkBackend* InstalledBackend()
{
    return g_pBackend;
}

void CFltkBackend::ActivateClicked(HWND hWnd)
{
    InputActivate(hWnd);
    // The window the click left active asks for the keyboard if it lacks it, even where it was
    // active already and so saw no change: the window clicked itself, where the manager gives the
    // keyboard only as the pointer moves (evilwm) and had given it to nobody, or the modal window
    // a disabled one passes its activation on to. Only for the user's click: a manager that puts
    // the keyboard back where it wants it (dwm) would answer each request with another offer to
    // the disabled window, and the program would ask again for as long as the modal window is
    // open.
    const HWND hActive = System().GetActiveWindow();
    CDialogWindow* pActive = Find(hActive);
    if (pActive != nullptr && pActive->shown() && !HasKeyboard(*pActive))
        m_hWantsKeyboard = hActive;
}

void CFltkBackend::Dispatch(const PendingInput& input)
{
    const CFollowingInput following(*this, input);
    switch (input.eKind) {
    case PendingInput::Click: InputClick(input.hWnd); break;
    case PendingInput::Keystroke:
        InputKey(input.hWnd, input.eKey, input.bShift, input.eStroke);
        break;
    case PendingInput::KeyboardWent: InputKeyboardLost(input.hWnd); break;
    case PendingInput::Close: InputCloseRequest(input.hWnd); break;
    case PendingInput::Destroyed: CloseDestroyedWindow(input.hWnd); break;
    case PendingInput::Activate:
        RestoreHandedBack(input.hWnd);
        ActivateClicked(input.hWnd);
        break;
    case PendingInput::KeyboardCame:
        if (StillHasKeyboard(input.hWnd) && !AskAgainForBroughtBack(input.hWnd))
            InputActivate(input.hWnd);
        break;
    case PendingInput::KeyboardOffered:
        if (StillOffered(input.hWnd))
            InputActivate(input.hWnd);
        break;
    case PendingInput::WindowManagerRecord: FollowWindowManager(input.hWnd); break;
    case PendingInput::Family: KeepFamily(input.hWnd); break;
    case PendingInput::FamilyRestacked: KeepFamily(input.hWnd, FamilyLook::Restacked); break;
    case PendingInput::HandOverOver: AfterHandOver(); break;
    case PendingInput::Move:
        // A place reported is still the user's only if the window was not minimised meanwhile.
        if (CDialogWindow* pWindow = Find(input.hWnd);
            pWindow != nullptr && pWindow->IsShownAsRecorded())
            pWindow->TakeReportedPlace(input.x, input.y);
        break;
    }
    SendWantedFocus();
}

bool InstallFltkBackend(std::string* pError)
{
    if (g_pBackend != nullptr)
        return true;
    // FLTK ends the program when it cannot open the display: try first, and say why.
    Display* pDisplay = XOpenDisplay(nullptr);
    if (pDisplay == nullptr) {
        const char* pszName = std::getenv("DISPLAY");
        *pError = pszName != nullptr && *pszName != '\0'
                      ? std::string("cannot open the X display \"") + pszName + "\""
                      : std::string("no X display: DISPLAY is not set");
        return false;
    }
    if (!LoadFontConfiguration(GetFontConfigXml(), pError)) {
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
    MakeGroupLeader(AfxGetAppName());
    g_pBackend = new CFltkBackend;
    WatchXEvents(*g_pBackend);
    g_pBackend->StartRootFocus();
    // After the watch, before any window: every frame made for the program's windows is then told
    // by X, and the order is read this once.
    g_pBackend->ReadStackingOrder();
    Fl::add_check(&EndTurnOfEventLoop, nullptr);
    // After the watch: a window manager that starts or exits from here on is seen.
    g_pBackend->CheckWindowManager();
    SetDisplayBackend(g_pBackend);
    return true;
}

int RunOnFltkBackend(int argc, char* argv[])
{
    std::string strError;
    if (!InstallFltkBackend(&strError)) {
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
    Fl::remove_check(&EndTurnOfEventLoop, nullptr);
    Fl::remove_idle(&KeepAwakeForQueuedInput);
    StopWatchingXEvents();
    g_pBackend->CloseAll();
    delete g_pBackend;
    g_pBackend = nullptr;
}
