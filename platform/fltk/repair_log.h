// A count of the repairs the program makes to a family of windows that a window manager left
// broken, for measuring how often each window manager needs them. Where the environment variable
// ODDS_REPAIR_LOG names a file, each repair appends a line to it: its number, its kind and the
// window. Nothing is written otherwise; the program's standard error stays its own.
#pragma once

#include "platform/x11/family_rules.h"

// Counts the action, which is about to be sent.
void NoteRepair(const FamilyAction& action);

// Where the environment variable ODDS_WINDOW_LOG names a file, appends a line to it: the time on
// the steady clock, what became of a window or what the program asked of it, and the X window;
// repeats of one line are counted in the line that follows them.
// The end-to-end tests keep one and show its end when a check fails, so that a failure seen once
// on a loaded machine tells which side left a window where it was.
void NoteWindowLife(const char* pszWhat, unsigned long window);
