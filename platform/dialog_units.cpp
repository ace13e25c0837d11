/*
 * Converts dialog units to pixels using fixed base units looked up by font face and point size,
 * with MulDiv doing the rounded scaling.
 */
#include "platform/dialog_units.h"

#include <cstdint>
#include <cstring>

namespace {
struct KnownFont
{
    const char* pszFace;
    int nPointSize;
    DialogBaseUnits base;
};

// Average character width and height of the original screen fonts at 96 dpi.
constexpr KnownFont kKnownFonts[] = {
    {"MS Sans Serif", 8, {6, 13}},
    {"Arial", 9, {7, 15}},
};
}  // namespace

DialogBaseUnits GetDialogBaseUnits(const char* pszFace, int nPointSize)
{
    if (pszFace != nullptr)
        for (const KnownFont& font : kKnownFonts)
            if (font.nPointSize == nPointSize && std::strcmp(font.pszFace, pszFace) == 0)
                return font.base;
    // An unknown face or size, or a null face, falls back to the first entry, {6, 13}.
    return kKnownFonts[0].base;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    // The product is taken in 64 bits so that two large ints cannot overflow.
    const std::int64_t nProduct = static_cast<std::int64_t>(a) * b;
    const bool bNegative = (nProduct < 0) != (c < 0);
    const std::int64_t nNum = nProduct < 0 ? -nProduct : nProduct;
    const std::int64_t nDen = c < 0 ? -static_cast<std::int64_t>(c) : c;
    // Halves round away from zero on the magnitude: MulDiv(3, 6, 4) gives (18 + 2) / 4 = 5, and
    // MulDiv(-3, 6, 4) gives -5.
    const std::int64_t nResult = (nNum + nDen / 2) / nDen;
    return static_cast<int>(bNegative ? -nResult : nResult);
}
