// The window system: the one owner of every window's and control's state and of the rules that
// tie them together (activation, focus, tab order, stacking, ownership, placement). The class
// library (CWnd and friends) and the input functions change windows only through it; backends
// and tests read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/display_backend.h"
#include "platform/window_state.h"

class CWnd;

class CWindowSystem
{
public:
    static CWindowSystem& Get();

    // --- Reading ---
    const WindowState* GetState(HWND hWnd) const;
    std::vector<HWND> GetTopLevelWindows() const { return m_zOrder; }  // front to back
    HWND GetActiveWindow() const { return m_hActive; }
    HWND GetFocus() const;  // the focused control of the active window, or nullptr
    HWND GetDlgItem(HWND hDlg, int nId) const;
    HWND GetTopLevel(HWND hWnd) const;      // the window itself or a control's dialog
    bool IsWindowVisible(HWND hWnd) const;  // the window and its dialog both visible
    bool IsWindowEnabled(HWND hWnd) const;
    std::size_t CountWindows() const { return m_windows.size(); }  // controls included
    std::size_t CountFonts() const { return m_fonts.size(); }
    const FontSpec* GetFont(HFONT hFont) const;
    // The font a window draws with: the one set on it while that font exists, else its
    // dialog's template font.
    FontSpec GetEffectiveFont(HWND hWnd) const;
    // The button drawn as the default one, which Enter presses while a control has the focus;
    // never a disabled one. A focused push button is the default while it has the focus, and
    // stays so when it loses the focus by being hidden; otherwise the dialog's own default button
    // (GetDefPushButton) while it is enabled.
    HWND GetDefaultButton(HWND hDlg) const;
    // The first push button with the default style, enabled or not; nullptr when there is none,
    // and then Enter means the IDOK command.
    HWND GetDefPushButton(HWND hDlg) const;
    // The next visible, enabled tab stop after hFrom (before it when bPrevious), wrapping
    // around; from nullptr the first (or last). nullptr when the window has none.
    HWND GetNextTabStop(HWND hDlg, HWND hFrom, bool bPrevious) const;
    // The window of hOwner's family (itself or a window it owns) that was active last.
    HWND GetLastActivePopup(HWND hOwner) const;
    CWnd* GetObject(HWND hWnd) const;
    bool IsOwnedBy(HWND hWnd, HWND hOwner) const;  // directly or through owners of owners

    // --- Creating and destroying ---
    // Builds a hidden window and its controls from the template, owned by hOwner (a control's
    // dialog is taken when a control is given). The object, if any, is attached to it.
    HWND CreateDialogWindow(const DlgTemplate& dlgTemplate, HWND hOwner, CWnd* pObject);
    // Destroys the window, the windows it owns (first) and its controls; objects attached to them
    // are detached and get PostNcDestroy, controls' before their dialog's. Destroying the
    // application's main window ends the program's loops.
    void DestroyWindow(HWND hWnd);
    void AttachObject(HWND hWnd, CWnd* pObject);
    // Called when an object goes away while still attached: a top-level window is destroyed
    // without calling back into the object, a control merely loses its object.
    void ObjectGone(CWnd* pObject);
    // The object GetDlgItem hands out: the attached one, else a stand-in owned by the control.
    CWnd* GetControlObject(HWND hControl);

    // --- Changing ---
    void SetText(HWND hWnd, const char* pszText);
    bool Show(HWND hWnd, int nCmdShow);    // returns whether it was visible before
    bool Enable(HWND hWnd, bool bEnable);  // returns whether it was disabled before
    void SetCheck(HWND hControl, bool bChecked);
    void CheckRadioInGroup(HWND hRadio);  // checks it and unchecks the other radios of its group
    // The radio buttons of hRadio's group in creation order: from the nearest WS_GROUP control at
    // or before it up to the next WS_GROUP control, other kinds of control skipped.
    std::vector<HWND> GetRadioGroup(HWND hRadio) const;
    void SetFont(HWND hWnd, HFONT hFont, bool bRedraw);
    void Invalidate(HWND hWnd);
    void SetButtonPictures(HWND hControl, const std::array<int, kButtonPictureCount>& anBitmap);
    void BringToTop(HWND hWnd);  // a control above its siblings, a top-level window in front
    HICON SetIcon(HWND hWnd, HICON hIcon, bool bBig);  // returns the previous icon
    // A control takes the focus; a top-level window given instead leaves none of its controls
    // focused.
    void SetFocus(HWND hControl);
    // Makes the window the active one. A window that becomes active gives the focus back to the
    // control that had it; when that control is now hidden or disabled, no control has the focus
    // and Tab goes on from it; a window that never had a focused control gives it to its first
    // tab stop.
    bool Activate(HWND hWnd);
    // Activates the window, or, when a modal run has disabled it, the window of its family that
    // was active last, the one the run is waiting on: what the user or the window manager bringing
    // a window to the front amounts to.
    bool ActivateOrLastPopup(HWND hWnd);
    // The control Tab moves on from: the focused one, else the one that lost the focus by being
    // disabled or hidden; nullptr when neither.
    HWND GetTabOrigin(HWND hDlg) const;
    void Minimize(HWND hWnd);
    // Brings the window back with its family; one whose centre is then on no monitor (monitors
    // went while it was minimised) comes onto the nearest one.
    void Restore(HWND hWnd);
    void MoveTopLevel(HWND hWnd, int x, int y);  // client origin, screen pixels
    // Puts a new top-level window where it opens: centred over a disabled owner or on the work
    // area when its template says 0, 0; otherwise at the template position from the owner's
    // client origin; always inside the work area of the monitor it opens on (the monitor's bounds
    // where the work area cannot hold it). That monitor is the one of its owner's centre; without
    // an owner, the one of the window it takes the place of (NoteSuccessorOf), else the first one
    // when centred, else the one at its template position.
    void PlaceNewWindow(HWND hWnd);
    // The next window placed takes the place of hWnd, which is about to close: it opens on hWnd's
    // monitor.
    void NoteSuccessorOf(HWND hWnd);

    // --- Modal loops ---
    void BeginModalLoop(HWND hWnd);
    bool IsModalLoopRunning(HWND hWnd) const;  // alive and not ended
    // A modal window ends: a modal one leaves its loop after the current input and is hidden at
    // once; a modeless one is only hidden.
    void EndDialog(HWND hWnd, int nResult);
    // After the loop: hides the window, enables the owner again when the loop disabled it, gives
    // the activation back to the owner and destroys the window with everything it owns.
    void FinishModalLoop(HWND hWnd, HWND hOwner, bool bEnableOwner);

    // --- Fonts ---
    HFONT CreateFont(const FontSpec& font);
    // Controls still using the font fall back to their dialog's font. False for an unknown font.
    bool DeleteFont(HFONT hFont);

    // --- The program's end ---
    bool IsQuitting() const { return m_bQuitting; }
    void SetQuitting(bool bQuitting) { m_bQuitting = bQuitting; }

private:
    CWindowSystem() = default;

    WindowState* Find(HWND hWnd) const;
    HWND NewHandle()
    {
        return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(++m_nLastHandle));
    }
    void Notify(HWND hWnd, unsigned nWhat);
    void Restack(HWND hFront);
    // The control is disabled or hidden: the active window's focus leaves it for no control.
    void DropFocusOf(HWND hControl);
    void RestoreFocus(HWND hDlg);
    void LoseFocus(WindowState& dlg, HWND hControl);
    void ActivateNextAfter(HWND hGone);
    void DestroyOne(HWND hWnd, std::vector<CWnd*>& postNcDestroy);
    // Where a window is kept: the work area of the monitor nearest *pNear (of the first monitor
    // for nullptr), or that monitor's bounds where the work area cannot hold the window, frame
    // included; and its frame, no wider than that area.
    struct Area
    {
        RECT workArea;
        RECT bounds;  // of the monitor
        FrameMargins margins;
    };
    Area AreaFor(const WindowState& state, const RECT* pNear) const;
    // Moves the window's client origin to x, y, or as near as keeps its frame inside the area.
    void KeepInside(HWND hWnd, int x, int y, const Area& area);
    // A window whose centre is on no monitor is moved onto the nearest one.
    void BringOntoMonitor(HWND hWnd);

    std::unordered_map<HWND, std::unique_ptr<WindowState>> m_windows;
    std::unordered_map<HFONT, FontSpec> m_fonts;
    std::vector<HWND> m_zOrder;  // top-level windows, front first
    HWND m_hActive = nullptr;
    std::uint64_t m_nLastHandle = 0;
    std::uint64_t m_nLastActivation = 0;
    bool m_bQuitting = false;
    // The place of the window the next one placed takes the place of; told for that one only.
    std::optional<RECT> m_successorPlace;
};
