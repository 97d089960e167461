#pragma once

#include "Types.h"

#include <string>
#include <string_view>

// The program's string: a sequence of bytes in the ANSI code page (Windows-1252).
// Bytes are decoded to Unicode only where text meets the window system.
class CString {
public:
    CString() = default;
    CString(const char* text)
        : m_bytes(text ? text : "")
    {
    }
    explicit CString(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    int GetLength() const { return static_cast<int>(m_bytes.size()); }
    bool IsEmpty() const { return m_bytes.empty(); }
    void Empty() { m_bytes.clear(); }
    const char* GetString() const { return m_bytes.c_str(); }
    operator const char*() const { return m_bytes.c_str(); }
    std::string_view View() const { return m_bytes; }

    CString& operator+=(char c)
    {
        m_bytes.push_back(c);
        return *this;
    }
    CString& operator+=(const CString& other)
    {
        m_bytes += other.m_bytes;
        return *this;
    }

    // printf-style formatting, replacing the contents.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Loads string resource `id` of the program; FALSE, and empty, when there is none.
    BOOL LoadString(UINT id);

    friend bool operator==(const CString& a, const CString& b) { return a.m_bytes == b.m_bytes; }
    friend bool operator==(const CString& a, const char* b) { return a.m_bytes == (b ? b : ""); }

private:
    std::string m_bytes;
};
