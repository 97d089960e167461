#include "DayNightMap.h"

#include "ViewDrawing.h"
#include "platform/qt/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

namespace selvane::marstime {

namespace {

// "30°N", "4.6°S", "137.4°E": the letters are the language's own.
QString Latitude(const QString& degrees, bool south)
{
    return south ? QCoreApplication::translate("selvane::marstime::DayNightMap", "%1°S").arg(degrees)
                 : QCoreApplication::translate("selvane::marstime::DayNightMap", "%1°N").arg(degrees);
}

QString EastLongitude(const QString& degrees)
{
    return QCoreApplication::translate("selvane::marstime::DayNightMap", "%1°E").arg(degrees);
}

// The grid's labels: the equator and the prime meridian without a letter.
QString GridLatitude(int degrees)
{
    return degrees == 0 ? QStringLiteral("0\u00b0")
                        : Latitude(QString::number(std::abs(degrees)), degrees < 0);
}

QString GridLongitude(int degrees)
{
    return degrees == 0 ? QStringLiteral("0\u00b0") : EastLongitude(QString::number(degrees));
}

// The room the grid's labels take around the map.
QMarginsF LabelMargins(const QFont& font)
{
    const QFontMetricsF metrics(LabelFont(font));
    return {metrics.horizontalAdvance(GridLatitude(60)) + 8, metrics.height() / 2 + 2,
        metrics.horizontalAdvance(GridLongitude(330)) / 2 + 2, metrics.height() + 6};
}

// The night's opacity where the Sun stands at `elevation` degrees, for a map whose
// device pixel spans `pixel` degrees: the terminator's edge smoothed over a pixel.
double NightOpacity(double elevation, double pixel)
{
    const double edge = std::clamp(0.5 - elevation / pixel, 0.0, 1.0);
    if (edge == 0)
        return 0;
    return edge * TwilightOpacity(-elevation);
}

}  // namespace

DayNightMap::DayNightMap(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(tr("Day and night map of Mars"));
    Describe();
}

void DayNightMap::SetSubsolarPoint(standardtime::SurfacePoint subsolar)
{
    m_latest = subsolar;
    const QPointF from = DevicePointOf(m_drawn);
    const QPointF to = DevicePointOf(subsolar);
    if (std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())) < 1)
        return;
    m_drawn = subsolar;
    Describe();
    update();
}

void DayNightMap::SetChosenLanders(const std::vector<const standardtime::Site*>& landers)
{
    if (landers == m_chosen)
        return;
    m_chosen = landers;
    Describe();
    update();
}

QRectF DayNightMap::MapRect() const
{
    const QRectF room = QRectF(rect()) - LabelMargins(font());
    const double width = std::max(0.0, std::min(room.width(), 2 * room.height()));
    const double x = room.left() + (room.width() - width) / 2;
    const double y = room.top() + (room.height() - width / 2) / 2;
    return {std::round(x), std::round(y), std::round(width), std::round(width / 2)};
}

QPointF DayNightMap::PointOf(standardtime::SurfacePoint point) const
{
    const QRectF map = MapRect();
    return {map.left() + standardtime::NormalizeEastLongitude(point.eastLongitude) / 360 * map.width(),
        map.top() + (90 - point.latitude) / 180 * map.height()};
}

QPointF DayNightMap::DevicePointOf(standardtime::SurfacePoint point) const
{
    return PointOf(point) * devicePixelRatioF();
}

double DayNightMap::MarkScale() const { return marstime::MarkScale(font()); }

DayNightMap::GridSteps DayNightMap::Steps() const
{
    const QRectF map = MapRect();
    const QFontMetricsF metrics(LabelFont(font()));
    double widest = 0;
    for (int lon = 0; lon < 360; lon += 30)
        widest = std::max(widest, metrics.horizontalAdvance(GridLongitude(lon)));
    // The first step of each list whose spacing leaves room; the last one else.
    const auto first = [](std::initializer_list<int> steps, double perDegree, double room) {
        for (const int step : steps) {
            if (step * perDegree >= room)
                return step;
        }
        return *(steps.end() - 1);
    };
    GridSteps steps{};
    steps.lines = first({30, 90}, map.width() / 360, kLineRoom);
    // Labels stand on lines.
    steps.longitudeLabels = steps.lines == 30
        ? first({30, 60, 90, 180}, map.width() / 360, widest + kLabelGap)
        : first({90, 180}, map.width() / 360, widest + kLabelGap);
    steps.latitudeLabels
        = steps.lines == 30 ? first({30, 60, 90}, map.height() / 180, metrics.height() + 2) : 90;
    return steps;
}

QSize DayNightMap::sizeHint() const { return {600, heightForWidth(600)}; }

QSize DayNightMap::minimumSizeHint() const { return {300, heightForWidth(300)}; }

int DayNightMap::heightForWidth(int width) const
{
    const QMarginsF margins = LabelMargins(font());
    return static_cast<int>(std::ceil(
        std::max(0.0, width - margins.left() - margins.right()) / 2 + margins.top() + margins.bottom()));
}

void DayNightMap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_drawn = m_latest;
    Describe();
}

void DayNightMap::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        update();
}

void DayNightMap::keyPressEvent(QKeyEvent* event)
{
    if (!CopyDescription(*this, *event))
        QWidget::keyPressEvent(event);
}

void DayNightMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF map = MapRect();
    if (map.width() < 2)
        return;
    const GridSteps steps = Steps();
    painter.fillRect(map, QColor::fromRgb(kDay));
    painter.save();
    painter.setClipRect(map);
    PaintNight(painter, map);
    PaintGrid(painter, map, steps.lines);
    painter.restore();
    // Whole even on the map's edge, where half of it would be cut off.
    PaintSun(painter);
    painter.save();
    painter.setClipRect(map);
    PaintLanders(painter);
    painter.restore();

    // The map's edge, which parts its night from a dark window.
    const QColor window = palette().color(QPalette::Window);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(platform::Legible(palette().color(QPalette::Dark), {window}));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(map.toRect().adjusted(-1, -1, 0, 0));
    painter.setRenderHint(QPainter::Antialiasing);
    PaintGridLabels(painter, map, steps);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = map.toAlignedRect().adjusted(-4, -4, 4, 4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void DayNightMap::PaintNight(QPainter& painter, const QRectF& map) const
{
    // Pixel by pixel, from the Sun's elevation there: smooth at any size, and the
    // terminator exactly where the Sun sets.
    const double ratio = devicePixelRatioF();
    const QSize size(static_cast<int>(std::lround(map.width() * ratio)),
        static_cast<int>(std::lround(map.height() * ratio)));
    if (m_night.size() != size || m_nightFor.eastLongitude != m_drawn.eastLongitude
        || m_nightFor.latitude != m_drawn.latitude) {
        m_night = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_nightFor = m_drawn;
        constexpr double kRadians = std::numbers::pi / 180;
        const double pixel = 360.0 / size.width();
        // The cosine of the Sun's zenith distance, sin(lat0) sin(lat) + cos(lat0) cos(lat)
        // cos(lon - lon0), in a row's part and a column's part.
        std::vector<double> columns(static_cast<std::size_t>(size.width()));
        for (int x = 0; x < size.width(); ++x)
            columns[static_cast<std::size_t>(x)]
                = std::cos(((x + 0.5) * pixel - m_drawn.eastLongitude) * kRadians);
        // The opacity by the sine of the elevation, which is that cosine, in fine steps.
        constexpr int kLevels = 8192;
        std::vector<QRgb> shade(kLevels + 1);
        for (int i = 0; i <= kLevels; ++i) {
            const double elevation = std::asin(2.0 * i / kLevels - 1) / kRadians;
            const double opacity = NightOpacity(elevation, pixel);
            shade[static_cast<std::size_t>(i)] = qPremultiply(qRgba(
                qRed(kNight), qGreen(kNight), qBlue(kNight), static_cast<int>(std::lround(255 * opacity))));
        }
        const double sinSun = std::sin(m_drawn.latitude * kRadians);
        const double cosSun = std::cos(m_drawn.latitude * kRadians);
        for (int y = 0; y < size.height(); ++y) {
            const double lat = (90 - (y + 0.5) * 180.0 / size.height()) * kRadians;
            const double a = sinSun * std::sin(lat);
            const double b = cosSun * std::cos(lat);
            auto* line = reinterpret_cast<QRgb*>(m_night.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                const double cosZenith = std::clamp(a + b * columns[static_cast<std::size_t>(x)], -1.0, 1.0);
                line[x] = shade[static_cast<std::size_t>(std::lround((cosZenith + 1) / 2 * kLevels))];
            }
        }
        m_night.setDevicePixelRatio(ratio);
    }
    painter.drawImage(map, m_night);
}

void DayNightMap::PaintGrid(QPainter& painter, const QRectF& map, int step) const
{
    QPen pen(QColor::fromRgba(kGrid));
    pen.setCosmetic(true);
    pen.setWidthF(1);
    painter.setPen(pen);
    for (int lon = step; lon < 360; lon += step) {
        const double x = map.left() + lon / 360.0 * map.width();
        painter.drawLine(QPointF(x, map.top()), QPointF(x, map.bottom()));
    }
    for (int lat = -90 + step; lat < 90; lat += step) {
        const double y = map.top() + (90 - lat) / 180.0 * map.height();
        painter.drawLine(QPointF(map.left(), y), QPointF(map.right(), y));
    }
}

void DayNightMap::PaintGridLabels(QPainter& painter, const QRectF& map, const GridSteps& steps) const
{
    // Outside the map, in the window's own colours.
    painter.setFont(LabelFont(font()));
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(painter.font());
    for (int lon = 0; lon < 360; lon += steps.longitudeLabels) {
        const QString text = GridLongitude(lon);
        const double x = map.left() + lon / 360.0 * map.width();
        const double width = metrics.horizontalAdvance(text);
        painter.drawText(QPointF(x - width / 2, map.bottom() + 3 + metrics.ascent()), text);
    }
    for (int lat = -90 + steps.latitudeLabels; lat < 90; lat += steps.latitudeLabels) {
        const QString text = GridLatitude(lat);
        const double y = map.top() + (90 - lat) / 180.0 * map.height();
        const double width = metrics.horizontalAdvance(text);
        painter.drawText(QPointF(map.left() - 5 - width, y + metrics.ascent() / 2 - 1), text);
    }
}

double DayNightMap::SunRadius() const { return std::max(5.0 * MarkScale(), MapRect().width() / 110); }

void DayNightMap::PaintSun(QPainter& painter) const
{
    marstime::PaintSun(painter, PointOf(m_drawn), SunRadius(), MarkScale());
}

namespace {

double OverlapArea(const QRectF& a, const QRectF& b)
{
    const QRectF both = a.intersected(b);
    return both.isValid() ? both.width() * both.height() : 0;
}

struct Placed {
    QRectF box;
    bool clear;  // inside the map, over nothing taken
};

// The best of the candidate places of a name: the first that lies inside the map and
// covers nothing taken; else the one that covers least, a place moved into the map
// along the edge it crossed counting as second best to one inside it.
Placed PlaceName(
    std::span<const QPointF> candidates, QSizeF size, const QRectF& map, const std::vector<QRectF>& taken)
{
    QRectF best;
    double bestCost = std::numeric_limits<double>::infinity();
    for (const QPointF& candidate : candidates) {
        QRectF box(candidate, size);
        const bool inside = map.contains(box);
        if (!inside) {
            // A name wider than the map keeps to its left edge.
            box.moveLeft(std::max(map.left(), std::min(box.left(), map.right() - box.width())));
            box.moveTop(std::max(map.top(), std::min(box.top(), map.bottom() - box.height())));
        }
        double covered = 0;
        for (const QRectF& other : taken)
            covered += OverlapArea(other, box.adjusted(-1, -1, 1, 1));
        const double cost = covered + (inside ? 0 : 0.5);
        if (cost == 0)
            return {box, true};
        if (cost < bestCost) {
            best = box;
            bestCost = cost;
        }
    }
    return {best, false};
}

// The plate reaches a pixel past the letters.
constexpr double kPlateMargin = 1;

// A name stands on a dark plate of its own, white on it, bold for a chosen lander: on
// the orange day side white letters alone would stand out only 3:1, and dark ones not at
// all on the night side.
constexpr QRgb kPlate = qRgba(0, 0, 0, 150);

void DrawName(QPainter& painter, const QRectF& box, QPointF baseline, const QString& name)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kPlate));
    painter.drawRoundedRect(box, 2, 2);
    painter.setPen(QColor(Qt::white));
    painter.drawText(baseline, name);
}

QString SiteName(const standardtime::Site& site)
{
    return QString::fromUtf8(site.name.data(), static_cast<qsizetype>(site.name.size()));
}

QFont NameFont(const QFont& font, bool chosen)
{
    QFont name = LabelFont(font);
    name.setBold(chosen);
    return name;
}

}  // namespace

std::vector<DayNightMap::NamePlace> DayNightMap::NamePlaces() const
{
    const QRectF map = MapRect();
    const double scale = MarkScale();
    std::vector<NamePlace> places;
    for (const standardtime::Site& site : standardtime::Sites()) {
        const bool chosen = std::find(m_chosen.begin(), m_chosen.end(), &site) != m_chosen.end();
        places.push_back({&site, chosen, PointOf({site.eastLongitude, site.latitude}),
            (chosen ? 4.5 : 2.5) * scale, false, {}, {}});
    }
    // The chosen ones' names first, each beside its point where it covers no other name
    // or point, nor the Sun: right, left, above, below, then at the corners.
    std::stable_partition(places.begin(), places.end(), [](const NamePlace& place) { return place.chosen; });
    std::vector<QRectF> taken;
    taken.reserve(2 * places.size() + 1);
    // The Sun's mark with its rays, which no name covers where it can help it.
    const double sun = SunRadius() * 1.9;
    taken.emplace_back(PointOf(m_drawn) - QPointF(sun, sun), QSizeF(2 * sun, 2 * sun));
    for (const NamePlace& place : places)
        taken.emplace_back(
            place.at - QPointF(place.radius, place.radius), QSizeF(2 * place.radius, 2 * place.radius));
    for (NamePlace& place : places) {
        const QFontMetricsF metrics(NameFont(font(), place.chosen));
        const QString name = SiteName(*place.site);
        // A face's letters may reach past their advance (an italic or a final "r" by a
        // pixel or two), and the plate a pixel further.
        const QRectF ink = metrics.boundingRect(name);
        const double left = std::min(0.0, ink.left()) - kPlateMargin;
        const double right = std::max(metrics.horizontalAdvance(name), ink.right()) + kPlateMargin;
        const QSizeF size(right - left, metrics.height() + 2 * kPlateMargin);
        const double gap = place.radius + 3;
        const double diagonal = place.radius + 1;
        const QPointF at = place.at;
        const QPointF candidates[] = {
            {at.x() + gap, at.y() - size.height() / 2},
            {at.x() - gap - size.width(), at.y() - size.height() / 2},
            {at.x() - size.width() / 2, at.y() - gap - size.height()},
            {at.x() - size.width() / 2, at.y() + gap},
            {at.x() + diagonal, at.y() - diagonal - size.height()},
            {at.x() + diagonal, at.y() + diagonal},
            {at.x() - diagonal - size.width(), at.y() - diagonal - size.height()},
            {at.x() - diagonal - size.width(), at.y() + diagonal},
        };
        const Placed placed = PlaceName(candidates, size, map, taken);
        if (!placed.clear && !place.chosen)
            continue;
        place.named = true;
        place.box = placed.box;
        place.baseline = place.box.topLeft() + QPointF(-left, kPlateMargin + metrics.ascent());
        taken.push_back(place.box);
    }
    return places;
}

void DayNightMap::PaintLanders(QPainter& painter) const
{
    const std::vector<NamePlace> places = NamePlaces();
    const double pen = 1.2 * MarkScale();
    for (const NamePlace& place : places) {
        painter.setPen(QPen(place.chosen ? QColor(Qt::black) : QColor(0, 0, 0, 160), pen));
        painter.setBrush(place.chosen ? QColor(Qt::white) : QColor(255, 255, 255, 190));
        painter.drawEllipse(place.at, place.radius, place.radius);
    }
    for (const NamePlace& place : places) {
        if (!place.named)
            continue;
        painter.setFont(NameFont(font(), place.chosen));
        DrawName(painter, place.box, place.baseline, SiteName(*place.site));
    }
}

void DayNightMap::Describe()
{
    const double lat = m_drawn.latitude;
    const QString latitude = Latitude(QString::number(std::abs(lat), 'f', 1), lat < 0);
    const QString longitude
        = EastLongitude(QString::number(standardtime::NormalizeEastLongitude(m_drawn.eastLongitude), 'f', 1));
    QString description = tr("The Sun is overhead at %1 %2.").arg(latitude, longitude);
    QStringList day;
    QStringList night;
    for (const standardtime::Site* site : m_chosen) {
        const QString name = QString::fromUtf8(site->name.data(), static_cast<qsizetype>(site->name.size()));
        (standardtime::SunElevationAt(m_drawn, {site->eastLongitude, site->latitude}) > 0 ? day : night)
            .append(name);
    }
    if (!day.isEmpty())
        description += QLatin1Char(' ') + tr("Day at %1.").arg(day.join(QStringLiteral(", ")));
    if (!night.isEmpty())
        description += QLatin1Char(' ') + tr("Night at %1.").arg(night.join(QStringLiteral(", ")));
    if (description != accessibleDescription())
        setAccessibleDescription(description);
}

}  // namespace selvane::marstime
