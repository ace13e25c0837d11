#include "platform/fltk/rgb_picture.h"

#include <FL/x.H>
#include <X11/Xft/Xft.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrender.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{
constexpr int kRgbDepth = 24;

const XRenderPictFormat* RgbFormat(Display* pDisplay)
{
    int nEventBase = 0;
    int nErrorBase = 0;
    if (!XRenderQueryExtension(pDisplay, &nEventBase, &nErrorBase))
        return nullptr;
    return XRenderFindStandardFormat(pDisplay, PictStandardRGB24);
}

// A channel of a pixel in the format's layout, and back.
unsigned long ToChannel(std::uint8_t nValue, short nShift, short nMask)
{
    return (static_cast<unsigned long>(nValue) * static_cast<unsigned long>(nMask) / 255) << nShift;
}

unsigned char FromChannel(unsigned long nPixel, short nShift, short nMask)
{
    return static_cast<unsigned char>(((nPixel >> nShift) & static_cast<unsigned long>(nMask)) * 255 / nMask);
}

class CRgbPixmapPainter final : public CPainter
{
public:
    CRgbPixmapPainter(Display* pDisplay, const XRenderPictFormat& format, Drawable pixmap)
        : m_pDisplay(pDisplay),
          m_format(format.direct),
          m_pixmap(pixmap),
          m_gc(XCreateGC(pDisplay, pixmap, 0, nullptr)),
          m_picture(XRenderCreatePicture(pDisplay, pixmap, &format, 0, nullptr))
    {
    }

    ~CRgbPixmapPainter() override
    {
        for (const auto& [key, pFont] : m_fonts)
            if (pFont != nullptr)
                XftFontClose(m_pDisplay, pFont);
        XRenderFreePicture(m_pDisplay, m_picture);
        XFreeGC(m_pDisplay, m_gc);
    }

    CRgbPixmapPainter(const CRgbPixmapPainter&) = delete;
    CRgbPixmapPainter& operator=(const CRgbPixmapPainter&) = delete;

    // The shapes follow the toolkit's own core requests, so that they cover the same pixels as
    // on a TrueColor screen.
    void FillRect(int x, int y, int w, int h, RGBColor color) override
    {
        if (w <= 0 || h <= 0)
            return;
        Use(color, 0);
        XFillRectangle(m_pDisplay, m_pixmap, m_gc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    }

    void FrameRect(int x, int y, int w, int h, RGBColor color, int nLineWidth) override
    {
        Use(color, 0);
        for (int i = 0; i < nLineWidth && 2 * i < w && 2 * i < h; ++i)
            XDrawRectangle(m_pDisplay, m_pixmap, m_gc, x + i, y + i, static_cast<unsigned>(w - 2 * i - 1),
                           static_cast<unsigned>(h - 2 * i - 1));
    }

    void Line(int x1, int y1, int x2, int y2, RGBColor color, int nLineWidth) override
    {
        Use(color, nLineWidth);
        XDrawLine(m_pDisplay, m_pixmap, m_gc, x1, y1, x2, y2);
    }

    void FillPolygon(const int* pXY, int nPoints, RGBColor color) override
    {
        if (nPoints < 3)
            return;
        std::vector<XPoint> points(static_cast<size_t>(nPoints));
        for (int i = 0; i < nPoints; ++i)
            points[static_cast<size_t>(i)] = XPoint{static_cast<short>(pXY[2 * i]), static_cast<short>(pXY[2 * i + 1])};
        Use(color, 0);
        XFillPolygon(m_pDisplay, m_pixmap, m_gc, points.data(), nPoints, Complex, CoordModeOrigin);
    }

    void FillEllipse(int x, int y, int w, int h, RGBColor color) override
    {
        if (w <= 0 || h <= 0)
            return;
        Use(color, 0);
        XFillArc(m_pDisplay, m_pixmap, m_gc, x, y, static_cast<unsigned>(w - 1), static_cast<unsigned>(h - 1), 0,
                 kFullCircle);
    }

    void FrameEllipse(int x, int y, int w, int h, RGBColor color, int nLineWidth) override
    {
        if (w <= 0 || h <= 0)
            return;
        Use(color, nLineWidth);
        XDrawArc(m_pDisplay, m_pixmap, m_gc, x, y, static_cast<unsigned>(w - 1), static_cast<unsigned>(h - 1), 0,
                 kFullCircle);
    }

    // Laid out as the toolkit lays out one centred line: the line's advance centred across, the
    // font's height centred down.
    void Text(const char* pszText, int x, int y, int w, int h, const char* pszFace, int nPixelSize, bool bBold,
              RGBColor color) override
    {
        XftFont* pFont = Font(pszFace != nullptr ? pszFace : "", nPixelSize, bBold);
        if (pFont == nullptr || pszText == nullptr)
            return;
        const auto* pUtf8 = reinterpret_cast<const FcChar8*>(pszText);
        const int nLength = static_cast<int>(std::strlen(pszText));
        XGlyphInfo extents{};
        XftTextExtentsUtf8(m_pDisplay, pFont, pUtf8, nLength, &extents);
        const int nHeight = pFont->ascent + pFont->descent;
        const int nBaseX = x + (w - extents.xOff) / 2;
        const int nBaseY = y + (h - nHeight) / 2 + nHeight - pFont->descent;
        const XRenderColor fill{static_cast<unsigned short>(color.r * 257), static_cast<unsigned short>(color.g * 257),
                                static_cast<unsigned short>(color.b * 257), 0xffff};
        const Picture source = XRenderCreateSolidFill(m_pDisplay, &fill);
        XftTextRenderUtf8(m_pDisplay, PictOpOver, source, pFont, m_picture, 0, 0, nBaseX, nBaseY, pUtf8, nLength);
        XRenderFreePicture(m_pDisplay, source);
    }

private:
    static constexpr int kFullCircle = 360 * 64;

    void Use(RGBColor color, int nLineWidth)
    {
        XSetForeground(m_pDisplay, m_gc,
                       ToChannel(color.r, m_format.red, m_format.redMask) |
                           ToChannel(color.g, m_format.green, m_format.greenMask) |
                           ToChannel(color.b, m_format.blue, m_format.blueMask));
        XSetLineAttributes(m_pDisplay, m_gc, static_cast<unsigned>(nLineWidth > 1 ? nLineWidth : 0), LineSolid,
                           CapButt, JoinMiter);
    }

    // The face as the toolkit asks fontconfig for it, with Render on for this font alone: the
    // display's own text goes without it.
    XftFont* Font(const std::string& strFace, int nPixelSize, bool bBold)
    {
        const auto key = std::make_tuple(strFace, nPixelSize, bBold);
        if (const auto it = m_fonts.find(key); it != m_fonts.end())
            return it->second;
        XftFont* pFont = XftFontOpen(m_pDisplay, DefaultScreen(m_pDisplay), XFT_FAMILY, XftTypeString,
                                     strFace.empty() ? "sans" : strFace.c_str(), XFT_WEIGHT, XftTypeInteger,
                                     bBold ? XFT_WEIGHT_BOLD : XFT_WEIGHT_MEDIUM, XFT_SLANT, XftTypeInteger,
                                     XFT_SLANT_ROMAN, XFT_PIXEL_SIZE, XftTypeDouble, static_cast<double>(nPixelSize),
                                     XFT_RENDER, XftTypeBool, FcTrue, nullptr);
        m_fonts.emplace(key, pFont);
        return pFont;
    }

    Display* m_pDisplay;
    XRenderDirectFormat m_format;
    Drawable m_pixmap;
    GC m_gc;
    Picture m_picture;
    std::map<std::tuple<std::string, int, bool>, XftFont*> m_fonts;
};

unsigned char* ReadBack(Display* pDisplay, Drawable pixmap, const XRenderDirectFormat& format, int w, int h)
{
    XImage* pImage = XGetImage(pDisplay, pixmap, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                               AllPlanes, ZPixmap);
    if (pImage == nullptr)
        return nullptr;
    auto* pPixels = new unsigned char[static_cast<size_t>(w) * static_cast<size_t>(h) * 3];
    unsigned char* pOut = pPixels;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const unsigned long nPixel = XGetPixel(pImage, x, y);
            *pOut++ = FromChannel(nPixel, format.red, format.redMask);
            *pOut++ = FromChannel(nPixel, format.green, format.greenMask);
            *pOut++ = FromChannel(nPixel, format.blue, format.blueMask);
        }
    }
    XDestroyImage(pImage);
    return pPixels;
}
}  // namespace

bool CanRenderPicturesInRgb(Display* pDisplay)
{
    int nDepths = 0;
    int* pDepths = XListDepths(pDisplay, DefaultScreen(pDisplay), &nDepths);
    bool bDepth = false;
    for (int i = 0; i < nDepths; ++i)
        bDepth = bDepth || pDepths[i] == kRgbDepth;
    if (pDepths != nullptr)
        XFree(pDepths);
    return bDepth && RgbFormat(pDisplay) != nullptr;
}

unsigned char* RenderPictureInRgb(const BitmapInfo& info)
{
    const XRenderPictFormat* pFormat = RgbFormat(fl_display);
    if (pFormat == nullptr)
        return nullptr;
    const Pixmap pixmap = XCreatePixmap(fl_display, RootWindow(fl_display, fl_screen),
                                        static_cast<unsigned>(info.nWidth), static_cast<unsigned>(info.nHeight),
                                        kRgbDepth);
    {
        CRgbPixmapPainter painter(fl_display, *pFormat, pixmap);
        // A fresh pixmap holds garbage: a picture that leaves a pixel alone leaves it white.
        painter.FillRect(0, 0, info.nWidth, info.nHeight, RGBColor{255, 255, 255});
        info.pfnDraw(painter);
    }
    unsigned char* pPixels = ReadBack(fl_display, pixmap, pFormat->direct, info.nWidth, info.nHeight);
    XFreePixmap(fl_display, pixmap);
    return pPixels;
}
