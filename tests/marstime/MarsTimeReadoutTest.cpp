#include "marstime/MarsTimeReadout.h"

#include "selvane-date/MissionReport.h"
#include "selvane-date/StandardReport.h"
#include "standardtime/Missions.h"
#include "standardtime/Sites.h"
#include "tests/support/QtPrinters.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <vector>

using namespace selvane;
using namespace selvane::marstime;

namespace {

// 2025-03-01 18:37:00 UTC: Perseverance on its sol 1433, as its team published.
constexpr std::int64_t kPublishedSolMs = 1740854220000;
// 2025-06-14 18:37:00 UTC, Ls 97: Phoenix's plain in polar day.
constexpr std::int64_t kNorthernSummerMs = 1749926220000;
// 2026-05-15 18:37:00 UTC, Ls 283: Phoenix's plain in polar night.
constexpr std::int64_t kNorthernWinterMs = 1778870220000;
// 2020-06-01 00:00:00 UTC: Perseverance had not yet launched.
constexpr std::int64_t kBeforePerseveranceMs = 1590969600000;

const standardtime::Site* Site(const char* name) { return standardtime::FindSite(name); }

std::vector<const standardtime::Site*> Landers(std::initializer_list<const char*> names)
{
    std::vector<const standardtime::Site*> sites;
    for (const char* name : names)
        sites.push_back(Site(name));
    return sites;
}

TEST(MarsTimeReadoutTest, EarthMarsAndSelvaneReadoutsAtAFixedMoment)
{
    MarsTimeReader clock(QTimeZone("Europe/Berlin"));
    const MarsTimeReadout readout = clock.At(kPublishedSolMs, {});
    struct Row {
        const char* name;
        const Readout& readout;
        const char* spoken;
    };
    // The figures are those selvane-date gives for the moment; MTC 23:26:40.77 reads the
    // second that has begun.
    const Row rows[] = {
        {"UTC", readout.utc, "UTC 2025-03-01 18:37:00"},
        {"local", readout.local, "Local time 2025-03-01 19:37:00 CET"},
        {"MTC", readout.mtc, "MTC 23:26:40"},
        {"Mars Sol Date", readout.marsSolDate, "Mars Sol Date 53736.97686"},
        {"Mars Year", readout.marsYear, "Mars Year 38"},
        {"Ls", readout.ls, "Ls 50.9\u00b0"},
        {"season", readout.season, "Season northern spring"},
        {"Selvane date", readout.selvaneDate, "Selvane date Moonsol 26 Quintus 81"},
        {"Selvane sol date", readout.selvaneSolDate, "Selvane's Mars Sol Date 53736.966"},
        {"Selvane time", readout.selvaneTime, "Selvane time of sol 23:48:40"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.readout.spoken.toStdString(), row.spoken) << row.name;
        EXPECT_TRUE(row.readout.spoken.endsWith(row.readout.value)) << row.name;
    }
    EXPECT_EQ(readout.zone, QStringLiteral("CET"));
}

QJsonObject JsonObject(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// The window and selvane-date write their clocks with one rule, so at any moment their
// MTC, mission times and LTST read alike: moments a little over a second apart for an
// hour, whose fractions of a second sweep from just past one second to just short of
// the next.
TEST(MarsTimeReadoutTest, ClocksReadAsSelvaneDateReadsThem)
{
    MarsTimeReader clock(QTimeZone::utc());
    const std::vector<const standardtime::Site*> landers = Landers({"Curiosity", "Perseverance", "Viking 1"});
    for (std::int64_t ms = kPublishedSolMs; ms < kPublishedSolMs + 3'600'000; ms += 1013) {
        SCOPED_TRACE(ms);
        const MarsTimeReadout readout = clock.At(ms, landers);
        const standardtime::StandardTime standard
            = standardtime::ComputeStandardTime(static_cast<double>(ms) / 1000);
        ASSERT_EQ(readout.mtc.value,
            JsonObject(date::StandardJson(standard).Text())[QStringLiteral("mtc")].toString());
        ASSERT_EQ(readout.landers.size(), landers.size());
        for (std::size_t i = 0; i < landers.size(); ++i) {
            const QJsonObject mission = JsonObject(
                date::MissionJson(*standardtime::FindMission(landers[i]->name), standard).Text());
            ASSERT_EQ(readout.landers[i].missionTime, mission[QStringLiteral("mission_time")].toString());
            ASSERT_EQ(readout.landers[i].ltst, mission[QStringLiteral("ltst")].toString());
        }
    }
}

// Each lander's row: its own clock's sol and mission time (the published sol of
// Perseverance), the LTST and the Sun at its landing site, and the sunrise and sunset
// of its local sol in the local time, with the date when that is not today.
TEST(MarsTimeReadoutTest, LanderRowsInTheOrderAskedFor)
{
    MarsTimeReader clock(QTimeZone("Europe/Berlin"));
    const MarsTimeReadout readout
        = clock.At(kPublishedSolMs, Landers({"Perseverance", "Curiosity", "Viking 1"}));
    struct Row {
        const char* name;
        bool approximate;
        const char* ended;
        const char* cells[6];  // sol, mission time, LTST, Sun, sunrise, sunset
        const char* spoken;
    };
    const Row rows[] = {
        {"Perseverance", false, "",
            {"1433", "04:36:23", "04:31:59", "13.3\u00b0 down", "20:39", "2 Mar 09:55"},
            "Perseverance, sol 1433, 04:36:23, LTST 04:31:59, Sun 13.3\u00b0 down, sunrise 20:39, sunset 2 "
            "Mar 09:55"},
        {"Curiosity", false, "", {"4468", "08:36:21", "08:31:56", "33.5\u00b0 up", "17:07", "2 Mar 05:13"},
            "Curiosity, sol 4468, 08:36:21, LTST 08:31:56, Sun 33.5\u00b0 up, sunrise 17:07, sunset 2 Mar "
            "05:13"},
        // Lander Local Time: Earth hours from the published midnight of Sol 0.
        {"Viking 1", true, "11 Nov 1982",
            {"17281", "21:07:36", "20:10:22", "20.1\u00b0 down", "04:29", "17:57"},
            "Viking 1 (ended 11 Nov 1982), sol 17281 (approximate), 21:07:36, LTST 20:10:22, Sun 20.1\u00b0 "
            "down, sunrise 04:29, sunset 17:57"},
    };
    ASSERT_EQ(readout.landers.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const LanderReadout& lander = readout.landers[i];
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(lander.name.toStdString(), row.name);
        EXPECT_EQ(lander.approximate, row.approximate);
        EXPECT_EQ(lander.ended.toStdString(), row.ended);
        const QString cells[]
            = {lander.sol, lander.missionTime, lander.ltst, lander.sun, lander.sunrise, lander.sunset};
        for (std::size_t c = 0; c < 6; ++c)
            EXPECT_EQ(cells[c].toStdString(), row.cells[c]) << "cell " << c;
        EXPECT_EQ(lander.spoken.toStdString(), row.spoken);
    }
}

struct SpecialRow {
    const char* name;
    std::int64_t unixMs;
    const char* lander;
    const char* sol;
    const char* sunrise;
    const char* sunset;
    const char* spokenEnd;
};

// Polar day and night have no times, and a lander before its first sol has no sol.
TEST(MarsTimeReadoutTest, PolarDayPolarNightAndBeforeTheFirstSol)
{
    const SpecialRow rows[] = {
        {"polar day", kNorthernSummerMs, "Phoenix", "6062", "polar day", "\u2013", ", polar day"},
        {"polar night", kNorthernWinterMs, "Phoenix", "6388", "polar night", "\u2013", ", polar night"},
        {"before the first sol", kBeforePerseveranceMs, "Perseverance", "\u2013", "", "", ""},
    };
    for (const SpecialRow& row : rows) {
        SCOPED_TRACE(row.name);
        MarsTimeReader clock(QTimeZone::utc());
        const LanderReadout lander = clock.At(row.unixMs, Landers({row.lander})).landers.at(0);
        EXPECT_EQ(lander.sol.toStdString(), row.sol);
        if (*row.sunrise) {
            EXPECT_EQ(lander.sunrise.toStdString(), row.sunrise);
            EXPECT_EQ(lander.sunset.toStdString(), row.sunset);
            EXPECT_TRUE(lander.spoken.endsWith(QString::fromUtf8(row.spokenEnd)))
                << lander.spoken.toStdString();
        } else {
            EXPECT_EQ(lander.missionTime.toStdString(), "\u2013");
            EXPECT_TRUE(lander.spoken.startsWith(QStringLiteral("Perseverance, before its first sol, LTST ")))
                << lander.spoken.toStdString();
        }
    }
}

// The sunrise and sunset kept between updates move on with each new local sol: a clock
// that runs for three sols reads as one made afresh at every hour.
TEST(MarsTimeReadoutTest, RunningClockFollowsEachNewLocalSol)
{
    MarsTimeReader running(QTimeZone::utc());
    const auto landers = Landers({"Curiosity", "Phoenix"});
    for (std::int64_t hour = 0; hour < std::int64_t{3} * 25; ++hour) {
        const std::int64_t t = kPublishedSolMs + hour * 3600000;
        MarsTimeReader fresh(QTimeZone::utc());
        const MarsTimeReadout a = running.At(t, landers);
        const MarsTimeReadout b = fresh.At(t, landers);
        for (std::size_t i = 0; i < landers.size(); ++i) {
            EXPECT_EQ(a.landers[i].sunrise, b.landers[i].sunrise) << "hour " << hour;
            EXPECT_EQ(a.landers[i].sunset, b.landers[i].sunset) << "hour " << hour;
        }
    }
}

}  // namespace
