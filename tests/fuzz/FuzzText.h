#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// What every harness asks of a message for the user: one line, and nothing in it that
// a terminal would take as a command (the user's own bytes come quoted).
namespace selvane::fuzz {

inline void Require(bool condition, const char* what, std::string_view text = {})
{
    if (condition)
        return;
    std::fprintf(stderr, "broken: %s: '%.*s'\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

inline void RequireSafeLine(std::string_view message)
{
    Require(!message.empty(), "an empty message");
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        Require(byte >= 0x20 && byte != 0x7F, "a control character in a message", message);
    }
}

// The arguments of a command line: the input split at its NUL bytes, which no
// argument can hold.
inline std::vector<std::string> SplitAtNul(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(data[i]);
    }
    return parts;
}

}  // namespace selvane::fuzz
