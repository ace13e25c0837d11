// Screens whose default visual is not TrueColor, such as an 8-bit PseudoColor screen: a few
// hundred colours at most, shared through a colormap. The X server's Render extension draws text
// there as solid bars, and a picture drawn straight at the screen's depth loses every colour the
// colormap can no longer take. On such a screen text is drawn with core requests, and pictures
// are rendered in full colour aside and dithered onto the screen. TrueColor screens are left as
// they are.
#pragma once

#include <X11/Xlib.h>

// Sets the program up for the screen's visual; called once, right after the display is opened.
void PrepareScreenDepth(Display* pDisplay);

// Whether pictures are rendered in full colour instead of at the screen's depth.
bool RendersPicturesInRgb();
