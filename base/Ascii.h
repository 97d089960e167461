#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// Case in the ASCII letters alone, the same in every locale: names, keywords and
// character sets are compared this way, and a byte of UTF-8 beyond ASCII is never
// changed.
namespace selvane::base {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return AsciiLower(x) == AsciiLower(y);
    });
}

// Whether `codeset` is a name of UTF-8 as locales and nl_langinfo write it: "UTF-8",
// "utf8", "UTF_8" ...
constexpr bool IsUtf8Codeset(std::string_view codeset)
{
    constexpr std::string_view kUtf8 = "utf8";
    std::size_t matched = 0;
    for (const char c : codeset) {
        if (c == '-' || c == '_')
            continue;
        if (matched == kUtf8.size() || AsciiLower(c) != kUtf8[matched])
            return false;
        ++matched;
    }
    return matched == kUtf8.size();
}

}  // namespace selvane::base
