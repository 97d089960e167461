/*
 * Runs one table of values through both the returning and the appending two-digit writer and
 * expects the same text from each.
 */
#include "base/Integers.h"

#include <gtest/gtest.h>
#include <string>

using namespace selvane;

namespace {

TEST(TwoDigits, PadsBelowTenAndWritesWholeOutsideTheRange)
{
    struct Row {
        std::int64_t value;
        const char* text;
    };
    const Row rows[] = {
        {0, "00"},
        {7, "07"},
        {10, "10"},
        {59, "59"},
        {99, "99"},
        {100, "100"},  // never cut to its last two digits
        {-1, "-1"},
        {-10, "-10"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(base::TwoDigits(row.value), row.text);
        // Starting from a non-empty line shows that the text is added after what is there, not put
        // in its place.
        std::string line = "T";
        base::AppendTwoDigits(line, row.value);
        EXPECT_EQ(line, std::string("T") + row.text);
    }
}

}  // namespace
