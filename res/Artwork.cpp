#include "Artwork.h"

#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace selvane::artwork {
namespace {

using artwork::IndexedPicture;

enum Segment : unsigned {
    Top = 1 << 0,
    UpperRight = 1 << 1,
    LowerRight = 1 << 2,
    Bottom = 1 << 3,
    LowerLeft = 1 << 4,
    UpperLeft = 1 << 5,
    Middle = 1 << 6,
};

constexpr std::array<unsigned, 10> SegmentsOfDigit{
    Top | UpperRight | LowerRight | Bottom | LowerLeft | UpperLeft,
    UpperRight | LowerRight,
    Top | UpperRight | Middle | LowerLeft | Bottom,
    Top | UpperRight | Middle | LowerRight | Bottom,
    UpperLeft | UpperRight | Middle | LowerRight,
    Top | UpperLeft | Middle | LowerRight | Bottom,
    Top | UpperLeft | Middle | LowerLeft | LowerRight | Bottom,
    Top | UpperRight | LowerRight,
    Top | UpperRight | LowerRight | Bottom | LowerLeft | UpperLeft | Middle,
    Top | UpperRight | LowerRight | Bottom | UpperLeft | Middle,
};

// The bars' centre lines, in picture pixels from the picture's top left corner. Each
// bar is 5 pixels thick, so the figure spans columns 4 to 41 and rows 3 to 64; the
// middle bar covers rows 31 to 35.
constexpr double LeftLine = 6.5;
constexpr double RightLine = 39.5;
constexpr double TopLine = 5.5;
constexpr double MiddleLine = 33.5;
constexpr double BottomLine = 62.5;
constexpr double Thickness = 5;

// A bar ends in a point cut at 45 degrees, this far from the crossing of the centre
// lines, so that neighbouring bars stay a pixel apart.
constexpr double PointInset = 1.5;

using Polygon = std::array<QPointF, 6>;

// A bar along one centre line from one crossing to the next, `ratio` device pixels per
// picture pixel. Its thickness is rounded to whole pixels and its centre line moved so
// that its long edges fall on pixel boundaries: every bar is equally sharp. The points
// are not snapped, and are drawn smooth.
Polygon Bar(bool horizontal, double line, double from, double to, double ratio)
{
    const int thickness = BarThicknessAt(ratio);
    const double half = thickness / 2.0;
    const auto snap = [&](double centre) { return std::round(centre * ratio - half) + half; };
    const double across = snap(line);
    const double start = snap(from) + PointInset * ratio;
    const double end = snap(to) - PointInset * ratio;
    const std::array<std::array<double, 2>, 6> corners{{
        {start, across},
        {start + half, across - half},
        {end - half, across - half},
        {end, across},
        {end - half, across + half},
        {start + half, across + half},
    }};
    Polygon polygon;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto [a, b] = corners[i];
        polygon[i] = horizontal ? QPointF(a, b) : QPointF(b, a);
    }
    return polygon;
}

std::vector<Polygon> DigitBars(int digit, double ratio)
{
    const unsigned lit = SegmentsOfDigit.at(static_cast<std::size_t>(digit));
    std::vector<Polygon> bars;
    const struct {
        Segment segment;
        bool horizontal;
        double line, from, to;
    } all[] = {
        {Top, true, TopLine, LeftLine, RightLine},
        {Middle, true, MiddleLine, LeftLine, RightLine},
        {Bottom, true, BottomLine, LeftLine, RightLine},
        {UpperLeft, false, LeftLine, TopLine, MiddleLine},
        {LowerLeft, false, LeftLine, MiddleLine, BottomLine},
        {UpperRight, false, RightLine, TopLine, MiddleLine},
        {LowerRight, false, RightLine, MiddleLine, BottomLine},
    };
    for (const auto& bar : all)
        if (lit & bar.segment)
            bars.push_back(Bar(bar.horizontal, bar.line, bar.from, bar.to, ratio));
    return bars;
}

// Strictly inside a convex polygon: on the same side of every edge, whichever way
// its corners run.
bool Inside(const Polygon& polygon, QPointF point)
{
    int positive = 0;
    int negative = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % polygon.size()];
        const double cross = (b.x() - a.x()) * (point.y() - a.y()) - (b.y() - a.y()) * (point.x() - a.x());
        positive += cross > 0;
        negative += cross < 0;
    }
    return positive == static_cast<int>(polygon.size()) || negative == static_cast<int>(polygon.size());
}

// The colon's discs, around pixel corners, and their radius squared: at one device
// pixel per picture pixel they cover columns 10 to 19 and rows 19 to 28 and 40 to 49.
constexpr std::array<QPointF, 2> ColonCentres{QPointF(15, 24), QPointF(15, 45)};
constexpr double ColonRadiusSquared = 25.5;

QImage Canvas(QSize size, double ratio, QRgb ground)
{
    QImage image(SizeAt(size, ratio), QImage::Format_RGB32);
    image.fill(ground);
    return image;
}

constexpr QRgb BlackColour = 0xFF000000;
constexpr QRgb DarkRedColour = 0xFF800000;
constexpr QRgb RedColour = 0xFFFF0000;

constexpr double LetteringWeight = 0.9;
constexpr QPointF LetteringOrigin(BannerWidth / 4.0, BannerHeight * 2);

// The lettering, white on transparent, into a generous canvas. The outline is stroked
// as well as filled: the face's hairlines are too fine to survive the cut to two
// colours at the committed size.
void PaintLettering(QPainter& painter, const QPainterPath& path, const QColor& colour)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, colour);
    painter.strokePath(path, QPen(colour, LetteringWeight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QImage LetteringInk(const QPainterPath& path)
{
    QImage canvas(BannerWidth * 2, BannerHeight * 3, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    PaintLettering(painter, path, Qt::white);
    painter.end();
    return canvas;
}

bool Inked(const QImage& ink, int x, int y) { return qAlpha(ink.pixel(x, y)) >= 128; }

// The program sets the title at run time too, where this is most of the work: read
// the lines, not pixel by pixel.
QRect InkBounds(const QImage& ink)
{
    int left = ink.width();
    int right = -1;
    int top = ink.height();
    int bottom = -1;
    for (int y = 0; y < ink.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        for (int x = 0; x < ink.width(); ++x) {
            if (qAlpha(line[x]) >= 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

int BarThicknessAt(double ratio) { return std::max(1, static_cast<int>(std::lround(Thickness * ratio))); }

QSize SizeAt(QSize size, double ratio)
{
    // A hair under a whole pixel is that pixel: 46 at 1.1 is 50.6000...01.
    const auto scale = [ratio](int length) { return static_cast<int>(std::ceil(length * ratio - 1e-6)); };
    return {scale(size.width()), scale(size.height())};
}

IndexedPicture DrawDigit(int digit)
{
    // A pixel is lit when its centre lies inside a bar; no centre lies on an edge.
    IndexedPicture picture(DigitWidth, DigitHeight, Black);
    for (const Polygon& bar : DigitBars(digit, 1.0))
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (Inside(bar, QPointF(x + 0.5, y + 0.5)))
                    picture.At(x, y) = Red;
    return picture;
}

QImage DrawDigitAt(int digit, double ratio)
{
    QImage image = Canvas(QSize(DigitWidth, DigitHeight), ratio, BlackColour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(RedColour));
    for (const Polygon& bar : DigitBars(digit, ratio))
        painter.drawPolygon(bar.data(), static_cast<int>(bar.size()));
    return image;
}

IndexedPicture DrawColon()
{
    IndexedPicture picture(ColonWidth, DigitHeight, Black);
    for (QPointF centre : ColonCentres) {
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const double dx = x + 0.5 - centre.x();
                const double dy = y + 0.5 - centre.y();
                if (dx * dx + dy * dy <= ColonRadiusSquared)
                    picture.At(x, y) = Red;
            }
        }
    }
    return picture;
}

QImage DrawColonAt(double ratio)
{
    QImage image = Canvas(QSize(ColonWidth, DigitHeight), ratio, BlackColour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(RedColour));
    const double radius = std::sqrt(ColonRadiusSquared) * ratio;
    for (QPointF centre : ColonCentres)
        painter.drawEllipse(centre * ratio, radius, radius);
    return image;
}

base::Result<Lettering> LetterTitle(const QString& family)
{
    const QString title = QStringLiteral("Selvane");
    QFont font(family);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(64);
    // fontconfig answers every family with some face: only this one draws the banner.
    if (QFontInfo(font).family() != family) {
        return base::Failure{
            QStringLiteral("the script face %1 is not installed (Debian package fonts-urw-base35)")
                .arg(family)
                .toStdString()};
    }

    // The largest size from 20 to 90 pixels whose ink leaves a margin of at least 6
    // pixels all round. The ink grows in proportion to the size, give or take a pixel,
    // so the search starts two sizes above where the largest size's ink puts it, and
    // moves by one from there.
    constexpr int Smallest = 20;
    constexpr int Largest = 90;
    Lettering lettering;
    QRect bounds;
    const auto setAt = [&](int pixelSize) {
        font.setPixelSize(pixelSize);
        Lettering at;
        at.outline.addText(LetteringOrigin, font, title);
        const QRect ink = InkBounds(LetteringInk(at.outline));
        const bool fits = ink.width() <= BannerWidth - 12 && ink.height() <= BannerHeight - 12;
        if (fits || pixelSize == Smallest || lettering.outline.isEmpty()) {
            lettering = at;
            bounds = ink;
        }
        return fits;
    };
    if (!setAt(Largest)) {
        const double shrink = std::min(static_cast<double>(BannerWidth - 12) / bounds.width(),
            static_cast<double>(BannerHeight - 12) / bounds.height());
        int size = std::clamp(static_cast<int>(Largest * shrink) + 2, Smallest, Largest - 1);
        if (setAt(size)) {
            while (size + 1 < Largest && setAt(size + 1))
                ++size;
        } else {
            while (size > Smallest && !setAt(--size)) { }
        }
    }
    lettering.dx = (BannerWidth - bounds.width()) / 2 - bounds.x();
    lettering.dy = (BannerHeight - bounds.height()) / 2 - bounds.y();
    return lettering;
}

IndexedPicture DrawBanner(const Lettering& lettering)
{
    const QImage ink = LetteringInk(lettering.outline);
    IndexedPicture picture(BannerWidth, BannerHeight, DarkRed);
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            const int bx = x + lettering.dx;
            const int by = y + lettering.dy;
            if (bx >= 0 && by >= 0 && bx < BannerWidth && by < BannerHeight && Inked(ink, x, y))
                picture.At(bx, by) = Red;
        }
    }
    return picture;
}

QImage DrawBannerAt(const Lettering& lettering, double ratio)
{
    QImage image = Canvas(QSize(BannerWidth, BannerHeight), ratio, DarkRedColour);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    painter.translate(lettering.dx, lettering.dy);
    PaintLettering(painter, lettering.outline, QColor::fromRgb(RedColour));
    return image;
}

QImage ScaleBannerAt(const QImage& banner, double ratio)
{
    return banner.convertToFormat(QImage::Format_RGB32)
        .scaled(SizeAt(banner.size(), ratio), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

namespace {

// The planet, laid out on a 32-unit square whatever the size.
constexpr double PlanetUnits = 32;

struct Mark {
    QPainterPath path;
    QColor colour;
};

struct Planet {
    QPainterPath disc;
    QRadialGradient body;
    // Painted atop the body, keeping the body's alpha.
    std::vector<Mark> marks;
    QRadialGradient shade;
};

Planet PlanetArt()
{
    Planet planet;
    const QPointF centre(16, 16);
    // Small enough that no single pixel juts out of the rim once alpha is cut at 32 pixels.
    const double radius = 14.4;
    planet.disc.addEllipse(centre, radius, radius);

    // Lit from the upper left, darkening towards the limb.
    planet.body = QRadialGradient(QPointF(13, 12), 19, QPointF(10.5, 9.5));
    planet.body.setColorAt(0.0, QColor(255, 176, 110));
    planet.body.setColorAt(0.35, QColor(236, 122, 56));
    planet.body.setColorAt(0.75, QColor(196, 78, 30));
    planet.body.setColorAt(1.0, QColor(120, 38, 14));

    // Dark lowlands: a broad band across the middle and a hump rising from it.
    QPainterPath band;
    band.moveTo(2, 17.5);
    band.cubicTo(7, 14.5, 11, 19.5, 16, 16.5);
    band.cubicTo(20, 14, 25, 18, 30, 15.5);
    band.lineTo(30, 19.5);
    band.cubicTo(25, 22, 21, 19, 16.5, 21);
    band.cubicTo(11, 23.5, 7, 19.5, 2, 21.5);
    band.closeSubpath();
    planet.marks.push_back({band, QColor(128, 44, 18, 150)});

    QPainterPath hump;
    hump.moveTo(15.5, 17.5);
    hump.cubicTo(16.5, 14.5, 19, 12, 21.5, 11.5);
    hump.cubicTo(24, 11.5, 25, 15, 24.5, 17.5);
    hump.closeSubpath();
    planet.marks.push_back({hump, QColor(128, 44, 18, 120)});

    // A crater basin in the south and the polar cap in the north.
    QPainterPath basin;
    basin.addEllipse(QPointF(11.5, 25), 3.2, 2.0);
    planet.marks.push_back({basin, QColor(246, 170, 110, 120)});
    QPainterPath cap;
    cap.addEllipse(QPointF(15, 2.4), 5.5, 2.6);
    planet.marks.push_back({cap, QColor(255, 244, 232, 235)});

    // The night side.
    planet.shade = QRadialGradient(QPointF(11, 10), 24);
    planet.shade.setColorAt(0.55, QColor(40, 10, 4, 0));
    planet.shade.setColorAt(1.0, QColor(40, 10, 4, 170));
    return planet;
}

QString Number(double value)
{
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString PathData(const QPainterPath& path)
{
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (i > 0)
                parts << QStringLiteral("Z");
            parts << QStringLiteral("M") << Number(e.x) << Number(e.y);
            break;
        case QPainterPath::LineToElement:
            parts << QStringLiteral("L") << Number(e.x) << Number(e.y);
            break;
        case QPainterPath::CurveToElement:
            parts << QStringLiteral("C") << Number(e.x) << Number(e.y);
            break;
        case QPainterPath::CurveToDataElement:
            parts << Number(e.x) << Number(e.y);
            break;
        }
    }
    parts << QStringLiteral("Z");
    return parts.join(QLatin1Char(' '));
}

// The part of `path` within `disc`. Qt cuts curves into lines as it intersects, at a
// fixed tolerance: cut at 64 times the size, the lines are too short to see.
QPainterPath WithinDisc(const QPainterPath& path, const QPainterPath& disc)
{
    if (disc.contains(path))
        return path;
    constexpr double Fine = 64;
    const QTransform up = QTransform::fromScale(Fine, Fine);
    return QTransform::fromScale(1 / Fine, 1 / Fine).map(up.map(path).intersected(up.map(disc)));
}

QString Hex(const QColor& colour) { return colour.name(QColor::HexRgb); }

QString Opacity(const QColor& colour) { return Number(colour.alphaF()); }

void WriteGradient(QTextStream& out, const QString& id, const QRadialGradient& gradient)
{
    out << "    <radialGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" cx=\""
        << Number(gradient.center().x()) << "\" cy=\"" << Number(gradient.center().y()) << "\" r=\""
        << Number(gradient.radius()) << "\" fx=\"" << Number(gradient.focalPoint().x()) << "\" fy=\""
        << Number(gradient.focalPoint().y()) << "\">\n";
    for (const auto& [at, colour] : gradient.stops())
        out << "      <stop offset=\"" << Number(at) << "\" stop-color=\"" << Hex(colour)
            << "\" stop-opacity=\"" << Opacity(colour) << "\"/>\n";
    out << "    </radialGradient>\n";
}

}  // namespace

QImage DrawPlanet(int size)
{
    const Planet planet = PlanetArt();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(size / PlanetUnits, size / PlanetUnits);
    painter.fillPath(planet.disc, planet.body);
    // Marks that overlapped the rim would otherwise thicken it into stray pixels.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    for (const Mark& mark : planet.marks)
        painter.fillPath(mark.path, mark.colour);
    painter.fillRect(QRectF(0, 0, PlanetUnits, PlanetUnits), planet.shade);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray PlanetSvg()
{
    // SVG Tiny, which every icon renderer reads, has no clipping: the marks are cut to
    // the disc here instead of atop the painted body.
    const Planet planet = PlanetArt();
    QByteArray svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"256\" height=\"256\" "
        << "viewBox=\"0 0 " << PlanetUnits << " " << PlanetUnits << "\">\n"
        << "  <title>Selvane</title>\n"
        << "  <defs>\n";
    WriteGradient(out, QStringLiteral("body"), planet.body);
    WriteGradient(out, QStringLiteral("shade"), planet.shade);
    out << "  </defs>\n";
    out << "  <path fill=\"url(#body)\" d=\"" << PathData(planet.disc) << "\"/>\n";
    for (const Mark& mark : planet.marks) {
        out << "  <path fill=\"" << Hex(mark.colour) << "\" fill-opacity=\"" << Opacity(mark.colour)
            << "\" d=\"" << PathData(WithinDisc(mark.path, planet.disc)) << "\"/>\n";
    }
    out << "  <path fill=\"url(#shade)\" d=\"" << PathData(planet.disc) << "\"/>\n";
    out << "</svg>\n";
    out.flush();
    return svg;
}

artwork::IconImage ToIconImage(const QImage& source)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    artwork::IconImage icon;
    icon.picture = IndexedPicture(image.width(), image.height(), 0);
    icon.transparent.assign(static_cast<std::size_t>(image.width()) * image.height(), true);

    // Drop low bits of each channel until the colours fit; each palette entry is the
    // mean of the colours that fell into it.
    for (int dropped = 0; dropped <= 8; ++dropped) {
        std::uint32_t keep = (0xFFu << dropped) & 0xFFu;
        std::map<std::uint32_t, std::array<std::uint64_t, 4>> buckets;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) < 128)
                    continue;
                std::uint32_t key
                    = (qRed(pixel) & keep) << 16 | (qGreen(pixel) & keep) << 8 | (qBlue(pixel) & keep);
                auto& bucket = buckets[key];
                bucket[0] += qRed(pixel);
                bucket[1] += qGreen(pixel);
                bucket[2] += qBlue(pixel);
                bucket[3] += 1;
            }
        }
        if (buckets.size() > 255)
            continue;

        icon.palette.assign(1, 0x000000);
        std::map<std::uint32_t, std::uint8_t> indexOfKey;
        for (const auto& [key, bucket] : buckets) {
            // An init-capture, as clang before 16 cannot capture a structured binding.
            auto mean = [&sums = bucket](int channel) {
                return static_cast<std::uint32_t>((sums[channel] + sums[3] / 2) / sums[3]);
            };
            indexOfKey[key] = static_cast<std::uint8_t>(icon.palette.size());
            icon.palette.push_back(mean(0) << 16 | mean(1) << 8 | mean(2));
        }
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) < 128)
                    continue;
                std::uint32_t key
                    = (qRed(pixel) & keep) << 16 | (qGreen(pixel) & keep) << 8 | (qBlue(pixel) & keep);
                icon.picture.At(x, y) = indexOfKey.at(key);
                icon.transparent[static_cast<std::size_t>(y) * image.width() + x] = false;
            }
        }
        break;
    }
    return icon;
}

}  // namespace selvane::artwork
