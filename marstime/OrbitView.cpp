#include "OrbitView.h"

#include "ViewDrawing.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace selvane::marstime {

namespace {

// Points along each orbit: a turn of 0.5 degrees between two, a smooth curve on any
// screen.
constexpr int kOrbitPoints = 720;
constexpr double kMarsYearDays = 686.98;
constexpr double kEarthYearDays = 365.256;
constexpr double kSecondsPerDay = 86400;
// The farthest Mars goes from the Sun, a little rounded up: the picture's radius.
constexpr double kPictureRadiusAu = 1.67;

// Constants, not QColor objects: nothing of the window is built before it opens.
constexpr QRgb kOrbitSun = qRgb(0xff, 0xd0, 0x30);
constexpr QRgb kOrbitSunEdge = qRgb(0x90, 0x50, 0x00);
constexpr QRgb kEarth = qRgb(0x2e, 0x6f, 0xd0);
constexpr QRgb kMars = qRgb(0xc8, 0x50, 0x20);

double Wrap(double degrees) { return degrees - 360 * std::floor((degrees + 180) / 360); }

// The UTC moment of a count of TT days since J2000, to a second.
double UnixSecondsOfDays(double daysSinceJ2000)
{
    const double tt = standardtime::kJ2000UnixSeconds + daysSinceJ2000 * kSecondsPerDay;
    return tt - standardtime::TtMinusUtc(tt);
}

// A moment at which Ls is `target`, the first from `from` on: Ls only grows, by 0.44
// to 0.66 degrees a day, so steps at its mean rate close in on it.
double MomentOfSolarLongitude(double from, double target)
{
    constexpr double kMeanRate = 360 / kMarsYearDays;  // degrees a day
    const double ahead = target - standardtime::ComputeStandardTime(from).solarLongitude;
    double t = from + (ahead - 360 * std::floor(ahead / 360)) / kMeanRate * kSecondsPerDay;
    for (int step = 0; step < 40; ++step) {
        const double behind = Wrap(target - standardtime::ComputeStandardTime(t).solarLongitude);
        t += behind / kMeanRate * kSecondsPerDay;
        if (std::abs(behind) < 1e-7)
            break;
    }
    return t;
}

// The first moment from `from` at which Mars's mean anomaly (B-1 of the standard time)
// is `anomaly`: 0 at perihelion, 180 at aphelion.
double MomentOfMeanAnomaly(double from, double anomaly)
{
    const double days = standardtime::ComputeStandardTime(from).daysSinceJ2000;
    const double turns = std::ceil((0.52402073 * days + 19.3871 - anomaly) / 360);
    return UnixSecondsOfDays((360 * turns + anomaly - 19.3871) / 0.52402073);
}

standardtime::EclipticPosition MarsAt(double unixSeconds)
{
    return standardtime::MarsPosition(standardtime::ComputeStandardTime(unixSeconds));
}

// A text's box placed just beside `point`, on its far side from `from`.
QRectF BoxOutside(const QPointF& point, const QPointF& from, const QSizeF& size, double gap)
{
    QPointF away = point - from;
    const double length = std::hypot(away.x(), away.y());
    away = length > 0 ? away / length : QPointF(1, 0);
    const double reach = gap + std::abs(away.x()) * size.width() / 2 + std::abs(away.y()) * size.height() / 2;
    const QPointF middle = point + away * reach;
    return {middle.x() - size.width() / 2, middle.y() - size.height() / 2, size.width(), size.height()};
}

}  // namespace

OrbitView::OrbitView(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(tr("Orbits of Earth and Mars"));
}

void OrbitView::SetMoment(double unixSeconds)
{
    if (std::isfinite(unixSeconds))
        SetMoment(standardtime::ComputeStandardTime(unixSeconds));
}

void OrbitView::SetMoment(const standardtime::StandardTime& standard)
{
    const double unixSeconds = standard.unixSeconds;
    if (!std::isfinite(unixSeconds))
        return;
    // The orbits turn slowly; traced again a year or more away, they stay true to it.
    if (!m_haveOrbits || std::abs(unixSeconds - m_orbitsMoment) > kEarthYearDays * kSecondsPerDay)
        BuildOrbits(unixSeconds);
    const standardtime::EarthMars figures = standardtime::ComputeEarthMars(standard);
    const double scale = PixelsPerAu() * devicePixelRatioF();
    const auto moved
        = [scale](const standardtime::EclipticPosition& a, const standardtime::EclipticPosition& b) {
              return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)) * scale >= 1;
          };
    if (m_haveDrawn && !moved(m_drawn.earth, figures.earth) && !moved(m_drawn.mars, figures.mars)
        && LightText(figures.lightTime) == LightTimeText())
        return;
    m_haveDrawn = true;
    m_drawn = figures;
    m_drawnSunDistance = standard.heliocentricDistance;
    m_drawnSolarLongitude = standard.solarLongitude;
    Describe();
    update();
}

void OrbitView::BuildOrbits(double unixSeconds)
{
    m_orbitsMoment = unixSeconds;
    m_haveOrbits = true;
    const double days = standardtime::ComputeStandardTime(unixSeconds).daysSinceJ2000;
    m_earthOrbit.clear();
    m_marsOrbit.clear();
    for (int i = 0; i < kOrbitPoints; ++i) {
        const double part = static_cast<double>(i) / kOrbitPoints;
        m_earthOrbit.push_back(standardtime::EarthPosition(days + part * kEarthYearDays));
        m_marsOrbit.push_back(MarsAt(unixSeconds + part * kMarsYearDays * kSecondsPerDay));
    }
    m_marks = {
        {tr("perihelion"), MarsAt(MomentOfMeanAnomaly(unixSeconds, 0))},
        {tr("aphelion"), MarsAt(MomentOfMeanAnomaly(unixSeconds, 180))},
    };
    for (const int ls : {0, 90, 180, 270}) {
        m_marks.push_back({tr("Ls %1\u00b0").arg(ls),
            MarsAt(MomentOfSolarLongitude(unixSeconds, static_cast<double>(ls)))});
    }
}

QString OrbitView::LightText(double seconds)
{
    const auto whole = static_cast<long long>(std::llround(seconds));
    return tr("%1 min %2 s").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString OrbitView::LightTimeText() const { return LightText(m_drawn.lightTime); }

QSizeF OrbitView::MarginPixels() const
{
    // The labels beside the orbit take their width at its sides, one line above and below.
    const QFontMetricsF metrics(LabelFont(font()));
    double widest = metrics.horizontalAdvance(tr("perihelion"));
    widest = std::max(widest, metrics.horizontalAdvance(tr("aphelion")));
    widest = std::max(widest, metrics.horizontalAdvance(tr("Ls %1\u00b0").arg(270)));
    return {widest + 10, metrics.height() + 12};
}

double OrbitView::PixelsPerAu() const
{
    const QSizeF margin = MarginPixels();
    const double radius = std::min(width() / 2.0 - margin.width(), height() / 2.0 - margin.height());
    return std::max(radius, 1.0) / kPictureRadiusAu;
}

QPointF OrbitView::PointOf(const standardtime::EclipticPosition& position) const
{
    const double scale = PixelsPerAu();
    return {width() / 2.0 + position.x * scale, height() / 2.0 - position.y * scale};
}

// No larger than the day/night map's first size, whose room it shares.
QSize OrbitView::sizeHint() const { return {300, 300}; }

QSize OrbitView::minimumSizeHint() const { return {240, 240}; }

void OrbitView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        update();
    if (event->type() == QEvent::LanguageChange && m_haveOrbits) {
        setAccessibleName(tr("Orbits of Earth and Mars"));
        BuildOrbits(m_orbitsMoment);
        Describe();
    }
}

void OrbitView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(LabelFont(font()));
    PaintOrbits(painter);
    if (m_haveOrbits)
        PaintMarks(painter);
    if (m_haveDrawn)
        PaintPlanets(painter);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void OrbitView::PaintOrbits(QPainter& painter) const
{
    QColor line = palette().color(QPalette::WindowText);
    line.setAlpha(110);
    painter.setPen(QPen(line, 1.2));
    painter.setBrush(Qt::NoBrush);
    for (const std::vector<standardtime::EclipticPosition>* orbit : {&m_earthOrbit, &m_marsOrbit}) {
        if (orbit->empty())
            continue;
        QPolygonF polygon;
        for (const standardtime::EclipticPosition& point : *orbit)
            polygon << PointOf(point);
        painter.drawPolygon(polygon);
    }
    const QPointF sun = PointOf({});
    painter.setPen(QPen(QColor::fromRgb(kOrbitSunEdge), 1));
    painter.setBrush(QColor::fromRgb(kOrbitSun));
    painter.drawEllipse(sun, 7, 7);
}

QRectF OrbitView::MarkLabelBox(const OrbitMark& mark, const QFontMetricsF& metrics) const
{
    const QSizeF size(metrics.horizontalAdvance(mark.label), metrics.height());
    return BoxOutside(PointOf(mark.at), PointOf({}), size, 7);
}

void OrbitView::PaintMarks(QPainter& painter) const
{
    const QPointF sun = PointOf({});
    const QFontMetricsF metrics(painter.font());
    const QColor text = palette().color(QPalette::WindowText);
    for (std::size_t i = 0; i < m_marks.size(); ++i) {
        const OrbitMark& mark = m_marks[i];
        const QPointF at = PointOf(mark.at);
        QPointF along = at - sun;
        const double length = std::hypot(along.x(), along.y());
        along = length > 0 ? along / length : QPointF(1, 0);
        // The apsides as small rings on the orbit, the seasons' points as ticks across it.
        painter.setPen(QPen(text, 1.2));
        if (i < 2) {
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(at, 3.5, 3.5);
        } else {
            painter.drawLine(at - along * 5, at + along * 5);
        }
        painter.drawText(MarkLabelBox(mark, metrics), Qt::AlignCenter, mark.label);
    }
}

void OrbitView::PaintPlanets(QPainter& painter) const
{
    const QPointF sun = PointOf({});
    const QPointF earth = PointOf(m_drawn.earth);
    const QPointF mars = PointOf(m_drawn.mars);
    const QColor text = palette().color(QPalette::WindowText);
    const QFontMetricsF metrics(painter.font());

    // The line between the planets, its light time beside its middle on the side away
    // from the Sun.
    QPen dashed(text, 1);
    dashed.setStyle(Qt::DashLine);
    painter.setPen(dashed);
    painter.drawLine(earth, mars);
    const QString light = LightTimeText();
    QPointF normal(earth.y() - mars.y(), mars.x() - earth.x());
    const double length = std::hypot(normal.x(), normal.y());
    normal = length > 0 ? normal / length : QPointF(0, -1);
    const QPointF middle = (earth + mars) / 2;
    if (QPointF::dotProduct(normal, middle - sun) < 0)
        normal = -normal;
    const QSizeF size(metrics.horizontalAdvance(light), metrics.height());
    const QRectF lightBox = BoxOutside(middle + normal, middle, size, 4);
    painter.setPen(text);
    painter.drawText(lightBox, Qt::AlignCenter, light);

    // Each name on the far side of its planet from the other, clear of the line; where
    // that would cover a mark's label or the light time, inside or along the orbit.
    std::vector<QRectF> taken = {lightBox};
    for (const OrbitMark& mark : m_marks)
        taken.push_back(MarkLabelBox(mark, metrics));
    const std::array planets
        = {std::tuple{earth, mars, kEarth, tr("Earth")}, std::tuple{mars, earth, kMars, tr("Mars")}};
    for (const auto& [at, other, colour, name] : planets) {
        painter.setPen(QPen(text, 1));
        painter.setBrush(QColor::fromRgb(colour));
        painter.drawEllipse(at, 5, 5);
        const QSizeF nameSize(metrics.horizontalAdvance(name), metrics.height());
        const QPointF outward = at - sun;
        const QPointF along(-outward.y(), outward.x());
        QRectF box;
        for (const QPointF& from : {other, sun, at + outward, at - along, at + along}) {
            box = BoxOutside(at, from, nameSize, 8);
            if (std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) { return t.intersects(box); }))
                break;
            box = BoxOutside(at, other, nameSize, 8);
        }
        painter.drawText(box, Qt::AlignCenter, name);
        taken.push_back(box);
    }
}

void OrbitView::Describe()
{
    // Light takes three minutes at the least, so the minutes are always many.
    const QString description
        = tr("Mars %1 AU from the Sun, Ls %2\u00b0; Earth %3 AU away, %4 minutes of light")
              .arg(QString::number(m_drawnSunDistance, 'f', 2))
              .arg(static_cast<int>(std::floor(m_drawnSolarLongitude)))
              .arg(QString::number(m_drawn.distance, 'f', 2))
              .arg(std::llround(m_drawn.lightTime / 60));
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

}  // namespace selvane::marstime
