#include "selvane-date/When.h"

#include "Parsed.h"
#include "ScopedZone.h"
#include "calendar/MarsDate.h"
#include "platform/RuntimeClock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace selvane::date;
using selvane::testsupport::ErrorOf;
using selvane::testsupport::ScopedZone;
using selvane::testsupport::ValueOf;

namespace {

constexpr std::int64_t kWorkedExample = 896626897;  // 1998-05-31 15:01:37 UTC
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kMinute = 60;
constexpr std::int64_t k19980531 = 10377 * kDay;  // its midnight, UTC
constexpr std::int64_t k19990101 = 915148800;

struct AcceptedRow {
    const char* text;
    std::int64_t expected;
};

// Every form, with a zone or read as UTC, so that the machine's zone plays no part.
TEST(SelvaneDateWhen, AcceptedFormsGiveTheirUnixSeconds)
{
    const AcceptedRow rows[] = {
        {"896626897", kWorkedExample},
        {"@896626897", kWorkedExample},
        {"-1000", -1000},
        {"@-1000", -1000},
        {"1998-05-31T15:01:37Z", kWorkedExample},
        {"1998-05-31t15:01:37z", kWorkedExample},
        {"1998-05-31 15:01:37Z", kWorkedExample},
        {"1998-05-31T15:01:37", kWorkedExample},
        {"19980531T150137Z", kWorkedExample},
        {"19980531T150137", kWorkedExample},
        {"1998-151T15:01:37Z", kWorkedExample},
        {"1998151T150137Z", kWorkedExample},
        {"1998-W22-7T15:01:37Z", kWorkedExample},
        {"1998W227T150137Z", kWorkedExample},
        {"1998-05-31T17:01:37+02:00", kWorkedExample},
        {"1998-05-31T17:01:37+0200", kWorkedExample},
        {"1998-05-31T17:01:37+02", kWorkedExample},
        {"1998-05-31T10:01:37-05:00", kWorkedExample},
        {"1998-05-31T20:31:37+05:30", kWorkedExample},
        {"1998-05-31T15:01:37-00:00", kWorkedExample},
        {"1998-05-31T15:01Z", kWorkedExample - 37},
        {"1998-05-31T15Z", kWorkedExample - 97},
        {"1998-05-31T15:01:37.9999Z", kWorkedExample},
        {"1998-05-31T17:01:37,75+02:00", kWorkedExample},
        {"1969-12-31T23:59:59.5Z", -1},
        {"1998-05-31T15.5Z", k19980531 + 15 * kHour + 1800},
        {"1998-05-31T15:30.9Z", k19980531 + 15 * kHour + 30 * kMinute + 54},
        {"1998-05-31T23:59.99999999Z", k19980531 + kDay - 1},
        {"1998-05-31T23.999999999999Z", k19980531 + kDay - 1},
        // Fractions whose tenth digit and later carry them over a whole second.
        {"1998-05-31T15,0002777777778Z", k19980531 + 15 * kHour + 1},
        {"1998-05-31T15:00,0166666667Z", k19980531 + 15 * kHour + 1},
        {"1998-05-31T15,00027777777777777777777777777777777777777Z", k19980531 + 15 * kHour},
        {"1998-05-31T15,000277777777777777777777777777777777777778Z", k19980531 + 15 * kHour + 1},
        {"1998-05-31T23:59:59.99999999999999999999Z", k19980531 + kDay - 1},
        {"1998-05-31T24:00:00.00000000000000000000Z", k19980531 + kDay},
        {"1998-05-31T24:00:00Z", k19980531 + kDay},
        {"1998-05-31T24:00Z", k19980531 + kDay},
        {"1998-05-31T24Z", k19980531 + kDay},
        {"1998-05-31T24:00:00.000Z", k19980531 + kDay},
        {"1998-12-31T23:59:60Z", k19990101},
        {"1998-12-31T23:59:60.999Z", k19990101},
        {"1999-01-01T00:59:60+01:00", k19990101},
        {"1998-05-31", k19980531},
        {"19980531", 19980531},  // a number alone is seconds
        {"2004-02-29T00:00Z", 1078012800},
        {"2004-366T00:00Z", 1104451200},
        {"2009-W53-7T00:00Z", 1262476800},
        {"2008-W01-1T00:00Z", 1199059200},
        {"1998-W53-1T00:00Z", 914803200},
        // A leap year that begins on a Wednesday has 53 weeks too.
        {"2020-W53-4T00:00Z", 1609372800},
        {"1992-W53-7T00:00Z", 726019200},
    };
    for (const AcceptedRow& row : rows) {
        SCOPED_TRACE(row.text);
        const auto parsed = ParseWhen(row.text, Zoneless::Utc);
        ASSERT_TRUE(parsed) << parsed.Error();
        EXPECT_EQ(*parsed, row.expected);
    }
}

struct RefusedRow {
    const char* text;
    const char* named;  // what the message has to say
};

TEST(SelvaneDateWhen, RefusalsSayWhatIsWrong)
{
    const RefusedRow rows[] = {
        {"yesterday", "'yesterday' is neither Unix seconds nor an ISO 8601 date-time"},
        {"", "'' is neither"},
        {"896626897s", "'896626897s' is neither"},
        {"12:00", "a time of day needs a date before it"},
        {"@1998-05-31T15:01:37Z", "'@1998-05-31T15:01:37Z' is not a number of seconds after '@'"},
        {"99999999999999999999", "'99999999999999999999' is out of range"},
        {"1998-05-31T15:01:37,5,5Z", "'1998-05-31T15:01:37,5,5Z': the time has more than one fraction"},
        {"1998-05-31T15:01:37.5.5Z", "the time has more than one fraction"},
        {"1998-05-31T15:01:37.5,9Z", "the time has more than one fraction"},
        {"1998-05-31T15:01.5:37Z", "only the last part of the time may have a fraction"},
        {"1998-05-31T15:01:37.Z", "the decimal sign '.' needs digits after it"},
        {"1998-05-31T15:01:37+2:00", "the offset +2:00 needs two hour digits"},
        {"1998-05-31T15:01:37+2", "the offset +2 needs two hour digits"},
        {"1998-05-31T15:01:37+02:0", "the offset +02:0 needs two minute digits"},
        {"1998-05-31T15:01:37+020", "the offset '+020' is not +hh, +hhmm or +hh:mm"},
        {"1998-05-31T15:01:37+25:00", "the offset +25:00 is out of range"},
        {"1998-05-31T15:01:37+02:60", "the offset +02:60 is out of range"},
        {"1998-05-31T24:00:00.5Z", "hour 24 is only 24:00:00, the end of the day"},
        {"1998-05-31T24:01Z", "hour 24 is only 24:00:00"},
        {"1998-05-31T25:00Z", "hour 25 is out of range"},
        {"1998-05-31T15:61:00Z", "minute 61 is out of range"},
        {"1998-05-31T15:01:61Z", "second 61 is out of range"},
        {"1998-05-31T12:00:60Z", "second 60 is a leap second, which comes only at 23:59:60 UTC"},
        {"1998-12-31T23:59:60+01:00", "second 60 is a leap second"},
        {"1998-02-30T12:00:00Z", "day 30 is out of range: 1998-02 has 28 days"},
        {"1998-06-31", "day 31 is out of range: 1998-06 has 30 days"},
        {"1998-05-00", "day 0 is out of range"},
        {"1998-13-01", "month 13 is out of range"},
        {"1998-00-10", "month 0 is out of range"},
        {"1998-366", "day 366 is out of range: 1998 has 365 days"},
        {"1998-000", "day 0 is out of range"},
        {"1999-W53-1", "week 53 is out of range: 1999 has 52 weeks"},
        // Begins on a Wednesday but is no leap year; a leap year that begins on a Tuesday.
        {"2014-W53-1", "week 53 is out of range: 2014 has 52 weeks"},
        {"2008-W53-1", "week 53 is out of range: 2008 has 52 weeks"},
        {"1998-W00-1", "week 0 is out of range"},
        {"1998-W22-8", "weekday 8 is out of range: 1 is Monday, 7 Sunday"},
        {"1998-W22", "a week date needs its weekday"},
        {"1998-W2-1", "the week needs two digits"},
        {"1998W22", "a week date in the basic form has three digits after the W"},
        {"98-05-31", "the year needs four digits"},
        {"1998-5-31", "after the year come two digits of the month or three of the day of the year"},
        {"1998-05", "a month needs its day"},
        {"1998-05-1", "the day needs two digits"},
        {"199805T12Z", "a date in the basic form has eight digits (19980531) or seven (1998151)"},
        {"1998-05-31T", "a time of day must follow the 'T'"},
        {"1998-05-31 ", "a time of day must follow the space"},
        {"1998-05-31T5:00Z", "the hour needs two digits"},
        {"1998-05-31T15:1Z", "the minute needs two digits"},
        {"1998-05-31T15:01:3Z", "the second needs two digits"},
        {"19980531T15013", "a time in the basic form has two, four or six digits"},
        {"1998-05-31T1501Z", "the date and the time mix the basic and the extended form"},
        {"19980531T15:01Z", "the date and the time mix the basic and the extended form"},
        {"1998-05-31Z", "a time zone needs a time of day before it"},
        {"1998-05-31x", "unexpected 'x' after the date"},
        {"1998-05-31T15:01:37x", "unexpected 'x' after the time"},
        {"1998-05-31T15:01:37 Z", "unexpected ' Z' after the time"},
        {"1998-05-31T15:01:37Zx", "unexpected 'x' after the time zone"},
        {"1998-05-31T15:01:37+02:00:00", "unexpected ':00' after the time zone"},
        {"1800-01-01T00:00:00Z", "'1800-01-01T00:00:00Z' (-5364662400) is before the calendar's first sol"},
        {"1998-05-31T15:01:37Z\n", "unexpected '\\x0a' after the time zone"},
    };
    for (const RefusedRow& row : rows) {
        SCOPED_TRACE(row.text);
        const auto parsed = ParseWhen(row.text, Zoneless::Utc);
        ASSERT_FALSE(parsed) << *parsed;
        EXPECT_NE(parsed.Error().find(row.named), std::string::npos) << parsed.Error();
        EXPECT_EQ(parsed.Error().find('\n'), std::string::npos) << parsed.Error();
    }
}

// The zones are POSIX rules, so that no zone files are needed.
// Central Europe: summer time from the last Sunday of March, 02:00 -> 03:00, to the
// last Sunday of October, 03:00 -> 02:00.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// Summer time of one hour on the 100th day of the year (2023-04-10): 01:00 UTC reads
// 02:00 summer time, and at 02:00 UTC the clocks go back to 02:00.
constexpr const char* kHourOfSummer = "AAA0BBB-1,J100/1,J100/3";
// Summer time that begins at midnight (00:00 -> 01:00) on the first Sunday of October.
constexpr const char* kMidnightJump = "<-03>3<-02>,M10.1.0/0,M2.3.0/0";

struct LocalRow {
    const char* name;
    const char* zone;
    const char* text;
    std::optional<std::int64_t> expected;  // nothing: refused
    const char* named = "";
};

TEST(SelvaneDateWhen, ZonelessTimesAreLocalTime)
{
    const LocalRow rows[] = {
        {"summer time", kCentralEurope, "1998-05-31T17:01:37", kWorkedExample},
        {"winter time", kCentralEurope, "1998-01-15T12:00", 884862000},
        {"a date alone is the local midnight", kCentralEurope, "1998-05-31", k19980531 - 7200},
        {"basic form", kCentralEurope, "19980531T170137", kWorkedExample},
        {"a zone given wins", kCentralEurope, "1998-05-31T15:01:37Z", kWorkedExample},
        {"shown twice: the earlier", kCentralEurope, "1998-10-25T02:30", 909275400},
        {"just after the second showing", kCentralEurope, "1998-10-25T03:00", 909280800},
        {"skipped: refused", kCentralEurope, "1998-03-29T02:30", std::nullopt,
            "'1998-03-29T02:30' does not exist in the local time zone"},
        {"first second after the jump", kCentralEurope, "1998-03-29T03:00", 891133200},
        {"a leap second in local time", kCentralEurope, "1999-01-01T00:59:60", k19990101},
        {"the end of the day in local time", kCentralEurope, "1998-05-30T24:00", k19980531 - 7200},
        {"a day whose midnight is skipped begins at the jump", kMidnightJump, "2023-10-01", 1696129200},
        {"a time in that skip", kMidnightJump, "2023-10-01T00:30", std::nullopt, "does not exist"},
        {"UTC itself", "UTC0", "1998-05-31T15:01:37", kWorkedExample},
        {"shown twice within an hour of summer: the earlier", kHourOfSummer, "2023-04-10T02:30", 1681090200},
        {"the hour of summer begins", kHourOfSummer, "2023-04-10T02:00", 1681088400},
        {"skipped into that summer", kHourOfSummer, "2023-04-10T01:30", std::nullopt, "does not exist"},
        {"after that summer", kHourOfSummer, "2023-04-10T03:00", 1681095600},
    };
    for (const LocalRow& row : rows) {
        SCOPED_TRACE(row.name);
        const ScopedZone zone(row.zone);
        const auto parsed = ParseWhen(row.text);
        EXPECT_EQ(ValueOf(parsed), row.expected) << ErrorOf(parsed);
        if (!row.expected) {
            EXPECT_NE(ErrorOf(parsed).find(row.named), std::string::npos) << ErrorOf(parsed);
        }
    }
}

// "now" and "today" as date -d reads them, from the computer's clock.
TEST(SelvaneDateWhen, NowAndTodayReadTheComputersClock)
{
    struct Row {
        const char* name;
        const char* zone;
        std::int64_t clock;
        const char* text;
        Zoneless zoneless;
        std::optional<std::int64_t> expected;
    };
    const Row rows[] = {
        {"now", kCentralEurope, kWorkedExample, "now", Zoneless::LocalTime, kWorkedExample},
        {"now in capitals", kCentralEurope, kWorkedExample, "NOW", Zoneless::LocalTime, kWorkedExample},
        {"now with -u", kCentralEurope, kWorkedExample, "Now", Zoneless::Utc, kWorkedExample},
        {"today: the local midnight", kCentralEurope, kWorkedExample, "today", Zoneless::LocalTime,
            k19980531 - 7200},
        {"today with -u: the UTC midnight", kCentralEurope, kWorkedExample, "Today", Zoneless::Utc,
            k19980531},
        // 01:00 in Central Europe is still the day before in UTC.
        {"today is the local day, not UTC's", kCentralEurope, k19980531 - 3600, "today", Zoneless::LocalTime,
            k19980531 - 7200},
        {"and UTC's with -u", kCentralEurope, k19980531 - 3600, "today", Zoneless::Utc, k19980531 - kDay},
        {"today on the midnight itself", "UTC0", k19980531, "today", Zoneless::LocalTime, k19980531},
        {"today on its last second", "UTC0", k19980531 + kDay - 1, "today", Zoneless::LocalTime, k19980531},
        {"a day whose midnight is skipped begins at the jump", kMidnightJump, 1696129200 + 43200, "today",
            Zoneless::LocalTime, 1696129200},
        {"not a word date -d has here", "UTC0", kWorkedExample, "tomorrow", Zoneless::LocalTime,
            std::nullopt},
        {"now with more after it", "UTC0", kWorkedExample, "nowadays", Zoneless::LocalTime, std::nullopt},
        {"a clock before the calendar", "UTC0", FirstRepresentableClock() - 1, "now", Zoneless::LocalTime,
            std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ScopedZone zone(row.zone);
        const selvane::runtime::ScopedClock clock([&row] { return row.clock; });
        const auto parsed = ParseWhen(row.text, row.zoneless);
        EXPECT_EQ(ValueOf(parsed), row.expected) << ErrorOf(parsed);
        EXPECT_EQ(ErrorOf(parsed).empty(), row.expected.has_value()) << ErrorOf(parsed);
    }
}

TEST(SelvaneDateWhen, UtcIgnoresTheLocalZone)
{
    const ScopedZone zone(kCentralEurope);
    EXPECT_EQ(ValueOf(ParseWhen("1998-05-31T15:01:37", Zoneless::Utc)), kWorkedExample);
    EXPECT_EQ(ValueOf(ParseWhen("1998-03-29T02:30", Zoneless::Utc)), 891138600);
    EXPECT_EQ(ValueOf(ParseWhen("1998-05-31", Zoneless::Utc)), k19980531);
}

TEST(SelvaneDateWhen, CalendarLimitsAreKept)
{
    EXPECT_EQ(ValueOf(ParseWhen(std::to_string(FirstRepresentableClock()))), FirstRepresentableClock());
    EXPECT_EQ(ValueOf(ParseWhen(std::to_string(LastRepresentableClock()))), LastRepresentableClock());
    const auto before = ParseWhen(std::to_string(FirstRepresentableClock() - 1));
    EXPECT_NE(ErrorOf(before).find("is before the calendar's first sol, 1873-12-30 12:59:23 UTC (@"),
        std::string::npos)
        << ErrorOf(before);
    std::string afterLast = std::to_string(LastRepresentableClock() + 1);
    afterLast.insert(afterLast.begin(), '@');
    const auto beyond = ParseWhen(afterLast);
    EXPECT_NE(
        ErrorOf(beyond).find("is beyond the last sol the calendar numbers, 6043122-05-14 08:26:37 UTC (@"),
        std::string::npos)
        << ErrorOf(beyond);
}

}  // namespace
