/*
 * Checks that a wall clock reading is turned back into the right moment, including readings that a
 * zone skips or shows twice. The first test sets a zone, takes real readings around one of its
 * changes, and gives each of them to both the fast conversion and the second-by-second search,
 * whose answer is the expected one. The second test looks beneath that, at the lists of changes
 * read from a TZ text, and at the texts for which the reader must give no list at all.
 */
#include "selvane-date/LocalTime.h"

#include "ScopedZone.h"
#include "selvane-date/ZoneRules.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace selvane::date;
using selvane::testsupport::ScopedZone;

namespace {

constexpr std::int64_t kHour = 3600;

// Turns a moment into text, so that one comparison covers the three outcomes and a failure can be
// read. A moment that has its time shows only that: its jump, if set, is not compared.
std::string Describe(const LocalMoment& moment)
{
    if (!moment.t && !moment.jump)
        return "skipped, no jump";
    // Appended, not "@" + ...: GCC 12 warns of overlapping copies in that (-Wrestrict).
    std::string text = moment.t ? "@" : "skipped, jump @";
    // With no time there must be a jump here, as the case of neither has returned above.
    text += std::to_string(moment.t ? *moment.t : *moment.jump);
    return text;
}

// A zone and a moment at which it changes its offset (or near one).
struct ChangeRow {
    const char* zone;
    std::int64_t change;
    const char* what;
};

// Zone files of every kind of change, and POSIX rules, each from the readings around a
// change: the seconds on either side of it, and hours before and after.
TEST(SelvaneDateLocalTime, ReadsEveryZoneAsTheSecondBySecondSearchDoes)
{
    // In the POSIX texts the offset counts hours west, so CET-1 is one hour ahead of UTC. The
    // first row is 01:00 UTC, when Berlin's clocks go from 02:00 to 03:00; the second is also
    // 01:00 UTC, when they go from 03:00 back to 02:00.
    const ChangeRow rows[] = {
        {"Europe/Berlin", 1774746000, "summer time begins, 2026-03-29"},
        {"Europe/Berlin", 1792890000, "summer time ends, 2026-10-25"},
        {"Europe/Berlin", 3812922000, "2090, from the rule after the file's table"},
        {"America/New_York", 1793512800, "2026-11-01"},
        {"Australia/Lord_Howe", 1775314800, "half an hour of summer ends, 2026-04-04"},
        {"Australia/Lord_Howe", 1791041400, "and begins, 2026-10-03"},
        {"America/Santiago", 1775358000, "southern summer ends, 2026-04-05"},
        {"Pacific/Apia", 1325239200, "a whole day skipped, 2011-12-30"},
        {"Pacific/Kiritimati", 788868000, "a whole day skipped, 1994-12-31"},
        {"Europe/Dublin", 1792890000, "negative summer time in the file, 2026-10-25"},
        {"Africa/Casablanca", 1771120800, "an hour back for Ramadan, 2026-02-15"},
        {"America/St_Johns", 1772947800, "-03:30 to -02:30, 2026-03-08"},
        {"Antarctica/Troll", 1774746000, "two hours of summer, 2026-03-29"},
        {"Europe/Moscow", 1414274400, "a change for good, 2014-10-25"},
        {"America/Caracas", 1462086000, "half an hour forward, 2016-05-01"},
        {"America/Nuuk", 1792890000, "a rule at hour 24 and -1, 2026-10-25"},
        {"UTC", 1774746000, "no change at all"},
        {":Europe/Paris", 1774746000, "a file named after a colon"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1774746000, "rule: summer time begins"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1792890000, "rule: summer time ends"},
        {"AAA0BBB-1,J100/1,J100/3", 1681088400, "rule: an hour of summer on one day"},
        {"AAA0BBB-1,J100/1,J100/2:00:01", 1681088400, "rule: one second of summer"},
        {"<-03>3<-02>,M10.1.0/0,M2.3.0/0", 1696129200, "rule: the midnight skipped"},
        {"<-02>2<-01>,M3.5.0/-1,M10.5.0/25", 1774746000, "rule: times before and after the day"},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", 1775318400, "rule: southern summer ends"},
        {"NZST-12NZDT,59/2,J300/3", 1772200800, "rule: days of the year counted from 0 and 1"},
        {"EST5EDT4", 1772953200, "rule: summer time without its dates"},
        {"Nowhere/Zone", 1774746000, "a name that is neither: UTC"},
    };
    for (const ChangeRow& row : rows) {
        SCOPED_TRACE(std::string(row.zone) + ": " + row.what);
        // The zone must be set before the first reading is taken and stay set through both
        // conversions, which take no zone of their own.
        const ScopedZone zone(row.zone);
        std::vector<std::int64_t> walls;
        // The list needs one element type, hence the typed -1 and 0 beside the products of kHour.
        for (const std::int64_t dt :
            {-2 * kHour, -kHour, std::int64_t{-1}, std::int64_t{0}, kHour, 2 * kHour}) {
            // Taken from a real moment, so this reading exists; its neighbours may not. For Berlin
            // in March, the second before the change reads 01:59:59, and one more is the skipped
            // 02:00:00. The change itself reads 03:00:00, and one less is the skipped 02:59:59. In
            // October the change and the hour before it both read 02:00:00, a reading that occurs
            // twice.
            const std::int64_t wall = LocalReading(row.change + dt);
            walls.insert(walls.end(), {wall - 1, wall, wall + 1});
        }
        for (const std::int64_t wall : walls) {
            const LocalMoment expected = FromLocalTimeEverySecond(wall);
            const LocalMoment found = FromLocalTime(wall);
            EXPECT_EQ(Describe(found), Describe(expected)) << "wall clock " << wall;
        }
    }
}

// The changes that a zone's file and its rule give for the moments they cover.
TEST(SelvaneDateLocalTime, ReadsTheChangesOfZoneFilesAndRules)
{
    struct Row {
        const char* tz;
        std::int64_t from;
        std::int64_t to;
        std::vector<std::int64_t> changes;  // among those found
    };
    // The window that opens at 1767225600 is the year 2026 in UTC. In the one-second rule summer
    // starts on day 100 at 01:00:00 and ends at 02:00:01 on a clock one hour ahead, which is
    // 01:00:01 UTC: two changes one second apart, 1681088400 and 1681088401, and both must be
    // found.
    const Row rows[] = {
        {"Europe/Berlin", 1767225600, 1798761599, {1774746000, 1792890000}},
        {"Europe/Berlin", 3786825600, 3818361599, {3794173200, 3812922000}},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1767225600, 1798761599, {1774746000, 1792890000}},
        {"Australia/Lord_Howe", 1767225600, 1798761599, {1775314800, 1791041400}},
        {"AAA0BBB-1,J100/1,J100/2:00:01", 1681000000, 1682000000, {1681088400, 1681088401}},
        {"UTC", 1767225600, 1798761599, {}},
        {"", 1767225600, 1798761599, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tz);
        const std::optional<ZoneChanges> zone = ZoneChanges::ForTz(row.tz, std::nullopt);
        ASSERT_TRUE(zone);
        const std::vector<std::int64_t> found = zone->Between(row.from, row.to);
        // An empty list means that nothing may be found. It needs its own check, since the loop
        // below would run zero times and pass.
        if (row.changes.empty()) {
            EXPECT_TRUE(found.empty());
        }
        for (const std::int64_t change : row.changes)
            EXPECT_NE(std::find(found.begin(), found.end(), change), found.end()) << change;
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    }
    // What the reader cannot be sure of is left to the second-by-second search.
    for (const char* unread : {"EST5EDT4", "CET-1CEST,M3.5.0", "CET-1CEST,M13.5.0,M10.5.0", "A1"}) {
        SCOPED_TRACE(unread);
        EXPECT_FALSE(ZoneChanges::ForTz(unread, std::nullopt));
    }
    EXPECT_FALSE(ZoneChanges::FromZoneFile("TZif2 and then nothing"));
}

}  // namespace
