// What a picture needs of a drawing surface. Pictures are described in code against this
// interface (in resources/) and drawn in memory by the cairo painter, whose pixels the display
// backend hands to the toolkit as an image; a test's painter can record the calls instead.
// Coordinates are pixels with the origin at the picture's top-left.
#pragma once

#include <cstdint>

struct RGBColor
{
    std::uint8_t r = 0, g = 0, b = 0;
};

// One outline of a shape, in pixel edges (fractions fall inside a pixel): an ellipse inside the
// box between two corners, pXY = left, top, right, bottom; or a polygon through nPoints points
// x0, y0, x1, y1, ...
struct ShapeOutline
{
    enum class Kind
    {
        Ellipse,
        Polygon
    };
    Kind kind = Kind::Polygon;
    const double* pXY = nullptr;
    int nPoints = 0;
};

class CPainter
{
public:
    virtual ~CPainter() = default;

    virtual void FillRect(int x, int y, int w, int h, RGBColor color) = 0;
    virtual void FrameRect(int x, int y, int w, int h, RGBColor color, int nLineWidth = 1) = 0;
    virtual void Line(int x1, int y1, int x2, int y2, RGBColor color, int nLineWidth = 1) = 0;
    // A closed polygon of nPoints points given as x0, y0, x1, y1, ...
    virtual void FillPolygon(const int* pXY, int nPoints, RGBColor color) = 0;
    virtual void FillEllipse(int x, int y, int w, int h, RGBColor color) = 0;
    virtual void FrameEllipse(int x, int y, int w, int h, RGBColor color, int nLineWidth = 1) = 0;
    // The union of the outlines, filled once as one shape in one colour.
    virtual void FillShape(const ShapeOutline* pOutlines, int nOutlines, RGBColor color) = 0;
    // Text centred in the box, in the named face at a pixel size; bBold for a heavy weight.
    virtual void Text(const char* pszText, int x, int y, int w, int h, const char* pszFace,
                      int nPixelSize, bool bBold, RGBColor color) = 0;
};

// A picture the program owns, drawn at its exact pixel size.
struct BitmapInfo
{
    int nId = 0;
    int nWidth = 0;
    int nHeight = 0;
    void (*pfnDraw)(CPainter& painter) = nullptr;
};

// The pictures the program is built with, by id; nullptr for an unknown id. Provided by the
// resources library.
const BitmapInfo* FindBitmap(int nId);
