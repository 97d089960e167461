#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whole numbers as text and back, the same in every locale: no grouping, no '+'.
namespace selvane::base {

std::string IntegerText(std::int64_t value);

// Two digits, with a leading zero below 10: a month, a day, a part of a time of day.
// A value outside 0 to 99 is written whole, as IntegerText writes it.
void AppendTwoDigits(std::string& out, std::int64_t value);
std::string TwoDigits(std::int64_t value);

// A whole number with an optional minus sign and nothing else (no '+', no spaces).
struct ParsedInteger {
    std::optional<std::int64_t> value;
    bool overflow = false;  // digits that do not fit 64 bits
};
ParsedInteger ParseInteger(std::string_view text);

}  // namespace selvane::base
