/*
 * Checks the text and JSON reports of selvane-date, and the clock state after a run of ticks. Most
 * tests start from one worked example, whose date and time of sol are written out as constants.
 * JSON is parsed back before its values are compared, while one test pins the exact characters and
 * the order of the fields. For ticks, Predict works out the expected state by division, and the
 * last test compares it with what RunTicks leaves in the clock and with the JSON made from both.
 */
#include "tools/selvane-date/DateReport.h"

#include "calendar/MarsDate.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cstdio>
#include <gtest/gtest.h>

using namespace selvane_date;

namespace {

constexpr std::int64_t kWorkedExample = 896626897;  // 1998-05-31 15:01:37 UTC

// Uses EXPECT because a fatal ASSERT can only be used in a function returning void. Text that is
// not a JSON object yields an empty object here, so the caller's field checks fail as well.
QJsonObject ParseJson(const std::string& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    EXPECT_TRUE(document.isObject()) << text;
    return document.object();
}

// A set, because object order says nothing about the report's order; JsonFieldsInOrder checks that
// on the raw text.
QSet<QString> Keys(const QJsonObject& object)
{
    const QStringList keys = object.keys();
    return {keys.begin(), keys.end()};
}

const QSet<QString> kRecordFields = {"clock", "mode", "mars_sol_date", "mars_sol_date_text", "sol_number",
    "year", "month", "month_name", "sol", "weeksol", "weeksol_name", "hours", "minutes", "seconds"};
// Expected only when a tick count was asked for, and then even when that count is 0.
const QSet<QString> kTickFields = {"ticks", "sol_end", "period_ms"};

TEST(SelvaneDateReport, WorkedExampleInEachMode)
{
    struct Row {
        const char* name;
        int mode;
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
        // The second argument is the current time. Passing 0 while `at` is set would show up as a
        // wrong date if the report used it.
        EXPECT_EQ(Report(options, 0), std::string(row.line) + "\n");

        DateOptions json = options;
        json.json = true;
        const std::string text = Report(json, 0);
        ASSERT_TRUE(text.ends_with("}\n"));
        // The first newline is also the last character, so the whole object stands on one line.
        EXPECT_EQ(text.find('\n'), text.size() - 1);
        const QJsonObject object = ParseJson(text);
        EXPECT_EQ(Keys(object), kRecordFields);
        EXPECT_EQ(object["clock"].toInteger(), kWorkedExample);
        EXPECT_EQ(object["mode"].toInt(), row.mode);
        // Compared exactly, so the report has to print enough digits for the double to survive the
        // trip through text.
        EXPECT_EQ(object["mars_sol_date"].toDouble(), 44227.249990751894);
        EXPECT_EQ(object["mars_sol_date_text"].toString(), " 44227.250");
        EXPECT_EQ(object["sol_number"].toInt(), 44227);
        EXPECT_EQ(object["year"].toInt(), 67);
        EXPECT_EQ(object["month"].toInt(), 2);
        EXPECT_EQ(object["month_name"].toString(), "Secundus");
        EXPECT_EQ(object["sol"].toInt(), 44);
        EXPECT_EQ(object["weeksol"].toInt(), 0);
        EXPECT_EQ(object["weeksol_name"].toString(), "Phobosol");
        // The modes divide the same moment differently: 06:09:52 is 6 * 3600 + 9 * 60 + 52 = 22192
        // s, and with hours of 74 minutes 04:73:52 is 4 * 4440 + 73 * 60 + 52, also 22192.
        EXPECT_EQ(object["hours"].toInt(), row.hours);
        EXPECT_EQ(object["minutes"].toInt(), row.minutes);
        EXPECT_EQ(object["seconds"].toInt(), row.seconds);
    }
}

TEST(SelvaneDateReport, JsonFieldsInOrder)
{
    const DateOptions options{.at = kWorkedExample, .json = true, .ticks = 0};
    EXPECT_EQ(Report(options, 0),
        R"({"clock":896626897,"mode":0,"mars_sol_date":44227.249990751894,"mars_sol_date_text":" 44227.250",)"
        R"("sol_number":44227,"year":67,"month":2,"month_name":"Secundus","sol":44,"weeksol":0,)"
        R"("weeksol_name":"Phobosol","hours":6,"minutes":9,"seconds":52,"ticks":0,"sol_end":false,"period_ms":1000})"
        "\n");
}

TEST(SelvaneDateReport, NowIsUsedWithoutAt)
{
    const QJsonObject object = ParseJson(Report({.json = true}, kWorkedExample));
    EXPECT_EQ(object["clock"].toInteger(), kWorkedExample);
    EXPECT_EQ(object["sol"].toInt(), 44);
}

TEST(SelvaneDateReport, JsonStringsAreEscaped)
{
    CCalendarRecord record;
    record.m_nMode = 0;
    record.m_strMonth = "say \"hi\"\\";
    record.m_strWeeksol = "tab\there\nnext\x01";
    record.m_strMarsSolDate = "\x80 \xE9";  // Windows-1252: euro sign, e acute
    const QJsonObject object = ParseJson(FormatJson(record, 0));
    // Checked after parsing, so any valid JSON escape for these characters passes.
    EXPECT_EQ(object["month_name"].toString(), QStringLiteral("say \"hi\"\\"));
    EXPECT_EQ(object["weeksol_name"].toString(), QStringLiteral("tab\there\nnext\x01"));
    EXPECT_EQ(object["mars_sol_date_text"].toString(), QString::fromUtf8("\u20AC \u00E9"));
}

TEST(SelvaneDateReport, MarsSolDateRoundTrips)
{
    // Includes both ends of the clock's range, where the sol date has the fewest and the most
    // digits before the point.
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
    // The stored text already carries its own label and colon here, so the line must not put a
    // second label before it.
    EXPECT_EQ(Report(options, 0), "Deimosol 45 Secundus 67, Mars Sol Date: 44228, 00:00:00\n");
}

// The clock's position after n ticks, worked out by counting seconds of the sol
// rather than by ticking: modes 0 and 1 spend 88776 ticks on a sol (88775 whole
// seconds and the fraction tick), mode 2 86400.
struct Expected {
    int solNumber;
    TimeOfSol time;
    bool solEnd;
    UINT periodMs;
    // Selects the form of the sol date text: a whole sol number right after the change, three
    // decimals again from the next tick on.
    bool solChangedOnLastTick;
    double marsSolDate;
};

// Turns the start time into a position within the sol, adds the ticks and splits the sum: the
// quotient gives the sols passed, the remainder the time. From 22192, 66584 ticks give 88776,
// which is one sol and remainder 0, so sol 44228 at 00:00:00.
Expected Predict(int mode, std::int64_t ticks)
{
    constexpr int kStartSol = 44227;
    constexpr double kStart = 44227.249990751894;
    // Zeroed, so the slow-second branch, which has no fraction tick, leaves solEnd false.
    Expected e{};
    if (mode == ModeSlowSecond) {
        const std::int64_t start = 5 * 3600 + 59 * 60 + 59;
        const std::int64_t p = start + ticks;
        const std::int64_t r = p % 86400;
        e.solNumber = kStartSol + static_cast<int>(p / 86400);
        e.time = {static_cast<int>(r / 3600), static_cast<int>(r % 3600 / 60), static_cast<int>(r % 60)};
        // The period changes only with the minute. The start is at second 59, so no ticks leave
        // 1027, one tick reaches 06:00:00 and gives 1028, and 61 ticks reach 06:01:00 and give
        // 1027 again.
        const bool minuteChanged = start % 60 + ticks >= 60;
        e.periodMs = !minuteChanged ? 1027 : (e.time.minutes % 2 == 0 ? 1028 : 1027);
        e.solChangedOnLastTick = ticks > 0 && r == 0;
        e.marsSolDate = kStart + static_cast<double>(ticks) * 1.1574e-5;
        return e;
    }
    // The last hour is a short one: after 24 hours of 3600 ticks 2376 remain, and after 19 hours
    // of 4440 ticks 4416 remain.
    const int lastHour = mode == ModeExtendedDay ? 24 : 19;
    const int hourLength = (mode == ModeExtendedDay ? 60 : 74) * 60;
    const std::int64_t start = 22192;  // 06:09:52 in mode 0 and 04:73:52 in mode 1 alike
    const std::int64_t p = start + ticks;
    const std::int64_t sols = p / 88776;
    const std::int64_t r = p % 88776;
    e.solNumber = kStartSol + static_cast<int>(sols);
    const int hours = static_cast<int>(std::min<std::int64_t>(r / hourLength, lastHour));
    const std::int64_t inHour = r - std::int64_t{hours} * hourLength;
    e.time = {hours, static_cast<int>(inHour / 60), static_cast<int>(inHour % 60)};
    // Position 88775 is the last whole second, 24:39:35 in mode 0. The tick that follows it stands
    // for the fraction of a second left in the sol, hence the period of 244 ms.
    e.solEnd = r == 88775;
    e.periodMs = e.solEnd ? 244 : 1000;
    e.solChangedOnLastTick = ticks > 0 && r == 0;
    // Each sol passed used one fraction tick, which adds less than a whole second does. With
    // 200000 ticks two sols are passed, so 199998 ticks add the full step and 2 add the small one.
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
    // The counts sit on both sides of each change. In mode 1, 8 ticks lead from 22192 to 22200 = 5
    // * 4440, the start of hour 5; in mode 2, 64800 ticks lead from 21599 to 86399, the last
    // second.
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
        // A new clock for each row, so no state carries over from the row before.
        CMarsClock clock;
        const TickRun run = RunTicks(clock, row.mode, kWorkedExample, row.ticks);
        EXPECT_EQ(run.ticks, row.ticks);
        EXPECT_EQ(clock.m_nSolNumber, e.solNumber);
        EXPECT_EQ(clock.Time(), e.time);
        EXPECT_EQ(clock.Date(), MarsDateOfSol(e.solNumber));
        EXPECT_EQ(run.solEnd, e.solEnd);
        EXPECT_EQ(run.periodMs, e.periodMs);
        // The clock adds up its date tick by tick, so rounding error grows with the count. Near
        // 44227 neighbouring doubles lie about 7.3e-12 apart, and one addition can be off by half
        // of that, which 4e-12 per tick covers.
        EXPECT_NEAR(clock.m_dMarsSolDate, e.marsSolDate, 1e-9 + 4e-12 * static_cast<double>(row.ticks));

        // Built from the clock's own date, not the predicted one, because the two may differ
        // slightly and could round to different third decimals.
        char text[32];
        if (e.solChangedOnLastTick)
            std::snprintf(text, sizeof text, "Mars Sol Date: %d", e.solNumber);
        else
            std::snprintf(text, sizeof text, "%10.3f", clock.m_dMarsSolDate);
        EXPECT_EQ(clock.m_strMarsSolDate, text);

        const QJsonObject object = ParseJson(FormatJson(clock, kWorkedExample, run));
        // The run passed to FormatJson adds the tick fields to those of the plain record.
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
