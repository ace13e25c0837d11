/*
 * Formats in two passes: vsnprintf first measures the text, then writes it into a buffer one byte
 * longer for the terminator.
 */
#include "platform/cstring.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    va_list argsCopy;
    // The measuring call consumes its list, so the second call needs a copy.
    va_copy(argsCopy, args);
    const int nLength = std::vsnprintf(nullptr, 0, pszFormat, args);
    va_end(args);
    if (nLength < 0) {
        va_end(argsCopy);
        m_str.clear();
        return;
    }
    std::vector<char> buffer(static_cast<std::size_t>(nLength) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), pszFormat, argsCopy);
    va_end(argsCopy);
    m_str.assign(buffer.data(), static_cast<std::size_t>(nLength));
}
