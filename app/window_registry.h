// The window classes the hand-over builds by template id: the mode windows, the Statistics
// windows and the About box.
#pragma once

// Registers the factories of 433 (Personal mode), 154 (Expert mode), 530 and 531 (Statistics)
// and 739 (About box), and hands the Personal-mode window the pre-flop table of theApp.
// Idempotent; the start-up calls it before the start window runs.
void RegisterAppWindows();
