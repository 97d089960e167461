/*
 * Checks how command lines of selvane-date turn into options, an error message, or the help or
 * version text. Two tables hold the accepted and the rejected command lines. Each row goes through
 * Parse, which hands the real parser a complete argument list, and the test then looks at the
 * action before anything else, since that decides whether the options or the text matter. Limits
 * are taken from the calendar functions and kMaxTicks, so the accepted and the rejected side of a
 * limit stay next to each other.
 */
#include "tools/selvane-date/DateOptions.h"

#include "calendar/MarsDate.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace selvane_date;

namespace {

ParsedArguments Parse(const std::vector<std::string>& arguments)
{
    // The program name comes first, as in argv, so a row lists just what the user would type after
    // it.
    QStringList list{QStringLiteral("selvane-date")};
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return ParseArguments(list);
}

// One accepted command line. The fields that `expected` does not set keep the defaults of
// DateOptions, so a row also states which options must stay untouched.
struct ValidRow {
    const char* name;
    std::vector<std::string> arguments;
    DateOptions expected;
};

// The ISO rows reach the same clock by different routes: 17:01:37+02:00 and 10:01:37-05:00 are
// both 15:01:37 UTC, which is 896626897. Fractions drop toward the past, not toward zero: half a
// second before 1970 is -0.5 and has to give -1, not 0.
std::vector<ValidRow> ValidRows()
{
    // The outermost clocks that are still accepted; ErrorRows steps one second beyond each of
    // them.
    const std::string first = std::to_string(FirstRepresentableClock());
    const std::string last = std::to_string(LastRepresentableClock());
    return {
        {"no options: now in mode 0", {}, {}},
        {"unix seconds", {"--at", "896626897"}, {.at = 896626897}},
        {"unix seconds after @", {"--at", "@896626897"}, {.at = 896626897}},
        {"negative seconds as the next argument", {"--at", "-1000"}, {.at = -1000}},
        {"negative seconds after @", {"--at=@-1000"}, {.at = -1000}},
        {"iso utc", {"--at", "1998-05-31T15:01:37Z"}, {.at = 896626897}},
        {"iso positive offset", {"--at", "1998-05-31T17:01:37+02:00"}, {.at = 896626897}},
        {"iso negative offset", {"--at", "1998-05-31T10:01:37-05:00"}, {.at = 896626897}},
        {"iso fraction never rounds up", {"--at", "1998-05-31T15:01:37.9999Z"}, {.at = 896626897}},
        {"iso fraction before 1970 drops toward the past", {"--at", "1969-12-31T23:59:59.5Z"}, {.at = -1}},
        {"iso fraction with an offset", {"--at", "1998-05-31T17:01:37,75+02:00"}, {.at = 896626897}},
        {"first clock with sol 1", {"--at", first}, {.at = FirstRepresentableClock()}},
        {"last clock of the 32-bit sol number", {"--at", last}, {.at = LastRepresentableClock()}},
        {"mode by number", {"--mode", "1"}, {.mode = 1}},
        {"mode extended-day", {"--mode", "extended-day"}, {.mode = 0}},
        {"mode twenty-hours", {"--mode", "twenty-hours"}, {.mode = 1}},
        {"mode slow-second", {"--mode=slow-second"}, {.mode = 2}},
        {"zero ticks", {"--ticks", "0"}, {.ticks = 0}},
        {"ten million ticks", {"--ticks", "10000000"}, {.ticks = 10'000'000}},
        {"largest tick count", {"--ticks", std::to_string(kMaxTicks)}, {.ticks = kMaxTicks}},
        {"json with everything", {"--json", "--at", "0", "--mode", "2", "--ticks", "5"},
            {.at = 0, .mode = 2, .json = true, .ticks = 5}},
        {"watch with at and mode", {"--watch", "--at", "896626897", "--mode", "1"},
            {.at = 896626897, .mode = 1, .watch = true}},
    };
}

TEST(SelvaneDateArguments, ValidCommandLines)
{
    for (const ValidRow& row : ValidRows()) {
        // Adds the row's name to a failure, which would otherwise show only the shared line in
        // this loop.
        SCOPED_TRACE(row.name);
        const ParsedArguments parsed = Parse(row.arguments);
        // The options are compared only after a successful parse; on failure the parser's own
        // message is printed and the test ends at this row.
        ASSERT_EQ(parsed.action, Action::Run) << parsed.text;
        // All five fields are compared in each row, so an option that also changes another one is
        // caught. A new field in DateOptions needs its own line here.
        EXPECT_EQ(parsed.options.at, row.expected.at);
        EXPECT_EQ(parsed.options.mode, row.expected.mode);
        EXPECT_EQ(parsed.options.json, row.expected.json);
        EXPECT_EQ(parsed.options.ticks, row.expected.ticks);
        EXPECT_EQ(parsed.options.watch, row.expected.watch);
    }
}

// One rejected command line. `named` is only a part of the message, so the wording around it can
// change without touching the row.
struct ErrorRow {
    const char* name;
    std::vector<std::string> arguments;
    std::string named;  // what the message has to point at
};

// Numbers too large for 64 bits still have to get the fitting message: a huge negative tick count
// is negative, a huge positive one is more than the limit. The row for kMaxTicks + 1 spells the
// limit out as 1000000000, so it has to change together with kMaxTicks. A newline inside a value
// must appear as the four characters \x0a.
std::vector<ErrorRow> ErrorRows()
{
    // One second outside the limits that ValidRows accepts, so an off-by-one in the range check
    // fails on one side or the other.
    const std::string beforeFirst = std::to_string(FirstRepresentableClock() - 1);
    const std::string afterLast = std::to_string(LastRepresentableClock() + 1);
    return {
        {"unknown option", {"--bogus"}, "unknown option 'bogus'"},
        {"unknown short options", {"-xq"}, "unknown options: x, q"},
        {"flag given a value", {"--json=yes"}, "unexpected value after '--json'"},
        {"missing time", {"--at"}, "missing value after '--at'"},
        {"missing mode", {"--mode"}, "missing value after '--mode'"},
        {"missing tick count", {"--ticks"}, "missing value after '--ticks'"},
        {"positional argument", {"now"}, "unexpected argument 'now'"},
        {"positional argument after --", {"--", "--json"}, "unexpected argument '--json'"},
        {"date-time without a zone", {"--at", "1998-05-31T15:01:37"},
            "--at: '1998-05-31T15:01:37' has no time zone"},
        {"date without a time", {"--at", "1998-05-31"}, "--at: '1998-05-31' has no time zone"},
        {"words", {"--at", "yesterday"}, "--at: 'yesterday' is neither Unix seconds nor an ISO 8601"},
        {"empty time", {"--at", ""}, "--at: '' is neither"},
        {"no such day", {"--at", "1998-02-30T12:00:00Z"}, "--at: '1998-02-30T12:00:00Z' is neither"},
        {"offset out of range", {"--at", "1998-05-31T15:01:37+25:00"}, "is neither"},
        {"seconds with a trailing letter", {"--at", "896626897s"}, "'896626897s' is neither"},
        {"@ without a number", {"--at", "@1998-05-31T15:01:37Z"},
            "'@1998-05-31T15:01:37Z' is not a number of seconds"},
        {"seconds beyond 64 bits", {"--at", "99999999999999999999"},
            "'99999999999999999999' is out of range"},
        {"before the first sol", {"--at", beforeFirst}, beforeFirst + " is before the calendar's first sol"},
        {"iso before the first sol", {"--at", "1800-01-01T00:00:00Z"}, "is before the calendar's first sol"},
        {"beyond the last sol number", {"--at", afterLast},
            afterLast + " is beyond the last 32-bit sol number"},
        {"mode out of range", {"--mode", "3"}, "--mode: '3' is not a clock mode"},
        {"negative mode", {"--mode", "-1"}, "--mode: '-1' is not a clock mode"},
        {"mode name in capitals", {"--mode", "Slow-Second"}, "--mode: 'Slow-Second' is not a clock mode"},
        {"negative ticks", {"--ticks", "-1"}, "--ticks: '-1' is negative"},
        {"hugely negative ticks", {"--ticks", "-99999999999999999999"}, "is negative"},
        {"ticks in exponent form", {"--ticks", "1e7"}, "--ticks: '1e7' is not a whole number"},
        {"ticks with a plus sign", {"--ticks", "+5"}, "--ticks: '+5' is not a whole number"},
        {"empty ticks", {"--ticks", ""}, "--ticks: '' is not a whole number"},
        {"too many ticks", {"--ticks", std::to_string(kMaxTicks + 1)}, "is more than 1000000000"},
        {"ticks beyond 64 bits", {"--ticks", "99999999999999999999"}, "is more than"},
        {"mode given twice", {"--mode", "1", "--mode", "2"}, "--mode is given more than once"},
        {"flag given twice", {"--json", "--json"}, "--json is given more than once"},
        {"watch with ticks", {"--watch", "--ticks", "3"}, "--watch and --ticks"},
        {"watch with json", {"--json", "--watch"}, "--watch and --json"},
        {"control characters stay on the line", {"--at", "1\n2"}, "'1\\x0a2' is neither"},
    };
}

TEST(SelvaneDateArguments, ErrorsNameTheProblemOnOneLine)
{
    for (const ErrorRow& row : ErrorRows()) {
        SCOPED_TRACE(row.name);
        const ParsedArguments parsed = Parse(row.arguments);
        ASSERT_EQ(parsed.action, Action::Error);
        EXPECT_NE(parsed.text.find(row.named), std::string::npos) << parsed.text;
        // Values from the command line are quoted in the message, so a raw newline in one of them
        // would break it into two lines.
        EXPECT_EQ(parsed.text.find('\n'), std::string::npos) << parsed.text;
    }
}

TEST(SelvaneDateArguments, LongValuesAreCutInTheMessage)
{
    const ParsedArguments parsed = Parse({"--at", std::string(5000, 'x')});
    ASSERT_EQ(parsed.action, Action::Error);
    // The value alone has 5000 characters, so a message this short proves that it was cut.
    EXPECT_LT(parsed.text.size(), 200u) << parsed.text;
}

TEST(SelvaneDateArguments, HelpAndVersionWinOverOtherOptions)
{
    // A valid option stands before --help, so the parser must not settle on Action::Run when it
    // has read that far.
    const ParsedArguments help = Parse({"--mode", "1", "--help"});
    EXPECT_EQ(help.action, Action::Help);
    // The help text has to mention each of these; a new option should be added to the list.
    for (const char* option : {"--at", "--mode", "--json", "--ticks", "--watch", "--version"})
        EXPECT_NE(help.text.find(option), std::string::npos) << option;

    const ParsedArguments version = Parse({"--version"});
    EXPECT_EQ(version.action, Action::Version);
    // The whole text is compared, version number and final newline included, so a change of
    // version has to be made here too.
    EXPECT_EQ(version.text, "selvane-date 0.9.1.0\n");
}

}  // namespace
