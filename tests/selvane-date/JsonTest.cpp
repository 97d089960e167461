/*
 * Compares the JSON writer's text byte for byte with literals instead of parsing it, so number
 * spelling, escapes, commas and member order all count. The tests fill a JsonObject with Add calls
 * and read it back with Text; the last one puts objects and arrays inside one another.
 */
#include "selvane-date/Json.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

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
