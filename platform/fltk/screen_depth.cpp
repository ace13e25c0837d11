#include "platform/fltk/screen_depth.h"

#include <FL/x.H>
#include <X11/Xft/Xft.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdio>
#include <vector>

#include "platform/win_app.h"

namespace {
// Whether every bit of the visual's pixel is colour: a deeper visual's extra bits are alpha,
// which a compositing window manager would read as transparency.
bool AllColour(const XVisualInfo& info)
{
    return std::popcount(info.red_mask | info.green_mask | info.blue_mask) == info.depth;
}

// The TrueColor visual the pictures look best on: the default visual when it is one (at the
// deepest depth on offer), else the deepest other one, of more than nMinDepth bits. False when
// the screen has none.
bool FindTrueColor(Display* pDisplay, int nMinDepth, XVisualInfo* pFound)
{
    XVisualInfo pattern{};
    pattern.screen = DefaultScreen(pDisplay);
    pattern.c_class = TrueColor;
    int nCount = 0;
    XVisualInfo* pList =
        XGetVisualInfo(pDisplay, VisualScreenMask | VisualClassMask, &pattern, &nCount);
    const VisualID defaultId = XVisualIDFromVisual(DefaultVisual(pDisplay, pattern.screen));
    const XVisualInfo* pBest = nullptr;
    for (int i = 0; i < nCount; ++i) {
        const XVisualInfo& info = pList[i];
        if (info.depth <= nMinDepth || !AllColour(info))
            continue;
        if (pBest == nullptr || info.depth > pBest->depth ||
            (info.depth == pBest->depth && info.visualid == defaultId))
            pBest = &info;
    }
    if (pBest != nullptr)
        *pFound = *pBest;
    if (pList != nullptr)
        XFree(pList);
    return pBest != nullptr;
}

// The windows are made on this visual from now on, with a colormap of its own unless it is the
// default one. The description is a copy: it may be of the visual freed here.
void UseVisual(Display* pDisplay, XVisualInfo info)
{
    static XVisualInfo s_chosen;  // the toolkit keeps the pointer for the whole run
    // The toolkit's own description of the default visual, which it asked Xlib for on opening
    // the display, is ours to free once it is replaced.
    if (fl_visual != nullptr && fl_visual != &s_chosen)
        XFree(fl_visual);
    s_chosen = info;
    fl_visual = &s_chosen;
    const int nScreen = DefaultScreen(pDisplay);
    fl_colormap =
        info.visual == DefaultVisual(pDisplay, nScreen)
            ? DefaultColormap(pDisplay, nScreen)
            : XCreateColormap(pDisplay, RootWindow(pDisplay, nScreen), info.visual, AllocNone);
}

// A DirectColor visual looks each channel of a pixel up in a ramp of its own, which the server
// leaves unset, and the default colormap's first entries hold its black and white. The toolkit
// treats the pixels as true colour: the windows get a colormap whose ramps are linear.
void UseLinearRamps(Display* pDisplay, XVisualInfo info)
{
    UseVisual(pDisplay, info);
    fl_colormap =
        XCreateColormap(pDisplay, RootWindow(pDisplay, info.screen), info.visual, AllocAll);
    const auto entry = [](unsigned long nIndex, unsigned long nMask, unsigned long* pPixel) {
        const int nShift = std::countr_zero(nMask);
        const unsigned long nTop = nMask >> nShift;
        const unsigned long nLevel = nIndex < nTop ? nIndex : nTop;
        *pPixel |= nLevel << nShift;
        return static_cast<unsigned short>(nLevel * 65535 / nTop);
    };
    std::vector<XColor> ramps(static_cast<size_t>(info.colormap_size));
    for (size_t i = 0; i < ramps.size(); ++i) {
        XColor& colour = ramps[i];
        colour.pixel = 0;
        colour.red = entry(i, info.red_mask, &colour.pixel);
        colour.green = entry(i, info.green_mask, &colour.pixel);
        colour.blue = entry(i, info.blue_mask, &colour.pixel);
        colour.flags = DoRed | DoGreen | DoBlue;
    }
    XStoreColors(pDisplay, fl_colormap, ramps.data(), static_cast<int>(ramps.size()));
}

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

bool IsGrey(int nClass)
{
    return nClass == StaticGray || nClass == GrayScale;
}
}  // namespace

void PrepareScreenDepth(Display* pDisplay)
{
    if (fl_visual == nullptr)
        return;
    // A visual that looks its colours up (DirectColor and the colormapped ones) or has too
    // few of them (8 bits and less) is left for a true-colour one of more bits. Failing that, a
    // DirectColor screen gets a TrueColor visual of its own depth or else linear ramps. A window
    // on a visual other than the default shows its colours while its colormap is installed,
    // which a window manager does for the window in front.
    XVisualInfo chosen{};
    if (fl_visual->c_class != TrueColor || fl_visual->depth <= kBytePixelDepth) {
        if (FindTrueColor(pDisplay, kBytePixelDepth, &chosen) ||
            (fl_visual->c_class == DirectColor &&
             FindTrueColor(pDisplay, fl_visual->depth - 1, &chosen)))
            UseVisual(pDisplay, chosen);
        else if (fl_visual->c_class == DirectColor)
            UseLinearRamps(pDisplay, *fl_visual);
    }

    const bool bTrueColour = fl_visual->c_class == TrueColor || fl_visual->c_class == DirectColor;
    if (!bTrueColour)
        DrawTextWithoutRender(pDisplay);
    // Pictures keep their colours on a true-colour visual of more than 8 bits; on any other the
    // toolkit dithers them through the few colours there are.
    if (bTrueColour && fl_visual->depth > kBytePixelDepth)
        return;
    if (IsGrey(fl_visual->c_class))
        std::fprintf(stderr, "%s: this %d-bit grey screen shows pictures in shades of grey\n",
                     AfxGetAppName(), fl_visual->depth);
    else
        std::fprintf(stderr, "%s: this %d-bit screen shows pictures in approximate colours\n",
                     AfxGetAppName(), fl_visual->depth);
}
