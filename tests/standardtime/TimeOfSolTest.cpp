/*
 * Checks that a number of hours becomes the HH:MM:SS text of the second that has begun, wrapped
 * into a 24-hour sol. A table covers the boundaries, negative hours and non-finite input. A sweep
 * then takes each whole second of one sol, and the last test feeds extreme doubles, for which only
 * the shape and range of the text are checked.
 */
#include "standardtime/TimeOfSol.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace selvane;

namespace {

constexpr double kSecond = 1.0 / 3600;

TEST(TimeOfSol, ShowsTheSecondThatHasBegun)
{
    struct Row {
        double hours;
        const char* text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Row rows[] = {
        {0, "00:00:00"},
        {12.5, "12:30:00"},
        {0.999 * kSecond, "00:00:00"},
        {12.873607688059565, "12:52:24"},  // 12:52:24.99, not the next second
        {14 + 2.0 / 60 + 11.999 * kSecond, "14:02:11"},
        {23 + 59.0 / 60 + 59.5 * kSecond, "23:59:59"},
        {23.999999999, "23:59:59"},
        {std::nextafter(24.0, 0.0), "23:59:59"},  // never 24:00:00, nor the next sol's 00:00:00
        {24, "00:00:00"},
        {25.5, "01:30:00"},
        {24e6 + 6.5, "06:30:00"},
        {-kSecond, "23:59:59"},  // the sol before's last second
        {-1e-300, "23:59:59"},
        {-24 + 0.5 * kSecond, "00:00:00"},
        {nan, "--:--:--"},
        {inf, "--:--:--"},
        {-inf, "--:--:--"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(standardtime::TimeOfSolText(row.hours), row.text) << row.hours;
}

// Hours times 3600 falls a hair short of many whole seconds (00:01:01 gives
// 60.99999999999999): each second of the sol, at its start and near its end, reads itself.
TEST(TimeOfSol, EverySecondOfTheSolReadsItself)
{
    for (int second = 0; second < 86400; ++second) {
        const int h = second / 3600;
        // Minutes of the sol without the full hours: second 3661 gives 61 % 60 = 1, hence
        // 01:01:01.
        const int m = second / 60 % 60;
        const int s = second % 60;
        char expected[16];
        std::snprintf(expected, sizeof expected, "%02d:%02d:%02d", h, m, s);
        const double start = h + m / 60.0 + s * kSecond;
        // ASSERT ends the sweep at the first bad second, where EXPECT could print thousands of
        // failures for one mistake.
        ASSERT_EQ(standardtime::TimeOfSolText(start), expected) << second;
        // Just before the next second begins, a conversion that rounds to nearest would show one
        // second too many.
        ASSERT_EQ(standardtime::TimeOfSolText(start + 0.999 * kSecond), expected) << second;
    }
}

TEST(TimeOfSol, ValuesFarFromASolAreStillATime)
{
    for (const double hours : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(), 1e300,
             -1e17 - 0.25, std::numeric_limits<double>::denorm_min()}) {
        const std::string text = standardtime::TimeOfSolText(hours);
        ASSERT_EQ(text.size(), 8U) << hours;
        // Zero-padded fields of fixed width sort as text in time order, so a string comparison is
        // enough to bound the hour below 24.
        EXPECT_LT(text, "24:00:00") << hours;
        EXPECT_EQ(text[2], ':') << hours;
        EXPECT_EQ(text[5], ':') << hours;
    }
}

}  // namespace
