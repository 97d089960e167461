#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whole numbers as text and back, the same in every locale: no grouping, no '+'.
namespace selvane::base {

std::string IntegerText(std::int64_t value);

// A whole number with an optional minus sign and nothing else (no '+', no spaces).
struct ParsedInteger {
    std::optional<std::int64_t> value;
    bool overflow = false;  // digits that do not fit 64 bits
};
ParsedInteger ParseInteger(std::string_view text);

}  // namespace selvane::base
