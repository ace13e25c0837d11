// The About box: a picture and a "close" button, run modally over the window whose "About" button
// was clicked.
#pragma once

#include "platform/framework.h"

class CAboutProgramDlg : public CDialog
{
public:
    explicit CAboutProgramDlg(CWnd* pParent = nullptr);
};

// An "About" button: builds the box, runs it over the window in front, and destroys it.
void RunAboutBox();
