#pragma once

#include "standardtime/EarthMars.h"
#include "standardtime/StandardTime.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <vector>

class QFontMetricsF;
class QPainter;

namespace selvane::marstime {

// Earth and Mars in their orbits, seen from the north of the ecliptic (of J2000), to
// scale, the Sun at the centre and the equinox to the right: both planets at the
// moment, Mars's perihelion and aphelion and the points of its orbit where Ls is 0, 90,
// 180 and 270 degrees, and the line between the planets with the time light takes
// along it. Drawn as vectors at any scale; it repaints only when a planet has moved by
// a device pixel or the light time's text has changed, not at every tick.
class OrbitView final : public QWidget {
    Q_OBJECT

public:
    explicit OrbitView(QWidget* parent = nullptr);

    // The moment to show, as Unix seconds, or as its standard time when the caller has it.
    void SetMoment(double unixSeconds);
    void SetMoment(const standardtime::StandardTime& standard);

    // What the picture shows: the figures of the last moment that changed it.
    const standardtime::EarthMars& DrawnFigures() const { return m_drawn; }
    double DrawnSunDistance() const { return m_drawnSunDistance; }        // Mars's, AU
    double DrawnSolarLongitude() const { return m_drawnSolarLongitude; }  // Ls, degrees

    // A marked point of Mars's orbit: its perihelion, its aphelion, Ls 0, 90, 180, 270.
    struct OrbitMark {
        QString label;
        standardtime::EclipticPosition at;
    };
    const std::vector<OrbitMark>& Marks() const { return m_marks; }

    // Where a heliocentric position lies in the widget (logical pixels; only x and y
    // count), and the scale of the picture.
    QPointF PointOf(const standardtime::EclipticPosition& position) const;
    double PixelsPerAu() const;

    // "20 min 03 s": the light time's text along the line between the planets.
    QString LightTimeText() const;
    static QString LightText(double seconds);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildOrbits(double unixSeconds);
    void PaintOrbits(QPainter& painter) const;
    void PaintMarks(QPainter& painter) const;
    void PaintPlanets(QPainter& painter) const;
    QRectF MarkLabelBox(const OrbitMark& mark, const QFontMetricsF& metrics) const;
    void Describe();
    QSizeF MarginPixels() const;

    double m_orbitsMoment = 0;  // the moment the orbits were traced around, Unix seconds
    bool m_haveOrbits = false;
    bool m_haveDrawn = false;
    std::vector<standardtime::EclipticPosition> m_earthOrbit;
    std::vector<standardtime::EclipticPosition> m_marsOrbit;
    std::vector<OrbitMark> m_marks;
    standardtime::EarthMars m_drawn;
    double m_drawnSunDistance = 0;
    double m_drawnSolarLongitude = 0;
};

}  // namespace selvane::marstime
