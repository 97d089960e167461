#include "clock/MarsClock.h"

#include "calendar/CalendarTables.h"
#include "calendar/MarsDate.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr std::int64_t kWorkedExample = 896626897;           // sol 44227: year 67, Secundus 44, a Phobosol
constexpr std::int64_t kLastFractionOfSol44231 = 897048580;  // 24:39:35 and 19:73:35, flag clear

// The clock as the window drives it, with the restarts of its timer counted.
class TestClock : public CMarsClock {
public:
    using CMarsClock::RestartTimer;

    void SetTime(TimeOfSol time)
    {
        m_nHours = time.hours;
        m_nMinutes = time.minutes;
        m_nSeconds = time.seconds;
    }

    // Puts the record on a date of the clock's own, names and month lengths included.
    void SetDate(MarsDate date, int solNumber)
    {
        m_nYear = date.year;
        m_nMonth = date.month;
        m_nSol = date.sol;
        m_nWeeksol = date.weeksol;
        m_nSolNumber = solNumber;
        m_strMonth = g_monthNames[date.month - 1];
        m_strWeeksol = g_weeksolNames[date.weeksol];
        SetYearMonthLengths(date.year);
    }

    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            Tick();
    }

    int restarts = 0;

private:
    void ApplyTimerPeriod(UINT) override { ++restarts; }
};

std::string FixedText(double marsSolDate)
{
    CString text;
    text.Format("%10.3f", marsSolDate);
    return std::string(text.View());
}

std::string SolText(int solNumber) { return "Mars Sol Date: " + std::to_string(solNumber); }

// A clock value in the middle of sol `solNumber`, from the inverse of the conversion.
std::int64_t ClockInSol(int solNumber)
{
    const double julianDay = (solNumber + 1.0) / 0.973244297700832 + 2405522;
    return std::llround((julianDay - 2440588) * 86400);
}

struct ClockState {
    TimeOfSol time;
    BOOL solEnd;  // a fraction tick pending
    UINT period;  // of the timer
};

struct TransitionRow {
    const char* name;
    int mode;
    ClockState from;
    int ticks;
    ClockState to;
    int restarts;     // of the timer, during the ticks
    int sols;         // changes of sol
    bool solText;     // the last tick changed the sol
    double lastStep;  // added to the Mars Sol Date by the last tick
};

const TransitionRow kTransitions[] = {
    {"mode 0, second 35 of the last minute", ModeExtendedDay, {{24, 39, 34}, FALSE, 1000}, 1,
        {{24, 39, 35}, TRUE, 244}, 1, 0, false, kEarthSecondStep},
    {"mode 0, the whole last minute", ModeExtendedDay, {{24, 39, 0}, FALSE, 1000}, 35,
        {{24, 39, 35}, TRUE, 244}, 1, 0, false, kEarthSecondStep},
    {"mode 0, the fraction tick", ModeExtendedDay, {{24, 39, 35}, TRUE, 244}, 1, {{0, 0, 0}, FALSE, 1000}, 1,
        1, true, kFractionStep},
    {"mode 0, the second after the fraction tick", ModeExtendedDay, {{24, 39, 35}, TRUE, 244}, 2,
        {{0, 0, 1}, FALSE, 1000}, 1, 1, false, kEarthSecondStep},
    {"mode 0, a regular hour", ModeExtendedDay, {{0, 59, 59}, FALSE, 1000}, 1, {{1, 0, 0}, FALSE, 1000}, 0, 0,
        false, kEarthSecondStep},
    {"mode 0, into hour 24", ModeExtendedDay, {{23, 59, 59}, FALSE, 1000}, 1, {{24, 0, 0}, FALSE, 1000}, 0, 0,
        false, kEarthSecondStep},
    {"mode 0, into the last minute", ModeExtendedDay, {{24, 38, 59}, FALSE, 1000}, 1,
        {{24, 39, 0}, FALSE, 1000}, 0, 0, false, kEarthSecondStep},
    {"mode 1, minute 60 of a regular hour", ModeTwentyHours, {{0, 59, 59}, FALSE, 1000}, 1,
        {{0, 60, 0}, FALSE, 1000}, 0, 0, false, kEarthSecondStep},
    {"mode 1, a regular hour", ModeTwentyHours, {{0, 73, 59}, FALSE, 1000}, 1, {{1, 0, 0}, FALSE, 1000}, 0, 0,
        false, kEarthSecondStep},
    {"mode 1, after the first tick of the mode", ModeTwentyHours, {{4, 73, 59}, FALSE, 1000}, 1,
        {{5, 0, 0}, FALSE, 1000}, 0, 0, false, kEarthSecondStep},
    {"mode 1, into hour 19", ModeTwentyHours, {{18, 73, 59}, FALSE, 1000}, 1, {{19, 0, 0}, FALSE, 1000}, 0, 0,
        false, kEarthSecondStep},
    {"mode 1, minute 60 of hour 19", ModeTwentyHours, {{19, 59, 59}, FALSE, 1000}, 1,
        {{19, 60, 0}, FALSE, 1000}, 0, 0, false, kEarthSecondStep},
    {"mode 1, into the last minute", ModeTwentyHours, {{19, 72, 59}, FALSE, 1000}, 1,
        {{19, 73, 0}, FALSE, 1000}, 0, 0, false, kEarthSecondStep},
    {"mode 1, second 35 of the last minute", ModeTwentyHours, {{19, 73, 34}, FALSE, 1000}, 1,
        {{19, 73, 35}, TRUE, 244}, 1, 0, false, kEarthSecondStep},
    {"mode 1, the fraction tick", ModeTwentyHours, {{19, 73, 35}, TRUE, 244}, 1, {{0, 0, 0}, FALSE, 1000}, 1,
        1, true, kFractionStep},
    {"mode 2, end of sol in one tick", ModeSlowSecond, {{23, 59, 59}, FALSE, 1027}, 1,
        {{0, 0, 0}, FALSE, 1028}, 1, 1, true, kSlowSecondStep},
    {"mode 2, the second after the sol change", ModeSlowSecond, {{23, 59, 59}, FALSE, 1027}, 2,
        {{0, 0, 1}, FALSE, 1028}, 1, 1, false, kSlowSecondStep},
    {"mode 2, into an odd minute", ModeSlowSecond, {{5, 0, 59}, FALSE, 1028}, 1, {{5, 1, 0}, FALSE, 1027}, 1,
        0, false, kSlowSecondStep},
    {"mode 2, into an even minute", ModeSlowSecond, {{5, 1, 59}, FALSE, 1027}, 1, {{5, 2, 0}, FALSE, 1028}, 1,
        0, false, kSlowSecondStep},
    {"mode 2, into minute 59", ModeSlowSecond, {{5, 58, 59}, FALSE, 1028}, 1, {{5, 59, 0}, FALSE, 1027}, 1, 0,
        false, kSlowSecondStep},
    {"mode 2, minute 60 is even", ModeSlowSecond, {{5, 59, 59}, FALSE, 1027}, 1, {{6, 0, 0}, FALSE, 1028}, 1,
        0, false, kSlowSecondStep},
    {"mode 2, within a minute", ModeSlowSecond, {{5, 2, 10}, FALSE, 1028}, 1, {{5, 2, 11}, FALSE, 1028}, 0, 0,
        false, kSlowSecondStep},
    {"mode 2, ignores the flag", ModeSlowSecond, {{23, 59, 58}, TRUE, 1027}, 1, {{23, 59, 59}, TRUE, 1027}, 0,
        0, false, kSlowSecondStep},
    {"mode 2, clicked in an even minute", ModeSlowSecond, {{4, 2, 10}, FALSE, 1027}, 49,
        {{4, 2, 59}, FALSE, 1027}, 0, 0, false, kSlowSecondStep},
    {"mode 2, clicked, until the minute ends", ModeSlowSecond, {{4, 2, 10}, FALSE, 1027}, 50,
        {{4, 3, 0}, FALSE, 1027}, 1, 0, false, kSlowSecondStep},
    {"mode 2, clicked, then by parity", ModeSlowSecond, {{4, 2, 10}, FALSE, 1027}, 110,
        {{4, 4, 0}, FALSE, 1028}, 2, 0, false, kSlowSecondStep},
};

TEST(MarsClock, Transitions)
{
    for (const TransitionRow& row : kTransitions) {
        SCOPED_TRACE(row.name);
        TestClock clock;
        clock.StartClock(row.mode, kWorkedExample);
        clock.SetTime(row.from.time);
        clock.m_bSolEnd = row.from.solEnd;
        clock.RestartTimer(row.from.period);
        clock.restarts = 0;
        const int solNumber = clock.m_nSolNumber;

        clock.Ticks(row.ticks - 1);
        const double beforeLast = clock.m_dMarsSolDate;
        clock.Tick();

        EXPECT_EQ(clock.Time(), row.to.time);
        EXPECT_EQ(clock.m_bSolEnd, row.to.solEnd);
        EXPECT_EQ(clock.Period(), row.to.period);
        EXPECT_EQ(clock.restarts, row.restarts);
        EXPECT_EQ(clock.m_dMarsSolDate, beforeLast + row.lastStep);
        EXPECT_EQ(clock.m_nSolNumber, solNumber + row.sols);
        EXPECT_EQ(clock.Date(), (MarsDate{67, 2, 44 + row.sols, row.sols}));
        EXPECT_EQ(std::string(clock.m_strMarsSolDate.View()),
            row.solText ? SolText(solNumber + row.sols) : FixedText(clock.m_dMarsSolDate));
    }
}

struct SolChangeRow {
    const char* name;
    MarsDate from;
    MarsDate to;
    const char* monthName;
    const char* weeksolName;
    int secundus;  // month lengths of the year after the change
    int nonus;
};

constexpr SolChangeRow kSolChanges[] = {
    {"within a month", {67, 5, 10, 2}, {67, 5, 11, 3}, "Quintus", "Moonsol", 55, 55},
    {"Primus to Secundus", {67, 1, 56, 3}, {67, 2, 1, 4}, "Secundus", "Venusol", 55, 55},
    {"short Secundus to Tertius", {67, 2, 55, 4}, {67, 3, 1, 5}, "Tertius", "Mercusol", 55, 55},
    {"long Secundus of year 66", {66, 2, 55, 4}, {66, 2, 56, 5}, "Secundus", "Mercusol", 56, 56},
    {"long Secundus to Tertius", {66, 2, 56, 5}, {66, 3, 1, 6}, "Tertius", "Sunsol", 56, 56},
    {"short Nonus to Decimus", {67, 9, 55, 1}, {67, 10, 1, 2}, "Decimus", "Earthsol", 55, 55},
    {"long Nonus of year 68", {68, 9, 55, 1}, {68, 9, 56, 2}, "Nonus", "Earthsol", 55, 56},
    {"Sunsol to Phobosol", {67, 4, 20, 6}, {67, 4, 21, 0}, "Quartus", "Phobosol", 55, 55},
    {"into an odd year", {68, 12, 56, 0}, {69, 1, 1, 1}, "Primus", "Deimosol", 55, 55},
    {"into an even year", {1, 12, 56, 3}, {2, 1, 1, 4}, "Primus", "Venusol", 55, 56},
    {"into year 11", {10, 12, 56, 3}, {11, 1, 1, 4}, "Primus", "Venusol", 56, 55},
    {"into year 22", {21, 12, 56, 3}, {22, 1, 1, 4}, "Primus", "Venusol", 56, 56},
    {"into a new cycle", {22, 12, 56, 1}, {23, 1, 1, 2}, "Primus", "Earthsol", 55, 55},
    {"into year 66", {65, 12, 56, 3}, {66, 1, 1, 4}, "Primus", "Venusol", 56, 56},
};

TEST(MarsClock, SolChangeRollsOverMonthsYearsAndWeeksols)
{
    for (const SolChangeRow& row : kSolChanges) {
        for (const int mode : {ModeExtendedDay, ModeSlowSecond}) {
            SCOPED_TRACE(std::string(row.name) + " in mode " + std::to_string(mode));
            TestClock clock;
            clock.StartClock(mode, kWorkedExample);
            clock.SetDate(row.from, 1000);
            clock.SetTime(mode == ModeSlowSecond ? TimeOfSol{23, 59, 59} : TimeOfSol{24, 39, 34});
            clock.Ticks(mode == ModeSlowSecond ? 1 : 2);

            EXPECT_EQ(clock.Date(), row.to);
            EXPECT_EQ(clock.m_strMonth, row.monthName);
            EXPECT_EQ(clock.m_strWeeksol, row.weeksolName);
            EXPECT_EQ(g_monthLengths[1], row.secundus);
            EXPECT_EQ(g_monthLengths[8], row.nonus);
            EXPECT_EQ(clock.m_nSolNumber, 1001);
            EXPECT_EQ(clock.m_strMarsSolDate, "Mars Sol Date: 1001");
            EXPECT_EQ(clock.Time(), (TimeOfSol{0, 0, 0}));
        }
    }
}

// The change of sol goes by the months of the clock's own year, whichever record set
// the shared table last.
TEST(MarsClock, SolChangeKeepsToItsOwnYearsMonths)
{
    struct Row {
        const char* name;
        MarsDate from;
        int otherYear;
        MarsDate to;
    };
    const Row rows[] = {
        {"short Secundus while another year has a long one", {67, 2, 55, 4}, 66, {67, 3, 1, 5}},
        {"long Secundus while another year has a short one", {66, 2, 55, 4}, 67, {66, 2, 56, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestClock clock;
        clock.StartClock(ModeExtendedDay, kWorkedExample);
        clock.SetDate(row.from, 1000);
        clock.SetTime({24, 39, 34});
        TestClock other;
        other.StartClock(ModeExtendedDay, kWorkedExample);
        other.SetDate({row.otherYear, 1, 1, 0}, 2000);
        clock.Ticks(2);
        EXPECT_EQ(clock.Date(), row.to);
    }
}

TEST(MarsClock, ModeOutsideTheRangeTicksNothing)
{
    for (const int mode : {-1, 3}) {
        SCOPED_TRACE(mode);
        TestClock clock;
        clock.StartClock(ModeExtendedDay, kWorkedExample);
        clock.SetTime({24, 39, 35});
        clock.m_bSolEnd = TRUE;
        clock.m_nMode = mode;
        clock.restarts = 0;
        const CCalendarRecord before = clock;

        clock.Ticks(3);

        EXPECT_EQ(clock.m_dMarsSolDate, before.m_dMarsSolDate);
        EXPECT_EQ(clock.m_strMarsSolDate, before.m_strMarsSolDate);
        EXPECT_EQ(clock.m_nSolNumber, before.m_nSolNumber);
        EXPECT_EQ(clock.Date(), before.Date());
        EXPECT_EQ(clock.m_strMonth, before.m_strMonth);
        EXPECT_EQ(clock.m_strWeeksol, before.m_strWeeksol);
        EXPECT_EQ(clock.Time(), before.Time());
        EXPECT_EQ(clock.m_bSolEnd, TRUE);
        EXPECT_EQ(clock.m_nMode, mode);
        EXPECT_EQ(clock.Period(), kEarthSecondMs);
        EXPECT_EQ(clock.restarts, 0);
    }
}

struct StartRow {
    const char* name;
    int mode;
    UINT period;
    TimeOfSol started;
    TimeOfSol afterOneTick;
};

constexpr StartRow kStarts[] = {
    {"mode 0", ModeExtendedDay, 1000, {6, 9, 52}, {6, 9, 53}},
    {"mode 1", ModeTwentyHours, 1000, {4, 73, 52}, {4, 73, 53}},
    {"mode 2", ModeSlowSecond, 1027, {5, 59, 59}, {6, 0, 0}},
};

TEST(MarsClock, StartClockDropsAPendingFractionTick)
{
    for (const StartRow& row : kStarts) {
        SCOPED_TRACE(row.name);
        TestClock clock;
        clock.StartClock(ModeExtendedDay, kWorkedExample);
        clock.SetTime({24, 39, 34});
        clock.Tick();
        ASSERT_EQ(clock.m_bSolEnd, TRUE);
        ASSERT_EQ(clock.Period(), kFractionMs);

        clock.StartClock(row.mode, kWorkedExample);
        EXPECT_EQ(clock.m_bSolEnd, FALSE);
        EXPECT_EQ(clock.Period(), row.period);
        EXPECT_EQ(clock.Time(), row.started);

        clock.Tick();
        EXPECT_EQ(clock.Time(), row.afterOneTick);
        EXPECT_EQ(clock.m_nSolNumber, 44227);
        EXPECT_EQ(clock.m_bSolEnd, FALSE);
    }
}

TEST(MarsClock, StartedOnTheLastSecondTheFirstTickIsTheFractionTick)
{
    for (const int mode : {ModeExtendedDay, ModeTwentyHours}) {
        SCOPED_TRACE(mode);
        TestClock clock;
        clock.StartClock(mode, kLastFractionOfSol44231);
        const TimeOfSol lastSecond = mode == ModeExtendedDay ? TimeOfSol{24, 39, 35} : TimeOfSol{19, 73, 35};
        ASSERT_EQ(clock.Time(), lastSecond);
        ASSERT_EQ(clock.m_bSolEnd, FALSE);
        const double started = clock.m_dMarsSolDate;
        clock.restarts = 0;

        clock.Tick();
        EXPECT_EQ(clock.Time(), (TimeOfSol{0, 0, 0}));
        EXPECT_EQ(clock.m_nSolNumber, 44232);
        EXPECT_EQ(clock.m_strMarsSolDate, "Mars Sol Date: 44232");
        EXPECT_EQ(clock.Date(), MarsDateOfSol(44232));
        EXPECT_EQ(clock.m_dMarsSolDate, started + kFractionStep);
        EXPECT_EQ(clock.m_bSolEnd, FALSE);
        EXPECT_EQ(clock.Period(), kEarthSecondMs);
        EXPECT_EQ(clock.restarts, 0);

        clock.Tick();
        EXPECT_EQ(clock.Time(), (TimeOfSol{0, 0, 1}));
        EXPECT_EQ(clock.m_nSolNumber, 44232);
    }
}

struct WholeSolRow {
    const char* name;
    int mode;
    int ticks;  // from 00:00:00 to 00:00:00 of the next sol
    int steps;  // regular ticks; any other is the fraction tick
    double step;
    double growth;         // the steps' sum as decimals
    long long firstSolMs;  // nominal periods, the first sol counted from StartClock
    long long solMs;       // and every later sol
};

constexpr WholeSolRow kWholeSols[] = {
    {"mode 0", ModeExtendedDay, 88776, 88775, kEarthSecondStep, 0.999964349, 88775244, 88775244},
    {"mode 1", ModeTwentyHours, 88776, 88775, kEarthSecondStep, 0.999964349, 88775244, 88775244},
    // The click sets 1027 ms for minute 0, which is even: 60 ms short of 88776 s.
    {"mode 2", ModeSlowSecond, 86400, 86400, kSlowSecondStep, 0.9999936, 88776000 - 60, 88776000},
};

TEST(MarsClock, WholeSolTotals)
{
    for (const WholeSolRow& row : kWholeSols) {
        SCOPED_TRACE(row.name);
        const double nominal = row.steps * row.step + (row.ticks - row.steps) * kFractionStep;
        EXPECT_NEAR(nominal, row.growth, 1e-15);

        TestClock clock;
        clock.StartClock(row.mode, kWorkedExample);
        clock.SetTime({0, 0, 0});
        for (int sol = 0; sol < 2; ++sol) {
            SCOPED_TRACE(sol == 0 ? "first sol" : "second sol");
            const double start = clock.m_dMarsSolDate;
            const int solNumber = clock.m_nSolNumber;
            // The same additions in the same order, to compare with the clock's sum
            // whose rounding depends on the size of the Mars Sol Date.
            double expected = start;
            for (int i = 0; i < row.steps; ++i)
                expected += row.step;
            for (int i = row.steps; i < row.ticks; ++i)
                expected += kFractionStep;

            long long ms = 0;
            int ticks = 0;
            while (clock.m_nSolNumber == solNumber && ticks <= row.ticks) {
                ms += clock.Period();
                clock.Tick();
                ++ticks;
            }
            EXPECT_EQ(ticks, row.ticks);
            EXPECT_EQ(clock.m_nSolNumber, solNumber + 1);
            EXPECT_EQ(clock.Time(), (TimeOfSol{0, 0, 0}));
            EXPECT_NEAR(clock.m_dMarsSolDate, expected, 1e-12);
            EXPECT_NEAR(clock.m_dMarsSolDate - start, row.growth, 1e-6);
            EXPECT_EQ(ms, sol == 0 ? row.firstSolMs : row.solMs);
        }
    }
}

struct LongRunRow {
    const char* name;
    int mode;
    TimeOfSol lastRegular;  // jumped to in every sol, then ticked until the sol changes
};

constexpr LongRunRow kLongRuns[] = {
    {"mode 0", ModeExtendedDay, {24, 39, 34}},
    {"mode 1", ModeTwentyHours, {19, 73, 34}},
    {"mode 2", ModeSlowSecond, {23, 59, 59}},
};

TEST(MarsClock, CountedDateAgreesWithTheConversionAcrossYearsAndCycles)
{
    // From the middle of year 21 to year 46: whole years, the cycle ends at sols
    // 14709 and 29418, and every change of month.
    constexpr int kFirstSol = kSolsPerCycle - 1000;
    constexpr int kLastSol = 2 * kSolsPerCycle + 700;
    for (const LongRunRow& row : kLongRuns) {
        SCOPED_TRACE(row.name);
        TestClock clock;
        clock.StartClock(row.mode, ClockInSol(kFirstSol));
        ASSERT_EQ(clock.m_nSolNumber, kFirstSol);
        while (clock.m_nSolNumber < kLastSol) {
            const int solNumber = clock.m_nSolNumber;
            clock.SetTime(row.lastRegular);
            for (int ticks = 0; clock.m_nSolNumber == solNumber; ++ticks) {
                ASSERT_LT(ticks, 2) << "no change of sol after sol " << solNumber;
                clock.Tick();
            }

            const MarsDate expected = MarsDateOfSol(clock.m_nSolNumber);
            const bool same = clock.m_nSolNumber == solNumber + 1 && clock.Date() == expected
                && clock.m_strMonth == g_monthNames[expected.month - 1]
                && clock.m_strWeeksol == g_weeksolNames[expected.weeksol]
                && g_monthLengths[1] == MonthLength(expected.year, 2)
                && g_monthLengths[8] == MonthLength(expected.year, 9);
            ASSERT_TRUE(same) << "after sol " << solNumber << " the clock shows sol " << clock.m_nSolNumber
                              << ", year " << clock.m_nYear << ", month " << clock.m_nMonth << " ("
                              << clock.m_strMonth.GetString() << "), sol " << clock.m_nSol << ", weeksol "
                              << clock.m_nWeeksol << "; the conversion gives year " << expected.year
                              << ", month " << expected.month << ", sol " << expected.sol << ", weeksol "
                              << expected.weeksol;
        }
    }
}

}  // namespace
