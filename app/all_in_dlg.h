// The All-In area: the one modeless window. The start window and the Expert-mode window each open
// at most one, keep their "All-In" button disabled while it is open, and are told when it is
// closed from inside it. It goes down with its opener's window without telling anybody.
#pragma once

#include "platform/framework.h"

// A window that opens an All-In area. The area holds this interface rather than the opener's
// class, so telling the opener needs no cast.
class IAllInOpener
{
public:
    // The area was closed from inside ("close", Esc, the close request); it is about to go.
    virtual void OnAllInClosed() = 0;

protected:
    ~IAllInOpener() = default;
};

class CAllInDlg : public CDialog
{
public:
    // Which kind of window opened the area, as the opener records it in m_nOpener.
    enum
    {
        kOpenedByStartWindow = 0,
        kOpenedByExpertWindow = 1,
    };

    // Creates no window. pOpener is told when the area closes from inside.
    CAllInDlg(CWnd* pParent, IAllInOpener* pOpener);
    ~CAllInDlg() override;

    // Creates the modeless window, owned by pOwner, shown at once. On FALSE no window exists and
    // the object has been released, exactly once: the caller must not use it again.
    BOOL Create(CWnd* pOwner);

    UINT m_nID = 0;  // the template id
    int m_nOpener = kOpenedByStartWindow;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    // The window is gone: the area deletes itself.
    void PostNcDestroy() override;

    void OnHomeSite();

    DECLARE_MESSAGE_MAP()

private:
    IAllInOpener* m_pOpener = nullptr;
    bool* m_pbReleased = nullptr;  // set while Create runs, to learn whether the object went
};

// The opener's side, the same for both openers. Opens an area unless rpAllInDlg already names
// one; on success records nOpenerCode in it and disables the opener's "All-In" button, on failure
// leaves rpAllInDlg null and the button enabled for another try.
void OpenAllInArea(CDialog& opener, IAllInOpener& notified, int nOpenerCode,
                   CAllInDlg*& rpAllInDlg);
// The opener's part when its area has closed: forgets it and enables the "All-In" button again.
void NoteAllInAreaClosed(CDialog& opener, CAllInDlg*& rpAllInDlg);
