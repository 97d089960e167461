#include "standardtime/PlaceText.h"
#include "standardtime/Sites.h"
#include "tests/support/CommaLocale.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace selvane;

namespace {

// A number too small for a double is still a number: about 0, not "beyond 360".
const std::string kTiny = "0." + std::string(400, '0') + "1";

TEST(MarsPlace, LongitudesAccepted)
{
    struct Row {
        std::string text;
        double east;
    };
    const Row rows[] = {
        {"137.4417", 137.4417},
        {"+137.4417", 137.4417},
        {"137.4417E", 137.4417},
        {"137.4417e", 137.4417},
        {"222.5583W", 360 - 222.5583},
        {"222.5583 w", 360 - 222.5583},
        {"77.4509\xC2\xB0"
         "E",
            77.4509},
        {"77.4509\xC2\xB0", 77.4509},
        {" 12.5 ", 12.5},
        {"-42.5", 317.5},
        {"0", 0},
        {"-0", 0},
        {"0W", 0},
        {"360", 0},
        {"-360", 0},
        {"360W", 0},
        {"359.9999", 359.9999},
        {".5", 0.5},
        {"5.", 5},
        {"184.702W", 175.298},
        {kTiny, 0},
        {"-" + kTiny, 0},
        {"000" + kTiny + "W", 0},
    };
    for (const Row& row : rows) {
        const base::Result<double> parsed = standardtime::ParseLongitude(row.text);
        ASSERT_TRUE(parsed) << row.text << ": " << parsed.Error();
        EXPECT_NEAR(*parsed, row.east, 1e-9) << row.text;
        EXPECT_GE(*parsed, 0) << row.text;
        EXPECT_LT(*parsed, 360) << row.text;
        EXPECT_FALSE(std::signbit(*parsed)) << row.text;
    }
}

TEST(MarsPlace, LatitudesAccepted)
{
    struct Row {
        std::string text;
        double north;
    };
    const Row rows[] = {
        {"-4.59", -4.59},
        {"4.59S", -4.59},
        {"4.59s", -4.59},
        {"18.4446N", 18.4446},
        {"18.4446 N", 18.4446},
        {"+18.4446", 18.4446},
        {"90", 90},
        {"-90", -90},
        {"90S", -90},
        {"0", 0},
        {"-0", 0},
        {"14.640\xC2\xB0S", -14.64},
        {kTiny + "S", 0},
    };
    for (const Row& row : rows) {
        const base::Result<double> parsed = standardtime::ParseLatitude(row.text);
        ASSERT_TRUE(parsed) << row.text << ": " << parsed.Error();
        EXPECT_EQ(*parsed, row.north) << row.text;
        EXPECT_FALSE(std::signbit(*parsed) && *parsed == 0) << row.text;
    }
}

// Each refusal is one line that quotes the text and says what is wrong with it.
TEST(MarsPlace, PlacesRefused)
{
    struct Row {
        const char* name;
        bool longitude;
        std::string text;
        const char* says;
    };
    const Row rows[] = {
        {"longitude beyond a turn", true, "360.5", "'360.5' is beyond 360 degrees"},
        {"west beyond a turn", true, "400W", "'400W' is beyond 360 degrees"},
        {"negative beyond a turn", true, "-361",
            "'-361' is beyond 360 degrees; a longitude lies between -360 and 360"},
        {"huge", true, std::string(400, '9'), "is beyond 360 degrees"},
        {"latitude beyond the pole", false, "90.0001",
            "'90.0001' is beyond 90 degrees; a latitude lies between -90 and 90"},
        {"south beyond the pole", false, "91S", "'91S' is beyond 90 degrees"},
        {"sign and letter", true, "-42.5W", "'-42.5W' has both a sign and E/W"},
        {"sign and letter on a latitude", false, "-4.59S", "has both a sign and N/S"},
        {"latitude letter on a longitude", true, "18.4N",
            "'18.4N' is not a longitude; a longitude ends in E or W"},
        {"longitude letter on a latitude", false, "137E",
            "'137E' is not a latitude; a latitude ends in N or S"},
        {"empty", true, "", "an empty longitude is no place"},
        {"blank latitude", false, "  ", "an empty latitude is no place"},
        {"decimal comma", true, "137,4417", "'137,4417' is not a longitude in degrees (such as 137.4417"},
        {"exponent", true, "1e2", "'1e2' is not a longitude in degrees"},
        {"infinity", true, "inf", "'inf' is not a longitude in degrees"},
        {"not a number", false, "nan", "'nan' is not a latitude in degrees (such as -4.59"},
        {"hex", true, "0x10", "is not a longitude in degrees"},
        {"two points", true, "1.2.3", "is not a longitude in degrees"},
        {"letter alone", false, "N", "'N' is not a latitude in degrees"},
        {"two signs", true, "--5", "is not a longitude in degrees"},
        {"inner space", true, "13 7", "is not a longitude in degrees"},
        {"control character", true, "5\n6", "'5\\x0a6' is not a longitude"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const base::Result<double> parsed
            = row.longitude ? standardtime::ParseLongitude(row.text) : standardtime::ParseLatitude(row.text);
        ASSERT_FALSE(parsed) << *parsed;
        EXPECT_NE(parsed.Error().find(row.says), std::string::npos) << parsed.Error();
        EXPECT_EQ(parsed.Error().find('\n'), std::string::npos) << parsed.Error();
    }
}

// A comma-decimal locale in the environment must not change what a number means.
TEST(MarsPlace, ParsingIgnoresTheLocale)
{
    if (const std::string missing = comma_locale::Prepare(); !missing.empty())
        GTEST_SKIP() << missing;
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, comma_locale::kName), nullptr);
    const base::Result<double> parsed = standardtime::ParseLongitude("137.4417E");
    const base::Result<double> comma = standardtime::ParseLongitude("137,4417");
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, 137.4417);
    EXPECT_FALSE(comma);
}

TEST(MarsSites, TableHoldsPublishedCoordinates)
{
    const std::set<std::string> expected = {"Viking 1", "Viking 2", "Pathfinder", "Spirit", "Opportunity",
        "Phoenix", "Curiosity", "InSight", "Perseverance", "Zhurong"};
    std::set<std::string> names;
    for (const standardtime::Site& site : standardtime::Sites()) {
        SCOPED_TRACE(std::string(site.name));
        EXPECT_TRUE(names.insert(std::string(site.name)).second);
        EXPECT_GE(site.eastLongitude, 0);
        EXPECT_LT(site.eastLongitude, 360);
        EXPECT_LE(std::abs(site.latitude), 90);
        EXPECT_FALSE(site.region.empty());
        EXPECT_EQ(standardtime::FindSite(site.name), &site);
    }
    EXPECT_EQ(names, expected);

    // The two the examples name, exactly as published.
    const standardtime::Site* perseverance = standardtime::FindSite("Perseverance");
    ASSERT_NE(perseverance, nullptr);
    EXPECT_EQ(perseverance->eastLongitude, 77.4509);
    EXPECT_EQ(perseverance->latitude, 18.4446);
    const standardtime::Site* spirit = standardtime::FindSite("Spirit");
    ASSERT_NE(spirit, nullptr);
    EXPECT_EQ(spirit->eastLongitude, 175.298);  // 184.702 W
    EXPECT_EQ(spirit->latitude, -14.640);
}

TEST(MarsSites, LookupWithoutCaseOrSeparators)
{
    struct Row {
        const char* text;
        const char* site;  // nullptr: no such site
    };
    const Row rows[] = {
        {"perseverance", "Perseverance"},
        {"PERSEVERANCE", "Perseverance"},
        {"insight", "InSight"},
        {"Viking 1", "Viking 1"},
        {"viking1", "Viking 1"},
        {"viking-2", "Viking 2"},
        {"VIKING_2", "Viking 2"},
        {" zhurong ", "Zhurong"},
        {"viking", nullptr},
        {"viking 3", nullptr},
        {"", nullptr},
        {"-", nullptr},
        {"perseverence", nullptr},
    };
    for (const Row& row : rows) {
        const standardtime::Site* site = standardtime::FindSite(row.text);
        if (row.site == nullptr) {
            EXPECT_EQ(site, nullptr) << row.text;
        } else {
            ASSERT_NE(site, nullptr) << row.text;
            EXPECT_EQ(site->name, row.site) << row.text;
        }
    }
}

TEST(MarsSites, ClosestNameForAnUnknownOne)
{
    struct Row {
        const char* text;
        const char* closest;
    };
    const Row rows[] = {
        {"perseverence", "Perseverance"}, {"Persevere", "Perseverance"}, {"curiousity", "Curiosity"},
        {"oportunity", "Opportunity"}, {"phenix", "Phoenix"}, {"insite", "InSight"},
        {"viking 3", "Viking 1"},  // the earlier of two at the same distance
        {"viking2x", "Viking 2"}, {"spirt", "Spirit"}, {"zurong", "Zhurong"},
        {"pathfinder lander", "Pathfinder"}, {"ares", "Pathfinder"}, {"jezero", "Perseverance"},
        {"Gale Crater", "Curiosity"}, {"gusev", "Spirit"}, {"meridiani", "Opportunity"},
        {"utopia", "Viking 2"},  // Zhurong's region too, landed later
    };
    for (const Row& row : rows)
        EXPECT_EQ(standardtime::ClosestSite(row.text).name, row.closest) << row.text;
}

}  // namespace
