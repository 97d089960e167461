#include "selvane-date/LineParts.h"

#include <gtest/gtest.h>

using namespace selvane::date;

namespace {

// A line of four parts whose ranks are not in the order they stand: the rank, not the
// place, decides which goes first.
LineParts Sample()
{
    LineParts line;
    line.Add("", "alpha", 2);
    line.Add(", ", "beta", 0);
    line.Add(", ", "gamma", 3);
    line.Add(" ", "(delta)", 1);
    return line;
}

TEST(LineParts, LeavesOutTheLeastImportantPartsFirst)
{
    struct Row {
        std::size_t columns;
        const char* line;
    };
    const Row rows[] = {
        {100, "alpha, beta, gamma (delta)"},
        {26, "alpha, beta, gamma (delta)"},
        {25, "alpha, gamma (delta)"},
        {20, "alpha, gamma (delta)"},
        {19, "alpha, gamma"},
        {12, "alpha, gamma"},
        // The first part kept goes without its separator.
        {11, "gamma"},
        // One part left is cut.
        {3, "gam"},
        {0, ""},
    };
    const LineParts line = Sample();
    EXPECT_EQ(line.Text(), "alpha, beta, gamma (delta)");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.columns);
        EXPECT_EQ(line.Fit(row.columns), row.line);
    }
}

TEST(LineParts, TiesGoFromTheEndAndCharactersAreNotBytes)
{
    LineParts line;
    line.Add("", "one", 0);
    line.Add(" ", "two", 0);
    line.Add(" ", "three", 0);
    EXPECT_EQ(line.Fit(12), "one two");
    EXPECT_EQ(line.Fit(6), "one");

    // "Ls 39.0°" is eight characters in nine bytes; the degree sign is never split.
    LineParts degrees;
    degrees.Add("", "MTC 12:52:25", 1);
    degrees.Add(", ", "Ls 39.0\xC2\xB0", 0);
    EXPECT_EQ(degrees.Fit(22), "MTC 12:52:25, Ls 39.0\xC2\xB0");
    EXPECT_EQ(degrees.Fit(21), "MTC 12:52:25");

    LineParts alone;
    alone.Add("", "39.0\xC2\xB0 N", 0);
    EXPECT_EQ(alone.Fit(5), "39.0\xC2\xB0");
    EXPECT_EQ(alone.Fit(4), "39.0");
}

}  // namespace
