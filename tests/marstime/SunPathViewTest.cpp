#include "marstime/SunPathView.h"

#include "marstime/MarsTimeAccessible.h"
#include "standardtime/Daylight.h"
#include "standardtime/StandardTime.h"
#include "tests/support/PaintCounter.h"
#include "tests/support/QtPrinters.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace selvane;
using namespace selvane::marstime;

namespace {

// 2024-03-01 11:00:00 UTC: Curiosity's evening, the Sun 30.8 degrees down at LTST 20:11.
constexpr double kCuriosityEvening = 1709290800;
// Near the northern solstice of Mars Year 38 (Ls 90.0, 2025-05-30).
constexpr double kNorthernSolstice = 1748563200;

const standardtime::Site kCuriosity{"Curiosity", "Gale crater", 137.4417, -4.5895};

standardtime::SiteTime At(double moment, const standardtime::Site& site)
{
    return standardtime::ComputeSiteTime(
        standardtime::ComputeStandardTime(moment), site.eastLongitude, site.latitude);
}

bool NearWhite(QRgb pixel) { return qRed(pixel) > 230 && qGreen(pixel) > 230 && qBlue(pixel) > 230; }

class SunPathViewTest : public ::testing::Test {
protected:
    // Before the view is made, which asks for its interface as it is named.
    static void SetUpTestSuite() { InstallMarsTimeAccessibility(); }

    SunPathViewTest() { view.resize(600, 320); }

    QString Description()
    {
        QAccessibleInterface* path = QAccessible::queryAccessibleInterface(&view);
        EXPECT_NE(path, nullptr);
        return path ? path->text(QAccessible::Description) : QString();
    }

    QImage Render(double ratio)
    {
        QImage image(view.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        view.render(&painter);
        return image;
    }

    SunPathView view;
};

// Sunrise and sunset are marked on the horizon at the LTSTs of the standard time's own
// sunrise and sunset, and the moment is the Sun at its LTST and elevation.
TEST_F(SunPathViewTest, MarksAndTheMomentWhereTheStandardTimePutsThem)
{
    view.SetSite(kCuriosity);
    view.SetMoment(kCuriosityEvening);
    ASSERT_TRUE(view.Path());
    const standardtime::SolDaylight day
        = standardtime::ComputeSolDaylight(kCuriosityEvening, kCuriosity.eastLongitude, kCuriosity.latitude);
    ASSERT_TRUE(day.sunrise && day.sunset && view.Path()->sunrise && view.Path()->sunset);
    EXPECT_NEAR(*view.Path()->sunrise, At(*day.sunrise, kCuriosity).localTrueSolarTime, 1e-6);
    EXPECT_NEAR(*view.Path()->sunset, At(*day.sunset, kCuriosity).localTrueSolarTime, 1e-6);
    const standardtime::SiteTime now = At(kCuriosityEvening, kCuriosity);
    EXPECT_NEAR(view.DrawnMoment().ltst, now.localTrueSolarTime, 1e-9);
    EXPECT_NEAR(view.DrawnMoment().elevation, now.solarElevation, 1e-9);
    EXPECT_EQ(SunPathView::HoursText(now.localTrueSolarTime), QStringLiteral("20:11"));

    const QImage image = Render(1);
    const auto at
        = [&](double ltst, double elevation) { return image.pixel(view.PointOf(ltst, elevation).toPoint()); };
    // The marks are white ticks across the horizon, the Sun yellow.
    for (const double crossing : {*view.Path()->sunrise, *view.Path()->sunset}) {
        EXPECT_TRUE(NearWhite(at(crossing, 0))) << crossing;
        const QPointF below = view.PointOf(crossing, 0) + QPointF(0, 4);
        EXPECT_TRUE(NearWhite(image.pixel(below.toPoint()))) << crossing;
    }
    const QRgb sun = at(now.localTrueSolarTime, now.solarElevation);
    EXPECT_GT(qRed(sun), 230);
    EXPECT_GT(qGreen(sun), 190);
    EXPECT_LT(qBlue(sun), 120);
    // The chart runs from midnight to midnight, 90 degrees up to 90 down.
    const QRectF chart = view.ChartRect();
    EXPECT_EQ(view.PointOf(0, 90), chart.topLeft());
    EXPECT_EQ(view.PointOf(24, -90), chart.bottomRight());
}

TEST_F(SunPathViewTest, DescriptionSaysSunriseSunsetAndTheHighestPoint)
{
    EXPECT_EQ(Description(), QStringLiteral("No lander is chosen: tick one under Show landers."));
    view.SetMoment(kCuriosityEvening);
    EXPECT_FALSE(view.Path());
    view.SetSite(kCuriosity);
    QAccessibleInterface* path = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->role(), QAccessible::Graphic);
    EXPECT_EQ(path->text(QAccessible::Name), QStringLiteral("Sun's path"));
    EXPECT_EQ(Description(),
        QStringLiteral("Curiosity: sunrise 05:56 and sunset 18:04 LTST; highest 82.8\u00b0 at 12:00 LTST."));
    view.SetSite(std::nullopt);
    EXPECT_EQ(Description(), QStringLiteral("No lander is chosen: tick one under Show landers."));
}

// A place near a pole, which no lander is: in its summer the whole path lies above the
// horizon, in its winter below it, and the words say so.
TEST_F(SunPathViewTest, PolarDayAndPolarNightAreSaidAndDrawnAsSuch)
{
    struct Row {
        const char* name;
        double latitude;
        standardtime::Daylight daylight;
        const char* description;
    };
    const Row rows[] = {
        {"north, summer", 80, standardtime::Daylight::PolarDay,
            "Far north: polar day, the Sun stays above the horizon all sol; highest 35.4\u00b0 at 12:00 "
            "LTST, lowest 15.4\u00b0 at 00:00 LTST."},
        {"south, winter", -80, standardtime::Daylight::PolarNight,
            "Far south: polar night, the Sun stays below the horizon all sol; highest \u221215.4\u00b0 at "
            "12:00 LTST."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const standardtime::Site polar{row.latitude > 0 ? "Far north" : "Far south", "", 30, row.latitude};
        view.SetSite(polar);
        view.SetMoment(kNorthernSolstice);
        ASSERT_TRUE(view.Path());
        EXPECT_EQ(view.Path()->daylight, row.daylight);
        EXPECT_FALSE(view.Path()->sunrise || view.Path()->sunset);
        EXPECT_EQ(Description().toStdString(), row.description);
        // Every point of the curve on the one side of the horizon.
        const double horizon = view.PointOf(0, 0).y();
        for (const standardtime::SunPathPoint& point : view.Path()->points)
            EXPECT_EQ(view.PointOf(point.ltst, point.elevation).y() < horizon,
                row.daylight == standardtime::Daylight::PolarDay);
    }
}

// The path is worked out once a sol, and the picture repaints only when the Sun has
// moved by a device pixel: at this size every couple of minutes.
TEST_F(SunPathViewTest, WorksOutThePathOnceASolAndRepaintsOnlyWhenTheSunMoves)
{
    view.SetSite(kCuriosity);
    view.SetMoment(kCuriosityEvening);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    const standardtime::SunPathPoint* points = view.Path()->points.data();
    testsupport::PaintCounter counter;
    view.installEventFilter(&counter);
    for (int second = 1; second <= 60; ++second) {
        view.SetMoment(kCuriosityEvening + second);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(counter.paints, 0);
    // Half an hour later the Sun has moved; the sol is the same.
    view.SetMoment(kCuriosityEvening + 1800);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(view.Path()->points.data(), points);
    // The next sol's path, and another place's.
    const double next = view.Path()->solEnd + 60;
    view.SetMoment(next);
    EXPECT_NE(view.Path()->points.data(), points);
    EXPECT_LE(view.Path()->solStart, next);
    points = view.Path()->points.data();
    view.SetSite(standardtime::Site{"Perseverance", "Jezero crater", 77.4509, 18.4446});
    EXPECT_NE(view.Path()->points.data(), points);
    EXPECT_NEAR(view.DrawnMoment().ltst, At(next, {"", "", 77.4509, 18.4446}).localTrueSolarTime, 1e-9);
    view.removeEventFilter(&counter);
}

// Drawn in vectors: at two device pixels to a pixel the Sun and the curve are where
// the scale puts them, and a line of the grid is as thin in device pixels as at one, not
// a picture of one pixel's width made twice as wide.
TEST_F(SunPathViewTest, SharpAtScaleTwo)
{
    view.SetSite(kCuriosity);
    view.SetMoment(kCuriosityEvening);
    // A chart of an even width puts the line of noon on a whole pixel.
    if (static_cast<int>(view.ChartRect().width()) % 2 != 0)
        view.resize(view.width() + 1, view.height());
    const standardtime::SunPathPoint morning = view.Path()->points[80];  // LTST 08:00 or so
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = Render(ratio);
        const auto device = [&](QPointF point) { return image.pixel((point * ratio).toPoint()); };
        const QRgb sun = device(view.PointOf(view.DrawnMoment().ltst, view.DrawnMoment().elevation));
        EXPECT_GT(qRed(sun), 230);
        EXPECT_LT(qBlue(sun), 120);
        // The curve's white middle, two pixels wide, at its point or the pixel beside it.
        const QPointF curve = view.PointOf(morning.ltst, morning.elevation);
        EXPECT_TRUE(NearWhite(device(curve)) || NearWhite(device(curve + QPointF(0, 1 / ratio)))
            || NearWhite(device(curve - QPointF(0, 1 / ratio))));
        // Across the line of noon, deep in the night where nothing else is drawn.
        const QPointF noon = view.PointOf(12, -70);
        const int y = static_cast<int>(noon.y() * ratio);
        const int left = static_cast<int>((noon.x() - 4) * ratio);
        const QRgb night = image.pixel(left, y);
        int marked = 0;
        for (int x = left; x <= static_cast<int>((noon.x() + 4) * ratio); ++x)
            marked += image.pixel(x, y) != night ? 1 : 0;
        EXPECT_GE(marked, 1);
        EXPECT_LE(marked, 2);
    }
}

}  // namespace
