/*
 * Keeps the state of every top-level window and control in one map from handle to WindowState,
 * together with the stacking order of top-level windows, the active window and the created fonts.
 * Every change is made here and reported to the display backend through Notify as a WindowChange
 * mask. Dialogs are built from templates, with dialog units turned into pixels, and are placed
 * inside a monitor's work area. Activation restores each dialog's remembered focus, and minimising
 * or restoring carries owned windows along. A modal run goes BeginModalLoop, then EndDialog, then
 * FinishModalLoop, which re-enables the owner, moves the activation and destroys the dialog.
 */
#include "platform/window_system.h"

#include <algorithm>
#include <utility>

#include "platform/controls.h"
#include "platform/display_backend.h"
#include "platform/resource_lookup.h"
#include "platform/win_app.h"
#include "platform/wnd.h"

// Defined here rather than in the header because WindowState owns a std::unique_ptr<CWnd>, and its
// destructor needs CWnd complete, which wnd.h provides in this file.
WindowState::~WindowState() = default;

namespace {
// Turn a template point size into a pixel height at 96 dpi: for example 9 pt gives MulDiv(9, 96,
// 72) = 12 pixels.
constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;
// Past any screen's edge. Work areas and frames come from backends, which read them from other
// programs' properties that may hold anything; kept within this where they come in, no placement
// sum can overflow.
constexpr int kMaxScreenCoordinate = 1 << 20;

// Clamps each coordinate into ±kMaxScreenCoordinate and keeps right and bottom no smaller than
// left and top, so Width and Height are never negative: left 10, right 5 gives right 10 and width
// 0.
RECT WorkAreaWithinBounds(const RECT& workArea)
{
    RECT bounded;
    bounded.left = std::clamp(workArea.left, -kMaxScreenCoordinate, kMaxScreenCoordinate);
    bounded.top = std::clamp(workArea.top, -kMaxScreenCoordinate, kMaxScreenCoordinate);
    bounded.right = std::clamp(workArea.right, bounded.left, kMaxScreenCoordinate);
    bounded.bottom = std::clamp(workArea.bottom, bounded.top, kMaxScreenCoordinate);
    return bounded;
}

// No side of a frame is wider than the work area it is kept in.
FrameMargins MarginsWithinWorkArea(const FrameMargins& margins, const RECT& workArea)
{
    // A negative margin becomes 0, and one wider than the area becomes the area's size: a left
    // margin of 1000 in an 800-pixel-wide area becomes 800.
    return FrameMargins{std::clamp(margins.left, 0, workArea.Width()),
                        std::clamp(margins.top, 0, workArea.Height()),
                        std::clamp(margins.right, 0, workArea.Width()),
                        std::clamp(margins.bottom, 0, workArea.Height())};
}

// Edit and static controls are told apart by their class, and a static whose type is SS_BITMAP is
// a picture. A button's kind comes from its BS_TYPEMASK bits, so any button type other than a
// group box, automatic radio or owner-draw, a default push button included, counts as a push
// button.
ControlKind KindOf(const DlgControl& control)
{
    switch (control.eClass) {
    case ControlClass::Edit: return ControlKind::Edit;
    case ControlClass::Static:
        return (control.dwStyle & SS_TYPEMASK) == SS_BITMAP ? ControlKind::StaticPicture
                                                            : ControlKind::StaticText;
    case ControlClass::Button: break;
    }
    switch (control.dwStyle & BS_TYPEMASK) {
    case BS_GROUPBOX: return ControlKind::GroupBox;
    case BS_AUTORADIOBUTTON: return ControlKind::RadioButton;
    case BS_OWNERDRAW: return ControlKind::OwnerDrawButton;
    default: return ControlKind::PushButton;
    }
}

bool IsButtonKind(ControlKind eKind)
{
    return eKind == ControlKind::PushButton || eKind == ControlKind::OwnerDrawButton ||
           eKind == ControlKind::RadioButton;
}

// std::rotate brings the handle to the front and keeps the others in their order: [a, b, c] with c
// gives [c, a, b]. A handle not in the list leaves it unchanged.
void MoveToFront(std::vector<HWND>& order, HWND hWnd)
{
    const auto it = std::find(order.begin(), order.end(), hWnd);
    if (it != order.end())
        std::rotate(order.begin(), it, it + 1);
}

// Removes every copy of the handle; a handle not in the list is a no-op.
void Erase(std::vector<HWND>& list, HWND hWnd)
{
    list.erase(std::remove(list.begin(), list.end(), hWnd), list.end());
}
}  // namespace

CWindowSystem& CWindowSystem::Get()
{
    // Never destroyed: objects that outlive static destruction may still detach from it.
    static CWindowSystem* s_pSystem = new CWindowSystem;
    return *s_pSystem;
}

// The walk starts at hWnd's owner, so a window does not count as owned by itself, while an owner
// at any depth of the chain counts. An unknown hWnd gives false.
bool CWindowSystem::IsOwnedBy(HWND hWnd, HWND hOwner) const
{
    const WindowState* pState = Find(hWnd);
    for (const WindowState* pUp = pState != nullptr ? Find(pState->hOwner) : nullptr;
         pUp != nullptr; pUp = Find(pUp->hOwner))
        if (pUp->hWnd == hOwner)
            return true;
    return false;
}

// A null handle is answered without a map lookup. The pointer is non-const even from a const
// method, because the map holds unique_ptrs.
WindowState* CWindowSystem::Find(HWND hWnd) const
{
    if (hWnd == nullptr)
        return nullptr;
    const auto it = m_windows.find(hWnd);
    return it != m_windows.end() ? it->second.get() : nullptr;
}

const WindowState* CWindowSystem::GetState(HWND hWnd) const
{
    return Find(hWnd);
}

// All state changes reach the backend through here; nWhat may combine several WindowChange bits.
void CWindowSystem::Notify(HWND hWnd, unsigned nWhat)
{
    GetDisplayBackend().OnWindowChanged(hWnd, nWhat);
}

// The focus is the focused control of the active window. With no active window, or an active one
// with no focused control, the result is nullptr.
HWND CWindowSystem::GetFocus() const
{
    const WindowState* pActive = Find(m_hActive);
    return pActive != nullptr ? pActive->hFocus : nullptr;
}

// Searches in creation order, so with duplicate ids the first control wins. A handle that is not a
// top-level window gives nullptr.
HWND CWindowSystem::GetDlgItem(HWND hDlg, int nId) const
{
    const WindowState* pDlg = Find(hDlg);
    if (pDlg == nullptr || !pDlg->bTopLevel)
        return nullptr;
    for (HWND hControl : pDlg->controls)
        if (Find(hControl)->nId == nId)
            return hControl;
    return nullptr;
}

// A control maps to its dialog and a top-level window to itself; an unknown handle gives nullptr.
HWND CWindowSystem::GetTopLevel(HWND hWnd) const
{
    const WindowState* pState = Find(hWnd);
    if (pState == nullptr)
        return nullptr;
    return pState->bTopLevel ? hWnd : pState->hParent;
}

// Unlike the bVisible flag, a control counts only while its dialog's flag is set too. Minimising
// does not clear bVisible, so a minimised window still counts as visible here.
bool CWindowSystem::IsWindowVisible(HWND hWnd) const
{
    const WindowState* pState = Find(hWnd);
    if (pState == nullptr || !pState->bVisible)
        return false;
    return pState->bTopLevel || IsWindowVisible(pState->hParent);
}

bool CWindowSystem::IsWindowEnabled(HWND hWnd) const
{
    const WindowState* pState = Find(hWnd);
    return pState != nullptr && pState->bEnabled;
}

// An unknown or deleted font gives nullptr.
const FontSpec* CWindowSystem::GetFont(HFONT hFont) const
{
    const auto it = m_fonts.find(hFont);
    return it != m_fonts.end() ? &it->second : nullptr;
}

// A font set on the window is used only while it still exists, else the dialog's template font; an
// unknown window gives an empty FontSpec.
FontSpec CWindowSystem::GetEffectiveFont(HWND hWnd) const
{
    const WindowState* pState = Find(hWnd);
    if (pState == nullptr)
        return {};
    if (const FontSpec* pFont = GetFont(pState->hFont))
        return *pFont;
    const WindowState* pDlg = Find(GetTopLevel(hWnd));
    return pDlg != nullptr ? pDlg->templateFont : FontSpec{};
}

// The result is the enabled push button at the tab origin, else the BS_DEFPUSHBUTTON button if it
// is enabled, else nullptr. Owner-drawn and radio buttons at the origin fall through to the
// default push button. InputKey sends IDOK for Enter only when this returns nullptr and the dialog
// has no default push button at all.
HWND CWindowSystem::GetDefaultButton(HWND hDlg) const
{
    const WindowState* pDlg = Find(hDlg);
    if (pDlg == nullptr || !pDlg->bTopLevel)
        return nullptr;
    // The focused push button, or the one that lost the focus by being hidden; a disabled one
    // cannot be pressed and gives the part back to the dialog's own default button.
    const HWND hOrigin = GetTabOrigin(hDlg);
    if (const WindowState* pOrigin = Find(hOrigin);
        pOrigin != nullptr && pOrigin->eKind == ControlKind::PushButton && pOrigin->bEnabled)
        return hOrigin;
    const HWND hDefPush = GetDefPushButton(hDlg);
    return IsWindowEnabled(hDefPush) ? hDefPush : nullptr;
}

// The first control in creation order whose type is BS_DEFPUSHBUTTON, whether or not it is enabled
// or visible.
HWND CWindowSystem::GetDefPushButton(HWND hDlg) const
{
    const WindowState* pDlg = Find(hDlg);
    if (pDlg == nullptr || !pDlg->bTopLevel)
        return nullptr;
    for (HWND hControl : pDlg->controls) {
        const WindowState* pControl = Find(hControl);
        if (pControl->eKind == ControlKind::PushButton &&
            (pControl->dwStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return hControl;
    }
    return nullptr;
}

// Walks the controls in tab order from hFrom, wrapping at the ends, and returns the first one with
// WS_TABSTOP that has its own visible and enabled flags set. When hFrom is not among the controls,
// the start is just before the first one going forward, or just after the last going back.
HWND CWindowSystem::GetNextTabStop(HWND hDlg, HWND hFrom, bool bPrevious) const
{
    const WindowState* pDlg = Find(hDlg);
    if (pDlg == nullptr || !pDlg->bTopLevel || pDlg->controls.empty())
        return nullptr;
    const std::vector<HWND>& controls = pDlg->controls;
    const int nCount = static_cast<int>(controls.size());
    const auto itFrom = std::find(controls.begin(), controls.end(), hFrom);
    int nStart = static_cast<int>(itFrom - controls.begin());
    if (itFrom == controls.end())
        nStart = bPrevious ? nCount : -1;
    for (int nStep = 1; nStep <= nCount; ++nStep) {
        // The double modulo is needed because C++ % keeps the sign of a negative dividend. With 4
        // controls, going back one step from index 0 gives ((-1 % 4) + 4) % 4 = 3, and going
        // forward from index 3 gives 0. hFrom itself is checked last, so it is returned when it is
        // the only tab stop.
        const int nIndex = ((nStart + (bPrevious ? -nStep : nStep)) % nCount + nCount) % nCount;
        const WindowState* pControl = Find(controls[static_cast<std::size_t>(nIndex)]);
        if ((pControl->dwStyle & WS_TABSTOP) && pControl->bVisible && pControl->bEnabled)
            return pControl->hWnd;
    }
    return nullptr;
}

// The visible window owned at any depth by hOwner that was activated most recently and later than
// hOwner itself, or else hOwner. The comparison is strict, so a window never activated, with stamp
// 0, is never picked.
HWND CWindowSystem::GetLastActivePopup(HWND hOwner) const
{
    const WindowState* pOwner = Find(hOwner);
    if (pOwner == nullptr)
        return nullptr;
    HWND hBest = hOwner;
    std::uint64_t nBestStamp = pOwner->nActivationStamp;
    for (HWND hWnd : m_zOrder) {
        const WindowState* pState = Find(hWnd);
        if (pState->bVisible && pState->nActivationStamp > nBestStamp && IsOwnedBy(hWnd, hOwner)) {
            hBest = hWnd;
            nBestStamp = pState->nActivationStamp;
        }
    }
    return hBest;
}

CWnd* CWindowSystem::GetObject(HWND hWnd) const
{
    const WindowState* pState = Find(hWnd);
    return pState != nullptr ? pState->pObject : nullptr;
}

// The dialog starts hidden, at client origin 0,0, with its pixel size taken from the template;
// PlaceNewWindow places it later. Controls are visible only with WS_VISIBLE. A control passed as
// the owner is replaced by its dialog.
HWND CWindowSystem::CreateDialogWindow(const DlgTemplate& dlgTemplate, HWND hOwner, CWnd* pObject)
{
    auto pDlg = std::make_unique<WindowState>();
    const HWND hDlg = NewHandle();
    pDlg->hWnd = hDlg;
    pDlg->bTopLevel = true;
    pDlg->nId = dlgTemplate.nId;
    pDlg->strText = dlgTemplate.pszCaption != nullptr ? dlgTemplate.pszCaption : "";
    pDlg->dwStyle = dlgTemplate.dwStyle;
    pDlg->dwExStyle = dlgTemplate.dwExStyle;
    pDlg->bEnabled = (dlgTemplate.dwStyle & WS_DISABLED) == 0;
    pDlg->hOwner = GetTopLevel(hOwner);
    pDlg->nTemplateX = dlgTemplate.x;
    pDlg->nTemplateY = dlgTemplate.y;
    // DS_SYSMODAL or WS_EX_TOPMOST keeps the window above all non-topmost ones in Restack.
    pDlg->bTopmost = (dlgTemplate.dwStyle & DS_SYSMODAL) || (dlgTemplate.dwExStyle & WS_EX_TOPMOST);
    const char* pszFace = dlgTemplate.pszFontFace != nullptr ? dlgTemplate.pszFontFace : "";
    // The template point size is stored both in tenths of a point and as a pixel height: 9 pt
    // gives 90 and 12.
    pDlg->templateFont = FontSpec{pszFace, dlgTemplate.nPointSize * 10,
                                  MulDiv(dlgTemplate.nPointSize, kScreenDpi, kPointsPerInch)};
    pDlg->baseUnits = GetDialogBaseUnits(pszFace, dlgTemplate.nPointSize);
    const DialogBaseUnits base = pDlg->baseUnits;
    pDlg->rect = RECT{0, 0, DialogUnitsToPixelsX(dlgTemplate.cx, base),
                      DialogUnitsToPixelsY(dlgTemplate.cy, base)};

    for (const DlgControl& control : dlgTemplate.controls) {
        auto pControl = std::make_unique<WindowState>();
        const HWND hControl = NewHandle();
        pControl->hWnd = hControl;
        pControl->nId = control.nId;
        pControl->strText = control.pszText != nullptr ? control.pszText : "";
        pControl->dwStyle = control.dwStyle;
        pControl->dwExStyle = control.dwExStyle;
        pControl->bVisible = (control.dwStyle & WS_VISIBLE) != 0;
        pControl->bEnabled = (control.dwStyle & WS_DISABLED) == 0;
        pControl->eKind = KindOf(control);
        pControl->hParent = hDlg;
        const int x = DialogUnitsToPixelsX(control.x, base);
        const int y = DialogUnitsToPixelsY(control.y, base);
        pControl->rect = RECT{x, y, x + DialogUnitsToPixelsX(control.cx, base),
                              y + DialogUnitsToPixelsY(control.cy, base)};
        // Without a known bitmap, the picture keeps the size its template gives it.
        if (pControl->eKind == ControlKind::StaticPicture) {
            pControl->nBitmapId = control.nBitmapId;
            // A picture control takes its bitmap's own size.
            if (const BitmapInfo* pBitmap = LookupBitmap(control.nBitmapId))
                pControl->rect = RECT{x, y, x + pBitmap->nWidth, y + pBitmap->nHeight};
        }
        pDlg->controls.push_back(hControl);
        m_windows.emplace(hControl, std::move(pControl));
    }
    // The controls start stacked in creation order.
    pDlg->controlZOrder = pDlg->controls;
    m_windows.emplace(hDlg, std::move(pDlg));
    // The new window goes to the front, and Restack then lets it sink below any topmost windows
    // unless it is topmost itself.
    m_zOrder.insert(m_zOrder.begin(), hDlg);
    Restack(hDlg);
    // The object is attached before the backend hears of the window, so the backend can already
    // find it.
    if (pObject != nullptr)
        AttachObject(hDlg, pObject);
    GetDisplayBackend().OnWindowCreated(hDlg);
    return hDlg;
}

// Attaching the object already attached does nothing. Attaching another object clears the old
// object's handle first. Only controls get PreSubclassWindow.
void CWindowSystem::AttachObject(HWND hWnd, CWnd* pObject)
{
    WindowState* pState = Find(hWnd);
    if (pState == nullptr || pObject == nullptr || pState->pObject == pObject)
        return;
    if (pState->pObject != nullptr)
        pState->pObject->m_hWnd = nullptr;
    pState->pObject = pObject;
    pObject->m_hWnd = hWnd;
    if (!pState->bTopLevel)
        pObject->PreSubclassWindow();
}

// The object's handle is cleared in every case, but the window is touched only if this object is
// still the one attached. A top-level window whose object goes away is destroyed; a control just
// loses its object.
void CWindowSystem::ObjectGone(CWnd* pObject)
{
    const HWND hWnd = pObject->m_hWnd;
    pObject->m_hWnd = nullptr;
    WindowState* pState = Find(hWnd);
    if (pState == nullptr || pState->pObject != pObject)
        return;
    pState->pObject = nullptr;
    if (pState->bTopLevel)
        DestroyWindow(hWnd);
}

CWnd* CWindowSystem::GetControlObject(HWND hControl)
{
    WindowState* pState = Find(hControl);
    if (pState == nullptr)
        return nullptr;
    if (pState->pObject != nullptr || pState->bTopLevel)
        return pState->pObject;
    if (!pState->pStandIn) {
        if (IsButtonKind(pState->eKind) || pState->eKind == ControlKind::GroupBox)
            pState->pStandIn = std::make_unique<CButton>();
        else if (pState->eKind == ControlKind::Edit)
            pState->pStandIn = std::make_unique<CEdit>();
        else
            pState->pStandIn = std::make_unique<CStatic>();
        pState->pStandIn->m_hWnd = hControl;
    }
    return pState->pStandIn.get();
}

// Objects are gathered while all states are released and only then given PostNcDestroy, so each
// object sees its window fully gone.
void CWindowSystem::DestroyWindow(HWND hWnd)
{
    std::vector<CWnd*> postNcDestroy;
    DestroyOne(hWnd, postNcDestroy);
    // Last, because an object may delete itself here.
    for (CWnd* pObject : postNcDestroy)
        pObject->PostNcDestroy();
}

// bDestroying stops a second destruction of the same window, for example when owner and owned
// reach each other or a call comes in during destruction.
void CWindowSystem::DestroyOne(HWND hWnd, std::vector<CWnd*>& postNcDestroy)
{
    WindowState* pState = Find(hWnd);
    if (pState == nullptr || pState->bDestroying)
        return;
    pState->bDestroying = true;

    auto releaseState = [this, &postNcDestroy](HWND hGone) {
        auto it = m_windows.find(hGone);
        std::unique_ptr<WindowState> pGone = std::move(it->second);
        m_windows.erase(it);
        if (pGone->pObject != nullptr) {
            pGone->pObject->m_hWnd = nullptr;
            postNcDestroy.push_back(pGone->pObject);
        }
        if (pGone->pStandIn)
            pGone->pStandIn->m_hWnd = nullptr;
    };

    // A single control is unlinked from its dialog's lists and focus fields, unless the whole
    // dialog is being destroyed and its lists are going away anyway.
    if (!pState->bTopLevel) {
        WindowState* pDlg = Find(pState->hParent);
        if (pDlg != nullptr && !pDlg->bDestroying) {
            Erase(pDlg->controls, hWnd);
            Erase(pDlg->controlZOrder, hWnd);
            if (pDlg->hFocus == hWnd)
                pDlg->hFocus = nullptr;
            if (pDlg->hTabFrom == hWnd)
                pDlg->hTabFrom = nullptr;
        }
        GetDisplayBackend().OnWindowDestroyed(hWnd);
        releaseState(hWnd);
        return;
    }

    // Owned windows go first, without telling anybody.
    std::vector<HWND> owned;
    // The owned windows are collected before any is destroyed, because each destruction erases
    // from m_zOrder and would disturb this loop.
    for (HWND hOther : m_zOrder)
        if (Find(hOther)->hOwner == hWnd)
            owned.push_back(hOther);
    for (HWND hOwned : owned)
        DestroyOne(hOwned, postNcDestroy);

    // Destroying the application's main window clears m_pMainWnd and sets m_bQuitting.
    if (CWinApp* pApp = AfxGetApp();
        pApp != nullptr && pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->m_hWnd == hWnd) {
        pApp->m_pMainWnd = nullptr;
        m_bQuitting = true;
    }

    GetDisplayBackend().OnWindowDestroyed(hWnd);
    // Copied out because releaseState(hWnd) below frees pState. The controls of a destroyed dialog
    // get no OnWindowDestroyed of their own; the backend hears only of the dialog.
    const HWND hOwner = pState->hOwner;
    const std::vector<HWND> controls = pState->controls;
    for (HWND hControl : controls)
        releaseState(hControl);
    Erase(m_zOrder, hWnd);
    releaseState(hWnd);
    // The activation goes back to the owner if Activate accepts it (it must be visible, enabled
    // and not minimised), else to the next window that can take it.
    if (m_hActive == hWnd) {
        m_hActive = nullptr;
        if (!Activate(hOwner))
            ActivateNextAfter(hWnd);
    }
}

// A null text counts as empty, and an unchanged text sends no notification.
void CWindowSystem::SetText(HWND hWnd, const char* pszText)
{
    WindowState* pState = Find(hWnd);
    if (pState == nullptr)
        return;
    const std::string strText = pszText != nullptr ? pszText : "";
    if (pState->strText == strText)
        return;
    pState->strText = strText;
    Notify(hWnd, ChangeText);
}

// Returns the window's own previous visible flag. For a control, every command other than SW_HIDE
// shows it, and hiding the focused control of the active dialog moves the focus into hTabFrom.
bool CWindowSystem::Show(HWND hWnd, int nCmdShow)
{
    WindowState* pState = Find(hWnd);
    if (pState == nullptr)
        return false;
    const bool bWasVisible = pState->bVisible;
    if (!pState->bTopLevel) {
        const bool bVisible = nCmdShow != SW_HIDE;
        if (bVisible != bWasVisible) {
            pState->bVisible = bVisible;
            if (!bVisible)
                DropFocusOf(hWnd);
            Notify(hWnd, ChangeVisible);
        }
        return bWasVisible;
    }
    switch (nCmdShow) {
    case SW_HIDE:
        // An explicit hide cancels bHiddenWithOwner, so restoring the owner later does not bring
        // this window back.
        pState->bHiddenWithOwner = false;
        if (bWasVisible) {
            pState->bVisible = false;
            Notify(hWnd, ChangeVisible);
            if (m_hActive == hWnd)
                ActivateNextAfter(hWnd);
        }
        break;
    case SW_MINIMIZE: Minimize(hWnd); break;
    // SW_SHOW leaves a minimised window minimised, and Activate then refuses it. Every other
    // command restores it first and then activates it.
    default:
        if (pState->bMinimized && nCmdShow != SW_SHOW)
            Restore(hWnd);
        if (!bWasVisible) {
            pState->bVisible = true;
            Notify(hWnd, ChangeVisible);
        }
        Activate(hWnd);
        break;
    }
    return bWasVisible;
}

// Returns whether the window was disabled before. Disabling a control drops its focus as hiding
// does; disabling a top-level window leaves the activation where it is.
bool CWindowSystem::Enable(HWND hWnd, bool bEnable)
{
    WindowState* pState = Find(hWnd);
    if (pState == nullptr)
        return false;
    const bool bWasDisabled = !pState->bEnabled;
    if (pState->bEnabled == bEnable)
        return bWasDisabled;
    pState->bEnabled = bEnable;
    if (!bEnable && !pState->bTopLevel)
        DropFocusOf(hWnd);
    Notify(hWnd, ChangeEnabled);
    return bWasDisabled;
}

// Ignored for top-level windows and for an unchanged state.
void CWindowSystem::SetCheck(HWND hControl, bool bChecked)
{
    WindowState* pState = Find(hControl);
    if (pState == nullptr || pState->bTopLevel || pState->bChecked == bChecked)
        return;
    pState->bChecked = bChecked;
    Notify(hControl, ChangeChecked);
}

// Each radio in the group is set to checked exactly when it is hRadio. The group holds radio
// buttons only, so for any other control this unchecks the group.
void CWindowSystem::CheckRadioInGroup(HWND hRadio)
{
    for (HWND hMember : GetRadioGroup(hRadio))
        SetCheck(hMember, hMember == hRadio);
}

// The group starts at the nearest control at or before hRadio that has WS_GROUP (the first control
// if none has it) and ends before the next control with WS_GROUP; only radio buttons in that run
// are kept. With controls [A(WS_GROUP), r1, r2, B(WS_GROUP), r3], r2 gives [r1, r2].
std::vector<HWND> CWindowSystem::GetRadioGroup(HWND hRadio) const
{
    std::vector<HWND> group;
    const WindowState* pRadio = Find(hRadio);
    if (pRadio == nullptr || pRadio->bTopLevel)
        return group;
    const std::vector<HWND>& controls = Find(pRadio->hParent)->controls;
    const std::size_t nIndex = static_cast<std::size_t>(
        std::find(controls.begin(), controls.end(), hRadio) - controls.begin());
    std::size_t nStart = 0;
    // Counts i down from nIndex to 0 inclusive; testing i-- > 0 keeps the unsigned index from
    // wrapping below zero.
    for (std::size_t i = nIndex + 1; i-- > 0;) {
        if (Find(controls[i])->dwStyle & WS_GROUP) {
            nStart = i;
            break;
        }
    }
    for (std::size_t i = nStart; i < controls.size(); ++i) {
        const WindowState* pControl = Find(controls[i]);
        if (i > nStart && (pControl->dwStyle & WS_GROUP))
            break;
        if (pControl->eKind == ControlKind::RadioButton)
            group.push_back(controls[i]);
    }
    return group;
}

void CWindowSystem::SetFont(HWND hWnd, HFONT hFont, bool bRedraw)
{
    WindowState* pState = Find(hWnd);
    if (pState == nullptr)
        return;
    // An unknown font handle is stored as nullptr, which means the template font.
    pState->hFont = GetFont(hFont) != nullptr ? hFont : nullptr;
    Notify(hWnd, ChangeFont | (bRedraw ? ChangeRedraw : 0u));
}

void CWindowSystem::Invalidate(HWND hWnd)
{
    // Null and unknown handles are ignored, so callers may pass nullptr.
    if (Find(hWnd) != nullptr)
        Notify(hWnd, ChangeRedraw);
}

// Sends no notification; the new pictures are drawn at the next ChangeRedraw.
void CWindowSystem::SetButtonPictures(HWND hControl,
                                      const std::array<int, kButtonPictureCount>& anBitmap)
{
    WindowState* pState = Find(hControl);
    if (pState != nullptr && !pState->bTopLevel)
        pState->anButtonBitmap = anBitmap;
}

// A top-level window goes through Restack, so owned and topmost windows may still stay above it. A
// control moves to the front of its dialog's stacking order. ChangeZOrder is sent even when
// nothing moved.
void CWindowSystem::BringToTop(HWND hWnd)
{
    WindowState* pState = Find(hWnd);
    if (pState == nullptr)
        return;
    if (pState->bTopLevel)
        Restack(hWnd);
    else
        MoveToFront(Find(pState->hParent)->controlZOrder, hWnd);
    Notify(hWnd, ChangeZOrder);
}

// Returns the icon the slot held before; controls have no icons and get nullptr.
HICON CWindowSystem::SetIcon(HWND hWnd, HICON hIcon, bool bBig)
{
    WindowState* pState = Find(hWnd);
    if (pState == nullptr || !pState->bTopLevel)
        return nullptr;
    HICON& hSlot = bBig ? pState->hIconBig : pState->hIconSmall;
    const HICON hOld = hSlot;
    hSlot = hIcon;
    Notify(hWnd, ChangeIcon);
    return hOld;
}

// Focusing the dialog itself clears its focused control. Neither the window's activation nor the
// control's visible and enabled state is checked here. The notification goes to the dialog, not to
// the control.
void CWindowSystem::SetFocus(HWND hControl)
{
    WindowState* pState = Find(hControl);
    if (pState == nullptr)
        return;
    WindowState* pDlg = pState->bTopLevel ? pState : Find(pState->hParent);
    const HWND hFocus = pState->bTopLevel ? nullptr : hControl;
    // The focus set on purpose, on a control or on the dialog itself, is where Tab starts now,
    // and the default-button frame may move with it.
    if (pDlg->hFocus == hFocus && pDlg->hTabFrom == nullptr)
        return;
    pDlg->hTabFrom = nullptr;
    pDlg->hFocus = hFocus;
    Notify(pDlg->hWnd, ChangeFocus);
}

// Runs only when the control holds the focus of the active dialog; LoseFocus then keeps it as
// hTabFrom so that Tab goes on from it.
void CWindowSystem::DropFocusOf(HWND hControl)
{
    const WindowState* pState = Find(hControl);
    WindowState* pDlg = Find(pState->hParent);
    // An inactive window keeps the control it will give the focus back to; whether that control
    // can still take it is decided when the window is activated again.
    if (pDlg == nullptr || pDlg->hFocus != hControl || m_hActive != pDlg->hWnd)
        return;
    LoseFocus(*pDlg, hControl);
}

void CWindowSystem::LoseFocus(WindowState& dlg, HWND hControl)
{
    dlg.hFocus = nullptr;
    dlg.hTabFrom = hControl;
    Notify(dlg.hWnd, ChangeFocus);
}

// The focused control, else the control that last lost the focus by being hidden or disabled, else
// nullptr.
HWND CWindowSystem::GetTabOrigin(HWND hDlg) const
{
    const WindowState* pDlg = Find(hDlg);
    if (pDlg == nullptr)
        return nullptr;
    return pDlg->hFocus != nullptr ? pDlg->hFocus : pDlg->hTabFrom;
}

// Called by Activate when the active window changes. With no remembered control the first tab stop
// is focused. A remembered control that can still take the focus gets it back. A control that
// cannot is moved from hFocus to hTabFrom; one already in hTabFrom stays there.
void CWindowSystem::RestoreFocus(HWND hDlg)
{
    WindowState* pDlg = Find(hDlg);
    const HWND hRemembered = GetTabOrigin(hDlg);
    if (hRemembered == nullptr) {
        // Never had a focused control: the first one that can take it.
        if (const HWND hFirst = GetNextTabStop(hDlg, nullptr, false); hFirst != nullptr)
            SetFocus(hFirst);
        return;
    }
    if (const WindowState* pFocus = Find(hRemembered);
        pFocus != nullptr && pFocus->bVisible && pFocus->bEnabled) {
        SetFocus(hRemembered);
        return;
    }
    // Disabled or hidden while the window was in the background: the window comes back as if that
    // had happened while the control had the focus, so a key meant for it presses nothing else.
    if (pDlg->hFocus != nullptr)
        LoseFocus(*pDlg, hRemembered);
}

// Refused for controls and for hidden, disabled or minimised windows. Every call, even on the
// window already active, takes a new stamp and restacks, while the focus is restored only when the
// active window changes.
bool CWindowSystem::Activate(HWND hWnd)
{
    WindowState* pState = Find(hWnd);
    if (pState == nullptr || !pState->bTopLevel || !pState->bVisible || !pState->bEnabled ||
        pState->bMinimized)
        return false;
    pState->nActivationStamp = ++m_nLastActivation;
    const HWND hOld = m_hActive;
    m_hActive = hWnd;
    Restack(hWnd);
    if (hOld != hWnd)
        RestoreFocus(hWnd);
    if (hOld != hWnd && Find(hOld) != nullptr)
        Notify(hOld, ChangeActive);
    Notify(hWnd, ChangeActive | ChangeZOrder);
    return true;
}

// An enabled window is activated itself. A disabled one passes the activation to its last active
// popup, and fails when that popup is the window itself or is disabled too. Restoring a minimised
// popup ends in ActivateOrLastPopup on it, so success is read from m_hActive afterwards.
bool CWindowSystem::ActivateOrLastPopup(HWND hWnd)
{
    const WindowState* pState = Find(hWnd);
    if (pState == nullptr || !pState->bTopLevel)
        return false;
    if (pState->bEnabled)
        return Activate(hWnd);
    const HWND hPopup = GetLastActivePopup(hWnd);
    if (hPopup == hWnd || !Find(hPopup)->bEnabled)
        return false;
    // The window the run waits on comes back first when it was minimised on its own; restoring
    // it activates it.
    if (Find(hPopup)->bMinimized) {
        Restore(hPopup);
        return m_hActive == hPopup;
    }
    return Activate(hPopup);
}

// Clears the activation, then tries hGone's owner and then each window in stacking order, topmost
// first, except hGone. Only when nothing takes the activation is the previously active window told
// that it lost it.
void CWindowSystem::ActivateNextAfter(HWND hGone)
{
    const HWND hOld = m_hActive;
    m_hActive = nullptr;
    const WindowState* pGone = Find(hGone);
    if (pGone != nullptr && pGone->hOwner != hGone && Activate(pGone->hOwner))
        return;
    for (HWND hWnd : m_zOrder)
        if (hWnd != hGone && Activate(hWnd))
            return;
    if (hOld != nullptr && Find(hOld) != nullptr)
        Notify(hOld, ChangeActive);
}

// Three steps. hFront moves to the front; every window it owns at any depth moves in front of it,
// in its existing relative order; then a stable partition lifts topmost windows above all others.
// With order [A, B, C] and C owned by B, Restack(B) gives [B, A, C], then [C, B, A].
void CWindowSystem::Restack(HWND hFront)
{
    MoveToFront(m_zOrder, hFront);
    // Owned windows stay in front of their owner.
    std::vector<HWND> owned;
    for (HWND hWnd : m_zOrder)
        if (IsOwnedBy(hWnd, hFront))
            owned.push_back(hWnd);
    for (HWND hWnd : owned)
        Erase(m_zOrder, hWnd);
    m_zOrder.insert(m_zOrder.begin(), owned.begin(), owned.end());
    // Topmost windows stay above all others.
    std::stable_partition(m_zOrder.begin(), m_zOrder.end(),
                          [this](HWND hWnd) { return Find(hWnd)->bTopmost; });
}

// Visible owned windows are hidden and marked bHiddenWithOwner so that Restore can bring them
// back; their own bMinimized is cleared. If the active window is then hidden or minimised, the
// activation moves on.
void CWindowSystem::Minimize(HWND hWnd)
{
    WindowState* pState = Find(hWnd);
    // A hidden window, one hidden with its owner included, has nothing on the screen to minimise.
    if (pState == nullptr || !pState->bTopLevel || pState->bMinimized || !pState->bVisible)
        return;
    pState->bMinimized = true;
    Notify(hWnd, ChangeVisible);
    for (HWND hOther : std::vector<HWND>(m_zOrder)) {
        WindowState* pOther = Find(hOther);
        if (IsOwnedBy(hOther, hWnd) && pOther->bVisible) {
            // One minimised on its own before comes back with its owner as an ordinary window.
            pOther->bVisible = false;
            pOther->bMinimized = false;
            pOther->bHiddenWithOwner = true;
            Notify(hOther, ChangeVisible);
        }
    }
    if (const WindowState* pActive = Find(m_hActive);
        pActive != nullptr && (!pActive->bVisible || pActive->bMinimized))
        ActivateNextAfter(m_hActive);
}

// Restoring a window hidden with its owner restores its nearest minimised ancestor instead and
// stops there. Without one, it falls through and then does nothing unless the window is itself
// minimised.
void CWindowSystem::Restore(HWND hWnd)
{
    WindowState* pState = Find(hWnd);
    if (pState == nullptr || !pState->bTopLevel)
        return;
    // A window hidden with its minimised owner comes back only with it: restoring it restores
    // the owner, whichever of the two the window manager names first.
    if (pState->bHiddenWithOwner) {
        for (WindowState* pUp = Find(pState->hOwner); pUp != nullptr; pUp = Find(pUp->hOwner)) {
            if (pUp->bMinimized) {
                Restore(pUp->hWnd);
                return;
            }
        }
    }
    if (!pState->bMinimized)
        return;
    pState->bMinimized = false;
    Notify(hWnd, ChangeVisible);
    for (HWND hOther : std::vector<HWND>(m_zOrder)) {
        WindowState* pOther = Find(hOther);
        // Only owned windows that are hidden with the owner or minimised are touched; the
        // minimised ones were still visible and only lose the minimised flag.
        if (!IsOwnedBy(hOther, hWnd) || !(pOther->bHiddenWithOwner || pOther->bMinimized))
            continue;
        // Every window of the family is shown again as an ordinary one, also one minimised on its
        // own before its owner: a minimised window the owner cannot bring back would be lost.
        if (pOther->bHiddenWithOwner)
            pOther->bVisible = true;
        pOther->bHiddenWithOwner = false;
        pOther->bMinimized = false;
        Notify(hOther, ChangeVisible);
    }
    // Restored where no monitor is (monitors went while it was minimised, or a window manager put
    // it there), a window is brought onto the nearest monitor.
    BringOntoMonitor(hWnd);
    for (HWND hOther : std::vector<HWND>(m_zOrder))
        if (IsOwnedBy(hOther, hWnd) && Find(hOther)->bVisible)
            BringOntoMonitor(hOther);
    // Activation goes to the window, or to its last popup if a modal run has disabled it.
    ActivateOrLastPopup(hWnd);
}

// Keeps the size and sets the client origin as given, without any bounds check.
void CWindowSystem::MoveTopLevel(HWND hWnd, int x, int y)
{
    WindowState* pState = Find(hWnd);
    if (pState == nullptr || !pState->bTopLevel)
        return;
    pState->rect = RECT{x, y, x + pState->rect.Width(), y + pState->rect.Height()};
    Notify(hWnd, ChangeGeometry);
}

// The recorded place is read and cleared by the next PlaceNewWindow. An unknown or control handle
// just clears it.
void CWindowSystem::NoteSuccessorOf(HWND hWnd)
{
    const WindowState* pState = Find(hWnd);
    m_successorPlace.reset();
    if (pState != nullptr && pState->bTopLevel)
        m_successorPlace = pState->rect;
}

// The monitor near pNear supplies both the full bounds and the work area, each clamped. The frame
// is first clamped to the monitor to compute the outer size that AreaToHold must fit, then clamped
// again to the chosen work area. KeepInside uses the returned margins.
CWindowSystem::Area CWindowSystem::AreaFor(const WindowState& state, const RECT* pNear) const
{
    IDisplayBackend& backend = GetDisplayBackend();
    const MonitorArea monitor = backend.GetMonitor(pNear);
    const RECT bounds = WorkAreaWithinBounds(monitor.bounds);
    const RECT told = WorkAreaWithinBounds(monitor.workArea);
    const FrameMargins frame =
        backend.GetFrameMargins(state.dwStyle, state.dwExStyle, state.hOwner != nullptr);
    // A frame no wider than the monitor decides whether the work area holds the window; then no
    // wider than the area that does.
    const FrameMargins onMonitor = MarginsWithinWorkArea(frame, bounds);
    const RECT workArea =
        AreaToHold(MonitorArea{bounds, told}, state.rect.Width() + onMonitor.left + onMonitor.right,
                   state.rect.Height() + onMonitor.top + onMonitor.bottom);
    return Area{workArea, bounds, MarginsWithinWorkArea(frame, workArea)};
}

// Worked case: a work area 800 wide, margins 8 and 8, a client 300 wide and x = 700 give min(700,
// 800 - 8 - 300) = 492, then max(492, 8) = 492. A client 1000 wide gives min(x, -208), then
// max(-208, 8) = 8, so the left edge stays on the screen.
void CWindowSystem::KeepInside(HWND hWnd, int x, int y, const Area& area)
{
    const WindowState* pState = Find(hWnd);
    const FrameMargins& margins = area.margins;
    const RECT& workArea = area.workArea;
    // Inside the work area, frame included. Right and bottom edges first, so that a window larger
    // than the work area keeps its top-left corner (and its title bar) on the screen.
    x = std::max(std::min(x, workArea.right - margins.right - pState->rect.Width()),
                 workArea.left + margins.left);
    y = std::max(std::min(y, workArea.bottom - margins.bottom - pState->rect.Height()),
                 workArea.top + margins.top);
    MoveTopLevel(hWnd, x, y);
}

// The window is centred when the template asks for DS_CENTER, or when it names position 0,0 and
// has no owner or a disabled one. The template corner counts from the owner's client origin, or
// from the screen origin without an owner. With DS_CENTER, or with an owner that is hidden or
// minimised, it is centred in the work area, else on the owner's client area. In every case the
// result is then kept inside the work area.
void CWindowSystem::PlaceNewWindow(HWND hWnd)
{
    WindowState* pState = Find(hWnd);
    if (pState == nullptr || !pState->bTopLevel)
        return;
    const WindowState* pOwner = Find(pState->hOwner);
    const int nWidth = pState->rect.Width();
    const int nHeight = pState->rect.Height();
    // Told for the window that comes next, whichever it is.
    const std::optional<RECT> successorPlace = std::exchange(m_successorPlace, std::nullopt);

    const bool bAtOrigin = pState->nTemplateX == 0 && pState->nTemplateY == 0;
    const bool bCentre =
        (pState->dwStyle & DS_CENTER) || (bAtOrigin && (pOwner == nullptr || !pOwner->bEnabled));
    // A template position names where the window's outer corner goes, frame and title bar
    // included; the state keeps the client origin, which lies inside the frame.
    const int nCornerX = (pOwner != nullptr ? pOwner->rect.left : 0) +
                         DialogUnitsToPixelsX(pState->nTemplateX, pState->baseUnits);
    const int nCornerY = (pOwner != nullptr ? pOwner->rect.top : 0) +
                         DialogUnitsToPixelsY(pState->nTemplateY, pState->baseUnits);
    // An owned window opens on the monitor of its owner's centre, wherever its template puts it;
    // one without an owner on the monitor of the window whose place it takes, else centred on the
    // first monitor, else at its template place.
    const RECT corner{nCornerX, nCornerY, nCornerX, nCornerY};
    // Which monitor is used: the owner's, else the window noted by NoteSuccessorOf, else the first
    // (nullptr) when centring, else the one at the template corner.
    const RECT* pNear = pOwner != nullptr ? &pOwner->rect
                        : successorPlace  ? &*successorPlace
                        : bCentre         ? nullptr
                                          : &corner;
    const Area area = AreaFor(*pState, pNear);
    const RECT& workArea = area.workArea;
    const FrameMargins& margins = area.margins;

    int x = nCornerX + margins.left;
    int y = nCornerY + margins.top;
    if (bCentre && pOwner != nullptr && !(pState->dwStyle & DS_CENTER) && pOwner->bVisible &&
        !pOwner->bMinimized) {
        x = pOwner->rect.left + (pOwner->rect.Width() - nWidth) / 2;
        y = pOwner->rect.top + (pOwner->rect.Height() - nHeight) / 2;
    } else if (bCentre) {
        const int nOuterWidth = nWidth + margins.left + margins.right;
        const int nOuterHeight = nHeight + margins.top + margins.bottom;
        // Centres the outer frame: a work area from 0 to 1920, a client 400 wide and margins 8 and
        // 8 give an outer width of 416 and x = (1920 - 416) / 2 + 8 = 760.
        x = workArea.left + (workArea.Width() - nOuterWidth) / 2 + margins.left;
        y = workArea.top + (workArea.Height() - nOuterHeight) / 2 + margins.top;
    }
    KeepInside(hWnd, x, y, area);
    // Read back because KeepInside may have moved the window.
    x = pState->rect.left;
    y = pState->rect.top;
    if (bCentre) {
        // The frame's centre, as far as the margins tell.
        GetDisplayBackend().OnWindowCentred(
            hWnd, x - margins.left + (nWidth + margins.left + margins.right) / 2,
            y - margins.top + (nHeight + margins.top + margins.bottom) / 2);
    }
}

// Nothing moves while the monitor bounds hold the client's centre, as HoldsCentre judges it;
// otherwise the window is pushed into the work area from where it stands.
void CWindowSystem::BringOntoMonitor(HWND hWnd)
{
    const WindowState* pState = Find(hWnd);
    if (pState == nullptr || !pState->bTopLevel)
        return;
    // Judged by the client area: a frame is only an estimate, and the client is what the user
    // needs to reach.
    const RECT rect = WorkAreaWithinBounds(pState->rect);
    const Area area = AreaFor(*pState, &rect);
    if (HoldsCentre(area.bounds, rect))
        return;
    KeepInside(hWnd, pState->rect.left, pState->rect.top, area);
}

// Resets the end flag and sets the result to -1, so a result left over from an earlier run cannot
// end this one.
void CWindowSystem::BeginModalLoop(HWND hWnd)
{
    if (WindowState* pState = Find(hWnd)) {
        pState->bInModalLoop = true;
        pState->bEndModal = false;
        pState->nModalResult = -1;
    }
}

// True from BeginModalLoop until EndDialog, and false once the window is gone. bInModalLoop is not
// consulted.
bool CWindowSystem::IsModalLoopRunning(HWND hWnd) const
{
    const WindowState* pState = Find(hWnd);
    return pState != nullptr && !pState->bEndModal;
}

// Outside a modal loop this is just a hide through Show, which also moves the activation. Inside
// one it records the result, leaves the screen at once and leaves the activation to
// FinishModalLoop.
void CWindowSystem::EndDialog(HWND hWnd, int nResult)
{
    WindowState* pState = Find(hWnd);
    if (pState == nullptr || !pState->bTopLevel)
        return;
    pState->nModalResult = nResult;
    if (!pState->bInModalLoop) {
        Show(hWnd, SW_HIDE);
        return;
    }
    pState->bEndModal = true;
    // Leaves the screen at once; the activation moves when the loop has ended.
    if (pState->bVisible) {
        pState->bVisible = false;
        Notify(hWnd, ChangeVisible);
    }
}

void CWindowSystem::FinishModalLoop(HWND hWnd, HWND hOwner, bool bEnableOwner)
{
    WindowState* pState = Find(hWnd);
    // Read before the window is hidden; a run with no active window at all also counts as holding
    // the activation.
    const bool bWasActive = m_hActive == hWnd || m_hActive == nullptr;
    if (pState != nullptr) {
        pState->bInModalLoop = false;
        if (pState->bVisible) {
            pState->bVisible = false;
            Notify(hWnd, ChangeVisible);
        }
    }
    // The owner is re-enabled before it is activated, since Activate refuses disabled windows.
    if (bEnableOwner && Find(hOwner) != nullptr)
        Enable(hOwner, true);
    if (bWasActive && !Activate(hOwner))
        ActivateNextAfter(hWnd);
    if (pState != nullptr)
        DestroyWindow(hWnd);
}

HFONT CWindowSystem::CreateFont(const FontSpec& font)
{
    // Each font gets a new handle from m_nLastHandle, so a handle is never reused within a run.
    const HFONT hFont = reinterpret_cast<HFONT>(static_cast<std::uintptr_t>(++m_nLastHandle));
    m_fonts.emplace(hFont, font);
    return hFont;
}

// An unknown font gives false. Windows still set to the deleted font fall back to their template
// font and are redrawn.
bool CWindowSystem::DeleteFont(HFONT hFont)
{
    if (m_fonts.erase(hFont) == 0)
        return false;
    for (auto& [hWnd, pState] : m_windows) {
        if (pState->hFont == hFont) {
            pState->hFont = nullptr;
            Notify(hWnd, ChangeFont | ChangeRedraw);
        }
    }
    return true;
}
