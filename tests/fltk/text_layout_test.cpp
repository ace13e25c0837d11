// Captions broken into lines as the dialogs draw them, measured in a font where every
// character is one pixel wide, so that each expected line follows from the rules by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fltk/text_layout.h"

namespace {
struct LayoutCase
{
    const char* pszName;
    const char* pszText;
    int nWidth;
    bool bWordBreak;
    std::vector<std::string> expected;
};

int OnePixelPerCharacter(std::string_view text)
{
    return static_cast<int>(text.size());
}

// clang-format off
const LayoutCase kCases[] = {
    {"fits on one line", "Static", 100, true, {"Static"}},
    {"breaks at the last blank that fits", "Pick a card and go", 10, true, {"Pick a", "card and", "go"}},
    {"drops the blanks at a break", "ab   cd", 4, true, {"ab", "cd"}},
    {"keeps leading blanks of the first line", "  ab cd", 4, true, {"  ab", "cd"}},
    {"breaks a word wider than the line", "abcdefg hi", 3, true, {"abc", "def", "g", "hi"}},
    {"every kind of line end", "a\r\nb\rc\nd", 100, false, {"a", "b", "c", "d"}},
    {"a final line end gives an empty line", "ab\r\n", 100, true, {"ab", ""}},
    {"without word breaks a long line stays whole", "one two three", 3, false, {"one two three"}},
    // The tall narrow button whose caption reads INSERT CARDS from top to bottom.
    {"one letter per line", "\r\nI\r\nNSERT\r\n\rCARDS", 1, true,
     {"", "I", "N", "S", "E", "R", "T", "", "C", "A", "R", "D", "S"}},
};
// clang-format on

TEST(TextLayoutTest, BreaksCaptionsIntoLines)
{
    for (const LayoutCase& testCase : kCases) {
        SCOPED_TRACE(testCase.pszName);
        EXPECT_EQ(BreakTextIntoLines(testCase.pszText, testCase.nWidth, testCase.bWordBreak,
                                     &OnePixelPerCharacter),
                  testCase.expected);
    }
}
}  // namespace
