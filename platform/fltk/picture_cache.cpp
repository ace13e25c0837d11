#include "platform/fltk/picture_cache.h"

#include <FL/x.H>

#include <array>
#include <bit>
#include <cstddef>

#include "platform/cairo/cairo_painter.h"
#include "platform/fltk/screen_depth.h"
#include "platform/resource_lookup.h"

namespace {
constexpr int kByteBits = 8;

using LevelTable = std::array<unsigned char, 256>;

// The toolkit spreads each channel's rounding error over the next pixels of a row, so that a
// picture's colours stay right on average; but it measures the error against its own idea of
// what a pixel of fewer than 8 bits shows: level v of n bits as v * 2^(8-n) (plus half a step
// where a pixel takes one byte), where the screen shows v * 255 / (2^n - 1). Each channel is
// mapped beforehand so that its mean comes out at the colour asked for: a 5-bit channel would
// otherwise show a picture's 200 as 206, a 3-bit one's light colours lighter still.
LevelTable ChannelLevels(unsigned long nMask, bool bBytePixel)
{
    LevelTable levels{};
    const int nBits = std::popcount(nMask);
    for (int i = 0; i < 256; ++i)
        levels[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
    if (nBits <= 0 || nBits >= kByteBits)
        return levels;
    const int nStep = 1 << (kByteBits - nBits);
    const int nOffset = bBytePixel ? nStep / 2 : 0;
    for (int i = 0; i < 256; ++i)
        levels[static_cast<size_t>(i)] =
            static_cast<unsigned char>(nOffset + (i * (256 - nStep) + 127) / 255);
    return levels;
}

// A grey screen shows a colour by its luminance; the toolkit would dither each channel against
// the grey it gets, and lose the mean. The picture is made grey first, as the server makes a
// colour grey (30% red, 59% green, 11% blue).
void MakeGrey(unsigned char* pPixels, size_t nPixels)
{
    for (size_t i = 0; i < nPixels; ++i, pPixels += RgbPixels::kBytesPerPixel) {
        const auto nGrey =
            static_cast<unsigned char>((30 * pPixels[0] + 59 * pPixels[1] + 11 * pPixels[2]) / 100);
        pPixels[0] = pPixels[1] = pPixels[2] = nGrey;
    }
}

// Fits the picture's pixels to how the toolkit converts them for the program's visual; on a
// TrueColor visual of 8 bits a channel, and on a colormapped one, they stay as drawn.
void FitToVisual(unsigned char* pPixels, size_t nPixels)
{
    if (fl_visual == nullptr)
        return;
    if (fl_visual->c_class == StaticGray || fl_visual->c_class == GrayScale) {
        MakeGrey(pPixels, nPixels);
        return;
    }
    if (fl_visual->c_class != TrueColor && fl_visual->c_class != DirectColor)
        return;
    const bool bBytePixel = fl_visual->depth <= kBytePixelDepth;
    const LevelTable red = ChannelLevels(fl_visual->red_mask, bBytePixel);
    const LevelTable green = ChannelLevels(fl_visual->green_mask, bBytePixel);
    const LevelTable blue = ChannelLevels(fl_visual->blue_mask, bBytePixel);
    for (size_t i = 0; i < nPixels; ++i, pPixels += RgbPixels::kBytesPerPixel) {
        pPixels[0] = red[pPixels[0]];
        pPixels[1] = green[pPixels[1]];
        pPixels[2] = blue[pPixels[2]];
    }
}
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
    FitToVisual(pixels.pBytes.get(),
                static_cast<size_t>(pixels.nWidth) * static_cast<size_t>(pixels.nHeight));

    auto pImage = std::make_unique<Fl_RGB_Image>(pixels.pBytes.release(), pixels.nWidth,
                                                 pixels.nHeight, RgbPixels::kBytesPerPixel);
    pImage->alloc_array = 1;  // the image owns the pixels, and frees them with delete[]
    Fl_RGB_Image* pResult = pImage.get();
    m_images.emplace(nBitmapId, std::move(pImage));
    return pResult;
}
