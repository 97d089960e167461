#include "calendar/CalendarRecord.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

std::string Printf(double value)
{
    char text[512];
    std::snprintf(text, sizeof text, "%10.3f", value);
    return text;
}

std::string Formatted(double value)
{
    CCalendarRecord record;
    record.m_dMarsSolDate = value;
    record.FormatMarsSolDate();
    return std::string(record.m_strMarsSolDate.View());
}

TEST(MarsSolDateText, MatchesPrintfFixedThreeWidthTen)
{
    const double rows[] = {
        0.0,
        -0.0,
        0.0005,
        0.0015,
        0.0625,
        1.0,
        9999.9995,
        44227.249990751894,
        99999.9999,
        100000.0,
        123456789.123,
        -1.5,
        -12345.6785,
        2147483647.9999,
        1e300,
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
    };
    for (const double value : rows)
        EXPECT_EQ(Formatted(value), Printf(value)) << value;

    // Every third-decimal rounding boundary the clock's range can meet.
    std::mt19937_64 random(570808);
    std::uniform_real_distribution<double> sols(1.0, 70000.0);
    for (int i = 0; i < 200000; ++i) {
        const double value = sols(random);
        ASSERT_EQ(Formatted(value), Printf(value)) << value;
    }
}

// The exact ties (odd sixteenths are halves of a thousandth) go to the even digit, the
// doubles on either side of every rounding boundary to their side, at every size the
// text is made for and beyond it.
TEST(MarsSolDateText, RoundsTiesToEvenAndBoundariesToTheirSide)
{
    for (const double tie : {0.0625, 0.1875, 1.0625, 1.1875, 2.4375, 44227.0625, 44227.9375, 123456789.8125,
             1125899906842623.9375 / 16.0, -0.0625, -7.5625})
        EXPECT_EQ(Formatted(tie), Printf(tie)) << tie;

    std::mt19937_64 random(44227);
    std::uniform_real_distribution<double> exponent(-12.0, 52.0);
    for (int i = 0; i < 200000; ++i) {
        const double value = std::exp2(exponent(random));
        // The half-thousandth boundary nearest the value, and its neighbours.
        const double boundary = (std::floor(value * 1000.0) + 0.5) / 1000.0;
        for (const double near :
            {value, boundary, std::nextafter(boundary, 0.0), std::nextafter(boundary, 1e300)})
            ASSERT_EQ(Formatted(near), Printf(near)) << near;
    }
    for (const double large : {0x1p50, std::nextafter(0x1p50, 0.0), 0x1p52 + 1.0, 0x1p53, 1e17})
        EXPECT_EQ(Formatted(large), Printf(large)) << large;
}

}  // namespace
