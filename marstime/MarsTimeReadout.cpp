#include "MarsTimeReadout.h"

#include "platform/qt/Translations.h"
#include "readout/Readout.h"
#include "standardtime/Missions.h"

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

// What a cell shows where there is nothing to show.
QString None() { return QStringLiteral("\u2013"); }

}  // namespace

MarsTimeReader::MarsTimeReader(const QTimeZone& zone)
    : m_zone(zone)
{
}

MarsTimeReadout MarsTimeReader::At(std::int64_t unixMs, std::span<const standardtime::Site* const> landers)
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

QDate MarsTimeReader::ReadEarth(std::int64_t unixMs, MarsTimeReadout& readout) const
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

void MarsTimeReader::ReadStandard(MarsTimeReadout& readout) const
{
    const readout::Standard standard = readout::ReadStandard(m_standard);
    readout.mtc = Make(tr("MTC"), FromView(standard.mtc));
    readout.marsSolDate = Make(tr("Mars Sol Date"), FromView(standard.marsSolDate));
    readout.marsYear = Make(tr("Mars Year"), FromView(standard.marsYear));
    readout.ls = Make(tr("Ls"), FromView(standard.solarLongitude) + QStringLiteral("\u00b0"));
    readout.season = Make(tr("Season"), FromView(readout::SeasonText(standard.season)));
}

void MarsTimeReader::ReadSelvane(std::int64_t unixMs, MarsTimeReadout& readout)
{
    const readout::Selvane selvane = readout::ReadSelvane(unixMs);
    readout.selvaneDate = Make(tr("Date"), FromView(selvane.date), tr("Selvane date"));
    readout.selvaneSolDate
        = Make(tr("Mars Sol Date"), FromView(selvane.marsSolDate), tr("Selvane's Mars Sol Date"));
    readout.selvaneTime = Make(tr("Time of sol"), FromView(selvane.timeOfSol), tr("Selvane time of sol"));
}

LanderReadout MarsTimeReader::ReadLander(
    const standardtime::Site& site, double unixSeconds, const QDate& today)
{
    const readout::Lander lander = readout::ReadLander(site, m_standard);
    LanderReadout row;
    row.site = &site;
    row.name = FromView(site.name);
    row.ltst = FromView(lander.ltst);
    row.sun = FromView(readout::SunText(readout::ReadSun(lander.solarElevation)));
    row.sunUp = lander.solarElevation > 0;

    QString spoken = row.name;
    row.sol = None();
    row.missionTime = None();
    if (const standardtime::Mission* mission = lander.mission) {
        row.approximate = lander.approximate;
        if (!mission->ended.empty()) {
            const QDate ended = QDate::fromString(FromView(mission->ended), Qt::ISODate);
            row.ended = QLocale().toString(ended, tr("d MMM yyyy", "the date of a lander's last contact"));
            spoken += tr(" (ended %1)").arg(row.ended);
        }
        if (lander.sol) {
            row.sol = QString::number(*lander.sol);
            row.missionTime = FromView(lander.missionTime);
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

// Fills the row's sunrise and sunset; returns what a screen reader adds for them.
QString MarsTimeReader::ReadDaylight(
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

const standardtime::SolDaylight& MarsTimeReader::DaylightOf(
    const standardtime::Site& site, double unixSeconds)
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
QString MarsTimeReader::EarthTime(double unixSeconds, const QDate& today) const
{
    const QDateTime moment
        = QDateTime::fromMSecsSinceEpoch(static_cast<std::int64_t>(std::floor(unixSeconds * 1000)), m_zone);
    if (moment.date() == today)
        return moment.toString(QStringLiteral("HH:mm"));
    return platform::TextLocale().toString(
        moment, tr("d MMM HH:mm", "a sunrise or sunset on another day than today"));
}

}  // namespace selvane::marstime
