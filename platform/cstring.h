// The class library's string: a narrow character string with printf-style formatting.
#pragma once

#include <string>

class CString
{
public:
    CString() = default;
    CString(const char* psz)
        : m_str(psz != nullptr ? psz : "") {}        // NOLINT: implicit like the original
    CString(const std::string& str) : m_str(str) {}  // NOLINT

    CString& operator=(const char* psz)
    {
        m_str = psz != nullptr ? psz : "";
        return *this;
    }
    CString& operator+=(const CString& str)
    {
        m_str += str.m_str;
        return *this;
    }

    // Replaces the contents with the formatted text (the C runtime's printf rules).
    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

    void Empty() { m_str.clear(); }
    bool IsEmpty() const { return m_str.empty(); }
    int GetLength() const { return static_cast<int>(m_str.size()); }

    operator const char*() const
    {
        return m_str.c_str();
    }  // NOLINT: the original converts implicitly
    const std::string& str() const { return m_str; }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char* b)
    {
        return a.m_str == (b != nullptr ? b : "");
    }

private:
    std::string m_str;
};
