#include "base/Ascii.h"

#include <gtest/gtest.h>
#include <string_view>

using namespace selvane;

namespace {

// The letters' neighbours in the code table ('@' '[' '`' '{') and the bytes of UTF-8
// beyond ASCII are where a hand-made fold goes wrong.
TEST(Ascii, CaseChangesTheLettersAlone)
{
    struct Row {
        char c;
        char lower;
        char upper;
    };
    const Row rows[] = {
        {'A', 'a', 'A'}, {'Z', 'z', 'Z'}, {'a', 'a', 'A'}, {'z', 'z', 'Z'}, {'@', '@', '@'}, {'[', '[', '['},
        {'`', '`', '`'}, {'{', '{', '{'}, {'0', '0', '0'},
        {'\xC3', '\xC3', '\xC3'},  // the first byte of 'Ã' and of 'ã'
        {'\xE3', '\xE3', '\xE3'},  // 'ã' in Latin-1, which is not ours to fold
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(row.c)));
        EXPECT_EQ(base::AsciiLower(row.c), row.lower);
        EXPECT_EQ(base::AsciiUpper(row.c), row.upper);
    }
}

TEST(Ascii, EqualityIgnoresTheCaseOfBothSides)
{
    struct Row {
        std::string_view a;
        std::string_view b;
        bool equal;
    };
    const Row rows[] = {
        {"now", "now", true}, {"NoW", "now", true}, {"now", "NOW", true}, {"TODAY", "today", true},
        {"", "", true}, {"no", "now", false}, {"nowx", "now", false},
        {"n@w", "n`w", false},            // one apart from 'O' and 'o', but not letters
        {"\xC3\x85", "\xC3\xA5", false},  // 'Å' and 'å' differ beyond ASCII
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " / " + std::string(row.b));
        EXPECT_EQ(base::EqualsIgnoringAsciiCase(row.a, row.b), row.equal);
    }
}

TEST(Ascii, Utf8IsKnownByEveryWayItsNameIsWritten)
{
    struct Row {
        std::string_view codeset;
        bool utf8;
    };
    const Row rows[] = {
        {"UTF-8", true},
        {"utf8", true},
        {"Utf_8", true},
        {"UTF--8", true},
        {"", false},
        {"UTF", false},
        {"UTF-16", false},
        {"UTF-8x", false},
        {"ISO-8859-1", false},
        {"xutf8", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.codeset));
        EXPECT_EQ(base::IsUtf8Codeset(row.codeset), row.utf8);
    }
}

}  // namespace
