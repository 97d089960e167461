#pragma once

#include "standardtime/Sites.h"
#include "standardtime/StandardTime.h"
#include "standardtime/SunPath.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>
#include <optional>

class QPainter;

namespace selvane::marstime {

// The Sun's elevation at one place through its local sol, LTST 0 to 24 across and 90
// degrees up to 90 down, as a curve over the horizon: sunrise and sunset marked on the
// horizon, the highest point with its elevation, the moment as the Sun on the curve, a
// polar day or night said in words. The path comes from standardtime and is worked out
// again only when the place or the sol changes; the picture repaints only when the
// Sun's point has moved by a device pixel. Drawn as vectors at any scale.
class SunPathView final : public QWidget {
    Q_OBJECT

public:
    explicit SunPathView(QWidget* parent = nullptr);

    // The place whose Sun is drawn: a lander's or any other (its name is shown); none
    // says that no lander is chosen. The name's text must outlive the view's use of it.
    void SetSite(const std::optional<standardtime::Site>& site);
    const std::optional<standardtime::Site>& Site() const { return m_site; }
    // The moment to show, as Unix seconds, or as its standard time when the caller has it.
    void SetMoment(double unixSeconds);
    void SetMoment(const standardtime::StandardTime& standard);

    // What the picture shows, when there is a place: the sol's path, and the moment's
    // point on it as last drawn.
    const std::optional<standardtime::SunPath>& Path() const { return m_path; }
    standardtime::SunPathPoint DrawnMoment() const { return m_drawn; }

    // The chart inside the widget, and where an LTST (Mars hours) and an elevation
    // (degrees) lie on it, in logical pixels.
    QRectF ChartRect() const;
    QPointF PointOf(double ltst, double elevation) const;
    // "05:56": an LTST (Mars hours, 0 - 24) to the nearest minute.
    static QString HoursText(double ltst);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Ctrl+C copies what the picture shows, as its description says it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PaintSky(QPainter& painter, const QRectF& chart) const;
    void PaintGrid(QPainter& painter, const QRectF& chart) const;
    void PaintCurve(QPainter& painter) const;
    void PaintMarks(QPainter& painter, const QRectF& chart) const;
    void PaintSun(QPainter& painter) const;
    void Describe();
    double MarkScale() const;
    // Hours between the labels of LTST: 6, or 12 or 24 where they would crowd.
    int HourStep(const QRectF& chart) const;

    std::optional<standardtime::Site> m_site;
    std::optional<standardtime::SunPath> m_path;
    double m_moment = 0;
    bool m_haveMoment = false;
    standardtime::SunPathPoint m_drawn;
    // The chart's place, for the widget's size (and font) it was worked out at.
    mutable QRectF m_chart;
    mutable QSize m_chartFor;
};

}  // namespace selvane::marstime
