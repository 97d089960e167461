#include "calendar/MarsDate.h"

#include "calendar/CalendarRecord.h"
#include "calendar/CalendarTables.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr const char* kMonthNames[] = {
    "Primus",
    "Secundus",
    "Tertius",
    "Quartus",
    "Quintus",
    "Sextus",
    "Septimus",
    "Octavus",
    "Nonus",
    "Decimus",
    "Undecimus",
    "Duodecimus",
};
constexpr const char* kWeeksolNames[] = {
    "Phobosol",
    "Deimosol",
    "Earthsol",
    "Moonsol",
    "Venusol",
    "Mercusol",
    "Sunsol",
};

// The calendar counted sol by sol from its first sol. The month lengths are the
// calendar's 22-year cycle written out as data, year by year, so that the conversion's
// year and month search (and the rule it shares with the clock's table) is checked
// against something that shares none of its code.
struct CountedDate {
    int year = 1;
    int month = 1;
    int sol = 1;
    int weeksol = 0;

    // Secundus and Nonus in each year of a cycle, first year first: Secundus has 56
    // sols in the 11th and 22nd, Nonus in every even year.
    // clang-format off
    static constexpr int kVariableMonths[22][2] = {
        {55, 55}, {55, 56}, {55, 55}, {55, 56}, {55, 55}, {55, 56}, {55, 55}, {55, 56},
        {55, 55}, {55, 56}, {56, 55}, {55, 56}, {55, 55}, {55, 56}, {55, 55}, {55, 56},
        {55, 55}, {55, 56}, {55, 55}, {55, 56}, {55, 55}, {56, 56},
    };
    // clang-format on
    // The other ten months, from the calendar's published table; Secundus and Nonus 0.
    static constexpr int kFixedMonths[12] = {56, 0, 56, 56, 56, 55, 56, 56, 0, 56, 55, 56};

    static int Length(int year, int month)
    {
        const int inCycle = ((year - 1) % 22 + 22) % 22;  // also for the years before year 1
        if (month == 2)
            return kVariableMonths[inCycle][0];
        if (month == 9)
            return kVariableMonths[inCycle][1];
        return kFixedMonths[month - 1];
    }

    void Next()
    {
        weeksol = (weeksol + 1) % 7;
        if (++sol <= Length(year, month))
            return;
        sol = 1;
        if (++month == 13) {
            month = 1;
            ++year;
        }
    }

    void Previous()
    {
        weeksol = (weeksol + 6) % 7;
        if (--sol >= 1)
            return;
        if (--month == 0) {
            month = 12;
            --year;
        }
        sol = Length(year, month);
    }

    MarsDate AsMarsDate() const { return {year, month, sol, weeksol}; }
};

// A clock value in the middle of sol `solNumber` (from 1 up), from the inverse of
// the conversion; the middle keeps it clear of rounding at either end.
std::int64_t ClockInSol(int solNumber)
{
    const double julianDay = (solNumber + 1.0) / 0.973244297700832 + 2405522;
    return std::llround((julianDay - 2440588) * 86400);
}

std::string Describe(const MarsDate& d)
{
    return "year " + std::to_string(d.year) + " month " + std::to_string(d.month) + " sol "
        + std::to_string(d.sol) + " weeksol " + std::to_string(d.weeksol);
}

// True when the record shows `expected` for sol `solNumber`, with its names and the
// month lengths of its year; otherwise adds one failure naming the sol.
bool RecordShows(const CCalendarRecord& record, int solNumber, const CountedDate& expected)
{
    const bool same = record.m_nSolNumber == solNumber && record.Date() == expected.AsMarsDate()
        && record.m_strMonth == kMonthNames[expected.month - 1]
        && record.m_strWeeksol == kWeeksolNames[expected.weeksol]
        && g_monthLengths[1] == CountedDate::Length(expected.year, 2)
        && g_monthLengths[8] == CountedDate::Length(expected.year, 9);
    if (!same) {
        ADD_FAILURE() << "sol " << solNumber << ": record has sol number " << record.m_nSolNumber << ", "
                      << Describe(record.Date()) << " (" << record.m_strMonth.GetString() << ", "
                      << record.m_strWeeksol.GetString() << "), counted " << Describe(expected.AsMarsDate());
    }
    return same;
}

TEST(MarsDateOfSol, AgreesWithCountingSolBySolOverFourCycles)
{
    // Sol 1 is year 1, month 1, sol 1, a Phobosol; the walk passes four cycle ends,
    // the sols whose number is a multiple of 14709.
    CountedDate counted;
    CCalendarRecord record;
    record.m_nMode = ModeExtendedDay;
    for (int solNumber = 1; solNumber <= 4 * kSolsPerCycle + 1; ++solNumber, counted.Next()) {
        const MarsDate date = MarsDateOfSol(solNumber);
        if (date != counted.AsMarsDate()) {
            FAIL() << "sol " << solNumber << ": " << Describe(date) << ", counted "
                   << Describe(counted.AsMarsDate());
        }
        record.ComputeFromTime(ClockInSol(solNumber));
        if (!RecordShows(record, solNumber, counted))
            return;
    }
    EXPECT_EQ(counted.AsMarsDate(), (MarsDate{89, 1, 2, 2}));
}

TEST(MarsDateOfSol, AgreesWithCountingBackwardsBelowSolOne)
{
    // The calendar run backwards from sol 1 keeps its pattern, and every field stays
    // in range, although such sols lie before the calendar's origin.
    CountedDate counted;
    for (int solNumber = 1; solNumber >= -3 * kSolsPerCycle - 1; --solNumber, counted.Previous()) {
        const MarsDate date = MarsDateOfSol(solNumber);
        if (date != counted.AsMarsDate()) {
            FAIL() << "sol " << solNumber << ": " << Describe(date) << ", counted "
                   << Describe(counted.AsMarsDate());
        }
    }
}

struct CycleEndRow {
    const char* name;
    int solNumber;
    MarsDate date;
};

// A sol number that is a whole multiple of the cycle is the last sol of year 22 of
// the cycle before, as the running clock reaches it, not "sol 0 of month 1".
constexpr CycleEndRow kCycleEnds[] = {
    {"sol 0", 0, {0, 12, 56, 6}},
    {"end of cycle 0", 14709, {22, 12, 56, 1}},
    {"end of cycle 1", 29418, {44, 12, 56, 3}},
    {"end of cycle 2", 44127, {66, 12, 56, 5}},
    {"last cycle end in range", 2147469873, {3211934, 12, 56, 2}},
};

TEST(MarsDateOfSol, CycleEndIsTheLastSolOfTheYearBefore)
{
    for (const CycleEndRow& row : kCycleEnds) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MarsDateOfSol(row.solNumber), row.date);
        const MarsDate next = MarsDateOfSol(row.solNumber + 1);
        EXPECT_EQ(next, (MarsDate{row.date.year + 1, 1, 1, (row.date.weeksol + 1) % 7}));
    }
}

TEST(ComputeFromTime, CycleEndSetsTheMonthLengthsOfYear22)
{
    CCalendarRecord record;
    record.m_nMode = ModeExtendedDay;
    SetYearMonthLengths(67);
    record.ComputeFromTime(ClockInSol(44127));
    EXPECT_EQ(record.m_nSolNumber, 44127);
    EXPECT_EQ(record.Date(), (MarsDate{66, 12, 56, 5}));
    EXPECT_EQ(record.m_strMonth, "Duodecimus");
    EXPECT_EQ(g_monthLengths[1], 56);
    EXPECT_EQ(g_monthLengths[8], 56);
}

TEST(MarsDateOfSol, StaysInRangeForAnySolNumber)
{
    for (const int solNumber : {INT_MIN, INT_MIN + 1, -kSolsPerCycle, -1, 0, 1, INT_MAX - 1, INT_MAX}) {
        SCOPED_TRACE(solNumber);
        const MarsDate date = MarsDateOfSol(solNumber);
        ASSERT_GE(date.month, 1);
        ASSERT_LE(date.month, 12);
        EXPECT_GE(date.sol, 1);
        EXPECT_LE(date.sol, CountedDate::Length(date.year, date.month));
        EXPECT_GE(date.weeksol, 0);
        EXPECT_LE(date.weeksol, 6);
        EXPECT_EQ(date.weeksol, static_cast<int>(((std::int64_t{solNumber} - 1) % 7 + 7) % 7));
    }
}

struct SolNumberRow {
    const char* name;
    double marsSolDate;
    int solNumber;
};

const SolNumberRow kSolNumbers[] = {
    {"worked example", 44227.249990751894, 44227},
    {"just below a whole sol", 44227.999999999, 44227},
    {"negative truncates toward zero", -1.5, -1},
    {"small negative is sol 0", -0.5, 0},
    {"largest", 2147483647.75, INT_MAX},
    {"beyond the largest", 1e15, INT_MAX},
    {"below the smallest", -1e15, INT_MIN},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), 0},
};

TEST(SolNumberOf, TruncatesAndSaturates)
{
    for (const SolNumberRow& row : kSolNumbers) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SolNumberOf(row.marsSolDate), row.solNumber);
    }
}

TEST(RepresentableClock, BoundsAreTheFirstAndLastSolNumbers)
{
    const std::int64_t first = FirstRepresentableClock();
    EXPECT_EQ(SolNumberOf(MarsSolDateAt(first)), 1);
    EXPECT_EQ(SolNumberOf(MarsSolDateAt(first - 1)), 0);

    const std::int64_t last = LastRepresentableClock();
    EXPECT_EQ(SolNumberOf(MarsSolDateAt(last)), INT_MAX);
    EXPECT_LT(MarsSolDateAt(last), 2147483648.0);
    EXPECT_GE(MarsSolDateAt(last + 1), 2147483648.0);
}

}  // namespace
