#include "base/FloorDivision.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using namespace selvane;

namespace {

TEST(FloorDivision, RoundsTowardMinusInfinityWithTheDivisorsSign)
{
    struct Row {
        std::int64_t a;
        std::int64_t b;
        std::int64_t quotient;
        std::int64_t remainder;
    };
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const Row rows[] = {
        {7, 2, 3, 1}, {-7, 2, -4, 1}, {7, -2, -4, -1}, {-7, -2, 3, -1}, {0, 5, 0, 0},
        {-1, 86400, -1, 86399},  // the last second of 1969-12-31
        {-86400, 86400, -1, 0},  // exactly a day before: no day further back
        {-86401, 86400, -2, 86399}, {86399, 86400, 0, 86399}, {kMin, 1, kMin, 0},
        {kMin, 86400, -106751991167301, 30592},  // the quotient times the divisor is below kMin
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.a << " / " << row.b);
        EXPECT_EQ(base::FloorDiv(row.a, row.b), row.quotient);
        EXPECT_EQ(base::FloorMod(row.a, row.b), row.remainder);
    }
}

}  // namespace
