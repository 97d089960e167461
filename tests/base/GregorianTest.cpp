#include "base/Gregorian.h"

#include <gtest/gtest.h>

using namespace selvane;

namespace {

using base::CivilDate;
using base::CivilFromDays;
using base::DaysFromCivil;
using base::DaysInMonth;

TEST(Gregorian, DatesAndDayCountsAgree)
{
    struct Row {
        CivilDate date;
        std::int64_t days;  // since 1970-01-01, as Python's datetime.date counts them
    };
    const Row rows[] = {
        {{1970, 1, 1}, 0},
        {{1998, 5, 31}, 10377},
        {{2000, 2, 29}, 11016},
        {{1900, 3, 1}, -25508},  // 1900 has no leap day
        {{1600, 2, 29}, -135081},
        {{1873, 12, 30}, -35065},
        {{1, 1, 1}, -719162},
        {{0, 3, 1}, -719468},  // the start of the eras
        {{-1, 12, 31}, -719529},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.days);
        EXPECT_EQ(DaysFromCivil(row.date.year, row.date.month, row.date.day), row.days);
        const CivilDate date = CivilFromDays(row.days);
        EXPECT_EQ(date.year, row.date.year);
        EXPECT_EQ(date.month, row.date.month);
        EXPECT_EQ(date.day, row.date.day);
    }
}

// Day by day across ten eras of 400 years, from 1200 years before the year 0 to 2800:
// each day is the one after the day before, and reads back as its own count.
TEST(Gregorian, EveryDayFollowsTheOneBefore)
{
    constexpr std::int64_t kEra = 146097;  // days in 400 years
    constexpr std::int64_t kFirst = -719468 - 3 * kEra;
    CivilDate previous = CivilFromDays(kFirst - 1);
    for (std::int64_t days = kFirst; days < kFirst + 10 * kEra; ++days) {
        const CivilDate date = CivilFromDays(days);
        ASSERT_EQ(DaysFromCivil(date.year, date.month, date.day), days);
        const bool nextDay
            = date.year == previous.year && date.month == previous.month && date.day == previous.day + 1;
        const bool nextMonth = date.year == previous.year && date.month == previous.month + 1 && date.day == 1
            && previous.day == DaysInMonth(previous.year, previous.month);
        const bool nextYear = date.year == previous.year + 1 && date.month == 1 && date.day == 1
            && previous.month == 12 && previous.day == 31;
        ASSERT_TRUE(nextDay || nextMonth || nextYear) << date.year << '-' << date.month << '-' << date.day;
        previous = date;
    }
}

}  // namespace
