#include "platform/fltk/fltk_painter.h"

#include "platform/cairo/cairo_painter.h"
#include "platform/resource_lookup.h"

namespace
{
constexpr int kRgbDepth = 3;
}  // namespace

Fl_RGB_Image* CPictureCache::Get(int nBitmapId)
{
    if (const auto it = m_images.find(nBitmapId); it != m_images.end())
        return it->second.get();
    const BitmapInfo* pInfo = LookupBitmap(nBitmapId);
    if (pInfo == nullptr)
        return nullptr;
    RgbPixels pixels = RenderPictureRgb(*pInfo);
    if (pixels.pBytes == nullptr)
        return nullptr;

    auto pImage = std::make_unique<Fl_RGB_Image>(pixels.pBytes.release(), pixels.nWidth, pixels.nHeight, kRgbDepth);
    pImage->alloc_array = 1;  // the image owns the pixels, and frees them with delete[]
    Fl_RGB_Image* pResult = pImage.get();
    m_images.emplace(nBitmapId, std::move(pImage));
    return pResult;
}
