// Dialog units to pixels. The base units are fixed per template font rather than measured from
// whatever substitute font the desktop has, so every window has the same pixel size everywhere.
#pragma once

struct DialogBaseUnits
{
    int cx = 6;   // pixels per 4 horizontal dialog units
    int cy = 13;  // pixels per 8 vertical dialog units
    bool operator==(const DialogBaseUnits&) const = default;
};

// Base units of a template font; a font we have no figure for gets those of 8-point
// "MS Sans Serif", the font of nearly every template.
DialogBaseUnits GetDialogBaseUnits(const char* pszFace, int nPointSize);

// a * b / c rounded to the nearest integer, halves away from zero; 0 when c is 0.
int MulDiv(int a, int b, int c);

inline int DialogUnitsToPixelsX(int nUnits, DialogBaseUnits base)
{
    return MulDiv(nUnits, base.cx, 4);
}

inline int DialogUnitsToPixelsY(int nUnits, DialogBaseUnits base)
{
    return MulDiv(nUnits, base.cy, 8);
}
