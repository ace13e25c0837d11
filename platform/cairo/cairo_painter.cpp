#include "platform/cairo/cairo_painter.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <numbers>

namespace {
constexpr double kPixelCentre = 0.5;

double Channel(std::uint8_t nValue)
{
    return nValue / 255.0;
}

// A closed ellipse path inside the box (x, y, w, h) of pixel edges.
void EllipsePath(cairo_t* pCairo, double x, double y, double w, double h)
{
    cairo_save(pCairo);
    cairo_translate(pCairo, x + w / 2, y + h / 2);
    cairo_scale(pCairo, w / 2, h / 2);
    cairo_new_sub_path(pCairo);
    cairo_arc(pCairo, 0.0, 0.0, 1.0, 0.0, 2 * std::numbers::pi);
    cairo_close_path(pCairo);
    cairo_restore(pCairo);
}
}  // namespace

CCairoPainter::CCairoPainter(cairo_t* pCairo) : m_pCairo(pCairo)
{
    // Shapes are drawn in whole pixels; text keeps the smoothing fontconfig gives its face.
    cairo_set_antialias(m_pCairo, CAIRO_ANTIALIAS_NONE);
    // A polygon that crosses itself leaves bare what it winds round twice.
    cairo_set_fill_rule(m_pCairo, CAIRO_FILL_RULE_EVEN_ODD);
}

CCairoPainter::~CCairoPainter()
{
    for (const auto& [key, face] : m_faces)
        cairo_font_face_destroy(face.pFace);
}

void CCairoPainter::Use(RGBColor color)
{
    cairo_set_source_rgb(m_pCairo, Channel(color.r), Channel(color.g), Channel(color.b));
}

void CCairoPainter::FillRect(int x, int y, int w, int h, RGBColor color)
{
    if (w <= 0 || h <= 0)
        return;
    Use(color);
    cairo_rectangle(m_pCairo, x, y, w, h);
    cairo_fill(m_pCairo);
}

void CCairoPainter::FrameRect(int x, int y, int w, int h, RGBColor color, int nLineWidth)
{
    // The frame lies inside the rectangle, nLineWidth rings of one pixel each.
    for (int i = 0; i < nLineWidth && 2 * i < w && 2 * i < h; ++i) {
        const int nLeft = x + i;
        const int nTop = y + i;
        const int nWidth = w - 2 * i;
        const int nHeight = h - 2 * i;
        FillRect(nLeft, nTop, nWidth, 1, color);
        FillRect(nLeft, nTop + nHeight - 1, nWidth, 1, color);
        FillRect(nLeft, nTop, 1, nHeight, color);
        FillRect(nLeft + nWidth - 1, nTop, 1, nHeight, color);
    }
}

void CCairoPainter::Line(int x1, int y1, int x2, int y2, RGBColor color, int nLineWidth)
{
    if (x1 == x2 && y1 == y2 && nLineWidth <= 1) {
        FillRect(x1, y1, 1, 1, color);  // a line of one point is that point
        return;
    }
    Use(color);
    // A thin line runs through the centres of its end pixels and covers both; a wide one lies
    // centred on the line between the points, its ends cut square there.
    const bool bThin = nLineWidth <= 1;
    const double dOffset = bThin ? kPixelCentre : 0.0;
    cairo_set_line_width(m_pCairo, bThin ? 1.0 : nLineWidth);
    cairo_set_line_cap(m_pCairo, bThin ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
    cairo_move_to(m_pCairo, x1 + dOffset, y1 + dOffset);
    cairo_line_to(m_pCairo, x2 + dOffset, y2 + dOffset);
    cairo_stroke(m_pCairo);
}

void CCairoPainter::FillPolygon(const int* pXY, int nPoints, RGBColor color)
{
    if (nPoints < 3)
        return;
    Use(color);
    cairo_move_to(m_pCairo, pXY[0], pXY[1]);
    for (int i = 1; i < nPoints; ++i)
        cairo_line_to(m_pCairo, pXY[2 * i], pXY[2 * i + 1]);
    cairo_close_path(m_pCairo);
    cairo_fill(m_pCairo);
}

// The outline through the centres of the box's edge pixels, nLineWidth pixels wide. A box of one
// or two pixels across is all outline (and an ellipse without width would stop cairo drawing).
void CCairoPainter::EllipseOutline(int x, int y, int w, int h, int nLineWidth)
{
    if (w <= 2 || h <= 2) {
        cairo_rectangle(m_pCairo, x, y, w, h);
        cairo_fill(m_pCairo);
        return;
    }
    EllipsePath(m_pCairo, x + kPixelCentre, y + kPixelCentre, w - 1, h - 1);
    cairo_set_line_width(m_pCairo, nLineWidth > 1 ? nLineWidth : 1);
    cairo_stroke(m_pCairo);
}

void CCairoPainter::FillEllipse(int x, int y, int w, int h, RGBColor color)
{
    if (w <= 0 || h <= 0)
        return;
    Use(color);
    // Filled to its outline: the inside, then the one-pixel outline FrameEllipse draws, so that
    // a small disc keeps its shape and a filled ellipse never leaves its frame's pixels bare.
    EllipsePath(m_pCairo, x, y, w, h);
    cairo_fill(m_pCairo);
    EllipseOutline(x, y, w, h, 1);
}

void CCairoPainter::FrameEllipse(int x, int y, int w, int h, RGBColor color, int nLineWidth)
{
    if (w <= 0 || h <= 0)
        return;
    Use(color);
    EllipseOutline(x, y, w, h, nLineWidth);
}

void CCairoPainter::FillShape(const ShapeOutline* pOutlines, int nOutlines, RGBColor color)
{
    cairo_new_path(m_pCairo);
    for (int i = 0; i < nOutlines; ++i) {
        const ShapeOutline& outline = pOutlines[i];
        const double* pXY = outline.pXY;
        if (outline.kind == ShapeOutline::Kind::Ellipse) {
            if (pXY[2] > pXY[0] && pXY[3] > pXY[1])
                EllipsePath(m_pCairo, pXY[0], pXY[1], pXY[2] - pXY[0], pXY[3] - pXY[1]);
            continue;
        }
        if (outline.nPoints < 3)
            continue;
        // Under the winding rule outlines add up only when they turn the same way; the ellipses
        // turn clockwise on the screen (a positive area below), so a polygon that turns the
        // other way is followed backwards.
        double dArea = 0.0;
        for (int j = 0; j < outline.nPoints; ++j) {
            const int k = (j + 1) % outline.nPoints;
            dArea += pXY[2 * j] * pXY[2 * k + 1] - pXY[2 * k] * pXY[2 * j + 1];
        }
        for (int j = 0; j < outline.nPoints; ++j) {
            const int k = dArea >= 0.0 ? j : outline.nPoints - 1 - j;
            (j == 0 ? cairo_move_to : cairo_line_to)(m_pCairo, pXY[2 * k], pXY[2 * k + 1]);
        }
        cairo_close_path(m_pCairo);
    }
    Use(color);
    cairo_set_fill_rule(m_pCairo, CAIRO_FILL_RULE_WINDING);
    cairo_fill(m_pCairo);
    cairo_set_fill_rule(m_pCairo, CAIRO_FILL_RULE_EVEN_ODD);
}

// The face fontconfig resolves the name, weight and pixel size to, with the rendering options
// and the glyph shape its configuration gives that face; nullptr when fontconfig finds nothing
// at all. A configuration can match each size differently, so a face is kept by all three.
const CCairoPainter::Face* CCairoPainter::FindFace(const std::string& strFace, bool bBold,
                                                   int nPixelSize)
{
    const auto key = std::make_tuple(strFace, bBold, nPixelSize);
    if (const auto it = m_faces.find(key); it != m_faces.end())
        return &it->second;
    FcPattern* pPattern = FcPatternCreate();
    if (pPattern == nullptr)
        return nullptr;
    FcPatternAddString(
        pPattern, FC_FAMILY,
        reinterpret_cast<const FcChar8*>(strFace.empty() ? "sans" : strFace.c_str()));
    FcPatternAddInteger(pPattern, FC_WEIGHT, bBold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
    FcPatternAddInteger(pPattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddDouble(pPattern, FC_PIXEL_SIZE, nPixelSize);
    FcConfigSubstitute(nullptr, pPattern, FcMatchPattern);
    FcDefaultSubstitute(pPattern);
    FcResult result = FcResultNoMatch;
    FcPattern* pMatch = FcFontMatch(nullptr, pPattern, &result);
    FcPatternDestroy(pPattern);
    if (pMatch == nullptr)
        return nullptr;
    Face face;
    if (FcMatrix* pMatrix = nullptr;
        FcPatternGetMatrix(pMatch, FC_MATRIX, 0, &pMatrix) == FcResultMatch)
        face = Face{nullptr, pMatrix->xx, pMatrix->xy, pMatrix->yx, pMatrix->yy};
    face.pFace = cairo_ft_font_face_create_for_pattern(pMatch);  // keeps its own reference
    FcPatternDestroy(pMatch);
    if (cairo_font_face_status(face.pFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face.pFace);
        return nullptr;
    }
    return &m_faces.emplace(key, face).first->second;
}

// One line laid out as the toolkit lays out a centred label: its advance centred across, the
// font's height centred down, the baseline the descent above the bottom of that height.
void CCairoPainter::Text(const char* pszText, int x, int y, int w, int h, const char* pszFace,
                         int nPixelSize, bool bBold, RGBColor color)
{
    if (pszText == nullptr || *pszText == '\0' || nPixelSize <= 0)
        return;
    const Face* pFace = FindFace(pszFace != nullptr ? pszFace : "", bBold, nPixelSize);
    if (pFace == nullptr)
        return;
    cairo_set_font_face(m_pCairo, pFace->pFace);
    // fontconfig's matrix has y upwards, cairo's downwards.
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, pFace->xx * nPixelSize, -pFace->yx * nPixelSize,
                      -pFace->xy * nPixelSize, pFace->yy * nPixelSize, 0.0, 0.0);
    cairo_set_font_matrix(m_pCairo, &matrix);
    cairo_font_extents_t font{};
    cairo_font_extents(m_pCairo, &font);
    cairo_text_extents_t text{};
    cairo_text_extents(m_pCairo, pszText, &text);
    const int nAscent = static_cast<int>(std::lround(font.ascent));
    const int nDescent = static_cast<int>(std::lround(font.descent));
    const int nHeight = nAscent + nDescent;
    const int nBaseX = x + static_cast<int>((w - text.x_advance) / 2);
    const int nBaseY = y + (h - nHeight) / 2 + nHeight - nDescent;
    Use(color);
    cairo_move_to(m_pCairo, nBaseX, nBaseY);
    cairo_show_text(m_pCairo, pszText);
    cairo_new_path(m_pCairo);
}

RgbPixels RenderPictureRgb(const BitmapInfo& info)
{
    RgbPixels pixels;
    if (info.pfnDraw == nullptr || info.nWidth <= 0 || info.nHeight <= 0)
        return pixels;
    cairo_surface_t* pSurface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, info.nWidth, info.nHeight);
    if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pSurface);
        return pixels;
    }
    cairo_t* pCairo = cairo_create(pSurface);
    {
        CCairoPainter painter(pCairo);
        // A fresh surface is black: a picture that leaves a pixel alone leaves it white.
        painter.FillRect(0, 0, info.nWidth, info.nHeight, RGBColor{255, 255, 255});
        info.pfnDraw(painter);
    }
    cairo_destroy(pCairo);
    cairo_surface_flush(pSurface);

    // RGB24 keeps each pixel in a native 32-bit word, red in bits 16..23.
    const unsigned char* pData = cairo_image_surface_get_data(pSurface);
    const int nStride = cairo_image_surface_get_stride(pSurface);
    pixels.nWidth = info.nWidth;
    pixels.nHeight = info.nHeight;
    pixels.pBytes = std::make_unique<unsigned char[]>(static_cast<size_t>(info.nWidth) *
                                                      info.nHeight * RgbPixels::kBytesPerPixel);
    unsigned char* pOut = pixels.pBytes.get();
    for (int y = 0; y < info.nHeight; ++y) {
        const auto* pRow =
            reinterpret_cast<const std::uint32_t*>(pData + static_cast<size_t>(y) * nStride);
        for (int x = 0; x < info.nWidth; ++x) {
            const std::uint32_t nPixel = pRow[x];
            *pOut++ = static_cast<unsigned char>(nPixel >> 16);
            *pOut++ = static_cast<unsigned char>(nPixel >> 8);
            *pOut++ = static_cast<unsigned char>(nPixel);
        }
    }
    cairo_surface_destroy(pSurface);
    return pixels;
}
