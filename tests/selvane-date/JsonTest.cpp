#include "selvane-date/Json.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

using selvane::date::JsonArray;
using selvane::date::JsonObject;

namespace {

TEST(JsonObject, NumbersAreTheShortestThatReadBack)
{
    struct Row {
        double value;
        const char* text;
    };
    // NaN and infinity have no form in JSON and become null, while negative zero keeps its sign.
    const Row rows[] = {
        {44227.249990751894, "44227.249990751894"},
        {44227.25000201, "44227.25000201"},  // not 44227.250002009998
        {0.5, "0.5"},
        {-0.0, "-0"},
        {1e21, "1e+21"},
        {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const Row& row : rows) {
        JsonObject json;
        json.Add("x", row.value);
        EXPECT_EQ(json.Text(), std::string(R"({"x":)") + row.text + "}") << row.text;
    }
}

// The JSON writer has a faster way to the shortest digits than the standard library's
// for most doubles: both must agree to the byte, in both forms, at the ends of the
// intervals (powers of two, even and odd mantissas, exact ties) and where the fixed
// form gives way to the exponent one.
TEST(JsonObject, NumbersAreWhatToCharsWrites)
{
    std::vector<double> values = {1e5, 1e-5, 123456.0, 1e15, 1e16, 1e-4, 0.001, 0.1, 0.3, 2.5, 1e-10, 1e-11,
        63.184, 1234567890123.5, 9007199254740991.0, 9007199254740992.0, 4503599627370495.5,
        4503599627370496.0, 2.2250738585072014e-308, 5e-324, 1.7976931348623157e308, 1e22, 1e23,
        0.30000000000000004, 44227.249990751894, 100000.5, 0.00001234};
    for (int exponent = -40; exponent <= 60; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300)});
        const double ten = std::pow(10.0, exponent / 2);
        values.insert(values.end(),
            {ten, std::nextafter(ten, 0.0), std::nextafter(ten, 1e300), ten * 5, ten * 1.5, ten * 2.5,
                ten * 12.5});
    }
    std::mt19937_64 random(28);
    std::uniform_int_distribution<int> exponents(1023 - 40, 1023 + 56);
    for (int i = 0; i < 200'000; ++i) {
        const std::uint64_t fraction = random() & ((std::uint64_t{1} << 52) - 1);
        // Mantissas with few bits set have exact decimals with trailing zeros.
        const std::uint64_t bits = i % 4 == 0 ? fraction & ~((std::uint64_t{1} << (i % 52)) - 1) : fraction;
        values.push_back(std::bit_cast<double>(bits | static_cast<std::uint64_t>(exponents(random)) << 52));
    }
    std::uniform_real_distribution<double> days(-100'000, 200'000);
    for (int i = 0; i < 20'000; ++i)
        values.push_back(days(random));
    int wrong = 0;
    for (const double value : values) {
        for (const double number : {value, -value}) {
            char digits[32];
            const std::string expected(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
            JsonObject json;
            json.Add("x", number);
            const std::string text = json.Text();
            if (text != R"({"x":)" + expected + "}" && ++wrong <= 10)
                ADD_FAILURE() << text << " for " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(JsonObject, MembersInOrder)
{
    JsonObject json;
    // Reading the text early does not close the object: members added later still land inside the
    // braces.
    EXPECT_EQ(json.Text(), "{}");
    // The lowest 64-bit value is a subtraction because 9223372036854775808 alone does not fit a
    // signed 64-bit literal.
    json.Add("clock", std::int64_t{-9223372036854775807 - 1});
    json.Add("mode", 2);
    json.Add("name", "Jezero");
    json.AddBool("sol_end", false);
    json.AddNull("site");
    json.Add("elevation", std::optional<double>());
    EXPECT_EQ(json.Text(),
        R"({"clock":-9223372036854775808,"mode":2,"name":"Jezero","sol_end":false,"site":null,"elevation":null})");
}

TEST(JsonObject, ControlCharactersAreEscaped)
{
    struct Row {
        std::string text;
        const char* json;
    };
    // Bytes C2 85 are the one character U+0085 and give one escape; C2 A0 is U+00A0, just past the
    // control range, and stays as it is.
    const Row rows[] = {
        {"say \"hi\" \\", R"("say \"hi\" \\")"}, {"tab\tline\n", R"("tab\tline\n")"},
        {std::string("\x01\x1F\x7F", 3), R"("\u0001\u001f\u007f")"},
        {"\xC2\x85\xC2\x9F", R"("\u0085\u009f")"},             // C1, as UTF-8
        {"\xC2\xA0\xE2\x82\xAC", "\"\xC2\xA0\xE2\x82\xAC\""},  // no-break space, euro sign
        {"\xC2", "\"\xC2\""},                                  // a lone lead byte at the end
    };
    for (const Row& row : rows) {
        JsonObject json;
        json.Add("t", row.text);
        EXPECT_EQ(json.Text(), std::string(R"({"t":)") + row.json + "}") << row.json;
    }
}

// Empty objects and arrays among others, so that no comma goes missing or doubles.
TEST(JsonObject, ObjectsAndArraysNest)
{
    JsonObject mission;
    mission.Add("sol", 5);
    JsonArray missions;
    missions.Add(JsonObject());
    missions.Add(mission);
    // Adding leaves mission usable, so it goes in twice here and once more under site.
    missions.Add(mission);
    JsonObject site;
    site.Add("name", "Jezero");
    site.Add("mission", mission);
    JsonObject json;
    json.Add("empty", JsonObject());
    json.Add("none", JsonArray());
    json.Add("site", site);
    json.Add("missions", missions);
    json.Add("clock", 1);
    EXPECT_EQ(json.Text(),
        R"({"empty":{},"none":[],"site":{"name":"Jezero","mission":{"sol":5}},)"
        R"("missions":[{},{"sol":5},{"sol":5}],"clock":1})");
}

}  // namespace
