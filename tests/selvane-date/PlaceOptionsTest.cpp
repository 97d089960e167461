#include "selvane-date/PlaceOptions.h"

#include <gtest/gtest.h>
#include <string>

using namespace selvane::date;

namespace {

TEST(PlaceOptions, PlacesResolved)
{
    struct Row {
        const char* name;
        PlaceArguments arguments;
        bool any;
        const char* siteName;  // nullptr: bare coordinates
        double east;
        std::optional<double> latitude;
    };
    const Row rows[] = {
        {"nothing asked", {}, false, nullptr, 0, std::nullopt},
        {"a site without case", {.site = "perseverance"}, true, "Perseverance", 77.4509, 18.4446},
        {"a site with a space", {.site = "Viking 2"}, true, "Viking 2", 134.26, 47.57},
        {"a longitude alone", {.longitude = "137.4417E"}, true, nullptr, 137.4417, std::nullopt},
        {"west and south", {.longitude = "184.702W", .latitude = "14.640S"}, true, nullptr, 175.298, -14.64},
        {"negative numbers", {.longitude = "-42.5", .latitude = "-4.59"}, true, nullptr, 317.5, -4.59},
        // The command's rules refuse it, once the latitude itself has been read.
        {"a latitude alone names no place", {.latitude = "10N"}, false, nullptr, 0, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto resolved = ResolvePlace(row.arguments);
        ASSERT_TRUE(resolved) << resolved.Error();
        const std::optional<StandardPlace>& place = *resolved;
        ASSERT_EQ(place.has_value(), row.any);
        if (!row.any)
            continue;
        EXPECT_EQ(place->name.has_value(), row.siteName != nullptr);
        if (row.siteName != nullptr) {
            EXPECT_EQ(*place->name, row.siteName);
        }
        EXPECT_NEAR(place->eastLongitude, row.east, 1e-9);
        EXPECT_EQ(place->latitude.has_value(), row.latitude.has_value());
        if (row.latitude) {
            EXPECT_EQ(*place->latitude, *row.latitude);
        }
    }
}

TEST(PlaceOptions, PlacesRefused)
{
    struct Row {
        const char* name;
        PlaceArguments arguments;
        const char* error;
    };
    const Row rows[] = {
        {"unknown site", {.site = "perseverence"},
            "--site: no site 'perseverence'; the closest is 'Perseverance' (--site list shows them all)"},
        {"empty site", {.site = ""}, "--site needs a site's name (--site list shows them all)"},
        {"latitude alone and beyond the pole", {.latitude = "91"},
            "--latitude: '91' is beyond 90 degrees; a latitude lies between -90 and 90"},
        {"longitude beyond a turn", {.longitude = "361"},
            "--longitude: '361' is beyond 360 degrees; a longitude lies between -360 and 360"},
        {"latitude beyond the pole", {.longitude = "10", .latitude = "-90.5"},
            "--latitude: '-90.5' is beyond 90 degrees; a latitude lies between -90 and 90"},
        {"latitude given as a longitude", {.longitude = "10", .latitude = "10E"},
            "--latitude: '10E' is not a latitude; a latitude ends in N or S"},
    };
    for (const Row& row : rows) {
        const auto resolved = ResolvePlace(row.arguments);
        ASSERT_FALSE(resolved) << row.name;
        EXPECT_EQ(resolved.Error(), row.error) << row.name;
    }
}

}  // namespace
