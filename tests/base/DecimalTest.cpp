#include "base/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace selvane;

namespace {

std::string Expected(double value, int decimals, std::size_t room = 400)
{
    std::vector<char> text(room);
    const auto result
        = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return "(too long)";
    return {text.data(), result.ptr};
}

std::string Written(double value, int decimals, std::size_t room = 400)
{
    std::vector<char> text(room);
    const auto result = base::FixedChars(text.data(), text.data() + text.size(), value, decimals);
    if (result.ec != std::errc())
        return "(too long)";
    return {text.data(), result.ptr};
}

// Each value, its neighbours a few bits either side, and their negatives.
void AddAround(std::vector<double>& values, double value, int steps = 2)
{
    double below = value;
    double above = value;
    for (int i = 0; i < steps; ++i) {
        below = std::nextafter(below, -INFINITY);
        above = std::nextafter(above, INFINITY);
        values.insert(values.end(), {below, above, -below, -above});
    }
    values.insert(values.end(), {value, -value});
}

// The values at which a text of `decimals` places changes: (k + 1/2) / 10^decimals,
// over several magnitudes, and the carries into a new digit (9.95 -> "10.0").
std::vector<double> RoundingBoundaries(int decimals)
{
    std::vector<double> values;
    const double unit = std::pow(10.0, -decimals);
    for (double magnitude = 1; magnitude < 1e12; magnitude *= 10) {
        for (int k = 0; k < 300; ++k)
            AddAround(values, (magnitude + k + 0.5) * unit);
        AddAround(values, magnitude - unit / 2, 3);
        AddAround(values, magnitude * 10 - unit / 2, 3);
        AddAround(values, (magnitude - 0.5) * unit, 3);
    }
    return values;
}

// Exact ties: odd / 2^(decimals + 1) is halfway between two texts (0.125 at two places),
// from the smallest up, and far up in magnitude where the units are coarse.
std::vector<double> ExactTies(int decimals)
{
    std::vector<double> values;
    const double step = std::ldexp(1.0, -(decimals + 1));
    for (int odd = 1; odd < 40'001; odd += 2)
        values.insert(values.end(), {odd * step, -odd * step});
    for (int shift = 0; shift < 40; ++shift) {
        for (int odd = 1; odd < 200; odd += 2) {
            const double value = std::ldexp(odd, shift) * step + std::ldexp(1.0, shift + 20);
            values.insert(values.end(), {value, -value});
        }
    }
    return values;
}

// Zeros, values that round to zero or to one unit, subnormals, and the edge of the
// integer path (10^19 units) and far past it, where std::to_chars writes them.
std::vector<double> Extremes(int decimals)
{
    std::vector<double> values = {0.0, -0.0, std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(), 1e-300, -1e-300,
        std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 1e300, 9007199254740991.0,
        9007199254740992.0, 18446744073709551615.0, std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN()};
    const double unit = std::pow(10.0, -decimals);
    AddAround(values, unit / 2, 4);
    AddAround(values, unit, 4);
    AddAround(values, unit * 1.5, 4);
    AddAround(values, 1e19 * unit, 40);
    AddAround(values, 1e19 * unit - unit / 2, 40);
    for (int exponent = -1074; exponent < 1024; ++exponent)
        AddAround(values, std::ldexp(1.0, exponent), 1);
    return values;
}

// Doubles of every bit pattern between about 1e-12 and 1e12, the command's range and
// more, and of every magnitude.
std::vector<double> Random(int decimals)
{
    std::mt19937_64 random(static_cast<std::uint64_t>(decimals) + 1);
    std::uniform_real_distribution<double> logarithm(-12, 12);
    std::vector<double> values;
    for (int i = 0; i < 20'000; ++i) {
        values.push_back((i % 2 ? -1 : 1) * std::pow(10.0, logarithm(random)));
        values.push_back(std::bit_cast<double>(random()));
    }
    return values;
}

TEST(FixedChars, WritesWhatToCharsWritesByteForByte)
{
    const struct {
        const char* name;
        std::function<std::vector<double>(int)> values;
    } families[] = {
        {"rounding boundaries", RoundingBoundaries},
        {"exact ties", ExactTies},
        {"extremes", Extremes},
        {"random", Random},
    };
    for (const auto& family : families) {
        for (int decimals = 0; decimals <= base::kMostExactDecimals + 2; ++decimals) {
            SCOPED_TRACE(std::string(family.name) + ", decimals " + std::to_string(decimals));
            int failures = 0;
            for (const double value : family.values(decimals)) {
                const std::string expected = Expected(value, decimals);
                const std::string written = Written(value, decimals);
                if (written != expected) {
                    char hex[40];
                    std::snprintf(hex, sizeof hex, "%a", value);
                    ADD_FAILURE() << hex << ": " << written << " instead of " << expected;
                    if (++failures == 10)
                        break;
                }
            }
        }
    }
}

TEST(FixedChars, ReportsAShortBufferAsToCharsDoes)
{
    for (const std::size_t room : {0, 1, 4, 5, 6, 12})
        for (const double value : {12.25, -12.25, 0.0, 1e15}) {
            SCOPED_TRACE(std::to_string(room) + " bytes for " + std::to_string(value));
            EXPECT_EQ(Written(value, 2, room), Expected(value, 2, room));
        }
}

}  // namespace
