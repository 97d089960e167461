#pragma once

#include "standardtime/Daylight.h"
#include "standardtime/Sites.h"
#include "standardtime/StandardTime.h"

#include <QCoreApplication>
#include <QString>
#include <QTimeZone>
#include <cstdint>
#include <span>
#include <vector>

namespace selvane::marstime {

// The texts of the Mars Time window at one moment: each readout as shown and as a
// screen reader speaks it, label first.
struct Readout {
    QString label;   // "MTC"
    QString value;   // "14:02:11"
    QString spoken;  // "MTC 14:02:11"
};

struct LanderReadout {
    const standardtime::Site* site = nullptr;
    bool approximate = false;  // the sol is counted here, not the mission's own clock
    QString name;              // "Curiosity"
    QString ended;             // the date of the last contact, "11 Nov 1982"; empty while the mission goes on
    QString sol;               // "5089"; "–" before the first sol
    QString missionTime;       // "14:02:11"; "–" before the first sol
    QString ltst;              // "14:30:07"
    QString sun;               // "52.3° up", "4.0° down"
    bool sunUp = false;        // the Sun above the horizon
    QString sunrise;           // local Earth time "06:12", "2 Mar 06:12" on another day; "polar day"
    QString sunset;            // likewise; "–" when the Sun does not set in this sol
    QString spoken;            // "Curiosity, sol 5089, 14:02:11, LTST 14:30:07, Sun 52.3° up, ...",
                               // "Viking 1 (ended 11 Nov 1982), sol 17281 (approximate), ..."
};

struct MarsTimeReadout {
    QString zone;  // of the local time: "CET", or an offset where the zone has no abbreviation
    Readout utc;
    Readout local;
    Readout mtc;
    Readout marsSolDate;
    Readout marsYear;
    Readout ls;
    Readout season;
    Readout selvaneDate;
    Readout selvaneSolDate;
    Readout selvaneTime;
    std::vector<LanderReadout> landers;  // in the order asked for
};

// Reads the readouts of a moment: the Mars figures as readout/ gives them, the Earth's
// in the window's time zone; remembers each lander's sunrise and sunset for the rest of
// its local sol, so that the once-a-second update does not search for them again.
class MarsTimeReader {
    Q_DECLARE_TR_FUNCTIONS(MarsTimeReader)

public:
    explicit MarsTimeReader(const QTimeZone& zone);

    MarsTimeReadout At(std::int64_t unixMs, std::span<const standardtime::Site* const> landers);
    // The standard time of the last At.
    const standardtime::StandardTime& Standard() const { return m_standard; }

private:
    QDate ReadEarth(std::int64_t unixMs, MarsTimeReadout& readout) const;
    void ReadStandard(MarsTimeReadout& readout) const;
    static void ReadSelvane(std::int64_t unixMs, MarsTimeReadout& readout);
    LanderReadout ReadLander(const standardtime::Site& site, double unixSeconds, const QDate& today);
    QString ReadDaylight(
        const standardtime::SolDaylight& daylight, const QDate& today, LanderReadout& row) const;
    const standardtime::SolDaylight& DaylightOf(const standardtime::Site& site, double unixSeconds);
    QString EarthTime(double unixSeconds, const QDate& today) const;

    QTimeZone m_zone;
    standardtime::StandardTime m_standard;
    struct Cached {
        const standardtime::Site* site;
        standardtime::SolDaylight daylight;
    };
    std::vector<Cached> m_daylight;
};

}  // namespace selvane::marstime
