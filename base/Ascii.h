#pragma once

#include <algorithm>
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

}  // namespace selvane::base
