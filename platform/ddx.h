// Data exchange between a dialog's controls and its members, run by UpdateData.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

class CWnd;

class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
    {}

    BOOL m_bSaveAndValidate = FALSE;  // TRUE: controls to members
    CWnd* m_pDlgWnd = nullptr;
};

// Attaches rControl to control nIDC on the first exchange; later exchanges leave it attached.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// The control's text and the string.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// The radio group that begins at nIDC: the controls from nIDC up to the next one with WS_GROUP,
// in creation order, counting only radio buttons. Reading gives the index of the checked radio
// (-1 when none is); writing checks the radio of that index and unchecks the others.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
