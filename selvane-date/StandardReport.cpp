#include "StandardReport.h"

#include "Json.h"
#include "MissionReport.h"
#include "Translate.h"
#include "base/Ascii.h"
#include "base/Gregorian.h"
#include "base/Integers.h"
#include "standardtime/Sites.h"
#include "standardtime/TimeOfSol.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <langinfo.h>
#include <locale.h>
#include <utility>

namespace selvane::date {
namespace {

// Fixed with at most `decimals` places, trailing zeros and a bare point dropped.
std::string UpToDecimals(double value, int decimals)
{
    std::string text = Fixed(value, decimals);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

// "77.4509E 18.4446N", or the longitude alone.
std::string Coordinates(const StandardPlace& place)
{
    std::string text = LongitudeText(place.eastLongitude);
    if (place.latitude)
        text += ' ' + LatitudeText(*place.latitude);
    return text;
}

standardtime::SiteTime SiteTimeOf(const standardtime::StandardTime& standard, const StandardPlace& place)
{
    return standardtime::ComputeSiteTime(standard, place.eastLongitude, place.latitude.value_or(0));
}

// The lander whose site the place is; nullptr for a place given by its coordinates.
const standardtime::Mission* MissionOf(const StandardPlace& place)
{
    return place.name ? standardtime::FindMission(*place.name) : nullptr;
}

// "2026-01-09": the UTC date of an event's moment, which is a whole second. Written
// directly rather than cut from IsoUtcText: a run of many moments writes four a moment.
std::string DateText(double unixSeconds)
{
    if (!(std::fabs(unixSeconds) < 1e13))
        return IsoUtcText(unixSeconds).substr(0, 10);
    const base::CivilDate date
        = base::CivilFromDays(static_cast<std::int64_t>(std::floor(std::round(unixSeconds) / 86400)));
    if (date.year < 0 || date.year > 9999)
        return IsoUtcText(unixSeconds).substr(0, 10);
    std::string text;
    text.reserve(10);
    base::AppendTwoDigits(text, date.year / 100);
    base::AppendTwoDigits(text, date.year % 100);
    text += '-';
    base::AppendTwoDigits(text, date.month);
    text += '-';
    base::AppendTwoDigits(text, date.day);
    return text;
}

std::optional<standardtime::SolDaylight> DaylightOf(double t, const StandardPlace& place)
{
    if (!place.latitude)
        return std::nullopt;
    return standardtime::ComputeSolDaylight(t, place.eastLongitude, *place.latitude);
}

}  // namespace

std::string_view Degree(DegreeStyle style) { return style == DegreeStyle::Sign ? "\xC2\xB0" : " deg"; }

DegreeStyle DegreeStyleForCodeset(std::string_view codeset)
{
    return base::IsUtf8Codeset(codeset) ? DegreeStyle::Sign : DegreeStyle::Ascii;
}

DegreeStyle CurrentDegreeStyle()
{
    // The environment's character set, asked of a locale object of its own: the
    // process's locale stays "C" for everything else. The environment's own locale is
    // tried first, which CharacterLocale would open only to name it.
    locale_t locale = newlocale(LC_CTYPE_MASK, "", nullptr);
    if (locale == nullptr)
        locale = newlocale(LC_CTYPE_MASK, CharacterLocale(), nullptr);
    if (locale == nullptr)
        return DegreeStyle::Ascii;
    const char* codeset = nl_langinfo_l(CODESET, locale);
    const DegreeStyle style = DegreeStyleForCodeset(codeset != nullptr ? codeset : "");
    freelocale(locale);
    return style;
}

std::string LongitudeText(double eastLongitude) { return UpToDecimals(eastLongitude, 4) + 'E'; }

std::string LatitudeText(double latitude)
{
    return UpToDecimals(std::abs(latitude), 4)
        + (latitude < 0 && UpToDecimals(latitude, 4) != "0" ? 'S' : 'N');
}

LineParts StandardLineParts(const standardtime::StandardTime& standard, DegreeStyle style)
{
    // The order in which the parts are left out, first to last: Selvane's own line
    // above already has a Mars Sol Date.
    enum Rank { kMarsSolDate, kSeason, kMarsYear, kSolarLongitude, kCoordinatedMarsTime };

    const readout::Standard figures = readout::ReadStandard(standard);
    std::string solarLongitude = "Ls " + figures.solarLongitude;
    solarLongitude += Degree(style);
    LineParts line;
    line.Add("", "MTC " + figures.mtc, kCoordinatedMarsTime);
    line.Add(", ", "MSD " + figures.marsSolDate, kMarsSolDate);
    line.Add(", ", "Mars Year " + figures.marsYear, kMarsYear);
    line.Add(", ", std::move(solarLongitude), kSolarLongitude);
    // Appended rather than joined with +, which GCC 12 takes for an overlapping copy
    // (-Wrestrict) once inlined.
    std::string season = "(";
    season += standardtime::SeasonName(figures.season);
    season += ')';
    line.Add(" ", std::move(season), kSeason);
    return line;
}

std::string LightTimeText(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 1e9)
        return "-- min -- s";
    const auto whole = static_cast<std::int64_t>(std::llround(seconds));
    const std::int64_t second = whole % 60;
    return std::to_string(whole / 60) + " min " + (second < 10 ? "0" : "") + std::to_string(second) + " s";
}

LineParts EarthMarsLineParts(const standardtime::StandardTime& standard,
    const standardtime::EarthMars& figures, const standardtime::SolarAlignments& events, DegreeStyle style)
{
    // The order in which the parts are left out, first to last: of the two events, the
    // later goes first.
    enum Rank {
        kKilometres,
        kSunDistance,
        kLaterEvent,
        kElongation,
        kSoonerEvent,
        kLightTime,
        kEarthDistance
    };
    const bool conjunctionFirst = events.conjunctionAfter <= events.oppositionAfter;

    std::string elongation = "elongation " + Fixed(figures.solarElongation, 1);
    elongation += Degree(style);
    // Appended rather than joined with +, which GCC 12 takes for an overlapping copy
    // (-Wrestrict) once inlined.
    std::string kilometres = "(";
    kilometres += Fixed(figures.distance * standardtime::kKilometresPerAu / 1e6, 1);
    kilometres += " million km)";
    LineParts line;
    line.Add("", "Earth " + Fixed(figures.distance, 3) + " AU", kEarthDistance);
    line.Add(" ", std::move(kilometres), kKilometres);
    line.Add(", ", "light time " + LightTimeText(figures.lightTime), kLightTime);
    line.Add(", ", std::move(elongation), kElongation);
    line.Add(", ", "Mars " + Fixed(standard.heliocentricDistance, 3) + " AU from the Sun", kSunDistance);
    line.Add(", ", "next conjunction " + DateText(events.conjunctionAfter),
        conjunctionFirst ? kSoonerEvent : kLaterEvent);
    line.Add(", ", "next opposition " + DateText(events.oppositionAfter),
        conjunctionFirst ? kLaterEvent : kSoonerEvent);
    return line;
}

LineParts PlaceLineParts(const StandardPlace& place, const standardtime::SiteTime& site, DegreeStyle style,
    std::string_view mission, std::string_view daylight)
{
    // The order in which the parts are left out, first to last. A site's name says
    // where it is; bare coordinates are the place's name.
    enum Rank {
        kDaylight,
        kCoordinates,
        kAzimuth,
        kHorizonWords,
        kTrueSolarTime,
        kSun,
        kMission,
        kName,
        kMeanSolarTime,
    };

    LineParts line;
    if (place.name) {
        line.Add("", *place.name, kName);
        line.Add("", " (" + Coordinates(place) + ")", kCoordinates);
    } else {
        line.Add("", Coordinates(place), kName);
    }
    line.Add(": ", "LMST " + standardtime::TimeOfSolText(site.localMeanSolarTime), kMeanSolarTime);
    // The mission time is the LMST of the clock's own longitude, so it stands beside it.
    if (!mission.empty())
        line.Add(", ", std::string(mission), kMission);
    line.Add(", ", "LTST " + standardtime::TimeOfSolText(site.localTrueSolarTime), kTrueSolarTime);
    if (place.latitude) {
        // The sign goes into the words.
        const readout::Sun sunAt = readout::ReadSun(site.solarElevation);
        if (sunAt.side == readout::SunSide::OnHorizon) {
            line.Add(", ", "Sun on the horizon", kSun);
        } else {
            std::string sun = "Sun " + sunAt.degrees;
            sun += Degree(style);
            sun += sunAt.side == readout::SunSide::Above ? " above" : " below";
            line.Add(", ", std::move(sun), kSun);
            line.Add("", " the horizon", kHorizonWords);
        }
        std::string azimuth = Fixed(site.solarAzimuth, 1);
        if (azimuth == "360.0")
            azimuth = "0.0";
        azimuth += Degree(style);
        line.Add(", ", "azimuth " + azimuth, kAzimuth);
    }
    if (!daylight.empty())
        line.Add(", ", std::string(daylight), kDaylight);
    return line;
}

JsonObject StandardJson(const standardtime::StandardTime& standard)
{
    JsonObject json;
    json.Add("tt_minus_utc", standard.ttMinusUtc);
    json.Add("mars_sol_date", standard.marsSolDate);
    json.Add("mtc", standardtime::TimeOfSolText(standard.coordinatedMarsTime));
    json.Add("mtc_hours", standard.coordinatedMarsTime);
    json.Add("ls", standard.solarLongitude);
    json.Add("mars_year", standard.marsYear);
    json.Add("season", standardtime::SeasonName(standard.season));
    json.Add("equation_of_time_minutes", standard.equationOfTime * 4);
    json.Add("subsolar_longitude", standard.subsolarLongitude);
    json.Add("solar_declination", standard.solarDeclination);
    json.Add("heliocentric_distance_au", standard.heliocentricDistance);
    const standardtime::EarthMars figures = standardtime::ComputeEarthMars(standard);
    json.Add("earth_distance_au", figures.distance);
    json.Add("light_time_s", figures.lightTime);
    json.Add("solar_elongation", figures.solarElongation);
    // The dates stay the same from one moment to the next for a year or two: a run of
    // many moments writes them again without working them out.
    thread_local standardtime::SolarAlignments lastEvents{};
    thread_local std::array<std::string, 4> lastDates;
    const standardtime::SolarAlignments events = standardtime::FindSolarAlignments(standard.unixSeconds);
    const std::array<double, 4> moments = {
        events.conjunctionBefore, events.conjunctionAfter, events.oppositionBefore, events.oppositionAfter};
    if (lastDates[0].empty()
        || moments
            != std::array{lastEvents.conjunctionBefore, lastEvents.conjunctionAfter,
                lastEvents.oppositionBefore, lastEvents.oppositionAfter}) {
        for (std::size_t i = 0; i < moments.size(); ++i)
            lastDates[i] = std::isfinite(moments[i]) ? DateText(moments[i]) : std::string();
        lastEvents = events;
    }
    constexpr std::array<std::string_view, 4> kNames
        = {"conjunction_before", "conjunction_after", "opposition_before", "opposition_after"};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (lastDates[i].empty())
            json.AddNull(kNames[i]);
        else
            json.Add(kNames[i], lastDates[i]);
    }
    return json;
}

JsonObject PlaceJson(const StandardPlace& place, const standardtime::SiteTime& site)
{
    JsonObject json;
    if (place.name)
        json.Add("name", *place.name);
    else
        json.AddNull("name");
    json.Add("longitude", site.eastLongitude);
    json.Add("latitude", place.latitude);
    json.Add("lmst", standardtime::TimeOfSolText(site.localMeanSolarTime));
    json.Add("lmst_hours", site.localMeanSolarTime);
    json.Add("ltst", standardtime::TimeOfSolText(site.localTrueSolarTime));
    json.Add("ltst_hours", site.localTrueSolarTime);
    json.Add("solar_elevation", place.latitude ? std::optional(site.solarElevation) : std::nullopt);
    json.Add("solar_azimuth", place.latitude ? std::optional(site.solarAzimuth) : std::nullopt);
    return json;
}

std::string FormatSiteList()
{
    std::string list;
    for (const standardtime::Site& site : standardtime::Sites()) {
        std::string line(site.name);
        line.resize(14, ' ');
        std::string longitude = LongitudeText(site.eastLongitude);
        longitude.insert(0, longitude.size() < 10 ? 10 - longitude.size() : 0, ' ');
        std::string latitude = LatitudeText(site.latitude);
        latitude.insert(0, latitude.size() < 9 ? 9 - latitude.size() : 0, ' ');
        line += longitude + latitude + "  ";
        line += site.region;
        list += line + '\n';
    }
    return list;
}

std::vector<LineParts> StandardLineList(
    double t, const std::optional<StandardPlace>& place, DegreeStyle style, bool missions)
{
    const standardtime::StandardTime standard = standardtime::ComputeStandardTime(t);
    std::vector<LineParts> lines = {StandardLineParts(standard, style),
        EarthMarsLineParts(
            standard, standardtime::ComputeEarthMars(standard), standardtime::FindSolarAlignments(t), style)};
    if (place) {
        std::string mission;
        if (const standardtime::Mission* lander = MissionOf(*place))
            mission = MissionText(*lander, standardtime::ComputeMissionTime(*lander, standard));
        std::string daylight;
        if (const std::optional<standardtime::SolDaylight> day = DaylightOf(t, *place))
            daylight = DaylightText(*day, place->eastLongitude, *place->latitude);
        lines.push_back(PlaceLineParts(*place, SiteTimeOf(standard, *place), style, mission, daylight));
    }
    if (missions) {
        for (const standardtime::Mission& mission : standardtime::Missions())
            lines.push_back(MissionLineParts(mission, standard, style));
    }
    return lines;
}

std::string StandardLines(
    double t, const std::optional<StandardPlace>& place, DegreeStyle style, bool missions)
{
    std::string text;
    for (const LineParts& line : StandardLineList(t, place, style, missions))
        text += line.Text() + '\n';
    return text;
}

void AddStandardMembers(JsonObject& json, double t, const std::optional<StandardPlace>& place, bool missions)
{
    const standardtime::StandardTime standard = standardtime::ComputeStandardTime(t);
    json.Add("standard", StandardJson(standard));
    if (place) {
        JsonObject site = PlaceJson(*place, SiteTimeOf(standard, *place));
        const std::optional<standardtime::SolDaylight> day = DaylightOf(t, *place);
        AddDaylightMembers(site, day ? &*day : nullptr, place->eastLongitude, place->latitude.value_or(0));
        if (const standardtime::Mission* lander = MissionOf(*place))
            site.Add("mission", MissionJson(*lander, standard));
        else
            site.AddNull("mission");
        json.Add("site", site);
    }
    if (missions)
        json.Add("missions", MissionsJson(standard));
}

}  // namespace selvane::date
