// Pictures rendered in full colour for a screen with fewer colours than they use: drawn into a
// 24-bit pixmap of the X server (shapes with core requests, text through Render, which draws
// right on a 24-bit picture) and read back as RGB, for the toolkit to dither onto the screen.
#pragma once

#include <X11/Xlib.h>

#include "platform/painter.h"

// Whether the X server keeps 24-bit pixmaps and can render text on them.
bool CanRenderPicturesInRgb(Display* pDisplay);

// The picture's pixels, 3 bytes (red, green, blue) each, row by row, allocated with new[];
// nullptr when the server could not render it.
unsigned char* RenderPictureInRgb(const BitmapInfo& info);
