// Pictures drawn once, in memory and in full colour, whatever the screen: a CPainter on a cairo
// image surface. No display is needed, so the program and its tests draw the same pixels; the
// display backend hands them to the toolkit, which converts them to the screen once.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/painter.h"

// Shapes cover whole pixels (no antialiasing), so their edges stay hard at every size: a
// rectangle's pixels are the ones inside it, a line runs from pixel centre to pixel centre with
// both ends drawn, a filled ellipse covers its outline, and a filled shape covers the pixels
// whose centres lie in it. Text is antialiased, in the face fontconfig's current configuration
// resolves the name to.
class CCairoPainter final : public CPainter
{
public:
    explicit CCairoPainter(cairo_t* pCairo);
    ~CCairoPainter() override;

    CCairoPainter(const CCairoPainter&) = delete;
    CCairoPainter& operator=(const CCairoPainter&) = delete;

    void FillRect(int x, int y, int w, int h, RGBColor color) override;
    void FrameRect(int x, int y, int w, int h, RGBColor color, int nLineWidth) override;
    void Line(int x1, int y1, int x2, int y2, RGBColor color, int nLineWidth) override;
    void FillPolygon(const int* pXY, int nPoints, RGBColor color) override;
    void FillEllipse(int x, int y, int w, int h, RGBColor color) override;
    void FrameEllipse(int x, int y, int w, int h, RGBColor color, int nLineWidth) override;
    void FillShape(const ShapeOutline* pOutlines, int nOutlines, RGBColor color) override;
    void Text(const char* pszText, int x, int y, int w, int h, const char* pszFace, int nPixelSize,
              bool bBold, RGBColor color) override;

private:
    void Use(RGBColor color);
    void EllipseOutline(int x, int y, int w, int h, int nLineWidth);
    // A face as fontconfig resolves it, with the shape its configuration gives the glyphs (the
    // chancery face is narrowed); cairo leaves that transformation to its caller.
    struct Face
    {
        cairo_font_face_t* pFace = nullptr;
        double xx = 1.0, xy = 0.0, yx = 0.0, yy = 1.0;
    };
    const Face* FindFace(const std::string& strFace, bool bBold, int nPixelSize);

    cairo_t* m_pCairo;
    std::map<std::tuple<std::string, bool, int>, Face> m_faces;  // by name, weight, pixel size
};

// A picture's pixels: 3 bytes (red, green, blue) each, row by row, with no padding.
struct RgbPixels
{
    static constexpr int kBytesPerPixel = 3;
    int nWidth = 0;
    int nHeight = 0;
    std::unique_ptr<unsigned char[]> pBytes;
};

// The picture drawn on white at its own size; empty (no bytes) when it has no size or no
// drawing, or cairo cannot make the surface.
RgbPixels RenderPictureRgb(const BitmapInfo& info);
