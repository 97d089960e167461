#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>

// Decimal digits written without the locale and without std::to_chars's tables, for
// the numbers every run writes: whole numbers' digits, and doubles with a fixed number
// of decimals.
namespace selvane::base {

// base^0 to base^(N-1), each below 2^64.
template <std::size_t N> constexpr std::array<std::uint64_t, N> PowersOf(std::uint64_t base)
{
    std::array<std::uint64_t, N> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= base;
    }
    return powers;
}

inline constexpr auto kPowersOfFive = PowersOf<28>(5);  // all below 2^63
inline constexpr auto kPowersOfTen = PowersOf<20>(10);

// The decimal digits of `value`, which has `length` of them, written at `out`.
void WriteDigits(char* out, std::uint64_t value, int length);

// `value` with `decimals` places, exactly as std::to_chars(first, last, value,
// std::chars_format::fixed, decimals) writes it: rounded to the nearest, an exact tie
// to the even last digit, a minus sign on every negative value and on -0.0. Worked out
// in integers for up to kMostExactDecimals places and results below 10^19 in units of
// the last place; anything else is std::to_chars's own.
inline constexpr int kMostExactDecimals = 9;
std::to_chars_result FixedChars(char* first, char* last, double value, int decimals);

}  // namespace selvane::base
