/*
 * Checks with plain numbers how NextDeadline picks the next tick: the first moment after now that
 * lies a whole number of periods past the previous deadline. Nothing sleeps, since now is passed
 * in.
 */
#include "tools/selvane-date/Watch.h"

#include <gtest/gtest.h>

using namespace selvane_date;
using std::chrono::milliseconds;

namespace {

TEST(SelvaneDateWatch, DeadlinesKeepPaceAndSkipAfterAStall)
{
    struct Row {
        const char* name;
        int previous, period, now;
        int expected;
    };
    // In the last row two periods of 244 end exactly at 488, which is now, so the answer is the
    // third, 732.
    const Row rows[] = {
        {"woken on time", 0, 1000, 2, 1000},
        {"woken late: lateness does not add up", 0, 1000, 700, 1000},
        {"short fraction period", 5000, 244, 5010, 5244},
        {"slow second", 5244, 1027, 5300, 6271},
        {"stalled past one deadline", 0, 1000, 1500, 2000},
        {"stalled many periods keeps the pace", 0, 1000, 9999, 10000},
        {"stalled onto a deadline", 0, 244, 488, 732},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SteadyTime origin{};
        const SteadyTime next = NextDeadline(
            origin + milliseconds(row.previous), milliseconds(row.period), origin + milliseconds(row.now));
        EXPECT_EQ(next - origin, milliseconds(row.expected));
    }
}

}  // namespace
