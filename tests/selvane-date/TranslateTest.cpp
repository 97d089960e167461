/*
 * Checks how numbered placeholders in a message are filled and how a count picks between the
 * English singular and plural.
 */
#include "selvane-date/Translate.h"

#include <gtest/gtest.h>

using namespace selvane;

namespace {

// Without a catalogue, as in this process, the message is the English one; the
// arguments go where the message puts them.
TEST(Translate, ArgumentsGoWhereTheMessagePutsThem)
{
    // A placeholder is one digit, so %10 is argument 1 followed by a 0. One without an argument
    // becomes nothing, and a %2 that arrives inside an argument is not filled again.
    const struct {
        const char* message;
        std::initializer_list<std::string_view> arguments;
        const char* filled;
    } rows[] = {
        {"%1 (%2) is %3", {"'x'", "12", "late"}, "'x' (12) is late"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        {"%1 and %1", {"it"}, "it and it"},
        {"100% of %1", {"it"}, "100% of it"},
        {"ends in %", {}, "ends in %"},
        {"%3 is missing", {"a"}, " is missing"},
        {"%10", {"a"}, "a0"},
        {"an argument with %2 in it: %1", {"%2", "b"}, "an argument with b in it: %2"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(date::Tr(row.message, row.arguments), row.filled) << row.message;
    EXPECT_STREQ(date::Tr("as it is"), "as it is");
}

TEST(Translate, EnglishPluralIsAnythingButOne)
{
    for (const unsigned long n : {0UL, 1UL, 2UL, 21UL}) {
        // The count only picks the form; its digits reach %1 as an argument of their own.
        const std::string text = date::TrPlural("%1 tick", "%1 ticks", n, {std::to_string(n)});
        EXPECT_EQ(text, std::to_string(n) + (n == 1 ? " tick" : " ticks"));
    }
}

}  // namespace
