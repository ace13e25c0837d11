#include "platform/fltk/text_layout.h"

namespace {
bool IsBlank(char ch)
{
    return ch == ' ';
}

// Splits at "\r\n", "\r" and "\n"; a text ending in a line end ends in an empty line.
std::vector<std::string_view> SplitParagraphs(std::string_view text)
{
    std::vector<std::string_view> paragraphs;
    std::size_t nStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        paragraphs.push_back(text.substr(nStart, i - nStart));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        nStart = i + 1;
    }
    paragraphs.push_back(text.substr(nStart));
    return paragraphs;
}

void BreakParagraph(std::string_view paragraph, int nWidth, const TextMeasure& measure,
                    std::vector<std::string>& lines)
{
    const std::size_t nLength = paragraph.size();
    std::size_t nLineStart = 0;
    do {
        // Whole words (with the blanks before them) as long as they fit.
        std::size_t nFitEnd = nLineStart;
        for (std::size_t i = nLineStart; i < nLength;) {
            std::size_t j = i;
            while (j < nLength && IsBlank(paragraph[j]))
                ++j;
            while (j < nLength && !IsBlank(paragraph[j]))
                ++j;
            if (measure(paragraph.substr(nLineStart, j - nLineStart)) > nWidth)
                break;
            nFitEnd = j;
            i = j;
        }
        std::size_t nNext = nFitEnd;
        if (nFitEnd == nLineStart) {
            // Not even the first word fits: as many of its characters as fit, at least one.
            nFitEnd = nLineStart + 1;
            while (nFitEnd < nLength && !IsBlank(paragraph[nFitEnd]) &&
                   measure(paragraph.substr(nLineStart, nFitEnd + 1 - nLineStart)) <= nWidth)
                ++nFitEnd;
            nNext = nFitEnd;
        }
        lines.emplace_back(paragraph.substr(nLineStart, nFitEnd - nLineStart));
        // The blanks where the line was broken belong to no line.
        while (nNext < nLength && IsBlank(paragraph[nNext]))
            ++nNext;
        nLineStart = nNext;
    } while (nLineStart < nLength);
}
}  // namespace

std::vector<std::string> BreakTextIntoLines(std::string_view text, int nWidth, bool bWordBreak,
                                            const TextMeasure& measure)
{
    std::vector<std::string> lines;
    for (std::string_view paragraph : SplitParagraphs(text)) {
        if (!bWordBreak || paragraph.empty())
            lines.emplace_back(paragraph);
        else
            BreakParagraph(paragraph, nWidth, measure, lines);
    }
    return lines;
}
