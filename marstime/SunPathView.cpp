#include "SunPathView.h"

#include "ViewDrawing.h"
#include "platform/qt/Window.h"
#include "standardtime/StandardTime.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>
#include <utility>

namespace selvane::marstime {

namespace {

// The chart's own colours, beside those it shares with the map (ViewDrawing.h).
constexpr QRgb kHorizon = qRgba(0xff, 0xff, 0xff, 230);
constexpr QRgb kCurveEdge = qRgba(0, 0, 0, 150);
// Texts in the chart stand on dark plates, white on them, as the map's names do.
constexpr QRgb kPlate = qRgba(0, 0, 0, 150);

QFont CaptionFont(const QFont& font)
{
    QFont caption = font;
    caption.setBold(true);
    return caption;
}

// "60°", "−30°": a true minus, as a table of figures has it.
QString DegreesText(double degrees, int decimals)
{
    const QString number = QString::number(std::abs(degrees), 'f', decimals);
    const bool negative = degrees < 0 && number != QString::number(0.0, 'f', decimals);
    return (negative ? QStringLiteral("\u2212") : QString()) + number + QStringLiteral("\u00b0");
}

QString HourLabel(int hours) { return QStringLiteral("%1:00").arg(hours, 2, 10, QLatin1Char('0')); }

QString SiteName(const standardtime::Site& site)
{
    return QString::fromUtf8(site.name.data(), static_cast<qsizetype>(site.name.size()));
}

// The room the labels and the caption take around the chart.
QMarginsF LabelMargins(const QFont& font)
{
    const QFontMetricsF metrics(LabelFont(font));
    const QFontMetricsF caption(CaptionFont(font));
    return {metrics.horizontalAdvance(DegreesText(-90, 0)) + 8, caption.height() + 6,
        metrics.horizontalAdvance(HourLabel(24)) / 2 + 2, metrics.height() + 6};
}

void DrawPlate(QPainter& painter, const QRectF& box, const QString& text)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kPlate));
    painter.drawRoundedRect(box, 2, 2);
    painter.setPen(QColor(Qt::white));
    painter.drawText(box, Qt::AlignCenter, text);
}

// A plate's box for `text` with its corner (the side `towards`) at `corner`, moved
// inside `within` where it would leave it.
QRectF PlateBox(const QFontMetricsF& metrics, const QString& text, QPointF corner, Qt::Alignment towards,
    const QRectF& within)
{
    const QSizeF size(metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
    QRectF box(corner, size);
    if (towards & Qt::AlignLeft)
        box.moveRight(corner.x());
    if (towards & Qt::AlignTop)
        box.moveBottom(corner.y());
    if (towards & Qt::AlignHCenter)
        box.moveLeft(corner.x() - size.width() / 2);
    box.moveLeft(
        std::clamp(box.left(), within.left(), std::max(within.left(), within.right() - size.width())));
    box.moveTop(std::clamp(box.top(), within.top(), std::max(within.top(), within.bottom() - size.height())));
    return box;
}

// Whether a line of the curve passes through a box.
bool Crosses(const QLineF& segment, const QRectF& box)
{
    if (box.contains(segment.p1()) || box.contains(segment.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()}, {box.topRight(), box.bottomRight()},
        {box.bottomRight(), box.bottomLeft()}, {box.bottomLeft(), box.topLeft()}};
    return std::any_of(std::begin(edges), std::end(edges),
        [&segment](const QLineF& edge) { return segment.intersects(edge) == QLineF::BoundedIntersection; });
}

}  // namespace

SunPathView::SunPathView(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(tr("Sun's path"));
    Describe();
}

void SunPathView::SetSite(const std::optional<standardtime::Site>& site)
{
    const auto same = [](const standardtime::Site& a, const standardtime::Site& b) {
        return a.name == b.name && a.eastLongitude == b.eastLongitude && a.latitude == b.latitude;
    };
    if (site.has_value() == m_site.has_value() && (!site || same(*site, *m_site)))
        return;
    m_site = site;
    m_path.reset();
    if (m_haveMoment)
        SetMoment(m_moment);
    Describe();
    update();
}

void SunPathView::SetMoment(double unixSeconds)
{
    if (std::isfinite(unixSeconds))
        SetMoment(standardtime::ComputeStandardTime(unixSeconds));
}

void SunPathView::SetMoment(const standardtime::StandardTime& standard)
{
    const double unixSeconds = standard.unixSeconds;
    if (!std::isfinite(unixSeconds))
        return;
    m_moment = unixSeconds;
    m_haveMoment = true;
    if (!m_site)
        return;
    bool changed = false;
    if (!m_path || unixSeconds < m_path->solStart || unixSeconds >= m_path->solEnd) {
        m_path = standardtime::ComputeSunPath(unixSeconds, m_site->eastLongitude, m_site->latitude);
        changed = true;
    }
    const standardtime::SiteTime at
        = standardtime::ComputeSiteTime(standard, m_site->eastLongitude, m_site->latitude);
    // The clock's LTST, read as a time of this sol: a moment found at its midnight
    // belongs to its start, not to its end.
    const double expected = (unixSeconds - m_path->solStart) / (m_path->solEnd - m_path->solStart) * 24;
    const double ltst = std::clamp(
        at.localTrueSolarTime + 24 * std::round((expected - at.localTrueSolarTime) / 24), 0.0, 24.0);
    const standardtime::SunPathPoint point{ltst, at.solarElevation};
    const double ratio = devicePixelRatioF();
    const QPointF from = PointOf(m_drawn.ltst, m_drawn.elevation) * ratio;
    const QPointF to = PointOf(point.ltst, point.elevation) * ratio;
    if (!changed && std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())) < 1)
        return;
    m_drawn = point;
    if (changed)
        Describe();
    update();
}

QRectF SunPathView::ChartRect() const
{
    // Kept for its size and font: the margins' font metrics would cost more than all the
    // rest of a second's moment.
    if (m_chartFor != size()) {
        const QRectF room = QRectF(rect()) - LabelMargins(font());
        m_chart = {std::round(room.left()), std::round(room.top()), std::max(0.0, std::round(room.width())),
            std::max(0.0, std::round(room.height()))};
        m_chartFor = size();
    }
    return m_chart;
}

QPointF SunPathView::PointOf(double ltst, double elevation) const
{
    const QRectF chart = ChartRect();
    return {chart.left() + ltst / 24 * chart.width(), chart.top() + (90 - elevation) / 180 * chart.height()};
}

QString SunPathView::HoursText(double ltst)
{
    // To the nearest minute, as an almanac gives a sunrise; the sol's last minute stays
    // in it.
    const long long minutes = std::clamp(std::llround(ltst * 60), 0LL, 24LL * 60 - 1);
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

double SunPathView::MarkScale() const { return marstime::MarkScale(font()); }

int SunPathView::HourStep(const QRectF& chart) const
{
    const double room = QFontMetricsF(LabelFont(font())).horizontalAdvance(HourLabel(24)) + kLabelGap;
    for (const int step : {6, 12}) {
        if (step * chart.width() / 24 >= room)
            return step;
    }
    return 24;
}

QSize SunPathView::sizeHint() const { return {300, 300}; }

QSize SunPathView::minimumSizeHint() const
{
    const QMarginsF margins = LabelMargins(font());
    return {static_cast<int>(std::ceil(160 + margins.left() + margins.right())),
        static_cast<int>(std::ceil(120 + margins.top() + margins.bottom()))};
}

void SunPathView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        m_chartFor = {};
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        update();
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(tr("Sun's path"));
        Describe();
        update();
    }
}

void SunPathView::keyPressEvent(QKeyEvent* event)
{
    if (!CopyDescription(*this, *event))
        QWidget::keyPressEvent(event);
}

void SunPathView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::WindowText);
    if (!m_site) {
        painter.setPen(text);
        painter.drawText(
            rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, accessibleDescription());
    } else if (const QRectF chart = ChartRect(); chart.width() >= 2 && chart.height() >= 2) {
        // The caption: whose Sun it is, and on the right what the chart shows.
        painter.setPen(text);
        painter.setFont(LabelFont(font()));
        const QString axes = tr("the Sun's elevation by LTST");
        const double axesWidth = QFontMetricsF(painter.font()).horizontalAdvance(axes);
        const double baseline = chart.top() - 6 - QFontMetricsF(CaptionFont(font())).descent();
        const bool roomForAxes = axesWidth < chart.width() / 2;
        if (roomForAxes)
            painter.drawText(QPointF(chart.right() - axesWidth, baseline), axes);
        painter.setFont(CaptionFont(font()));
        QString title = SiteName(*m_site);
        //: %1 is a lander's name, %2 the region where it stands: "Curiosity (Gale crater)".
        if (!m_site->region.empty())
            title = tr("%1 (%2)").arg(title,
                QString::fromUtf8(m_site->region.data(), static_cast<qsizetype>(m_site->region.size())));
        const double room = chart.width() - (roomForAxes ? axesWidth + 12 : 0);
        painter.drawText(QPointF(chart.left(), baseline),
            QFontMetricsF(painter.font()).elidedText(title, Qt::ElideRight, room));

        PaintSky(painter, chart);
        painter.save();
        painter.setClipRect(chart);
        PaintGrid(painter, chart);
        if (m_path)
            PaintCurve(painter);
        painter.restore();
        painter.setFont(LabelFont(font()));
        if (m_path) {
            PaintMarks(painter, chart);
            PaintSun(painter);
        }

        // The chart's edge and its labels, outside it in the window's own colours.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(
            platform::Legible(palette().color(QPalette::Dark), {palette().color(QPalette::Window)}));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(chart.toRect().adjusted(-1, -1, 0, 0));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(text);
        const QFontMetricsF metrics(painter.font());
        for (int elevation = -60; elevation <= 60; elevation += 30) {
            const QString label = DegreesText(elevation, 0);
            const double y = PointOf(0, elevation).y();
            painter.drawText(
                QPointF(chart.left() - 5 - metrics.horizontalAdvance(label), y + metrics.ascent() / 2 - 1),
                label);
        }
        const int step = HourStep(chart);
        for (int hours = 0; hours <= 24; hours += step) {
            const QString label = HourLabel(hours);
            const double x = PointOf(hours, 0).x();
            painter.drawText(
                QPointF(x - metrics.horizontalAdvance(label) / 2, chart.bottom() + 3 + metrics.ascent()),
                label);
        }
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect
            = (m_site ? ChartRect().toAlignedRect().adjusted(-4, -4, 4, 4) : rect().adjusted(1, 1, -1, -1))
                  .intersected(rect());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void SunPathView::PaintSky(QPainter& painter, const QRectF& chart) const
{
    painter.fillRect(chart, QColor::fromRgb(kDay));
    // The twilight as the map's, in steps of its veils blended into one gradient.
    const double horizon = PointOf(0, 0).y();
    const double deep = PointOf(0, -kTwilightDepth).y();
    QLinearGradient night(QPointF(0, horizon), QPointF(0, deep));
    for (double depth = 0; depth <= kTwilightDepth + 1e-9; depth += kTwilightStep) {
        const double opacity = TwilightOpacity(depth);
        night.setColorAt(depth / kTwilightDepth,
            QColor(
                qRed(kNight), qGreen(kNight), qBlue(kNight), static_cast<int>(std::lround(255 * opacity))));
    }
    night.setSpread(QGradient::PadSpread);
    painter.fillRect(QRectF(chart.left(), horizon, chart.width(), chart.bottom() - horizon), night);
}

void SunPathView::PaintGrid(QPainter& painter, const QRectF& chart) const
{
    QPen pen(QColor::fromRgba(kGrid));
    pen.setCosmetic(true);
    pen.setWidthF(1);
    painter.setPen(pen);
    for (int elevation = -60; elevation <= 60; elevation += 30) {
        if (elevation == 0)
            continue;
        const double y = PointOf(0, elevation).y();
        painter.drawLine(QPointF(chart.left(), y), QPointF(chart.right(), y));
    }
    const int step = 3 * chart.width() / 24 >= kLineRoom ? 3 : 6;
    for (int hours = step; hours < 24; hours += step) {
        const double x = PointOf(hours, 0).x();
        painter.drawLine(QPointF(x, chart.top()), QPointF(x, chart.bottom()));
    }
    const double y = PointOf(0, 0).y();
    painter.setPen(QPen(QColor::fromRgba(kHorizon), 1.5 * MarkScale()));
    painter.drawLine(QPointF(chart.left(), y), QPointF(chart.right(), y));
}

void SunPathView::PaintCurve(QPainter& painter) const
{
    QPainterPath curve;
    for (const standardtime::SunPathPoint& point : m_path->points) {
        const QPointF at = PointOf(point.ltst, point.elevation);
        if (curve.elementCount() == 0)
            curve.moveTo(at);
        else
            curve.lineTo(at);
    }
    const double scale = MarkScale();
    painter.setBrush(Qt::NoBrush);
    QPen edge(QColor::fromRgba(kCurveEdge), 4.5 * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(edge);
    painter.drawPath(curve);
    QPen line(QColor(Qt::white), 2 * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(line);
    painter.drawPath(curve);
}

void SunPathView::PaintMarks(QPainter& painter, const QRectF& chart) const
{
    const QFontMetricsF metrics(painter.font());
    const double scale = MarkScale();
    const double tick = 5 * scale;
    // Sunrise and sunset: a tick across the horizon, each time above it on the side
    // away from the curve, which climbs to the right of a sunrise and falls to the left
    // of a sunset.
    const auto crossing = [&](double ltst, const QString& label, Qt::Alignment side) {
        const QPointF at = PointOf(ltst, 0);
        painter.setPen(QPen(QColor(Qt::white), 2 * scale));
        painter.drawLine(at - QPointF(0, tick), at + QPointF(0, tick));
        const QPointF corner = at + QPointF(side & Qt::AlignLeft ? -4 : 4, -tick - 2);
        DrawPlate(painter, PlateBox(metrics, label, corner, side | Qt::AlignTop, chart), label);
    };
    if (m_path->sunrise)
        crossing(*m_path->sunrise, tr("sunrise %1").arg(HoursText(*m_path->sunrise)), Qt::AlignLeft);
    if (m_path->sunset)
        crossing(*m_path->sunset, tr("sunset %1").arg(HoursText(*m_path->sunset)), Qt::AlignRight);

    // The highest point and its elevation: above it, else beside or below it, wherever
    // the label covers neither the curve nor the horizon.
    const QPointF top = PointOf(m_path->highest.ltst, m_path->highest.elevation);
    painter.setPen(QPen(QColor::fromRgba(kCurveEdge), 1.2 * scale));
    painter.setBrush(QColor(Qt::white));
    painter.drawEllipse(top, 3 * scale, 3 * scale);
    const QString highest = DegreesText(m_path->highest.elevation, 1);
    const double height = metrics.height() + 2;
    const double gap = 6 * scale;
    const double horizon = PointOf(0, 0).y();
    const auto clear = [&](const QRectF& box) {
        const QRectF room = box.adjusted(-3 * scale, -3 * scale, 3 * scale, 3 * scale);
        if (room.top() <= horizon && room.bottom() >= horizon)
            return false;
        for (std::size_t i = 1; i < m_path->points.size(); ++i) {
            const QLineF segment(PointOf(m_path->points[i - 1].ltst, m_path->points[i - 1].elevation),
                PointOf(m_path->points[i].ltst, m_path->points[i].elevation));
            if (Crosses(segment, room))
                return false;
        }
        return true;
    };
    // Above it, then beside it at its height, further out each time (a high Sun
    // climbs and falls steeply around noon), then below it.
    std::vector<std::pair<QPointF, Qt::Alignment>> places
        = {{top - QPointF(0, gap), Qt::AlignHCenter | Qt::AlignTop}};
    for (const double out : {1.5, 3.0, 5.0, 8.0}) {
        places.emplace_back(QPointF(top.x() + out * gap, top.y() - height / 2), Qt::Alignment{});
        places.emplace_back(QPointF(top.x() - out * gap, top.y() - height / 2), Qt::AlignLeft);
    }
    places.emplace_back(top + QPointF(0, gap), Qt::AlignHCenter);
    QRectF box = PlateBox(metrics, highest, places.front().first, places.front().second, chart);
    for (const auto& [corner, towards] : places) {
        if (const QRectF tried = PlateBox(metrics, highest, corner, towards, chart); clear(tried)) {
            box = tried;
            break;
        }
    }
    DrawPlate(painter, box, highest);

    // A sol that keeps to one side of the horizon says so on the other.
    QString words;
    if (m_path->daylight == standardtime::Daylight::PolarDay)
        words = tr("Polar day: the Sun does not set");
    else if (m_path->daylight == standardtime::Daylight::PolarNight)
        words = tr("Polar night: the Sun does not rise");
    if (!words.isEmpty()) {
        const double middle = m_path->daylight == standardtime::Daylight::PolarDay
            ? (horizon + chart.bottom()) / 2
            : (chart.top() + horizon) / 2;
        const QString shown = metrics.elidedText(words, Qt::ElideRight, chart.width() - 10);
        const QPointF centre(chart.center().x(), middle + height / 2);
        DrawPlate(painter, PlateBox(metrics, shown, centre, Qt::AlignHCenter | Qt::AlignTop, chart), shown);
    }
}

void SunPathView::PaintSun(QPainter& painter) const
{
    const double scale = MarkScale();
    marstime::PaintSun(painter, PointOf(m_drawn.ltst, m_drawn.elevation), 5 * scale, scale);
}

void SunPathView::Describe()
{
    QString description;
    if (!m_site) {
        description = tr("No lander is chosen: tick one under Show landers.");
    } else if (!m_path) {
        description = SiteName(*m_site);
    } else {
        const standardtime::SunPath& path = *m_path;
        const QString name = SiteName(*m_site);
        //: %1 is the Sun's elevation at its highest, "82.8°" or "−4.9°"; %2 its LTST, "12:00".
        const QString highest
            = tr("highest %1 at %2 LTST")
                  .arg(DegreesText(path.highest.elevation, 1), HoursText(path.highest.ltst));
        switch (path.daylight) {
        case standardtime::Daylight::PolarDay:
            description
                = tr("%1: polar day, the Sun stays above the horizon all sol; %2, lowest %3 at %4 LTST.")
                      .arg(name, highest, DegreesText(path.lowest.elevation, 1), HoursText(path.lowest.ltst));
            break;
        case standardtime::Daylight::PolarNight:
            description
                = tr("%1: polar night, the Sun stays below the horizon all sol; %2.").arg(name, highest);
            break;
        case standardtime::Daylight::DayAndNight:
            if (path.sunrise && path.sunset)
                description = tr("%1: sunrise %2 and sunset %3 LTST; %4.")
                                  .arg(name, HoursText(*path.sunrise), HoursText(*path.sunset), highest);
            else if (path.sunrise)
                description = tr("%1: sunrise %2 LTST, and no sunset this sol; %3.")
                                  .arg(name, HoursText(*path.sunrise), highest);
            else
                description = tr("%1: no sunrise this sol, and sunset %2 LTST; %3.")
                                  .arg(name, HoursText(path.sunset.value_or(0)), highest);
            break;
        }
    }
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

}  // namespace selvane::marstime
