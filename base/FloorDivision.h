#pragma once

#include <cstdint>

// Division rounded toward minus infinity, and its remainder, which has the sign of
// the divisor: a moment before 1970, or a sol number below 1, belongs to the second,
// day or cycle before, where C++'s truncating division would go toward zero.
namespace selvane::base {

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// From the truncating remainder, so that no product leaves the 64 bits near their ends.
constexpr std::int64_t FloorMod(std::int64_t a, std::int64_t b)
{
    const std::int64_t r = a % b;
    return (r != 0 && (r < 0) != (b < 0)) ? r + b : r;
}

}  // namespace selvane::base
