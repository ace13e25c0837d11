#include "platform/fltk/screen_depth.h"

#include <FL/x.H>
#include <X11/Xft/Xft.h>

#include <cstdio>

#include "platform/fltk/rgb_picture.h"
#include "platform/win_app.h"

namespace
{
bool g_bRgbPictures = false;

// Text through the Render extension on a colormapped visual comes out as solid bars: Xft is
// told, for this display alone, to draw with core requests instead. The other defaults stay
// what the user's resources made them; only the Render setting is replaced, whatever they say.
void DrawTextWithoutRender(Display* pDisplay)
{
    FcPattern* pDefaults = FcPatternCreate();
    if (pDefaults == nullptr)
        return;
    XftDefaultSubstitute(pDisplay, DefaultScreen(pDisplay), pDefaults);
    // The substitution also puts in a size for a font; as defaults those mean nothing.
    FcPatternDel(pDefaults, FC_SIZE);
    FcPatternDel(pDefaults, FC_PIXEL_SIZE);
    FcPatternDel(pDefaults, XFT_RENDER);
    FcPatternAddBool(pDefaults, XFT_RENDER, FcFalse);
    if (!XftDefaultSet(pDisplay, pDefaults))  // takes the pattern over when it succeeds
        FcPatternDestroy(pDefaults);
}
}  // namespace

void PrepareScreenDepth(Display* pDisplay)
{
    if (fl_visual == nullptr || fl_visual->c_class == TrueColor)
        return;
    DrawTextWithoutRender(pDisplay);
    g_bRgbPictures = CanRenderPicturesInRgb(pDisplay);
    if (!g_bRgbPictures)
        std::fprintf(stderr,
                     "%s: pictures are shown in approximate colours on this %d-bit screen: the X server has no "
                     "24-bit pixmaps with the Render extension to draw them in\n",
                     AfxGetAppName(), fl_visual->depth);
}

bool RendersPicturesInRgb()
{
    return g_bRgbPictures;
}
