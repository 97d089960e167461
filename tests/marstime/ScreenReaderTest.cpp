// What a screen reader is told of the Mars Time window, as its bridge would hear it.
// Qt tells assistive technology nothing on its offscreen platform, so these run on an
// X server of their own (the test marstime.screen_reader), where the events that
// would go to AT-SPI come here instead.
#include "marstime/DayNightMap.h"
#include "marstime/LanderTable.h"
#include "marstime/MarsTimeWindow.h"
#include "marstime/SunPathView.h"
#include "platform/RuntimeClock.h"
#include "tests/support/QtPrinters.h"

#include <QAccessible>
#include <QListWidget>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace selvane::marstime;

namespace {

// 2025-03-01 18:37:00 UTC: Curiosity's Sun rose at 16:07 UTC that day.
constexpr std::int64_t kMomentMs = 1740854220000;

struct Heard {
    QAccessible::Event type;
    QObject* object;
    int child;
};

std::vector<Heard>& Told()
{
    static std::vector<Heard> told;
    return told;
}

void Tell(QAccessibleEvent* event) { Told().push_back({event->type(), event->object(), event->child()}); }

class ScreenReaderTest : public ::testing::Test {
protected:
    ScreenReaderTest()
        : m_handler(QAccessible::installUpdateHandler(&Tell))
    {
        QAccessible::setActive(true);
        Told().clear();
    }
    ~ScreenReaderTest() override
    {
        QAccessible::installUpdateHandler(m_handler);
        QAccessible::setActive(false);
    }

    void SetUp() override
    {
        // Qt's bridge comes up once the accessibility bus answers.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10'000))
            << "no accessibility: run it under X, on a session bus (the test marstime.screen_reader)";
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        for (int row = 0; row < window.LanderChoice()->count(); ++row)
            window.LanderChoice()->item(row)->setCheckState(Qt::Checked);
    }

    // The names said to change, by object, in `count` seconds of the clock.
    std::map<QObject*, int> Seconds(int count)
    {
        Told().clear();
        for (int second = 0; second < count; ++second) {
            nowMs += 1000;
            window.ShowNow();
        }
        std::map<QObject*, int> changes;
        for (const Heard& heard : Told()) {
            if (heard.type == QAccessible::NameChanged)
                ++changes[heard.object];
        }
        return changes;
    }

    const LanderRow* RowOf(const QString& lander) const
    {
        for (const LanderRow* row : window.Landers()->Rows()) {
            if (row->Cells().front() == lander)
                return row;
        }
        return nullptr;
    }

    std::int64_t nowMs = kMomentMs;
    selvane::runtime::ScopedClockMs clock{[this] { return nowMs; }};
    QTemporaryDir folder;
    MarsTimeWindow window{folder.filePath(QStringLiteral("selvane.conf")), QTimeZone::utc()};

private:
    QAccessible::UpdateHandler m_handler;
};

// The readouts change every second; with all ten landers shown and the focus on the
// list, ten seconds tell a reader nothing. On a ticking readout it hears that one, once
// a second, and asks for its name, which is the second's.
TEST_F(ScreenReaderTest, HearsOnlyTheReadoutItIsOn)
{
    window.LanderChoice()->setFocus();
    EXPECT_TRUE(Seconds(10).empty());

    ReadoutLabel* mtc = nullptr;
    for (ReadoutLabel* label : window.findChildren<ReadoutLabel*>()) {
        if (label->Spoken().startsWith(QStringLiteral("MTC ")))
            mtc = label;
    }
    ASSERT_NE(mtc, nullptr);
    mtc->setFocus();
    EXPECT_EQ(Seconds(10), (std::map<QObject*, int>{{mtc, 10}}));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(mtc)->text(QAccessible::Name), mtc->Spoken());

    // A lander's line too.
    QWidget* row = const_cast<LanderRow*>(RowOf(QStringLiteral("Perseverance")));
    row->setFocus();
    EXPECT_EQ(Seconds(5), (std::map<QObject*, int>{{row, 5}}));
}

// What a person wants to hear is told of an unfocused line as well: the Sun rising.
TEST_F(ScreenReaderTest, HearsALandersSunrise)
{
    window.LanderChoice()->setFocus();
    nowMs = kMomentMs - std::int64_t{2 * 3600 + 31 * 60} * 1000;  // 16:06:00
    window.ShowNow();
    const LanderRow* curiosity = RowOf(QStringLiteral("Curiosity"));
    ASSERT_NE(curiosity, nullptr);
    ASSERT_TRUE(curiosity->Cells()[4].endsWith(QStringLiteral("down")));
    const std::map<QObject*, int> heard = Seconds(120);
    EXPECT_TRUE(curiosity->Cells()[4].endsWith(QStringLiteral("up")));
    EXPECT_EQ(heard.count(const_cast<LanderRow*>(curiosity)), 1u);
    // Nothing else rose, set or began a sol in those two minutes.
    EXPECT_EQ(heard.size(), 1u);
}

// A tick in the list is told as a change of the item's checked state.
TEST_F(ScreenReaderTest, HearsATick)
{
    Told().clear();
    window.LanderChoice()->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(std::any_of(Told().begin(), Told().end(), [&](const Heard& heard) {
        return heard.type == QAccessible::StateChanged && heard.object == window.LanderChoice()
            && heard.child == 2;
    }));
}

// The lander whose Sun's path is shown is the table's selected row, to a reader as on
// screen: it hears the state change of each row that gains or loses the mark.
TEST_F(ScreenReaderTest, HearsWhichLandersSunPathIsShown)
{
    const auto selected = [](const LanderRow* row) {
        return QAccessible::queryAccessibleInterface(const_cast<LanderRow*>(row))->state().selected;
    };
    const auto selectionChanges = [] {
        std::vector<QObject*> rows;
        for (const Heard& heard : Told()) {
            if (heard.type == QAccessible::StateChanged)
                rows.push_back(heard.object);
        }
        return rows;
    };
    // Curiosity was the first lander shown, before the fixture ticked the rest.
    const LanderRow* first = RowOf(QStringLiteral("Curiosity"));
    const LanderRow* perseverance = RowOf(QStringLiteral("Perseverance"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(perseverance, nullptr);
    EXPECT_FALSE(selected(first));

    Told().clear();
    window.Views()->setCurrentWidget(window.SunPath());
    EXPECT_TRUE(selected(first));
    EXPECT_FALSE(selected(perseverance));
    EXPECT_EQ(selectionChanges(), (std::vector<QObject*>{const_cast<LanderRow*>(first)}));

    Told().clear();
    const_cast<LanderRow*>(perseverance)->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(selected(first));
    EXPECT_TRUE(selected(perseverance));
    EXPECT_EQ(selectionChanges(),
        (std::vector<QObject*>{const_cast<LanderRow*>(first), const_cast<LanderRow*>(perseverance)}));

    Told().clear();
    window.Views()->setCurrentWidget(window.Map());
    EXPECT_FALSE(selected(perseverance));
    EXPECT_EQ(selectionChanges(), (std::vector<QObject*>{const_cast<LanderRow*>(perseverance)}));
}

}  // namespace
