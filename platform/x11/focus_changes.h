// Where the keyboard is once focus changes X has sent, and the program has not handled yet, are
// taken in: read from the events where they wait, this answers what a question to the server
// would, without the round trip.
#pragma once

#include <vector>

// One FocusIn or FocusOut, with its mode and detail as the protocol numbers them.
struct FocusChange
{
    unsigned long window = 0;
    bool bIn = false;
    int nMode = 0;
    int nDetail = 0;
};

// Whether a FocusIn or FocusOut of one of the program's windows, with its mode and detail as the
// protocol numbers them, moves the keyboard: not a grab's passing change (a window manager's key
// binding, a menu), nor one between the window and its children, nor the pointer's part while the
// focus follows the pointer.
bool IsRealFocusChange(int nMode, int nDetail);

// Of the windows `ids`, the one that has the keyboard after `changes`, the oldest first, starting
// from `focused`, the one that has it as the program last heard (0: none of them); 0 where none
// has it. Only a real change counts, as the program counts those it handles.
unsigned long KeyboardAfter(const std::vector<unsigned long>& ids, unsigned long focused,
                            const std::vector<FocusChange>& changes);
