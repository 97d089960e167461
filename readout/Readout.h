#pragma once

#include "standardtime/Missions.h"
#include "standardtime/Sites.h"
#include "standardtime/StandardTime.h"

#include <cstdint>
#include <optional>
#include <string>

// The readouts of one moment as both programs show them: the window's cells and
// selvane-date's lines take their texts and numbers from here and only lay them out.
// Numbers are written without the locale; the texts that speak a language come in the
// user's, through runtime::Translated.
namespace selvane::readout {

// Fixed-point text of `value` with `decimals` places, whatever the locale; "nan" for a
// value that is not a number, as a last resort that never throws.
std::string Fixed(double value, int decimals);

// Where the Sun stands against the horizon. A Sun whose elevation reads 0.0 to a
// tenth of a degree is on it, whichever side it is on.
enum class SunSide {
    Above,
    OnHorizon,
    Below,
};

struct Sun {
    SunSide side = SunSide::OnHorizon;
    std::string degrees;  // the elevation's size to a tenth: "52.3", "0.0" on the horizon
};

Sun ReadSun(double elevation);

// The standard Mars time of a moment, the same wherever one is on Mars.
struct Standard {
    std::string mtc;             // "12:52:24": the second that has begun
    std::string marsSolDate;     // "54379.53640"
    std::string marsYear;        // "39"
    std::string solarLongitude;  // "39.0": cut, not rounded, so that it never reads 360.0
                                 // in the year before the next
    standardtime::Season season = standardtime::Season::Spring;
};

Standard ReadStandard(const standardtime::StandardTime& standard);

// A lander at its landing site, on its own mission clock.
struct Lander {
    const standardtime::Mission* mission = nullptr;  // nullptr for a site without a clock
    std::optional<std::int64_t> sol;                 // nothing before the first sol
    std::string missionTime;                         // "14:02:11"; empty before the first sol
    double missionHours = 0;                         // the same in the clock's hours
    bool approximate = false;                        // counted here, not the team's own clock
    std::string ltst;                                // "14:30:07"
    double ltstHours = 0;                            // Mars hours, 0 - 24
    double solarElevation = 0;                       // degrees: ReadSun tells where the Sun stands
};

// At the site, with the mission clock of the lander of that name.
Lander ReadLander(const standardtime::Site& site, const standardtime::StandardTime& standard);
// At the lander's site, or at the clock's longitude on the equator where no site has
// its name.
Lander ReadLander(const standardtime::Mission& mission, const standardtime::StandardTime& standard);

// Selvane's own calendar at a moment of the computer's clock, which it counts in whole
// seconds as the main window does.
struct Selvane {
    std::string date;         // "Mercusol 5 Undecimus 80": the calendar's own names
    std::string marsSolDate;  // "53381.463"
    std::string timeOfSol;    // "11:25:12", in the extended day's mode
};

Selvane ReadSelvane(std::int64_t unixMs);

// In the user's language: "northern spring", ...
std::string SeasonText(standardtime::Season season);

// In the user's language: "52.3° up", "4.0° down", "on the horizon".
std::string SunText(const Sun& sun);

}  // namespace selvane::readout
