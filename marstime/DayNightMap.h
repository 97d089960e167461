#pragma once

#include "standardtime/DayNight.h"
#include "standardtime/Sites.h"

#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <vector>

class QPainter;

// A map of Mars's day and night sides: east longitude 0 to 360 across, latitude 90 N
// to 90 S down, lines every 30 degrees, the night side shaded with a soft twilight
// edge, the point under the Sun and the landers. Drawn as vectors at any scale; it
// repaints only when the Sun's point has moved by a device pixel, not at every tick.
class DayNightMap final : public QWidget {
    Q_OBJECT

public:
    explicit DayNightMap(QWidget* parent = nullptr);

    // Where the Sun is overhead now.
    void SetSubsolarPoint(mars::SurfacePoint subsolar);
    // The landers to emphasise, out of all of mars::Sites().
    void SetChosenLanders(const std::vector<const mars::Site*>& landers);

    // The Sun's point the picture shows: the last one that moved it.
    mars::SurfacePoint DrawnSubsolarPoint() const { return m_drawn; }
    // The map inside the widget, and where a point of Mars lies on it (logical pixels).
    QRectF MapRect() const;
    QPointF PointOf(mars::SurfacePoint point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PaintNight(QPainter& painter, const QRectF& map) const;
    void PaintGrid(QPainter& painter, const QRectF& map) const;
    void PaintSun(QPainter& painter) const;
    void PaintLanders(QPainter& painter, const QRectF& map) const;
    void Describe();
    QPointF DevicePointOf(mars::SurfacePoint point) const;

    mars::SurfacePoint m_latest;
    mars::SurfacePoint m_drawn;
    std::vector<const mars::Site*> m_chosen;
};
