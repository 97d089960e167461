#include "MarsTimeReadout.h"

#include "base/FloorDivision.h"
#include "calendar/CalendarTables.h"
#include "calendar/MarsDate.h"
#include "platform/qt/Translations.h"
#include "standardtime/Missions.h"
#include "standardtime/TimeOfSol.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace selvane::marstime {

namespace {

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Readout Make(const QString& label, const QString& value, const QString& spokenLabel = {})
{
    return {label, value, (spokenLabel.isEmpty() ? label : spokenLabel) + QLatin1Char(' ') + value};
}

// A time of sol as a clock shows it: the second that has begun.
QString SolClock(double hours) { return QString::fromStdString(standardtime::TimeOfSolText(hours)); }

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// What a cell shows where there is nothing to show.
QString None() { return QStringLiteral("\u2013"); }

}  // namespace

MarsTimeClock::MarsTimeClock(const QTimeZone& zone)
    : m_zone(zone)
{
}

MarsTimeReadout MarsTimeClock::At(std::int64_t unixMs, std::span<const standardtime::Site* const> landers)
{
    const double seconds = static_cast<double>(unixMs) / 1000;
    m_standard = standardtime::ComputeStandardTime(seconds);
    MarsTimeReadout readout;
    const QDate today = ReadEarth(unixMs, readout);
    ReadStandard(readout);
    ReadSelvane(unixMs, readout);
    for (const standardtime::Site* site : landers)
        readout.landers.push_back(ReadLander(*site, seconds, today));
    return readout;
}

QDate MarsTimeClock::ReadEarth(std::int64_t unixMs, MarsTimeReadout& readout) const
{
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(unixMs, QTimeZone::utc());
    const QString earthFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    readout.utc = Make(tr("UTC"), utc.toString(earthFormat));
    const QDateTime local = utc.toTimeZone(m_zone);
    readout.zone = local.timeZoneAbbreviation();
    if (readout.zone.isEmpty())
        readout.zone = m_zone.displayName(local, QTimeZone::OffsetName);
    readout.local = Make(tr("Local time"), local.toString(earthFormat) + QLatin1Char(' ') + readout.zone);
    return local.date();
}

void MarsTimeClock::ReadStandard(MarsTimeReadout& readout) const
{
    readout.mtc = Make(tr("MTC"), SolClock(m_standard.coordinatedMarsTime));
    readout.marsSolDate = Make(tr("Mars Sol Date"), QString::number(m_standard.marsSolDate, 'f', 5));
    readout.marsYear = Make(tr("Mars Year"), QString::number(m_standard.marsYear));
    // Cut, not rounded, to a tenth, so that it never reads 360.0 in the year before the next.
    readout.ls = Make(tr("Ls"),
        QString::number(std::floor(m_standard.solarLongitude * 10) / 10, 'f', 1) + QStringLiteral("\u00b0"));
    QString season;
    switch (m_standard.season) {
    case standardtime::Season::Spring:
        season = tr("northern spring");
        break;
    case standardtime::Season::Summer:
        season = tr("northern summer");
        break;
    case standardtime::Season::Autumn:
        season = tr("northern autumn");
        break;
    case standardtime::Season::Winter:
        season = tr("northern winter");
        break;
    }
    readout.season = Make(tr("Season"), season);
}

// Selvane's own calendar counts whole seconds of the computer's clock, as the main
// window does; its names are the calendar's own and stay as they are.
void MarsTimeClock::ReadSelvane(std::int64_t unixMs, MarsTimeReadout& readout)
{
    const std::int64_t wholeSeconds = base::FloorDiv(unixMs, std::int64_t{1000});
    const double selvaneSolDate = MarsSolDateAt(wholeSeconds);
    const int solNumber = SolNumberOf(selvaneSolDate);
    const MarsDate date = MarsDateOfSol(solNumber);
    readout.selvaneDate = Make(tr("Date"),
        QStringLiteral("%1 %2 %3 %4")
            .arg(QLatin1String(g_weeksolNames[date.weeksol]))
            .arg(date.sol)
            .arg(QLatin1String(g_monthNames[date.month - 1]))
            .arg(date.year),
        tr("Selvane date"));
    readout.selvaneSolDate
        = Make(tr("Mars Sol Date"), QString::number(selvaneSolDate, 'f', 3), tr("Selvane's Mars Sol Date"));
    const TimeOfSol time = TimeOfSolAt(selvaneSolDate, solNumber, ModeExtendedDay).value_or(TimeOfSol{});
    readout.selvaneTime = Make(tr("Time of sol"),
        TwoDigits(time.hours) + QLatin1Char(':') + TwoDigits(time.minutes) + QLatin1Char(':')
            + TwoDigits(time.seconds),
        tr("Selvane time of sol"));
}

LanderReadout MarsTimeClock::ReadLander(
    const standardtime::Site& site, double unixSeconds, const QDate& today)
{
    LanderReadout row;
    row.site = &site;
    row.name = FromView(site.name);
    const standardtime::SiteTime place
        = standardtime::ComputeSiteTime(m_standard, site.eastLongitude, site.latitude);
    row.ltst = SolClock(place.localTrueSolarTime);
    row.sun = SunText(place.solarElevation);
    row.sunUp = place.solarElevation > 0;

    QString spoken = row.name;
    row.sol = None();
    row.missionTime = None();
    if (const standardtime::Mission* mission = standardtime::FindMission(site.name)) {
        const standardtime::MissionTime clock = standardtime::ComputeMissionTime(*mission, m_standard);
        row.approximate = mission->clock == standardtime::MissionClock::Approximate;
        if (!mission->ended.empty()) {
            const QDate ended = QDate::fromString(FromView(mission->ended), Qt::ISODate);
            row.ended = QLocale().toString(ended, tr("d MMM yyyy", "the date of a lander's last contact"));
            spoken += tr(" (ended %1)").arg(row.ended);
        }
        if (clock.sol) {
            row.sol = QString::number(*clock.sol);
            row.missionTime = QString::fromStdString(standardtime::MissionTimeText(*mission, clock));
            spoken += row.approximate ? tr(", sol %1 (approximate), %2") : tr(", sol %1, %2");
            spoken = spoken.arg(row.sol, row.missionTime);
        } else {
            spoken += tr(", before its first sol");
        }
    }
    spoken += tr(", LTST %1, Sun %2").arg(row.ltst, row.sun);
    spoken += ReadDaylight(DaylightOf(site, unixSeconds), today, row);
    row.spoken = spoken;
    return row;
}

QString MarsTimeClock::SunText(double elevation)
{
    const QString degrees = QString::number(std::abs(elevation), 'f', 1);
    if (degrees == QLatin1String("0.0"))
        return tr("on the horizon");
    return elevation > 0 ? tr("%1\u00b0 up").arg(degrees) : tr("%1\u00b0 down").arg(degrees);
}

// Fills the row's sunrise and sunset; returns what a screen reader adds for them.
QString MarsTimeClock::ReadDaylight(
    const standardtime::SolDaylight& daylight, const QDate& today, LanderReadout& row) const
{
    switch (daylight.daylight) {
    case standardtime::Daylight::PolarDay:
        row.sunrise = tr("polar day");
        row.sunset = None();
        return tr(", polar day");
    case standardtime::Daylight::PolarNight:
        row.sunrise = tr("polar night");
        row.sunset = None();
        return tr(", polar night");
    case standardtime::Daylight::DayAndNight:
        break;
    }
    row.sunrise = daylight.sunrise ? EarthTime(*daylight.sunrise, today) : None();
    row.sunset = daylight.sunset ? EarthTime(*daylight.sunset, today) : None();
    QString spoken;
    if (daylight.sunrise)
        spoken += tr(", sunrise %1").arg(row.sunrise);
    if (daylight.sunset)
        spoken += tr(", sunset %1").arg(row.sunset);
    return spoken;
}

const standardtime::SolDaylight& MarsTimeClock::DaylightOf(const standardtime::Site& site, double unixSeconds)
{
    for (Cached& cached : m_daylight) {
        if (cached.site != &site)
            continue;
        if (unixSeconds < cached.daylight.solStart || unixSeconds >= cached.daylight.solEnd)
            cached.daylight
                = standardtime::ComputeSolDaylight(unixSeconds, site.eastLongitude, site.latitude);
        return cached.daylight;
    }
    m_daylight.push_back(
        {&site, standardtime::ComputeSolDaylight(unixSeconds, site.eastLongitude, site.latitude)});
    return m_daylight.back().daylight;
}

// A moment of the Earth as the local clock shows it, to the minute, with the date when it
// is not today. (A weekday would read "Sun 09:55", the Sun's own name.)
QString MarsTimeClock::EarthTime(double unixSeconds, const QDate& today) const
{
    const QDateTime moment
        = QDateTime::fromMSecsSinceEpoch(static_cast<std::int64_t>(std::floor(unixSeconds * 1000)), m_zone);
    if (moment.date() == today)
        return moment.toString(QStringLiteral("HH:mm"));
    return platform::TextLocale().toString(
        moment, tr("d MMM HH:mm", "a sunrise or sunset on another day than today"));
}

}  // namespace selvane::marstime
