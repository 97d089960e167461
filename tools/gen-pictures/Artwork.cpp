#include "Artwork.h"

#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

namespace artwork {
namespace {

using dibwriter::IndexedPicture;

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

// The bars' centre lines. Each bar is 5 pixels thick, so the figure spans columns
// 4 to 41 and rows 3 to 64; the middle bar covers rows 31 to 35.
constexpr int LeftColumn = 6;
constexpr int RightColumn = 39;
constexpr int TopRow = 5;
constexpr int MiddleRow = 33;
constexpr int BottomRow = 62;
constexpr int HalfThickness = 2;

// Pixels left dark on each side of a joint, along the bar, so that neighbouring bars
// stay apart.
constexpr int JointGap = 1;

// A bar from one joint to the next, its ends cut at 45 degrees to points at the joints.
void HorizontalBar(IndexedPicture& picture, int row, int fromColumn, int toColumn)
{
    for (int y = row - HalfThickness; y <= row + HalfThickness; ++y) {
        int inset = std::abs(y - row) + JointGap;
        for (int x = fromColumn + inset + 1; x < toColumn - inset; ++x)
            picture.At(x, y) = Red;
    }
}

void VerticalBar(IndexedPicture& picture, int column, int fromRow, int toRow)
{
    for (int x = column - HalfThickness; x <= column + HalfThickness; ++x) {
        int inset = std::abs(x - column) + JointGap;
        for (int y = fromRow + inset + 1; y < toRow - inset; ++y)
            picture.At(x, y) = Red;
    }
}

constexpr double LetteringWeight = 0.9;

bool Inside(const QImage& ink, int x, int y) { return qAlpha(ink.pixel(x, y)) >= 128; }

// The lettering painted with coverage, white on transparent, into a generous canvas.
// The outline is stroked as well as filled: the face's hairlines are too fine to
// survive the cut to two colours at this size.
QImage Lettering(const QFont& font, const QString& text)
{
    QImage canvas(BannerWidth * 2, BannerHeight * 3, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainterPath path;
    path.addText(QPointF(BannerWidth / 4.0, BannerHeight * 2), font, text);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, Qt::white);
    painter.strokePath(path, QPen(Qt::white, LetteringWeight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.end();
    return canvas;
}

QRect InkBounds(const QImage& ink)
{
    QRect bounds;
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            if (Inside(ink, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

}  // namespace

IndexedPicture DrawDigit(int digit)
{
    IndexedPicture picture(DigitWidth, DigitHeight, Black);
    unsigned lit = SegmentsOfDigit.at(static_cast<std::size_t>(digit));
    if (lit & Top)
        HorizontalBar(picture, TopRow, LeftColumn, RightColumn);
    if (lit & Middle)
        HorizontalBar(picture, MiddleRow, LeftColumn, RightColumn);
    if (lit & Bottom)
        HorizontalBar(picture, BottomRow, LeftColumn, RightColumn);
    if (lit & UpperLeft)
        VerticalBar(picture, LeftColumn, TopRow, MiddleRow);
    if (lit & LowerLeft)
        VerticalBar(picture, LeftColumn, MiddleRow, BottomRow);
    if (lit & UpperRight)
        VerticalBar(picture, RightColumn, TopRow, MiddleRow);
    if (lit & LowerRight)
        VerticalBar(picture, RightColumn, MiddleRow, BottomRow);
    return picture;
}

IndexedPicture DrawColon()
{
    IndexedPicture picture(ColonWidth, DigitHeight, Black);
    // Discs of radius 5 around the pixel corners (15, 24) and (15, 45): columns 10 to 19,
    // rows 19 to 28 and 40 to 49.
    for (int centreY : {24, 45}) {
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                double dx = x + 0.5 - ColonWidth / 2.0;
                double dy = y + 0.5 - centreY;
                if (dx * dx + dy * dy <= 25.5)
                    picture.At(x, y) = Red;
            }
        }
    }
    return picture;
}

std::optional<IndexedPicture> DrawBanner(QString* error)
{
    // Qt names a face with its foundry; the OpenType files of URW's base fonts are "[urw]".
    const QString family = QStringLiteral("Z003 [urw]");
    const QString title = QStringLiteral("Selvane");
    QFont font(family);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(64);
    if (QFontInfo(font).family() != family) {
        *error = QStringLiteral("the script face %1 is not installed (Debian package fonts-urw-base35)")
                     .arg(family);
        return std::nullopt;
    }

    // The largest size whose ink leaves a margin of at least 6 pixels all round.
    QImage ink;
    QRect bounds;
    for (int pixelSize = 90; pixelSize >= 20; --pixelSize) {
        font.setPixelSize(pixelSize);
        ink = Lettering(font, title);
        bounds = InkBounds(ink);
        if (bounds.width() <= BannerWidth - 12 && bounds.height() <= BannerHeight - 12)
            break;
    }

    IndexedPicture picture(BannerWidth, BannerHeight, DarkRed);
    int left = (BannerWidth - bounds.width()) / 2;
    int top = (BannerHeight - bounds.height()) / 2;
    for (int y = 0; y < bounds.height(); ++y)
        for (int x = 0; x < bounds.width(); ++x)
            if (Inside(ink, bounds.x() + x, bounds.y() + y))
                picture.At(left + x, top + y) = Red;
    return picture;
}

QImage DrawPlanet(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The design is laid out on a 32-unit square whatever the size.
    painter.scale(size / 32.0, size / 32.0);

    const QPointF centre(16, 16);
    // Small enough that no single pixel juts out of the rim once alpha is cut at 32 pixels.
    const double radius = 14.4;
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);

    // Lit from the upper left, darkening towards the limb.
    QRadialGradient body(QPointF(13, 12), 19, QPointF(10.5, 9.5));
    body.setColorAt(0.0, QColor(255, 176, 110));
    body.setColorAt(0.35, QColor(236, 122, 56));
    body.setColorAt(0.75, QColor(196, 78, 30));
    body.setColorAt(1.0, QColor(120, 38, 14));
    painter.fillPath(disc, body);

    // Everything after the body is painted atop it, keeping the body's alpha: marks that
    // overlapped the rim would otherwise thicken it into stray pixels.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);

    // Dark lowlands: a broad band across the middle and a hump rising from it.
    QPainterPath band;
    band.moveTo(2, 17.5);
    band.cubicTo(7, 14.5, 11, 19.5, 16, 16.5);
    band.cubicTo(20, 14, 25, 18, 30, 15.5);
    band.lineTo(30, 19.5);
    band.cubicTo(25, 22, 21, 19, 16.5, 21);
    band.cubicTo(11, 23.5, 7, 19.5, 2, 21.5);
    band.closeSubpath();
    painter.fillPath(band, QColor(128, 44, 18, 150));

    QPainterPath hump;
    hump.moveTo(15.5, 17.5);
    hump.cubicTo(16.5, 14.5, 19, 12, 21.5, 11.5);
    hump.cubicTo(24, 11.5, 25, 15, 24.5, 17.5);
    hump.closeSubpath();
    painter.fillPath(hump, QColor(128, 44, 18, 120));

    // A crater basin in the south and the polar cap in the north.
    QPainterPath basin;
    basin.addEllipse(QPointF(11.5, 25), 3.2, 2.0);
    painter.fillPath(basin, QColor(246, 170, 110, 120));
    QPainterPath cap;
    cap.addEllipse(QPointF(15, 2.4), 5.5, 2.6);
    painter.fillPath(cap, QColor(255, 244, 232, 235));

    // The night side.
    QRadialGradient shade(QPointF(11, 10), 24);
    shade.setColorAt(0.55, QColor(40, 10, 4, 0));
    shade.setColorAt(1.0, QColor(40, 10, 4, 170));
    painter.fillRect(QRectF(0, 0, 32, 32), shade);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

dibwriter::IconImage ToIconImage(const QImage& source)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    dibwriter::IconImage icon;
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

}  // namespace artwork
