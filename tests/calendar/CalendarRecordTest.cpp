#include "calendar/CalendarRecord.h"

#include "calendar/CalendarTables.h"
#include "calendar/MarsDate.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

constexpr std::int64_t kWorkedExample = 896626897;  // 1998-05-31 15:01:37 UTC

CCalendarRecord ComputedAt(std::int64_t t, int mode)
{
    CCalendarRecord record;
    record.m_nMode = mode;
    record.ComputeFromTime(t);
    return record;
}

void ExpectSameRecord(const CCalendarRecord& a, const CCalendarRecord& b)
{
    EXPECT_EQ(a.m_dMarsSolDate, b.m_dMarsSolDate);
    EXPECT_EQ(a.m_strMarsSolDate, b.m_strMarsSolDate);
    EXPECT_EQ(a.m_nSolNumber, b.m_nSolNumber);
    EXPECT_EQ(a.Date(), b.Date());
    EXPECT_EQ(a.m_strMonth, b.m_strMonth);
    EXPECT_EQ(a.m_strWeeksol, b.m_strWeeksol);
    EXPECT_EQ(a.Time(), b.Time());
    EXPECT_EQ(a.m_nMode, b.m_nMode);
    EXPECT_EQ(a.m_bSolEnd, b.m_bSolEnd);
}

struct ConversionRow {
    const char* name;
    std::int64_t t;
    int mode;
    double marsSolDate;
    const char* text;
    int solNumber;
    MarsDate date;
    const char* monthName;
    const char* weeksolName;
    int secundus;
    int nonus;
};

// Every Mars Sol Date to the last bit, as IEEE double arithmetic gives it for the
// operations in their order; at 2360170460 a division by 86400 would differ.
const ConversionRow kConversions[] = {
    {"worked example, mode 0", kWorkedExample, ModeExtendedDay, 44227.249990751894, " 44227.250", 44227,
        {67, 2, 44, 0}, "Secundus", "Phobosol", 55, 55},
    {"worked example, mode 1", kWorkedExample, ModeTwentyHours, 44227.249990751894, " 44227.250", 44227,
        {67, 2, 44, 0}, "Secundus", "Phobosol", 55, 55},
    {"worked example, mode 2", kWorkedExample, ModeSlowSecond, 44227.249990751894, " 44227.250", 44227,
        {67, 2, 44, 0}, "Secundus", "Phobosol", 55, 55},
    {"1970-01-01 00:00:00", 0, ModeExtendedDay, 34127.284543177375, " 34127.285", 34127, {52, 1, 30, 1},
        "Primus", "Deimosol", 55, 56},
    {"2038-01-19 03:14:07", 2147483647, ModeExtendedDay, 58317.40275901683, " 58317.403", 58317,
        {88, 3, 39, 6}, "Tertius", "Sunsol", 56, 56},
    {"multiplied by the stored reciprocal of 86400", 2360170460, ModeExtendedDay, 60713.19243434555,
        " 60713.192", 60713, {91, 10, 39, 1}, "Decimus", "Deimosol", 55, 55},
};

TEST(ComputeFromTime, ConvertsTheClockIntoTheDate)
{
    for (const ConversionRow& row : kConversions) {
        SCOPED_TRACE(row.name);
        SetYearMonthLengths(22);
        const CCalendarRecord record = ComputedAt(row.t, row.mode);
        EXPECT_EQ(record.m_dMarsSolDate, row.marsSolDate);
        EXPECT_EQ(record.m_strMarsSolDate, row.text);
        EXPECT_EQ(record.m_nSolNumber, row.solNumber);
        EXPECT_EQ(record.Date(), row.date);
        EXPECT_EQ(record.m_strMonth, row.monthName);
        EXPECT_EQ(record.m_strWeeksol, row.weeksolName);
        EXPECT_EQ(g_monthLengths[1], row.secundus);
        EXPECT_EQ(g_monthLengths[8], row.nonus);
        EXPECT_EQ(record.m_bSolEnd, FALSE);
    }
}

struct TimeRow {
    const char* name;
    std::int64_t t;
    int mode;
    int solNumber;
    TimeOfSol time;
};

// 897048580 lies in the last 0.244 s of sol 44231, and 896693479 in the last slow
// second of sol 44227. The rows "into" and "before" a second lie within 2 ms of its
// start (within a microsecond in mode 2), where any change to a constant or to the
// order of the operations shows.
constexpr TimeRow kTimes[] = {
    {"mode 0, 2 ms into a second", 930135072, ModeExtendedDay, 44604, {17, 15, 1}},
    {"mode 0, 2 ms before a second", 1044743597, ModeExtendedDay, 45895, {17, 9, 45}},
    {"mode 1, 2 ms into a second", 930135072, ModeTwentyHours, 44604, {13, 73, 1}},
    {"mode 1, 2 ms before a second", 1044743597, ModeTwentyHours, 45895, {13, 67, 45}},
    {"mode 2, into a second", 896847194, ModeSlowSecond, 44229, {17, 33, 22}},
    {"mode 2, before a second", 896691601, ModeSlowSecond, 44227, {23, 29, 31}},
    {"worked example, mode 0", kWorkedExample, ModeExtendedDay, 44227, {6, 9, 52}},
    {"worked example, mode 1", kWorkedExample, ModeTwentyHours, 44227, {4, 73, 52}},
    {"worked example, mode 2", kWorkedExample, ModeSlowSecond, 44227, {5, 59, 59}},
    {"mode 0, second 34 of the last minute", 897048579, ModeExtendedDay, 44231, {24, 39, 34}},
    {"mode 0, the last 0.244 s", 897048580, ModeExtendedDay, 44231, {24, 39, 35}},
    {"mode 0, next sol", 897048581, ModeExtendedDay, 44232, {0, 0, 0}},
    {"mode 1, second 34 of the last minute", 897048579, ModeTwentyHours, 44231, {19, 73, 34}},
    {"mode 1, the last 0.244 s", 897048580, ModeTwentyHours, 44231, {19, 73, 35}},
    {"mode 1, next sol", 897048581, ModeTwentyHours, 44232, {0, 0, 0}},
    {"mode 2, the last slow second", 896693479, ModeSlowSecond, 44227, {23, 59, 59}},
    {"mode 2, next sol", 896693480, ModeSlowSecond, 44228, {0, 0, 0}},
};

TEST(ComputeFromTime, DividesTheSolAsTheModeSays)
{
    for (const TimeRow& row : kTimes) {
        SCOPED_TRACE(row.name);
        const CCalendarRecord record = ComputedAt(row.t, row.mode);
        EXPECT_EQ(record.m_nSolNumber, row.solNumber);
        EXPECT_EQ(record.Time(), row.time);
    }
}

struct TextRow {
    const char* name;
    std::int64_t t;
    const char* text;
};

constexpr TextRow kTexts[] = {
    {"first sol", -3029569237, "     1.000"},
    {"one digit", -3029547043, "     1.250"},
    {"four digits", -2141927766, "  9999.750"},
    {"five digits", -2141883379, " 10000.250"},
    {"five digits, last", 5847844194, " 99999.750"},
    {"six digits fill the width", 5847888581, "100000.250"},
    {"seven digits overflow it", 85745608181, "1000000.250"},
};

TEST(ComputeFromTime, TextIsAtLeastTenCharactersWithThreeDecimals)
{
    for (const TextRow& row : kTexts) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ComputedAt(row.t, ModeExtendedDay).m_strMarsSolDate, row.text);
    }
}

TEST(ComputeFromTime, ModeOutsideTheRangeKeepsTheTimeButRecomputesTheDate)
{
    for (const int mode : {-1, 3, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(mode);
        CCalendarRecord record = ComputedAt(0, ModeExtendedDay);
        record.m_nMode = mode;
        record.m_nHours = 11;
        record.m_nMinutes = 22;
        record.m_nSeconds = 33;
        record.ComputeFromTime(kWorkedExample);

        EXPECT_EQ(record.Time(), (TimeOfSol{11, 22, 33}));
        EXPECT_EQ(record.m_nMode, mode);
        EXPECT_EQ(record.m_dMarsSolDate, 44227.249990751894);
        EXPECT_EQ(record.m_strMarsSolDate, " 44227.250");
        EXPECT_EQ(record.Date(), (MarsDate{67, 2, 44, 0}));
        EXPECT_EQ(record.m_strMonth, "Secundus");
        EXPECT_EQ(record.m_strWeeksol, "Phobosol");
    }
}

TEST(ComputeFromTime, TwiceInTheSameSecondGivesTheSameRecord)
{
    for (const int mode : {ModeExtendedDay, ModeTwentyHours, ModeSlowSecond}) {
        SCOPED_TRACE(mode);
        CCalendarRecord record = ComputedAt(kWorkedExample, mode);
        const CCalendarRecord first = record;
        SetYearMonthLengths(22);
        record.m_bSolEnd = TRUE;
        record.ComputeFromTime(kWorkedExample);
        ExpectSameRecord(record, [&] {
            CCalendarRecord expected = first;
            expected.m_bSolEnd = TRUE;  // the flag is the clock's, not the conversion's
            return expected;
        }());
        EXPECT_EQ(g_monthLengths[1], 55);
        EXPECT_EQ(g_monthLengths[8], 55);
    }
}

// Clock values far outside the calendar's range: the sol number saturates, the
// date and its names stay within the tables, and the time within a sol (counted
// backwards from the end of a sol while the Mars Sol Date is negative, since the
// sol number is truncated toward zero).
constexpr std::int64_t kOutOfRange[] = {
    -3100000000,
    -1000000000000,
    -2000000000000,
    std::numeric_limits<std::int64_t>::min(),
    190640355179198,
    1000000000000000,
    std::numeric_limits<std::int64_t>::max(),
};

// The largest hours, minutes and seconds of each mode.
constexpr TimeOfSol kLargestTime[] = {{24, 59, 59}, {19, 73, 59}, {23, 59, 59}};

TEST(ComputeFromTime, ClockValuesOutsideTheCalendarStayInRange)
{
    for (const std::int64_t t : kOutOfRange) {
        for (const int mode : {ModeExtendedDay, ModeTwentyHours, ModeSlowSecond}) {
            SCOPED_TRACE(std::to_string(t) + " in mode " + std::to_string(mode));
            const CCalendarRecord record = ComputedAt(t, mode);
            ASSERT_GE(record.m_nMonth, 1);
            ASSERT_LE(record.m_nMonth, 12);
            ASSERT_GE(record.m_nWeeksol, 0);
            ASSERT_LE(record.m_nWeeksol, 6);
            EXPECT_EQ(record.m_strMonth, g_monthNames[record.m_nMonth - 1]);
            EXPECT_EQ(record.m_strWeeksol, g_weeksolNames[record.m_nWeeksol]);
            EXPECT_GE(record.m_nSol, 1);
            EXPECT_LE(record.m_nSol, g_monthLengths[record.m_nMonth - 1]);
            EXPECT_EQ(g_monthLengths[1], MonthLength(record.m_nYear, 2));
            EXPECT_EQ(g_monthLengths[8], MonthLength(record.m_nYear, 9));

            const TimeOfSol largest = kLargestTime[mode];
            const int sign = record.m_dMarsSolDate < 0 ? -1 : 1;
            const TimeOfSol time = record.Time();
            EXPECT_GE(sign * time.hours, 0);
            EXPECT_LE(sign * time.hours, largest.hours);
            EXPECT_GE(sign * time.minutes, 0);
            EXPECT_LE(sign * time.minutes, largest.minutes);
            EXPECT_GE(sign * time.seconds, 0);
            EXPECT_LE(sign * time.seconds, largest.seconds);
        }
    }
}

}  // namespace
