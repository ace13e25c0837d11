// Pictures on FLTK: a CPainter that draws on FLTK's current surface, and the cache that renders
// each picture once, offscreen at its own size, and keeps it as an image by bitmap id.
#pragma once

#include <FL/Fl_Image.H>

#include <memory>
#include <unordered_map>

#include "platform/painter.h"

class CFltkPainter final : public CPainter
{
public:
    void FillRect(int x, int y, int w, int h, RGBColor color) override;
    void FrameRect(int x, int y, int w, int h, RGBColor color, int nLineWidth) override;
    void Line(int x1, int y1, int x2, int y2, RGBColor color, int nLineWidth) override;
    void FillPolygon(const int* pXY, int nPoints, RGBColor color) override;
    void FillEllipse(int x, int y, int w, int h, RGBColor color) override;
    void FrameEllipse(int x, int y, int w, int h, RGBColor color, int nLineWidth) override;
    void Text(const char* pszText, int x, int y, int w, int h, const char* pszFace, int nPixelSize,
              bool bBold, RGBColor color) override;
};

class CPictureCache
{
public:
    // The picture with this bitmap id, rendered on first use; nullptr for an unknown id. Needs
    // the display open.
    Fl_RGB_Image* Get(int nBitmapId);
    void Clear() { m_images.clear(); }

private:
    std::unordered_map<int, std::unique_ptr<Fl_RGB_Image>> m_images;
};
