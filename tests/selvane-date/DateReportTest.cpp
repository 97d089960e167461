/*
 * Checks the text line and the JSON object that report a moment of Mars time. Many cases hand
 * DateOptions and a value for the current time to Report, then compare the text exactly or parse
 * it and compare fields. Others drive CMarsClock through StartClock or RunTicks and hold the
 * result against a second way of counting: a tick-by-tick loop at the end of the calendar, or the
 * arithmetic of Predict from the worked example. The tests share constants rather than state,
 * except that the locale fixture changes the C locale of the whole process and has to put it back
 * afterwards.
 */
#include "selvane-date/DateReport.h"

#include "JsonCheck.h"
#include "Parsed.h"
#include "calendar/MarsDate.h"
#include "tests/support/CommaLocale.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

using namespace selvane::date;
using selvane::testsupport::ValueOf;

namespace {

constexpr std::int64_t kWorkedExample = 896626897;  // 1998-05-31 15:01:37 UTC

using selvane::json_check::Keys;
using selvane::json_check::ParseJson;

// The 14 fields of a plain JSON report. They are compared as a set, so a missing or an additional
// field fails, but the order goes unnoticed.
const QSet<QString> kRecordFields = {"clock", "mode", "mars_sol_date", "mars_sol_date_text", "sol_number",
    "year", "month", "month_name", "sol", "weeksol", "weeksol_name", "hours", "minutes", "seconds"};
// These join the record fields as soon as a tick count is given, even a count of 0. Without a
// count they are absent rather than null.
const QSet<QString> kTickFields = {"ticks", "sol_end", "period_ms"};

// The three modes share the date and the Mars Sol Date and differ in how they divide the sol. The
// moment lies 22192 seconds into it: 6 * 3600 + 9 * 60 + 52 with hours of 60 minutes, and 4 * 4440
// + 73 * 60 + 52 with hours of 74. The slow second cuts the sol into 86400 parts, and 0.24999 of
// those is 21599, or 05:59:59.
TEST(SelvaneDateReport, WorkedExampleInEachMode)
{
    struct Row {
        const char* name;
        int mode;
        // The bare line as FormatLine gives it. Report adds the clock value in brackets and the
        // newline.
        const char* line;
        int hours, minutes, seconds;
    };
    const Row rows[] = {
        {"extended day", ModeExtendedDay, "Phobosol 44 Secundus 67, Mars Sol Date  44227.250, 06:09:52", 6, 9,
            52},
        {"twenty hours", ModeTwentyHours, "Phobosol 44 Secundus 67, Mars Sol Date  44227.250, 04:73:52", 4,
            73, 52},
        {"slow second", ModeSlowSecond, "Phobosol 44 Secundus 67, Mars Sol Date  44227.250, 05:59:59", 5, 59,
            59},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DateOptions options{.at = kWorkedExample, .mode = row.mode};
        EXPECT_EQ(Report(options, 0), std::string(row.line) + " (@896626897)\n");
        CMarsClock clock;
        clock.StartClock(row.mode, kWorkedExample);
        EXPECT_EQ(FormatLine(clock), row.line);

        DateOptions json = options;
        json.json = true;
        const std::string text = Report(json, 0);
        ASSERT_TRUE(text.ends_with("}\n"));
        // The first newline is also the last character, so the whole object stays on one line and
        // a script can read one report per line.
        EXPECT_EQ(text.find('\n'), text.size() - 1);
        const QJsonObject object = ParseJson(text);
        EXPECT_EQ(Keys(object), kRecordFields);
        EXPECT_EQ(object["clock"].toInteger(), kWorkedExample);
        EXPECT_EQ(object["mode"].toInt(), row.mode);
        // Compared exactly, not within a tolerance: the digits written have to give back the same
        // double.
        EXPECT_EQ(object["mars_sol_date"].toDouble(), 44227.249990751894);
        EXPECT_EQ(object["mars_sol_date_text"].toString(), " 44227.250");
        EXPECT_EQ(object["sol_number"].toInt(), 44227);
        EXPECT_EQ(object["year"].toInt(), 67);
        EXPECT_EQ(object["month"].toInt(), 2);
        EXPECT_EQ(object["month_name"].toString(), "Secundus");
        EXPECT_EQ(object["sol"].toInt(), 44);
        // The week's sols are numbered from 0, so Phobosol is 0, while Secundus is month 2.
        EXPECT_EQ(object["weeksol"].toInt(), 0);
        EXPECT_EQ(object["weeksol_name"].toString(), "Phobosol");
        EXPECT_EQ(object["hours"].toInt(), row.hours);
        EXPECT_EQ(object["minutes"].toInt(), row.minutes);
        EXPECT_EQ(object["seconds"].toInt(), row.seconds);
    }
}

// Compares the raw text, because QJsonObject keeps its keys sorted and a parsed object can't show
// the order in which they were written. The tick count of 0 brings in the three tick fields, with
// nothing yet ticked.
TEST(SelvaneDateReport, JsonFieldsInOrder)
{
    const DateOptions options{.at = kWorkedExample, .json = true, .ticks = 0};
    EXPECT_EQ(Report(options, 0),
        R"({"clock":896626897,"mode":0,"mars_sol_date":44227.249990751894,"mars_sol_date_text":" 44227.250",)"
        R"("sol_number":44227,"year":67,"month":2,"month_name":"Secundus","sol":44,"weeksol":0,)"
        R"("weeksol_name":"Phobosol","hours":6,"minutes":9,"seconds":52,"ticks":0,"sol_end":false,"period_ms":1000})"
        "\n");
}

// The standard time's lines come under the line of Selvane's own, which stays as it
// is; the JSON keeps every field of its own and gains "standard" and, with a place, "site".
TEST(SelvaneDateReport, StandardTimeBesideSelvanesOwn)
{
    const std::string own = Report({.at = kWorkedExample}, 0);
    const DateOptions standard{.at = kWorkedExample, .standard = true};
    // The Ascii style writes "deg" after an angle; the Sign style used further down writes the
    // degree sign as the two UTF-8 bytes C2 B0.
    const std::string withStandard = Report(standard, 0, DegreeStyle::Ascii);
    EXPECT_EQ(withStandard,
        own
            + "MTC 06:16:08, MSD 44227.26121, Mars Year 23, Ls 337.1 deg (northern winter)\n"
              "Earth 2.509 AU (375.4 million km), light time 20 min 52 s, elongation 4.7 deg, Mars 1.501 AU "
              "from "
              "the Sun, next conjunction 2000-07-01, next opposition 1999-04-24\n");

    DateOptions place = standard;
    place.place = StandardPlace{"Pathfinder", 326.78, 19.13};
    const std::string withPlace = Report(place, 0, DegreeStyle::Sign);
    // The text in own ends with its newline, so this also shows that nothing was appended to
    // Selvane's line.
    EXPECT_TRUE(withPlace.starts_with(own)) << withPlace;
    EXPECT_NE(
        withPlace.find("\nPathfinder (326.78E 19.13N): LMST 04:03:15, Sol 323 03:12:52 (approximate, ended "
                       "1997-09-27), LTST 03:12:52, Sun 42.5\xC2\xB0 below"),
        std::string::npos)
        << withPlace;
    // One line of Selvane's own, two of standard time and one for the place.
    EXPECT_EQ(std::count(withPlace.begin(), withPlace.end(), '\n'), 4);

    DateOptions json = place;
    json.json = true;
    const QJsonObject object = ParseJson(Report(json, 0));
    QSet<QString> fields = kRecordFields;
    fields << "standard"
           << "site";
    EXPECT_EQ(Keys(object), fields);
    // The same moment without the standard time serves as the reference, so each original field
    // must keep its value and not just its name.
    const QJsonObject ownObject = ParseJson(Report({.at = kWorkedExample, .json = true}, 0));
    for (const QString& field : kRecordFields)
        EXPECT_EQ(object[field], ownObject[field]) << field.toStdString();
    EXPECT_EQ(object["standard"].toObject()["mtc"].toString(), "06:16:08");
    EXPECT_EQ(object["standard"].toObject()["mars_year"].toInt(), 23);
    EXPECT_EQ(object["site"].toObject()["name"].toString(), "Pathfinder");
    EXPECT_EQ(object["site"].toObject()["longitude"].toDouble(), 326.78);

    // With the place gone, "site" disappears altogether instead of staying as null, while
    // "standard" remains.
    json.place.reset();
    EXPECT_EQ(Keys(ParseJson(Report(json, 0))), kRecordFields + QSet<QString>{"standard"});
}

// From 1800 to the first sol the standard time comes alone, with a line in place of
// Selvane's date and null for each of its fields.
TEST(SelvaneDateReport, StandardTimeBeforeTheFirstSol)
{
    // One second before the calendar begins, so the date line must give way to the notice while
    // the standard lines are still worked out.
    const std::int64_t lastBefore = FirstRepresentableClock() - 1;
    const DateOptions standard{.at = lastBefore, .standard = true};
    EXPECT_EQ(Report(standard, 0, DegreeStyle::Ascii),
        "Selvane's calendar begins later (1873-12-30 12:59:23 UTC) (@-3029569238)\n"
        "MTC 00:15:10, MSD 1.01054, Mars Year -43, Ls 277.7 deg (northern winter)\n"
        "Earth 1.810 AU (270.8 million km), light time 15 min 03 s, elongation 49.8 deg, Mars 1.395 AU from "
        "the "
        "Sun, next conjunction 1874-07-05, next opposition 1875-06-20\n");
    // The standard lines are those of any moment: the same as a second later, inside.
    const std::string inside = Report({.at = lastBefore + 1, .standard = true}, 0, DegreeStyle::Ascii);
    EXPECT_NE(inside.find("\nMTC 00:15:11, MSD 1.01055, Mars Year -43"), std::string::npos) << inside;

    // This clock value is 1800-01-01 00:00:00 UTC, the earliest second at which the standard time
    // is offered.
    DateOptions json{.at = -5364662400, .mode = 2, .json = true, .standard = true};
    json.place = StandardPlace{"Spirit", 175.298, -14.64};
    const QJsonObject object = ParseJson(Report(json, 0));
    EXPECT_EQ(Keys(object), (kRecordFields + QSet<QString>{"standard", "site"}));
    EXPECT_EQ(object["clock"].toDouble(), -5364662400.0);
    EXPECT_EQ(object["mode"].toInt(), 2);
    // The clock and the mode come from the request, so they keep their values; the other 12 fields
    // depend on the calendar. An absent key reads as undefined, for which isNull() is false, so
    // the key has to be there and hold null.
    for (const QString& field : kRecordFields - QSet<QString>{"clock", "mode"})
        EXPECT_TRUE(object[field].isNull()) << field.toStdString();
    EXPECT_EQ(object["standard"].toObject()["tt_minus_utc"].toDouble(), 13.72);
    EXPECT_EQ(object["site"].toObject()["name"].toString(), "Spirit");
}

// The limits are whole years in UTC: 7258118399 is the last second of 2199 and passes, and
// 7258118400 is the first of 2200 and fails. The same late moment passes when the standard time
// isn't requested, since the limit belongs to that option alone.
TEST(SelvaneDateReport, StandardTimeOnlyInItsEra)
{
    EXPECT_TRUE(CheckStandardTime({.at = kWorkedExample, .standard = true}, 0));
    EXPECT_TRUE(CheckStandardTime({.at = 7258118400}, 0));  // not asked for
    EXPECT_TRUE(CheckStandardTime({.at = 7258118399, .standard = true}, 0));
    const Status beyond = CheckStandardTime({.at = 7258118400, .standard = true}, 0);
    ASSERT_FALSE(beyond);
    EXPECT_NE(beyond.Error().find("--standard: 7258118400 is outside 1800 to 2199"), std::string::npos);
    // No moment is given here, so the check has to fall back on the current time passed in, which
    // is one second before 1800.
    const Status before = CheckStandardTime({.standard = true}, -5364662401);
    ASSERT_FALSE(before);
    EXPECT_NE(before.Error().find("is outside 1800 to 2199"), std::string::npos);
}

// The second argument of Report counts only when the options hold no moment. The other tests pass
// 0 there because they set one.
TEST(SelvaneDateReport, NowIsUsedWithoutAt)
{
    const QJsonObject object = ParseJson(Report({.json = true}, kWorkedExample));
    EXPECT_EQ(object["clock"].toInteger(), kWorkedExample);
    EXPECT_EQ(object["sol"].toInt(), 44);
    EXPECT_TRUE(Report({}, kWorkedExample).ends_with(" (@896626897)\n"));
}

// Parts are given up in a fixed order as the width shrinks: first the Mars Sol Date, then the name
// of the week's sol, then the rest of the date, then the seconds, and at last everything. The rows
// sit on the turning points: the full line is 59 characters long, so 59 keeps it and 58 drops to
// the form of 33, which in turn holds down to 33 columns.
TEST(SelvaneDateReport, LinesFitANarrowTerminal)
{
    CMarsClock clock;
    clock.StartClock(ModeExtendedDay, kWorkedExample);
    struct Row {
        std::size_t columns;
        const char* line;
    };
    const Row rows[] = {
        {200, "Phobosol 44 Secundus 67, Mars Sol Date  44227.250, 06:09:52"},
        {59, "Phobosol 44 Secundus 67, Mars Sol Date  44227.250, 06:09:52"},
        {58, "Phobosol 44 Secundus 67, 06:09:52"},
        {39, "Phobosol 44 Secundus 67, 06:09:52"},
        {33, "Phobosol 44 Secundus 67, 06:09:52"},
        {32, "44 Secundus 67, 06:09:52"},
        {24, "44 Secundus 67, 06:09:52"},
        {23, "06:09:52"},
        {8, "06:09:52"},
        {5, "06:09"},
        {0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.columns);
        EXPECT_EQ(DateLineParts(clock).Fit(row.columns), row.line);
    }
}

// At the last 32-bit sol number the clock runs up to the tick before the change of sol
// and no further: a tick more would wrap the sol number.
TEST(SelvaneDateReport, TicksStopBeforeTheSolNumberWraps)
{
    for (const int mode : {ModeExtendedDay, ModeTwentyHours, ModeSlowSecond}) {
        SCOPED_TRACE(mode);
        // Starts in seconds before the last valid clock value. A sol lasts about 88775 seconds, so
        // 90000 starts in the sol before the last and the run has to pass one ordinary change of
        // sol before it stops.
        for (const std::int64_t back : {0, 1, 60, 3000, 90000}) {
            SCOPED_TRACE(back);
            const std::int64_t t = LastRepresentableClock() - back;
            CMarsClock clock;
            const TickRun run = RunTicks(clock, mode, t, kMaxTicks);
            // Asks for as many ticks as are allowed, so a smaller count shows that the end of the
            // calendar stopped the run and not the request.
            EXPECT_LT(run.ticks, kMaxTicks);
            EXPECT_EQ(clock.m_nSolNumber, INT_MAX);
            EXPECT_TRUE(clock.NextTickChangesSol());
            // The slow second has no fraction tick, so its sol ends at 23:59:59. The other modes
            // stop with the shortened last tick still pending, which m_bSolEnd marks.
            if (mode == ModeSlowSecond) {
                EXPECT_EQ(clock.Time(), (TimeOfSol{23, 59, 59}));
            } else {
                EXPECT_TRUE(clock.m_bSolEnd);
            }
            if (back >= 90000) {
                // The last sol is run from its first second to its end. That takes 86399 ticks in
                // the slow second mode, the smallest figure of the three; the others need 88775.
                EXPECT_GE(run.ticks, 86399);
            }

            // The same number of ticks, one by one.
            CMarsClock byTick;
            byTick.StartClock(mode, t);
            std::int64_t ticks = 0;
            // The test comes before the tick, so the tick that would wrap the sol number is never
            // made. Both conditions are needed, since earlier sols may change freely.
            while (!(byTick.m_nSolNumber == INT_MAX && byTick.NextTickChangesSol())) {
                // Each tick is given the moment it falls due: the time counted so far plus the
                // current period. The period has to be read anew each time because it varies, for
                // example 1000 ms for a regular second and 244 ms for the fraction.
                byTick.CheckedTickAt(byTick.CountedTimeMs() + byTick.Period());
                ++ticks;
            }
            EXPECT_EQ(run.ticks, ticks);

            // CheckTicks must agree with the run to the tick: the count RunTicks managed is
            // accepted and one more is refused, with that first impossible tick named in the
            // message.
            const Status fits = CheckTicks({.at = t, .mode = mode, .ticks = run.ticks}, 0);
            EXPECT_TRUE(fits) << fits.Error();
            const Status tooMany = CheckTicks({.at = t, .mode = mode, .ticks = run.ticks + 1}, 0);
            ASSERT_FALSE(tooMany);
            EXPECT_NE(tooMany.Error().find("--ticks: tick " + std::to_string(run.ticks + 1)
                          + " would carry the sol number past 2147483647"),
                std::string::npos)
                << tooMany.Error();
        }
    }

    EXPECT_TRUE(CheckTicks({.at = kWorkedExample, .ticks = kMaxTicks}, 0));
    const Status tooMany = CheckTicks({.at = LastRepresentableClock(), .ticks = 2}, 0);
    ASSERT_FALSE(tooMany);
    const std::string& problem = tooMany.Error();
    EXPECT_NE(problem.find("--ticks: tick 2 would carry the sol number past 2147483647"), std::string::npos)
        << problem;
    // The limit is given in the singular here, since a single tick remains.
    EXPECT_NE(problem.find("at most 1 tick"), std::string::npos) << problem;
}

// Numbers for scripts never take the locale's decimal comma or grouping, whatever the
// process's C locale is.
class SelvaneDateLocale : public testing::Test {
protected:
    void SetUp() override
    {
        // A machine without a suitable locale skips these tests and gives the reason, rather than
        // failing them.
        if (const std::string missing = selvane::comma_locale::Prepare(); !missing.empty())
            GTEST_SKIP() << missing;
        // Asked before the change, and copied into a string because a later setlocale call may
        // overwrite the buffer it points to.
        m_previous = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, selvane::comma_locale::kName), nullptr);
        // Shows that the C library really prints a comma now. Without this the tests below could
        // pass without having met the case they are for.
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.1f", 0.5);
        ASSERT_STREQ(probe, "0,5") << "the locale is not in effect";
    }
    void TearDown() override
    {
        // TearDown runs after a skipped SetUp too. The name is then still empty, and there is no
        // locale to restore.
        if (!m_previous.empty())
            std::setlocale(LC_ALL, m_previous.c_str());
    }

private:
    std::string m_previous;
};

TEST_F(SelvaneDateLocale, JsonAndTheLineKeepTheirDecimalPoint)
{
    const std::string json = Report({.at = kWorkedExample, .json = true, .ticks = 3}, 0);
    // A clock run directly over the same 3 ticks gives the expected double without passing through
    // any text, so a comma or a lost digit in the JSON would show.
    CMarsClock clock;
    RunTicks(clock, ModeExtendedDay, kWorkedExample, 3);
    const QJsonObject object = ParseJson(json);
    EXPECT_EQ(Keys(object), kRecordFields + kTickFields) << json;
    EXPECT_EQ(object["mars_sol_date"].toDouble(), clock.m_dMarsSolDate) << json;
    EXPECT_NE(Report({.at = kWorkedExample, .json = true}, 0).find(R"("mars_sol_date":44227.249990751894,)"),
        std::string::npos);
    EXPECT_EQ(Report({.at = kWorkedExample}, 0),
        "Phobosol 44 Secundus 67, Mars Sol Date  44227.250, 06:09:52 (@896626897)\n");
}

// A time may carry its fraction after a comma or a point whatever the locale, and the half second
// is dropped. The number in the error message must likewise be free of grouping marks.
TEST_F(SelvaneDateLocale, WhenIsReadTheSameWay)
{
    EXPECT_EQ(ValueOf(ParseWhen("1998-05-31T15:01:37,5Z")), kWorkedExample);
    EXPECT_EQ(ValueOf(ParseWhen("1998-05-31T15:01:37.5Z")), kWorkedExample);
    EXPECT_EQ(ValueOf(ParseWhen("896626897")), kWorkedExample);
    EXPECT_EQ(ValueOf(ParseTicks("10000000")), 10'000'000);
    const Status beyond = CheckInsideCalendar(LastRepresentableClock() + 1);
    ASSERT_FALSE(beyond);
    EXPECT_NE(beyond.Error().find("190640355179197"), std::string::npos);
}

// Quotes, backslashes and control characters have to survive a trip through a JSON parser. The
// record's text is taken as Windows-1252 bytes, so 80 and E9 must come out as the Unicode
// characters U+20AC and U+00E9.
TEST(SelvaneDateReport, JsonStringsAreEscaped)
{
    CCalendarRecord record;
    record.m_nMode = 0;
    record.m_strMonth = "say \"hi\"\\";
    record.m_strWeeksol = "tab\there\nnext\x01";
    record.m_strMarsSolDate = "\x80 \xE9";  // Windows-1252: euro sign, e acute
    const QJsonObject object = ParseJson(CalendarJson(record, 0).Text());
    EXPECT_EQ(object["month_name"].toString(), QStringLiteral("say \"hi\"\\"));
    EXPECT_EQ(object["weeksol_name"].toString(), QStringLiteral("tab\there\nnext\x01"));
    EXPECT_EQ(object["mars_sol_date_text"].toString(), QString::fromUtf8("\u20AC \u00E9"));
}

TEST(SelvaneDateReport, MarsSolDateRoundTrips)
{
    // Covers both ends of the calendar, zero and the largest signed 32-bit value, so the digits
    // must suffice for small, large and negative clock values alike.
    for (const std::int64_t t : {std::int64_t{0}, kWorkedExample, FirstRepresentableClock(),
             LastRepresentableClock(), std::int64_t{2147483647}}) {
        SCOPED_TRACE(t);
        const QJsonObject object = ParseJson(Report({.at = t, .json = true}, 0));
        EXPECT_EQ(object["mars_sol_date"].toDouble(), MarsSolDateAt(t));
    }
}

TEST(SelvaneDateReport, LineAfterAChangeOfSolShowsTheTextAsItStands)
{
    // From 06:09:52, 66583 ticks reach 24:39:35 and one more changes the sol.
    const DateOptions options{.at = kWorkedExample, .ticks = 66584};
    // On the tick that changes the sol, the clock's text already carries its own label, "Mars Sol
    // Date: 44228", and the line must not put a second one before it. The bracket keeps the
    // starting moment and adds the ticks.
    EXPECT_EQ(Report(options, 0),
        "Deimosol 45 Secundus 67, Mars Sol Date: 44228, 00:00:00 (@896626897 + 66584 ticks)\n");
    EXPECT_EQ(Report({.at = 0, .ticks = 1}, 0),
        "Deimosol 30 Primus 52, Mars Sol Date  34127.285, 07:01:01 (@0 + 1 tick)\n");
}

// The clock's position after n ticks, worked out by counting seconds of the sol
// rather than by ticking: modes 0 and 1 spend 88776 ticks on a sol (88775 whole
// seconds and the fraction tick), mode 2 86400.
struct Expected {
    int solNumber;
    TimeOfSol time;
    bool solEnd;
    UINT periodMs;
    // True just for the tick that lands on 00:00:00, when the clock's text has the labelled form
    // with a whole number. The next tick returns to three decimals.
    bool solChangedOnLastTick;
    double marsSolDate;
};

Expected Predict(int mode, std::int64_t ticks)
{
    constexpr int kStartSol = 44227;
    constexpr double kStart = 44227.249990751894;
    Expected e{};
    if (mode == ModeSlowSecond) {
        // 05:59:59 as a count, 21599. After 64801 ticks p is 86400, which gives one more sol and
        // the time 00:00:00.
        const std::int64_t start = 5 * 3600 + 59 * 60 + 59;
        const std::int64_t p = start + ticks;
        const std::int64_t r = p % 86400;
        e.solNumber = kStartSol + static_cast<int>(p / 86400);
        e.time = {static_cast<int>(r / 3600), static_cast<int>(r % 3600 / 60), static_cast<int>(r % 60)};
        // The period starts at 1027 ms and is chosen by minute from the first change of minute on:
        // 1028 in even minutes, 1027 in odd ones. The start is at second 59, so tick 1 reaches
        // 06:00:00 with 1028, tick 60 is still in that minute, and tick 61 reaches 06:01:00 with
        // 1027.
        const bool minuteChanged = start % 60 + ticks >= 60;
        e.periodMs = !minuteChanged ? 1027 : (e.time.minutes % 2 == 0 ? 1028 : 1027);
        e.solChangedOnLastTick = ticks > 0 && r == 0;
        e.marsSolDate = kStart + static_cast<double>(ticks) * 1.1574e-5;
        return e;
    }
    const int lastHour = mode == ModeExtendedDay ? 24 : 19;
    const int hourLength = (mode == ModeExtendedDay ? 60 : 74) * 60;
    const std::int64_t start = 22192;  // 06:09:52 in mode 0 and 04:73:52 in mode 1 alike
    const std::int64_t p = start + ticks;
    const std::int64_t sols = p / 88776;
    // Position within the sol, from 0 to 88775. For 200000 ticks p is 222192, which makes 2 sols
    // and a remainder of 44640, or 12:24:00 in mode 0.
    const std::int64_t r = p % 88776;
    e.solNumber = kStartSol + static_cast<int>(sols);
    const int hours = static_cast<int>(std::min<std::int64_t>(r / hourLength, lastHour));
    const std::int64_t inHour = r - std::int64_t{hours} * hourLength;
    e.time = {hours, static_cast<int>(inHour / 60), static_cast<int>(inHour % 60)};
    // Position 88775 is the last whole second, 24:39:35 in mode 0 and 19:73:35 in mode 1. Only the
    // fraction of 244 ms is left before the next sol.
    e.solEnd = r == 88775;
    e.periodMs = e.solEnd ? 244 : 1000;
    e.solChangedOnLastTick = ticks > 0 && r == 0;
    // Each completed sol holds one fraction tick, which adds 2.749e-6 instead of the 1.1264e-5 of
    // a regular second. Those ticks are therefore taken out of the first product and counted in
    // the second.
    e.marsSolDate
        = kStart + static_cast<double>(ticks - sols) * 1.1264e-5 + static_cast<double>(sols) * 2.749e-6;
    return e;
}

TEST(SelvaneDateReport, TicksMatchACountOfTheSol)
{
    struct Row {
        const char* name;
        int mode;
        std::int64_t ticks;
    };
    // The counts sit at the edges of the arithmetic. In mode 0, 22192 + 64208 is 86400, the start
    // of hour 24; in mode 1, 22192 + 8 is 22200, five hours of 4440, and 62168 reaches 84360, the
    // start of hour 19.
    const Row rows[] = {
        {"mode 0 no ticks", ModeExtendedDay, 0},
        {"mode 0 one tick", ModeExtendedDay, 1},
        {"mode 0 into hour 24", ModeExtendedDay, 64208},
        {"mode 0 last regular second", ModeExtendedDay, 66582},
        {"mode 0 fraction pending", ModeExtendedDay, 66583},
        {"mode 0 fraction tick", ModeExtendedDay, 66584},
        {"mode 0 first second after", ModeExtendedDay, 66585},
        {"mode 0 several sols", ModeExtendedDay, 200'000},
        {"mode 1 next hour", ModeTwentyHours, 8},
        {"mode 1 into hour 19", ModeTwentyHours, 62168},
        {"mode 1 fraction pending", ModeTwentyHours, 66583},
        {"mode 1 fraction tick", ModeTwentyHours, 66584},
        {"mode 1 across sols", ModeTwentyHours, 100'000},
        {"mode 2 no ticks", ModeSlowSecond, 0},
        {"mode 2 even minute", ModeSlowSecond, 1},
        {"mode 2 still even", ModeSlowSecond, 60},
        {"mode 2 odd minute", ModeSlowSecond, 61},
        {"mode 2 last second of the sol", ModeSlowSecond, 64800},
        {"mode 2 change of sol", ModeSlowSecond, 64801},
        {"mode 2 across sols", ModeSlowSecond, 100'000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Expected e = Predict(row.mode, row.ticks);
        CMarsClock clock;
        const TickRun run = RunTicks(clock, row.mode, kWorkedExample, row.ticks);
        EXPECT_EQ(run.ticks, row.ticks);
        EXPECT_EQ(clock.m_nSolNumber, e.solNumber);
        EXPECT_EQ(clock.Time(), e.time);
        EXPECT_EQ(clock.Date(), MarsDateOfSol(e.solNumber));
        EXPECT_EQ(run.solEnd, e.solEnd);
        EXPECT_EQ(run.periodMs, e.periodMs);
        // The steps' sum until the Mars Sol Date is read again, 2 s from the computer's
        // clock's, and never farther from it.
        if (clock.ReadingTime() == kWorkedExample) {
            // The clock adds its steps one by one while Predict multiplies, so rounding may part
            // them a little more with each tick, and the tolerance grows with the count.
            EXPECT_NEAR(clock.m_dMarsSolDate, e.marsSolDate, 1e-9 + 4e-12 * static_cast<double>(row.ticks));
        }
        EXPECT_LE(
            std::fabs(clock.m_dMarsSolDate - MarsSolDateAtMs(clock.CountedTimeMs())), kLargestMarsSolDateGap);

        char text[32];
        if (e.solChangedOnLastTick)
            std::snprintf(text, sizeof text, "Mars Sol Date: %d", e.solNumber);
        else
            std::snprintf(text, sizeof text, "%10.3f", clock.m_dMarsSolDate);
        EXPECT_EQ(clock.m_strMarsSolDate, text);

        // Passing the run along is what adds the tick fields to the object.
        const QJsonObject object = ParseJson(CalendarJson(clock, kWorkedExample, run).Text());
        EXPECT_EQ(Keys(object), kRecordFields + kTickFields);
        EXPECT_EQ(object["ticks"].toInteger(), row.ticks);
        EXPECT_EQ(object["sol_end"].toBool(), e.solEnd);
        EXPECT_EQ(object["period_ms"].toInt(), static_cast<int>(e.periodMs));
        EXPECT_EQ(object["sol_number"].toInt(), e.solNumber);
        EXPECT_EQ(object["hours"].toInt(), e.time.hours);
        EXPECT_EQ(object["minutes"].toInt(), e.time.minutes);
        EXPECT_EQ(object["seconds"].toInt(), e.time.seconds);
        EXPECT_EQ(object["mars_sol_date"].toDouble(), clock.m_dMarsSolDate);
        EXPECT_EQ(object["mars_sol_date_text"].toString(), QString::fromLatin1(text));
    }
}

}  // namespace
