// The application object: it starts the program, runs the chain of mode windows that begins with
// the start window, and ends the program when the window in front ends without a successor.
#pragma once

#include "engine/preflop_table.h"
#include "platform/framework.h"

class COddsApp : public CWinApp
{
public:
    // No application name: the message boxes' title is the executable's name.
    COddsApp();
    ~COddsApp() override;

    // The whole run of the windows; always FALSE, so the program ends when the chain ends.
    BOOL InitInstance() override;
    int ExitInstance() override;

    // Zero until the start window fills it; read-only afterwards (the pre-flop display).
    CPreflopTable m_preflopTable;

    DECLARE_MESSAGE_MAP()
};

// Constructed during static initialisation, before AfxWinMain runs.
extern COddsApp theApp;
