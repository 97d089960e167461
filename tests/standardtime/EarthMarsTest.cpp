#include "standardtime/EarthMars.h"

#include "base/Gregorian.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using namespace selvane;

namespace {

constexpr double DayStart(int y, int m, int d)
{
    return static_cast<double>(base::DaysFromCivil(y, m, d) * 86400);
}

std::string DateOf(double unixSeconds)
{
    const base::CivilDate date
        = base::CivilFromDays(static_cast<std::int64_t>(std::floor(unixSeconds / 86400)));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(date.year), date.month, date.day);
    return text;
}

constexpr double kDay = 86400;

// The dates of the solar conjunctions and oppositions that mission teams and almanacs
// published. Theirs are the moments when Mars's longitude is the Sun's or opposite it;
// the least and greatest elongation come within hours of them, on the same date.
TEST(EarthMars, PublishedConjunctionsAndOppositions)
{
    struct Row {
        const char* name;
        double moment;
        const char* conjunctionBefore;
        const char* conjunctionAfter;
        const char* oppositionBefore;
        const char* oppositionAfter;
    };
    const Row rows[] = {
        {"the close opposition of 2003", DayStart(2003, 1, 1), "2002-08-10", "2004-09-15", "2001-06-13",
            "2003-08-28"},
        {"the rovers' first conjunction", DayStart(2005, 3, 1), "2004-09-15", "2006-10-23", "2003-08-28",
            "2005-11-07"},
        {"the 2018 opposition", DayStart(2017, 12, 1), "2017-07-27", "2019-09-02", "2016-05-22",
            "2018-07-27"},
        {"after the 2025 opposition", DayStart(2025, 6, 1), "2023-11-18", "2026-01-09", "2025-01-16",
            "2027-02-19"},
        {"the day after a conjunction", DayStart(2026, 1, 10), "2026-01-09", "2028-03-21", "2025-01-16",
            "2027-02-19"},
    };
    for (const Row& row : rows) {
        const standardtime::SolarAlignments events = standardtime::FindSolarAlignments(row.moment);
        EXPECT_EQ(DateOf(events.conjunctionBefore), row.conjunctionBefore) << row.name;
        EXPECT_EQ(DateOf(events.conjunctionAfter), row.conjunctionAfter) << row.name;
        EXPECT_EQ(DateOf(events.oppositionBefore), row.oppositionBefore) << row.name;
        EXPECT_EQ(DateOf(events.oppositionAfter), row.oppositionAfter) << row.name;
    }
}

// The closest approach of 2003-08-27 09:51 UTC, 0.372719 AU (55.76 million km): three
// minutes of light.
TEST(EarthMars, ClosestApproachOf2003)
{
    const standardtime::EarthMars figures
        = standardtime::ComputeEarthMars(standardtime::ComputeStandardTime(1061977860));
    EXPECT_NEAR(figures.distance, 0.372719, 0.001);
    EXPECT_DOUBLE_EQ(figures.lightTime, figures.distance * 499.00478383615643);
    EXPECT_NEAR(figures.lightTime, 186, 1);
    EXPECT_GT(figures.solarElongation, 170);
    EXPECT_NEAR(standardtime::SolarElongation(1061977860), figures.solarElongation, 1e-12);
}

// An event is the "before" of its own moment and the "after" of the second ahead of it,
// whichever moment the search started from (and whether or not it was remembered).
TEST(EarthMars, AnEventBelongsToTheMomentsFromItsOwnOn)
{
    const standardtime::SolarAlignments first = standardtime::FindSolarAlignments(DayStart(2025, 6, 1));
    for (const double conjunction : {first.conjunctionAfter, first.conjunctionBefore}) {
        const standardtime::SolarAlignments at = standardtime::FindSolarAlignments(conjunction);
        EXPECT_EQ(at.conjunctionBefore, conjunction);
        const standardtime::SolarAlignments justBefore = standardtime::FindSolarAlignments(conjunction - 1);
        EXPECT_EQ(justBefore.conjunctionAfter, conjunction);
        EXPECT_LT(justBefore.conjunctionBefore, conjunction - 700 * kDay);
    }
    const standardtime::SolarAlignments opposition
        = standardtime::FindSolarAlignments(first.oppositionBefore);
    EXPECT_EQ(opposition.oppositionBefore, first.oppositionBefore);
    EXPECT_EQ(DateOf(opposition.oppositionAfter), "2027-02-19");
}

// At the ends of the era the equations are fitted to, the search still brackets the
// moment with one synodic period (764 to 811 days) on either side.
TEST(EarthMars, AlignmentsAtTheEndsOfTheFittedEra)
{
    for (const double moment : {standardtime::kFittedEraStart, standardtime::kFittedEraEnd - 1}) {
        const standardtime::SolarAlignments events = standardtime::FindSolarAlignments(moment);
        EXPECT_LE(events.conjunctionBefore, moment);
        EXPECT_GT(events.conjunctionAfter, moment);
        EXPECT_LE(events.oppositionBefore, moment);
        EXPECT_GT(events.oppositionAfter, moment);
        for (const double span : {events.conjunctionAfter - events.conjunctionBefore,
                 events.oppositionAfter - events.oppositionBefore}) {
            EXPECT_GT(span, 760 * kDay) << DateOf(moment);
            EXPECT_LT(span, 815 * kDay) << DateOf(moment);
        }
    }
}

}  // namespace
