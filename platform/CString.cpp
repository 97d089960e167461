#include "CString.h"

#include <cstdarg>
#include <cstdio>

void CString::Format(const char* format, ...)
{
    // Most texts fit a small buffer, which saves formatting twice; the clock formats
    // its Mars Sol Date on every tick.
    char buffer[128];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0) {
        m_bytes.clear();
    } else if (static_cast<std::size_t>(length) < sizeof buffer) {
        m_bytes.assign(buffer, static_cast<std::size_t>(length));
    } else {
        m_bytes.resize(static_cast<std::size_t>(length));
        std::vsnprintf(m_bytes.data(), m_bytes.size() + 1, format, again);
    }
    va_end(again);
}
