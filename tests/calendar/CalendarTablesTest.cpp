#include "calendar/CalendarTables.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <numeric>

namespace {

// The ten months whose length never changes; months 2 and 9 are zero here.
constexpr int kFixedLengths[kMonthsPerYear] = {56, 0, 56, 56, 56, 55, 56, 56, 0, 56, 55, 56};

int TableYearLength() { return std::accumulate(std::begin(g_monthLengths), std::end(g_monthLengths), 0); }

void ExpectFixedMonthsUntouched()
{
    for (int month = 1; month <= kMonthsPerYear; ++month) {
        if (month == 2 || month == 9)
            continue;
        SCOPED_TRACE(month);
        EXPECT_EQ(g_monthLengths[month - 1], kFixedLengths[month - 1]);
    }
}

struct YearRow {
    const char* name;
    int previousYear;  // set first, so that every row also shows the table being rewritten
    int year;
    int secundus;
    int nonus;
    int length;
};

constexpr YearRow kYears[] = {
    {"year 1", 22, 1, 55, 55, 668},
    {"year 2", 1, 2, 55, 56, 669},
    {"year 11", 22, 11, 56, 55, 669},
    {"year 22", 1, 22, 56, 56, 670},
    {"year 23 after 22", 22, 23, 55, 55, 668},
    {"year 66 after 65", 65, 66, 56, 56, 670},
    {"year 67 of the worked example", 66, 67, 55, 55, 668},
};

TEST(CalendarTables, SetYearMonthLengthsRewritesOnlyTheVariableMonths)
{
    for (const YearRow& row : kYears) {
        SCOPED_TRACE(row.name);
        SetYearMonthLengths(row.previousYear);
        SetYearMonthLengths(row.year);
        EXPECT_EQ(g_monthLengths[1], row.secundus);
        EXPECT_EQ(g_monthLengths[8], row.nonus);
        EXPECT_EQ(TableYearLength(), row.length);
        EXPECT_EQ(YearLength(row.year), row.length);
        ExpectFixedMonthsUntouched();
    }
}

TEST(CalendarTables, SettingTheSameYearTwiceChangesNothing)
{
    for (const YearRow& row : kYears) {
        SCOPED_TRACE(row.name);
        SetYearMonthLengths(row.year);
        int once[kMonthsPerYear];
        std::copy(std::begin(g_monthLengths), std::end(g_monthLengths), once);
        SetYearMonthLengths(row.year);
        EXPECT_TRUE(std::equal(std::begin(once), std::end(once), std::begin(g_monthLengths)));
    }
}

TEST(CalendarTables, EveryCycleHas14709Sols)
{
    // Summed from the table the clock reads, not from YearLength.
    for (const int cycle : {0, 1, 2, 3, 45, 97612}) {
        SCOPED_TRACE(cycle);
        int sols = 0;
        for (int year = kYearsPerCycle * cycle + 1; year <= kYearsPerCycle * (cycle + 1); ++year) {
            SetYearMonthLengths(year);
            sols += TableYearLength();
        }
        EXPECT_EQ(sols, 14709);
    }
}

}  // namespace
