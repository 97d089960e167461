#include "calendar/CalendarRecord.h"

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

}  // namespace
