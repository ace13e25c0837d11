#include "platform/fltk/fltk_painter.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include "platform/fltk/fltk_fonts.h"
#include "platform/fltk/rgb_picture.h"
#include "platform/fltk/screen_depth.h"
#include "platform/resource_lookup.h"

namespace
{
constexpr int kRgbDepth = 3;

void SetColor(RGBColor color)
{
    fl_color(color.r, color.g, color.b);
}

void SetLineWidth(int nLineWidth)
{
    fl_line_style(FL_SOLID, nLineWidth > 1 ? nLineWidth : 0);
}
}  // namespace

void CFltkPainter::FillRect(int x, int y, int w, int h, RGBColor color)
{
    SetColor(color);
    fl_rectf(x, y, w, h);
}

void CFltkPainter::FrameRect(int x, int y, int w, int h, RGBColor color, int nLineWidth)
{
    // The frame lies inside the rectangle, nLineWidth pixels thick.
    SetColor(color);
    for (int i = 0; i < nLineWidth && 2 * i < w && 2 * i < h; ++i)
        fl_rect(x + i, y + i, w - 2 * i, h - 2 * i);
}

void CFltkPainter::Line(int x1, int y1, int x2, int y2, RGBColor color, int nLineWidth)
{
    SetColor(color);
    SetLineWidth(nLineWidth);
    fl_line(x1, y1, x2, y2);
    fl_line_style(0);
}

void CFltkPainter::FillPolygon(const int* pXY, int nPoints, RGBColor color)
{
    if (nPoints < 3)
        return;
    SetColor(color);
    fl_begin_complex_polygon();
    for (int i = 0; i < nPoints; ++i)
        fl_vertex(pXY[2 * i], pXY[2 * i + 1]);
    fl_end_complex_polygon();
}

void CFltkPainter::FillEllipse(int x, int y, int w, int h, RGBColor color)
{
    SetColor(color);
    fl_pie(x, y, w, h, 0.0, 360.0);
}

void CFltkPainter::FrameEllipse(int x, int y, int w, int h, RGBColor color, int nLineWidth)
{
    SetColor(color);
    SetLineWidth(nLineWidth);
    fl_arc(x, y, w, h, 0.0, 360.0);
    fl_line_style(0);
}

void CFltkPainter::Text(const char* pszText, int x, int y, int w, int h, const char* pszFace, int nPixelSize,
                        bool bBold, RGBColor color)
{
    SetColor(color);
    fl_font(FltkFontFor(pszFace != nullptr ? pszFace : "", bBold), nPixelSize);
    // No '@' symbols and no '&' underlines: the text is drawn as it is.
    fl_draw(pszText, x, y, w, h, FL_ALIGN_CENTER, nullptr, 0);
}

namespace
{
// Drawn at the screen's own depth and read back: on a TrueColor screen every colour is exact.
uchar* RenderPictureOnScreenVisual(const BitmapInfo& info)
{
    const int w = info.nWidth;
    const int h = info.nHeight;
    Fl_Offscreen offscreen = fl_create_offscreen(w, h);
    uchar* pPixels = nullptr;
    fl_begin_offscreen(offscreen);
    {
        fl_push_clip(0, 0, w, h);
        CFltkPainter painter;
        // A fresh pixmap holds garbage: a picture that leaves a pixel alone leaves it white.
        painter.FillRect(0, 0, w, h, RGBColor{255, 255, 255});
        info.pfnDraw(painter);
        fl_pop_clip();
        pPixels = fl_read_image(nullptr, 0, 0, w, h);
    }
    fl_end_offscreen();
    fl_delete_offscreen(offscreen);
    return pPixels;
}
}  // namespace

Fl_RGB_Image* CPictureCache::Get(int nBitmapId)
{
    if (const auto it = m_images.find(nBitmapId); it != m_images.end())
        return it->second.get();
    const BitmapInfo* pInfo = LookupBitmap(nBitmapId);
    if (pInfo == nullptr || pInfo->pfnDraw == nullptr || pInfo->nWidth <= 0 || pInfo->nHeight <= 0)
        return nullptr;

    // On a colormapped screen a picture drawn at the screen's depth keeps only the colours the
    // colormap can still take; in full colour it is dithered through the toolkit's colour cube
    // when it is drawn.
    uchar* pPixels = RendersPicturesInRgb() ? RenderPictureInRgb(*pInfo) : RenderPictureOnScreenVisual(*pInfo);
    if (pPixels == nullptr)
        return nullptr;

    auto pImage = std::make_unique<Fl_RGB_Image>(pPixels, pInfo->nWidth, pInfo->nHeight, kRgbDepth);
    pImage->alloc_array = 1;  // the image owns the pixels read back
    Fl_RGB_Image* pResult = pImage.get();
    m_images.emplace(nBitmapId, std::move(pImage));
    return pResult;
}
