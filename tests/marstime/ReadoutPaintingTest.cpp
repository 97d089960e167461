#include "marstime/LanderTable.h"
#include "marstime/MarsTimeWindow.h"
#include "platform/RuntimeClock.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace selvane::marstime;

namespace {

// 2025-03-01 18:37:00 UTC.
constexpr std::int64_t kMomentMs = 1740854220000;

// What the window shows of its readouts and landers on the screen, as its backing
// store holds it: the map under them moves by whole pixels of its own.
QImage OnScreen(MarsTimeWindow& window)
{
    // The focus is shown in the active window only.
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::processEvents();
    const QWidget* landers = window.Landers()->parentWidget();
    const int bottom = landers->mapTo(&window, QPoint(0, landers->height())).y();
    return window.screen()
        ->grabWindow(window.winId(), 0, 0, window.width(), bottom)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The readouts keep what lies under them and paint over it alone, and a lander's row
// paints only the cells that changed: after each second and after a move of the focus
// and a resize, the screen shows what a window drawn anew at that moment shows.
TEST(ReadoutPainting, EachSecondShowsWhatAWholeNewPaintingShows)
{
    QTemporaryDir folder;
    std::int64_t nowMs = kMomentMs;
    selvane::runtime::ScopedClockMs clock([&nowMs] { return nowMs; });
    MarsTimeWindow live(folder.filePath(QStringLiteral("live.conf")), QTimeZone::utc());
    live.resize(live.sizeHint());
    live.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&live));
    OnScreen(live);

    const auto fresh = [&](const QSize& size, QWidget* focused) {
        MarsTimeWindow window(folder.filePath(QStringLiteral("fresh.conf")), QTimeZone::utc());
        window.resize(size);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.ShowMoment(nowMs);
        // The same widget has the focus in both.
        if (focused) {
            const auto live = focused->window()->findChildren<QWidget*>();
            const auto mine = window.findChildren<QWidget*>();
            const auto at = live.indexOf(focused);
            if (at >= 0 && at < mine.size())
                mine[at]->setFocus(Qt::TabFocusReason);
        }
        return OnScreen(window);
    };

    for (int second = 1; second <= 3; ++second) {
        SCOPED_TRACE(second);
        nowMs += 1000;
        live.ShowMoment(nowMs);
        EXPECT_EQ(OnScreen(live), fresh(live.size(), live.focusWidget()));
    }
    // The focus on a lander's row, then a wider window.
    ASSERT_FALSE(live.Landers()->Rows().empty());
    live.Landers()->Rows().front()->setFocus(Qt::TabFocusReason);
    nowMs += 1000;
    live.ShowMoment(nowMs);
    EXPECT_EQ(OnScreen(live), fresh(live.size(), live.focusWidget()));
    live.resize(live.width() + 40, live.height());
    nowMs += 1000;
    live.ShowMoment(nowMs);
    EXPECT_EQ(OnScreen(live), fresh(live.size(), live.focusWidget()));
}

}  // namespace
