#include "Decimal.h"

#include <bit>
#include <cstring>
#include <system_error>

namespace selvane::base {
namespace {

// The product of a mantissa below 2^53 and 5^decimals, and its shifts.
__extension__ using Wide = unsigned __int128;

constexpr char kDigitPairs[]
    = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";

// A sign, 20 digits, the point and the decimals: the longest text of the exact path.
constexpr std::ptrdiff_t kLongestExact = 1 + 20 + 1 + kMostExactDecimals;

// round(|value| * 10^decimals), to the nearest and a tie to even, when it is below
// 10^19; false otherwise. |value| = mantissa * 2^exponent with mantissa below 2^53, so
// |value| * 10^decimals = mantissa * 5^decimals * 2^(exponent + decimals), the product
// below 2^74 for up to nine places: exact in 128 bits, as is every shift of it kept.
bool ScaledUnits(std::uint64_t bits, int decimals, std::uint64_t& units)
{
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;  // zero and the subnormals
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    const Wide product = static_cast<Wide>(mantissa) * kPowersOfFive[static_cast<std::size_t>(decimals)];
    const int shift = exponent + decimals;
    const Wide limit = kPowersOfTen[19];
    if (shift >= 0) {
        // Shifted by up to 53 bits the product stays below 2^127.
        if (shift > 53 || (product << shift) >= limit)
            return false;
        units = static_cast<std::uint64_t>(product << shift);
        return true;
    }
    const int down = -shift;
    if (down > 100) {
        units = 0;  // below 2^74 / 2^101: far less than half a unit
        return true;
    }
    const Wide whole = product >> down;
    if (whole >= limit)
        return false;
    const Wide rest = product & ((Wide{1} << down) - 1);
    const Wide half = Wide{1} << (down - 1);
    units = static_cast<std::uint64_t>(whole);
    if (rest > half || (rest == half && units % 2 != 0))
        ++units;
    return true;
}

}  // namespace

void WriteDigits(char* out, std::uint64_t value, int length)
{
    char* at = out + length;
    while (value >= 100) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        *--at = kDigitPairs[pair + 1];
        *--at = kDigitPairs[pair];
    }
    if (value >= 10) {
        const auto pair = static_cast<std::size_t>(value) * 2;
        *--at = kDigitPairs[pair + 1];
        *--at = kDigitPairs[pair];
    } else {
        *--at = static_cast<char>('0' + value);
    }
}

std::to_chars_result FixedChars(char* first, char* last, double value, int decimals)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::uint64_t units = 0;
    if (decimals < 0 || decimals > kMostExactDecimals || last - first < kLongestExact
        || ((bits >> 52) & 0x7FF) == 0x7FF || !ScaledUnits(bits, decimals, units))
        return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
    char* at = first;
    if ((bits >> 63) != 0)
        *at++ = '-';
    const std::uint64_t scale = kPowersOfTen[static_cast<std::size_t>(decimals)];
    const std::uint64_t whole = units / scale;
    int length = 1;
    while (length < 20 && whole >= kPowersOfTen[static_cast<std::size_t>(length)])
        ++length;
    WriteDigits(at, whole, length);
    at += length;
    if (decimals > 0) {
        *at++ = '.';
        std::memset(at, '0', static_cast<std::size_t>(decimals));
        const std::uint64_t fraction = units % scale;
        if (fraction != 0) {
            int fractionLength = 1;
            while (fraction >= kPowersOfTen[static_cast<std::size_t>(fractionLength)])
                ++fractionLength;
            WriteDigits(at + decimals - fractionLength, fraction, fractionLength);
        }
        at += decimals;
    }
    return {at, std::errc{}};
}

}  // namespace selvane::base
