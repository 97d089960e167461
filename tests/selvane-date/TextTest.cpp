/*
 * Checks the helpers that turn untrusted or multi-byte text into something printable: quoting with
 * escapes, converting integers to and from text, and measuring or cutting text by columns. The
 * tests are independent tables of input and expected result, with SCOPED_TRACE naming the failing
 * row. Input beyond ASCII is spelled as UTF-8 bytes, so the results do not depend on the encoding
 * of the source.
 */
#include "selvane-date/Text.h"

#include <gtest/gtest.h>
#include <string>

using namespace selvane::date;

namespace {

TEST(SelvaneDateText, QuotedTextIsSafeForATerminal)
{
    struct Row {
        const char* name;
        std::string text;
        std::string quoted;
    };
    const Row rows[] = {
        {"plain", "abc", "'abc'"},
        {"empty", "", "''"},
        {"line feed", "1\n2", "'1\\x0a2'"},
        {"escape sequence", "\x1b[2J", "'\\x1b[2J'"},
        {"delete", "a\x7f", "'a\\x7f'"},
        {"C1 control, next line", "a\xC2\x85z", "'a\\u0085z'"},
        {"C1 control, control sequence introducer",
            "\xC2\x9B"
            "2J",
            "'\\u009b2J'"},
        {"right-to-left override",
            "ab\xE2\x80\xAE"
            "cd",
            "'ab\\u202ecd'"},
        {"left-to-right embedding", "\xE2\x80\xAA", "'\\u202a'"},
        {"isolates", "\xE2\x81\xA6\xE2\x81\xA9", "'\\u2066\\u2069'"},
        {"right-to-left mark", "\xE2\x80\x8F", "'\\u200f'"},
        {"backslash", "a\\x41", "'a\\\\x41'"},
        {"letters beyond ASCII stay", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x80",
            "'\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x80'"},
        {"a byte that is not UTF-8", "a\xFFz", "'a\\xffz'"},
        {"a sequence cut short", "a\xC3", "'a\\xc3'"},
        {"a lead byte before ASCII", "\xE2\x82z", "'\\xe2\\x82z'"},
        {"overlong slash", "\xC0\xAF", "'\\xc0\\xaf'"},
        {"surrogate", "\xED\xA0\x80", "'\\xed\\xa0\\x80'"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Quoted(row.text), row.quoted);
    }
}

TEST(SelvaneDateText, QuotedTextIsCutBetweenCharacters)
{
    std::string accents;
    for (int i = 0; i < 50; ++i)
        accents += "\xC3\xA9";
    std::string expected = "'";
    for (int i = 0; i < 40; ++i)
        expected += "\xC3\xA9";
    // The limit is 40 characters, not bytes: 80 of the 100 bytes are kept here. The dots stand
    // inside the closing quote and come on top of the 40.
    EXPECT_EQ(Quoted(accents), expected + "...'");
    EXPECT_EQ(Quoted(std::string(40, 'x')), "'" + std::string(40, 'x') + "'");
    // One character over the limit is enough to cut, while exactly 40 stay whole with no dots.
    EXPECT_EQ(Quoted(std::string(41, 'x')), "'" + std::string(40, 'x') + "...'");
}

TEST(SelvaneDateText, NumbersAndTheirText)
{
    // The smallest value is written as a subtraction because 9223372036854775808 does not fit a
    // signed 64-bit integer, so it cannot be negated as a literal.
    EXPECT_EQ(IntegerText(-9223372036854775807 - 1), "-9223372036854775808");

    struct Row {
        const char* text;
        std::optional<std::int64_t> value;
        bool overflow;
    };
    // Both kinds of failure give no value, and overflow is set only for well-formed digits that do
    // not fit. A plus sign, spaces, a hex prefix and digits beyond ASCII are malformed.
    const Row rows[] = {
        {"0", 0, false}, {"-0", 0, false}, {"-9223372036854775808", -9223372036854775807 - 1, false},
        {"9223372036854775808", std::nullopt, true}, {"+1", std::nullopt, false}, {" 1", std::nullopt, false},
        {"1 ", std::nullopt, false}, {"-", std::nullopt, false}, {"0x10", std::nullopt, false},
        {"\xD9\xA1", std::nullopt, false},  // an Arabic-Indic digit one
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const ParsedInteger parsed = ParseInteger(row.text);
        EXPECT_EQ(parsed.value, row.value);
        EXPECT_EQ(parsed.overflow, row.overflow);
    }
}

// A character beyond ASCII takes one column, however many bytes it has, and a cut never
// splits one.
TEST(SelvaneDateText, ColumnsCountCharactersNotBytes)
{
    struct Row {
        const char* name;
        std::string text;
        std::size_t columns;
        std::size_t cutAt;
        std::string cut;
    };
    // The degree sign takes two bytes, so "4.5\xC2\xB0N" is six bytes but five columns, and a cut
    // at 4 keeps five bytes. A cut past the end returns the text whole, and a cut at 0 returns
    // nothing.
    const Row rows[] = {
        {"ASCII", "Sol 1", 5, 3, "Sol"},
        {"a degree sign", "4.5\xC2\xB0N", 5, 4, "4.5\xC2\xB0"},
        {"a cut before a two-byte character", "4.5\xC2\xB0N", 5, 3, "4.5"},
        {"umlauts", "L\xC3\xA4nge", 5, 2, "L\xC3\xA4"},
        {"four bytes", "\xF0\x9F\x9A\x80!", 2, 1, "\xF0\x9F\x9A\x80"},
        {"a cut beyond the end", "ab", 2, 5, "ab"},
        {"a cut to nothing", "\xC3\xA9t\xC3\xA9", 3, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Columns(row.text), row.columns);
        EXPECT_EQ(CutToColumns(row.text, row.cutAt), row.cut);
    }
}

}  // namespace
