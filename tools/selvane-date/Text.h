#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text that the command writes for people and for scripts, independent of the locale:
// numbers always with '.' and no grouping, user text always safe for a terminal.
namespace selvane_date {

// A user's text inside a message: in single quotes, on one line, at most `longest`
// characters (never cut inside one). Control characters (C0, DEL, C1), the
// bidirectional controls and backslashes are escaped, and bytes that are not UTF-8
// are shown as \xNN, so that the text cannot move the cursor or reorder the line.
std::string Quoted(std::string_view text, std::size_t longest = 40);

std::string IntegerText(std::int64_t value);

// A whole number with an optional minus sign and nothing else (no '+', no spaces).
struct ParsedInteger {
    std::optional<std::int64_t> value;
    bool overflow = false;  // digits that do not fit 64 bits
};
ParsedInteger ParseInteger(std::string_view text);

// The UTF-8 bytes of a code point.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace selvane_date
