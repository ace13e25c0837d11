// Breaking a control's caption into lines the way the dialogs' text drawing does: "\r\n", a lone
// "\r" or "\n" ends a line; with word breaking, a line ends at the last blank that fits, and a
// word wider than the whole line is broken between characters. Knows no toolkit: text is
// measured through a callback.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Width in pixels of a piece of text in the font being laid out.
using TextMeasure = std::function<int(std::string_view)>;

// The lines of pszText for a box nWidth pixels wide. Without bWordBreak only the explicit line
// ends split the text. Blanks at a word break are dropped; other blanks are kept.
std::vector<std::string> BreakTextIntoLines(std::string_view text, int nWidth, bool bWordBreak,
                                            const TextMeasure& measure);
