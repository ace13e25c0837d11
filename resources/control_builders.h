// Small makers for template rows, so that each template reads as one line per control.
#pragma once

#include "platform/dialog_template.h"

#include <array>
#include <cstddef>

constexpr DWORD kVisibleChild = WS_CHILD | WS_VISIBLE;

// A flat push button with a tab stop, painted after the picture beneath it. dwExtra adds
// BS_DEFPUSHBUTTON, WS_DISABLED or BS_MULTILINE; dwExExtra adds further extended styles.
inline DlgControl FlatButton(int nId, const char* pszText, int x, int y, int cx, int cy,
                             DWORD dwExtra = 0, DWORD dwExExtra = 0)
{
    return {nId,
            ControlClass::Button,
            pszText,
            0,
            x,
            y,
            cx,
            cy,
            kVisibleChild | WS_TABSTOP | BS_FLAT | BS_PUSHBUTTON | dwExtra,
            WS_EX_TRANSPARENT | dwExExtra};
}

// A static control showing a picture at the picture's own pixel size.
inline DlgControl Picture(int nBitmapId, int x, int y, int cx, int cy, int nId = IDC_STATIC,
                          DWORD dwExStyle = 0)
{
    return {nId, ControlClass::Static,      "",       nBitmapId, x, y, cx,
            cy,  kVisibleChild | SS_BITMAP, dwExStyle};
}

// A left-aligned, word-wrapped static text that starts a group.
inline DlgControl GroupText(int nId, const char* pszText, int x, int y, int cx, int cy,
                            DWORD dwExStyle = WS_EX_TRANSPARENT)
{
    return {nId,
            ControlClass::Static,
            pszText,
            0,
            x,
            y,
            cx,
            cy,
            kVisibleChild | WS_GROUP | SS_LEFT,
            dwExStyle};
}

// A caption centred in its title bar by leading blanks: nBlanks blanks, then the text.
template <std::size_t nBlanks, std::size_t nSize>
constexpr std::array<char, nBlanks + nSize> BlankPadded(const char (&szText)[nSize])
{
    std::array<char, nBlanks + nSize> caption{};
    for (std::size_t i = 0; i < nBlanks; ++i)
        caption[i] = ' ';
    for (std::size_t i = 0; i < nSize; ++i)
        caption[nBlanks + i] = szText[i];
    return caption;
}
