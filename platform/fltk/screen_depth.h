// The visual the program's windows use. Pictures are drawn in full colour in memory; how they
// look then depends on the visual they are converted to. A TrueColor visual of more than 8 bits
// shows them in their colours: the program asks for one wherever the X server offers it, also
// when the server's default is DirectColor (whose colour ramps nobody here sets) or 8 bits deep.
// Only a server without one leaves the pictures to the toolkit's colour cube, and the program
// says so once on standard error.
#pragma once

#include <X11/Xlib.h>

// A visual this deep or less keeps a pixel in one byte, and the toolkit dithers pictures onto it
// through its colour cube.
constexpr int kBytePixelDepth = 8;

// Chooses the visual and sets the program up for it; called once, right after the display is
// opened and before any window opens.
void PrepareScreenDepth(Display* pDisplay);
