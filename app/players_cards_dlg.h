// The Players Cards window, opened from the Expert-mode window: a picture, a "close" button and
// two buttons that stay disabled.
#pragma once

#include "platform/framework.h"

class CPlayersCardsDlg : public CDialog
{
public:
    explicit CPlayersCardsDlg(CWnd* pParent = nullptr);

protected:
    // "close" ends the run as Esc and the close box do, with the cancel result.
    void OnOK() override;
};
