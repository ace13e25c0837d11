// The two Statistics windows, Casino and Players: pictures whose one button puts the other window
// in their place. They run as a chain over the window whose "Statistics" button began it.
#pragma once

#include "platform/framework.h"

class CStatCasinoDlg : public CDialog
{
public:
    explicit CStatCasinoDlg(CWnd* pParent = nullptr);

protected:
    void OnPlayers();

    DECLARE_MESSAGE_MAP()
};

class CStatPlayersDlg : public CDialog
{
public:
    explicit CStatPlayersDlg(CWnd* pParent = nullptr);

protected:
    void OnCasino();

    DECLARE_MESSAGE_MAP()
};

// A "Statistics" button: runs the Statistics Casino window and every switch that follows, over the
// window in front; returns when the last Statistics window has closed.
void RunStatisticsWindows();
