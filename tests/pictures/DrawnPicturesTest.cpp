// The pictures the program draws for screens that scale: from the same artwork as the
// committed ones, which that artwork reproduces pixel for pixel, with bars of one
// whole thickness and smooth edges at every ratio.
#include "platform/Wnd.h"
#include "platform/qt/Window.h"
#include "res/Artwork.h"
#include "res/Banner.h"
#include "res/ResourceIds.h"
#include "res/Resources.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace selvane;

namespace {

const std::string kBitmaps = std::string(SELVANE_SOURCE_DIR) + "/res/bitmaps/";

std::vector<std::uint8_t> CommittedIndices(const std::string& file)
{
    const QImage image = QImageReader(QString::fromStdString(kBitmaps + file), "bmp").read();
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            indices.push_back(static_cast<std::uint8_t>(image.pixelIndex(x, y)));
    return indices;
}

TEST(DrawnPictures, TheArtworkAtOnePixelIsTheCommittedPicture)
{
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        EXPECT_EQ(
            artwork::DrawDigit(digit).indices, CommittedIndices("digit" + std::to_string(digit) + ".bmp"));
    }
    EXPECT_EQ(artwork::DrawColon().indices, CommittedIndices("colon.bmp"));
}

// The installed script face, as the program sets the title with it.
artwork::Lettering TitleLettering()
{
    const auto lettering = artwork::LetterTitle(QString::fromLatin1(artwork::TitleFamily));
    if (!lettering)
        ADD_FAILURE() << lettering.Error();
    return lettering.ValueOr(artwork::Lettering{});
}

// The title the program sets at run time is the lettering the committed banner was
// made from.
TEST(DrawnPictures, TheTitleSetInTheInstalledFaceIsTheCommittedBanner)
{
    EXPECT_EQ(artwork::DrawBanner(TitleLettering()).indices, CommittedIndices("banner.bmp"));
}

// Runs of pixels at least half red along a line of `image`, as (start, length).
std::vector<std::pair<int, int>> RedRuns(const QImage& image, bool down, int at)
{
    std::vector<std::pair<int, int>> runs;
    const int length = down ? image.height() : image.width();
    for (int i = 0; i < length; ++i) {
        const QRgb pixel = down ? image.pixel(at, i) : image.pixel(i, at);
        if (qRed(pixel) < 128)
            continue;
        if (!runs.empty() && runs.back().first + runs.back().second == i)
            ++runs.back().second;
        else
            runs.emplace_back(i, 1);
    }
    return runs;
}

int PartlyRed(const QImage& image, int floor)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qRed(image.pixel(x, y)) > floor && qRed(image.pixel(x, y)) < 255;
    return count;
}

struct RatioRow {
    double ratio;
    int thickness;  // of every bar, in device pixels
    int width;      // of a digit, 46 times the ratio rounded up
    int height;
};

// Nearest-neighbour scaling of the committed pictures gives bars of 6 and 7 pixels at
// 1.25, 7 and 8 at 1.5, 8 and 9 at 1.75.
constexpr RatioRow kRatios[] = {
    {1.25, 6, 58, 85},
    {1.5, 8, 69, 102},
    {1.75, 9, 81, 119},
    {2, 10, 92, 136},
    {3, 15, 138, 204},
};

TEST(DrawnPictures, EveryBarIsOneWholeThicknessAtEachRatio)
{
    for (const RatioRow& row : kRatios) {
        for (int digit = 0; digit <= 9; ++digit) {
            SCOPED_TRACE(::testing::Message() << "ratio " << row.ratio << ", digit " << digit);
            const QImage image = artwork::DrawDigitAt(digit, row.ratio);
            ASSERT_EQ(image.size(), QSize(row.width, row.height));
            // Down the middle: the top, middle and bottom bars; across the upper and lower
            // halves: the left and right bars.
            std::vector<std::pair<int, int>> runs = RedRuns(image, true, image.width() / 2);
            for (double y : {19.5, 47.5}) {
                const auto across = RedRuns(image, false, static_cast<int>(y * row.ratio));
                runs.insert(runs.end(), across.begin(), across.end());
            }
            ASSERT_FALSE(runs.empty());
            for (const auto& [start, length] : runs)
                EXPECT_EQ(length, row.thickness) << "bar at " << start;
        }
    }
}

TEST(DrawnPictures, LongSidesAreSharpAndPointsAreSmooth)
{
    for (const RatioRow& row : kRatios) {
        SCOPED_TRACE(row.ratio);
        const QImage eight = artwork::DrawDigitAt(8, row.ratio);
        // Across the middle of the top bar every pixel is black or full red.
        for (int y = 0; y < eight.height() / 4; ++y) {
            const int red = qRed(eight.pixel(eight.width() / 2, y));
            EXPECT_TRUE(red == 0 || red == 255) << "row " << y << ": " << red;
        }
        // The pointed ends are blended.
        EXPECT_GT(PartlyRed(eight, 0), 0);
        EXPECT_GT(PartlyRed(artwork::DrawColonAt(row.ratio), 0), 0);
    }
}

TEST(DrawnPictures, TheBannerIsTheSameLetteringSmoothAtEachRatio)
{
    const artwork::Lettering lettering = TitleLettering();
    const artwork::IndexedPicture flat = artwork::DrawBanner(lettering);
    for (const RatioRow& row : kRatios) {
        SCOPED_TRACE(row.ratio);
        const QImage banner = artwork::DrawBannerAt(lettering, row.ratio);
        ASSERT_EQ(banner.size(), artwork::SizeAt(QSize(320, 60), row.ratio));
        // Every pixel of the ground is dark red, every one of the ink red or between.
        int inkAgrees = 0;
        int inkPixels = 0;
        for (int y = 0; y < banner.height(); ++y) {
            for (int x = 0; x < banner.width(); ++x) {
                const QRgb pixel = banner.pixel(x, y);
                ASSERT_EQ(qGreen(pixel), 0);
                ASSERT_EQ(qBlue(pixel), 0);
                ASSERT_GE(qRed(pixel), 128);
                const int fx = static_cast<int>(x / row.ratio);
                const int fy = static_cast<int>(y / row.ratio);
                if (flat.At(fx, fy) == artwork::Red) {
                    ++inkPixels;
                    inkAgrees += qRed(pixel) >= 192;
                }
            }
        }
        // Where the committed banner has ink, the drawn one has too: the same letters in
        // the same place, give or take the edges.
        EXPECT_GT(inkAgrees, inkPixels * 9 / 10);
        EXPECT_GT(PartlyRed(banner, 128), banner.width()) << "the lettering's edges are blended";
    }
}

// Without the face the banner is the committed one smoothly scaled, never the title
// in whatever face fontconfig offers instead.
TEST(DrawnPictures, TheBannerIsTheCommittedOneScaledWhenTheFaceIsMissing)
{
    const QImage committed = QImageReader(QString::fromStdString(kBitmaps + "banner.bmp"), "bmp").read();
    const struct {
        const char* family;
        bool installed;
    } rows[] = {
        {artwork::TitleFamily, true},
        {"Selvane Missing Script", false},
        // An old name of the same face, which fontconfig answers with it: still not
        // the family asked for.
        {"URW Chancery L", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.family);
        const auto lettering = artwork::LetterTitle(QString::fromLatin1(row.family));
        ASSERT_EQ(lettering.HasValue(), row.installed) << (lettering ? "" : lettering.Error());
        if (!row.installed) {
            EXPECT_NE(lettering.Error().find(row.family), std::string::npos) << lettering.Error();
        }
        for (double ratio : {1.5, 2.0}) {
            SCOPED_TRACE(ratio);
            const QImage banner = DrawBannerFor(ratio, QString::fromLatin1(row.family));
            EXPECT_EQ(banner.size(), artwork::SizeAt(committed.size(), ratio));
            EXPECT_EQ(banner,
                lettering ? artwork::DrawBannerAt(*lettering, ratio)
                          : artwork::ScaleBannerAt(committed, ratio));
            EXPECT_GT(PartlyRed(banner, 128), banner.width()) << "smooth, not blocks";
        }
    }
}

// The platform shows the committed picture at 1 and the module's drawing elsewhere.
TEST(DrawnPictures, TheProgramShowsTheCommittedPictureAtOneAndItsDrawingElsewhere)
{
    const ResourceModule previous = AfxGetResourceModule();
    AfxSetResourceModule(SelvaneResources());
    HBITMAP seven = LoadBitmap(IDB_DIGIT_7);
    ASSERT_NE(platform::ImageOf(seven), nullptr);
    EXPECT_EQ(platform::ImageAt(seven, 1.0), platform::ImageOf(seven));
    const QImage* drawn = platform::ImageAt(seven, 1.5);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(*drawn, artwork::DrawDigitAt(7, 1.5).convertToFormat(drawn->format()));
    EXPECT_EQ(platform::ImageAt(seven, 1.5), drawn) << "drawn once for each ratio";
    DeleteObject(seven);
    AfxSetResourceModule(previous);
}

// The scalable icon is the artwork's, and Qt's SVG renderer, which KDE reads icons
// with, draws it as the 256-pixel icon shows the same planet.
TEST(DrawnPictures, TheScalableIconIsTheArtworksPlanetAsQtSvgDrawsIt)
{
    QFile file(QStringLiteral(SELVANE_SOURCE_DIR "/res/icons/hicolor/scalable/apps/selvane.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_EQ(svg, artwork::PlanetSvg()) << "gen-pictures has not been run since the artwork changed";

    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    QImage drawn(256, 256, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    const QImage png
        = QImageReader(QStringLiteral(SELVANE_SOURCE_DIR "/res/icons/hicolor/256x256/apps/selvane.png"))
              .read()
              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(png.size(), drawn.size());
    // Within a few levels on average; the rim, where the PNG's marks are painted atop
    // the body and the SVG's are cut to the disc, differs most.
    double difference = 0;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = png.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                + std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
        }
    }
    EXPECT_LT(difference / (256.0 * 256 * 4), 2.0);
    EXPECT_EQ(qAlpha(drawn.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(drawn.pixel(128, 128)), 255);
}

}  // namespace
