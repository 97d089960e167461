#include "marstime/MarsTimeWindow.h"

#include "calendar/MarsDate.h"
#include "marstime/DayNightMap.h"
#include "marstime/LanderTable.h"
#include "marstime/MarsTimeSettings.h"
#include "marstime/OrbitView.h"
#include "marstime/SunPathView.h"
#include "platform/RuntimeClock.h"
#include "platform/qt/Window.h"
#include "standardtime/DayNight.h"
#include "tests/support/QtPrinters.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

using namespace selvane::marstime;

namespace {

// 2025-03-01 18:37:00 UTC: Curiosity on sol 4468, Perseverance on sol 1433.
constexpr std::int64_t kMomentMs = 1740854220000;

class MarsTimeWindowTest : public ::testing::Test {
protected:
    QString Path() const { return folder.filePath(QStringLiteral("selvane.conf")); }

    // The readouts as a screen reader reads them, in the window's order.
    static QStringList Spoken(const QWidget& window)
    {
        QStringList names;
        for (const ReadoutLabel* label : window.findChildren<ReadoutLabel*>()) {
            if (qobject_cast<const LanderRow*>(label) && label->focusPolicy() == Qt::NoFocus)
                continue;  // the table's line of column names
            QAccessibleInterface* readout
                = QAccessible::queryAccessibleInterface(const_cast<ReadoutLabel*>(label));
            // A lander's line is a row of the landers' table.
            EXPECT_EQ(readout->role(),
                qobject_cast<const LanderRow*>(label) ? QAccessible::Row : QAccessible::StaticText);
            names << readout->text(QAccessible::Name);
        }
        return names;
    }

    QTemporaryDir folder;
    std::int64_t nowMs = kMomentMs;
    // Declared after nowMs, so it is initialised later and destroyed earlier than the value its
    // lambda reads through this.
    selvane::runtime::ScopedClockMs clock{[this] { return nowMs; }};
};

TEST_F(MarsTimeWindowTest, ReadoutsAreLabelledTextsOfTheMoment)
{
    MarsTimeWindow window(Path(), QTimeZone::utc());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Mars Time"));
    const QStringList spoken = Spoken(window);
    // The MTC follows from the Mars Sol Date: its fraction 0.97686 times 86400 is 84400.7 seconds,
    // which is 23:26:40 with the rest cut off.
    const QStringList expected = {
        QStringLiteral("UTC 2025-03-01 18:37:00"),
        QStringLiteral("Local time 2025-03-01 18:37:00 UTC"),
        QStringLiteral("MTC 23:26:40"),
        QStringLiteral("Mars Sol Date 53736.97686"),
        QStringLiteral("Mars Year 38"),
        QStringLiteral("Ls 50.9\u00b0"),
        QStringLiteral("Season northern spring"),
        QStringLiteral("Selvane date Moonsol 26 Quintus 81"),
        QStringLiteral("Selvane's Mars Sol Date 53736.966"),
        QStringLiteral("Selvane time of sol 23:48:40"),
    };
    // Ten fixed readouts and the two default landers make twelve. ASSERT keeps the indexing below,
    // up to 11, inside the list.
    ASSERT_EQ(spoken.size(), expected.size() + 2) << spoken.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(spoken.mid(0, expected.size()), expected);
    // Curiosity and Perseverance at first, in the order of the landings.
    EXPECT_TRUE(spoken[expected.size()].startsWith(QStringLiteral("Curiosity, sol 4468, 08:36:21, LTST ")));
    EXPECT_TRUE(spoken[expected.size() + 1].startsWith(QStringLiteral("Perseverance, sol 1433, 04:36:23, ")));

    // The next second, from the clock.
    nowMs += 1000;
    window.ShowNow();
    EXPECT_EQ(Spoken(window).first(), QStringLiteral("UTC 2025-03-01 18:37:01"));
}

// Types `text` into the moment's field and presses Enter, as a person does.
void TypeMoment(MarsTimeWindow& window, const QString& text)
{
    window.MomentField()->setFocus();
    window.MomentField()->selectAll();
    QTest::keyClicks(window.MomentField(), text);
    QTest::keyClick(window.MomentField(), Qt::Key_Return);
}

QToolButton* ButtonNamed(const MarsTimeWindow& window, const QString& name)
{
    for (QToolButton* button : window.findChildren<QToolButton*>()) {
        if (button->accessibleName() == name)
            return button;
    }
    return nullptr;
}

// A typed moment: every part of the window shows it and no tick of the clock moves it;
// the title, the line beside the field and its name say it is not now. "Now" returns
// to the clock, which ticks again.
TEST_F(MarsTimeWindowTest, AMomentOfYourChoosingIsShownEverywhereUntilNow)
{
    MarsTimeWindow window(Path(), QTimeZone::utc());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.MomentState()->accessibleName(), QStringLiteral("Now, by the computer's clock"));
    TypeMoment(window, QStringLiteral("1998-05-31T15:01:37Z"));
    constexpr std::int64_t kChosen = 896626897;
    EXPECT_EQ(window.ChosenMoment(), kChosen * 1000);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Mars Time (not now)"));
    EXPECT_EQ(window.MomentState()->text(), QStringLiteral("Not now: the moment chosen"));
    EXPECT_EQ(window.MomentState()->accessibleName(), window.MomentState()->text());
    EXPECT_EQ(window.MomentProblem(), nullptr);

    const auto expectChosen = [&] {
        const QStringList spoken = Spoken(window);
        EXPECT_EQ(spoken.first(), QStringLiteral("UTC 1998-05-31 15:01:37"));
        // Before Curiosity's landing: its row has no sol yet.
        EXPECT_TRUE(window.Landers()->Rows().front()->Spoken().startsWith(
            QStringLiteral("Curiosity, before its first sol, ")))
            << window.Landers()->Rows().front()->Spoken().toStdString();
        const selvane::standardtime::StandardTime standard
            = selvane::standardtime::ComputeStandardTime(static_cast<double>(kChosen));
        EXPECT_NEAR(window.Map()->DrawnSubsolarPoint().eastLongitude,
            selvane::standardtime::SubsolarPoint(standard).eastLongitude, 0.5);
        // The orbits, hidden behind the map, catch up when they are chosen.
        window.Views()->setCurrentWidget(window.Orbit());
        EXPECT_NEAR(window.Orbit()->DrawnFigures().distance,
            selvane::standardtime::ComputeEarthMars(standard).distance, 0.01);
        window.Views()->setCurrentWidget(window.Map());
    };
    expectChosen();
    nowMs += 5000;
    QTest::qWait(1200);
    expectChosen();

    QTest::mouseClick(ButtonNamed(window, QStringLiteral("Now")), Qt::LeftButton);
    EXPECT_FALSE(window.ChosenMoment());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Mars Time"));
    EXPECT_TRUE(window.MomentField()->text().isEmpty());
    EXPECT_EQ(Spoken(window).first(), QStringLiteral("UTC 2025-03-01 18:37:05"));
    nowMs += 1000;
    QTest::qWait(1200);
    EXPECT_EQ(Spoken(window).first(), QStringLiteral("UTC 2025-03-01 18:37:06"));
    // "now" typed is the clock too.
    TypeMoment(window, QStringLiteral("1998-05-31"));
    TypeMoment(window, QStringLiteral("NOW"));
    EXPECT_FALSE(window.ChosenMoment());
}

// A wrong moment is named in the line under the field, in selvane-date's words, and the
// window keeps what it showed; no dialog opens. The next good one takes the line away.
TEST_F(MarsTimeWindowTest, AWrongMomentIsNamedUnderTheField)
{
    MarsTimeWindow window(Path(), QTimeZone::utc());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TypeMoment(window, QStringLiteral("2020-02-02T02:02Z"));
    const std::optional<std::int64_t> shown = window.ChosenMoment();
    ASSERT_TRUE(shown);
    // The line has its room from the start: it moves nothing.
    const QWidget* below = window.findChildren<QGroupBox*>().first();
    const QPoint belowAt = below->mapTo(&window, QPoint());
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"1998-05-31T25:00", "'1998-05-31T25:00': hour 25 is out of range"},
        {"1998-02-30", "'1998-02-30': day 30 is out of range: 1998-02 has 28 days"},
        {"1850-01-01T00:00Z", "'1850-01-01T00:00Z' (-3786825600) is before the calendar's first sol"},
        {"next tuesday", "'next tuesday' is neither Unix seconds nor an ISO 8601 date-time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TypeMoment(window, QString::fromUtf8(c.text));
        ASSERT_NE(window.MomentProblem(), nullptr);
        EXPECT_TRUE(window.MomentProblem()->isVisible());
        EXPECT_TRUE(window.MomentProblem()->text().startsWith(QString::fromUtf8(c.line)))
            << window.MomentProblem()->text().toStdString();
        EXPECT_EQ(window.MomentField()->accessibleDescription(), window.MomentProblem()->text());
        EXPECT_EQ(window.ChosenMoment(), shown);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(window.findChildren<QDialog*>().size(), 0);
        QApplication::processEvents();
        EXPECT_EQ(below->mapTo(&window, QPoint()), belowAt);
    }
    TypeMoment(window, QStringLiteral("@0"));
    EXPECT_EQ(window.MomentProblem(), nullptr);
    EXPECT_EQ(window.ChosenMoment(), 0);
}

// The buttons and the field's keys step by an hour and a sol, from the clock's second
// when the window shows now; the field then reads the moment shown. At the calendar's
// first sol a step back holds, with the calendar's line, and so does one past 2199.
TEST_F(MarsTimeWindowTest, StepsByTheHourAndTheSolAndHoldsAtTheEnds)
{
    nowMs = kMomentMs + 250;
    MarsTimeWindow window(Path(), QTimeZone::utc());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(ButtonNamed(window, QStringLiteral("One hour forward")), Qt::LeftButton);
    EXPECT_EQ(window.ChosenMoment(), kMomentMs + MarsTimeWindow::kHourMs);
    EXPECT_EQ(window.MomentField()->text(), QStringLiteral("2025-03-01T19:37:00Z"));
    EXPECT_EQ(Spoken(window).first(), QStringLiteral("UTC 2025-03-01 19:37:00"));

    const struct {
        const char* button;  // or nothing: the key in the field
        Qt::Key key;
        std::int64_t step;
    } cases[] = {
        {"One sol forward", Qt::Key_unknown, MarsTimeWindow::kSolMs},
        {"One sol back", Qt::Key_unknown, -MarsTimeWindow::kSolMs},
        {"One hour back", Qt::Key_unknown, -MarsTimeWindow::kHourMs},
        {nullptr, Qt::Key_Up, MarsTimeWindow::kHourMs},
        {nullptr, Qt::Key_Down, -MarsTimeWindow::kHourMs},
        {nullptr, Qt::Key_PageUp, MarsTimeWindow::kSolMs},
        {nullptr, Qt::Key_PageDown, -MarsTimeWindow::kSolMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "key");
        const std::int64_t before = *window.ChosenMoment();
        if (c.button) {
            QToolButton* button = ButtonNamed(window, QString::fromUtf8(c.button));
            ASSERT_NE(button, nullptr);
            // Reached from the keyboard, as the mouse does.
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            window.MomentField()->setFocus();
            QTest::keyClick(window.MomentField(), c.key);
        }
        EXPECT_EQ(window.ChosenMoment(), before + c.step);
    }

    const std::int64_t first = FirstRepresentableClock();
    TypeMoment(window, QStringLiteral("@%1").arg(first));
    ASSERT_EQ(window.ChosenMoment(), first * 1000);
    QTest::mouseClick(ButtonNamed(window, QStringLiteral("One hour back")), Qt::LeftButton);
    EXPECT_EQ(window.ChosenMoment(), first * 1000);
    ASSERT_NE(window.MomentProblem(), nullptr);
    EXPECT_TRUE(window.MomentProblem()->text().contains(QStringLiteral("before the calendar's first sol")))
        << window.MomentProblem()->text().toStdString();
    QTest::mouseClick(ButtonNamed(window, QStringLiteral("One hour forward")), Qt::LeftButton);
    EXPECT_EQ(window.ChosenMoment(), first * 1000 + MarsTimeWindow::kHourMs);
    EXPECT_EQ(window.MomentProblem(), nullptr);

    // The standard Mars time ends with 2199, long before the calendar does: a step
    // holds there, and a moment beyond is refused, the calendar's last sol too.
    TypeMoment(window, QStringLiteral("2199-12-31T23:30Z"));
    const std::optional<std::int64_t> end = window.ChosenMoment();
    ASSERT_TRUE(end);
    QTest::mouseClick(ButtonNamed(window, QStringLiteral("One hour forward")), Qt::LeftButton);
    EXPECT_EQ(window.ChosenMoment(), end);
    ASSERT_NE(window.MomentProblem(), nullptr);
    EXPECT_EQ(window.MomentProblem()->text().toStdString(),
        "'2200-01-01T00:30:00Z' is outside 1800 to 2199, the years the standard Mars time's equations are "
        "fitted to");
    TypeMoment(window, QStringLiteral("@%1").arg(LastRepresentableClock()));
    EXPECT_EQ(window.ChosenMoment(), end);
    ASSERT_NE(window.MomentProblem(), nullptr);
    EXPECT_TRUE(window.MomentProblem()->text().contains(QStringLiteral("is outside 1800 to 2199")));
}

TEST_F(MarsTimeWindowTest, TheChoiceOfLandersIsMadeWithTheKeyboardAndRemembered)
{
    {
        MarsTimeWindow window(Path(), QTimeZone::utc());
        QListWidget* choice = window.LanderChoice();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        choice->setFocus();
        choice->setCurrentRow(0);
        QTest::keyClick(choice, Qt::Key_Space);  // Viking 1 on
        QTest::keyClick(choice, Qt::Key_End);
        QTest::keyClick(choice, Qt::Key_Space);  // Zhurong on
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(choice, Qt::Key_Up);
        QTest::keyClick(choice, Qt::Key_Space);  // Curiosity off

        const auto rows = window.Landers()->Rows();
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_TRUE(rows[0]->Spoken().startsWith(QStringLiteral("Viking 1 (ended 11 Nov 1982), sol ")));
        EXPECT_TRUE(rows[1]->Spoken().startsWith(QStringLiteral("Perseverance, sol 1433")));
        EXPECT_TRUE(rows[2]->Spoken().startsWith(QStringLiteral("Zhurong (ended 18 May 2022), sol ")));
        // An ended mission says so beside its name; one still working has its name alone.
        EXPECT_EQ(rows[0]->Cells().front(), QStringLiteral("Viking 1 (ended 11 Nov 1982)"));
        EXPECT_EQ(rows[1]->Cells().front(), QStringLiteral("Perseverance"));
        EXPECT_TRUE(window.Map()->accessibleDescription().contains(QStringLiteral("Zhurong")));
        EXPECT_FALSE(window.Map()->accessibleDescription().contains(QStringLiteral("Curiosity")));
        window.resize(1010, 730);
        window.move(70, 45);
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    }
    MarsTimeWindow again(Path(), QTimeZone::utc());
    std::vector<std::string> names;
    for (const selvane::standardtime::Site* site : again.ChosenLanders())
        names.emplace_back(site->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Viking 1", "Perseverance", "Zhurong"}));
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.size(), QSize(1010, 730));
    EXPECT_EQ(again.pos(), QPoint(70, 45));
}

// Moved and resized, the window saves its size and place a moment after it comes to
// rest, without waiting to be closed: a display that goes away keeps them.
TEST_F(MarsTimeWindowTest, ItsSizeAndPlaceAreSavedWhenTheyChange)
{
    MarsTimeWindow window(Path(), QTimeZone::utc());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(640, 470);
    window.move(33, 21);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return LoadMarsTimeSettings(Path()).geometry == window.saveGeometry(); }, 5000));
    QWidget restored;
    ASSERT_TRUE(restored.restoreGeometry(LoadMarsTimeSettings(Path()).geometry));
    EXPECT_EQ(restored.geometry(), window.geometry());
}

// A settings file that may not be written stays as it is, and the window says so once,
// not at every change.
TEST_F(MarsTimeWindowTest, ASettingsFileItMayNotWriteIsSaidOnce)
{
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[MarsTime]\nlanders=Spirit\n");
    }
    ASSERT_TRUE(QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    testing::internal::CaptureStderr();
    {
        MarsTimeWindow window(Path(), QTimeZone::utc());
        for (int turn = 0; turn < 3; ++turn) {
            QListWidgetItem* viking = window.LanderChoice()->item(0);
            viking->setCheckState(viking->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(said.starts_with("selvane: cannot save the Mars Time window's settings: '")) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[MarsTime]\nlanders=Spirit\n");
}

// Ctrl+C on a readout copies it as it is read, label and all: its text alone changes
// every second and could not be selected.
TEST_F(MarsTimeWindowTest, CtrlCCopiesTheFocusedReadoutAsItIsRead)
{
    MarsTimeWindow window(Path(), QTimeZone::utc());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ReadoutLabel* mtc = nullptr;
    for (ReadoutLabel* label : window.findChildren<ReadoutLabel*>()) {
        if (label->Spoken().startsWith(QStringLiteral("MTC ")))
            mtc = label;
    }
    ASSERT_NE(mtc, nullptr);
    const struct {
        QWidget* readout;
        QString copied;
    } rows[] = {
        {mtc, QStringLiteral("MTC 23:26:40")},
        {window.Landers()->Rows().front(),
            QStringLiteral("Curiosity, sol 4468, 08:36:21, LTST 08:31:56, Sun 33.5\u00b0 up, sunrise 16:07, "
                           "sunset 2 Mar 04:13")},
    };
    for (const auto& row : rows) {
        QGuiApplication::clipboard()->clear();
        row.readout->setFocus();
        QTest::keyClick(row.readout, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), row.copied.toStdString());
    }
}

TEST_F(MarsTimeWindowTest, TabGoesThroughReadoutsLandersMapAndChoice)
{
    MarsTimeWindow window(Path(), QTimeZone::utc());
    QStringList order;
    QWidget* first = window.findChildren<ReadoutLabel*>().first();
    QWidget* widget = first;
    do {
        if (widget->focusPolicy() & Qt::TabFocus) {
            if (widget == window.Map())
                order << QStringLiteral("map");
            else if (widget == window.Orbit())
                order << QStringLiteral("orbit");
            else if (widget == window.SunPath())
                order << QStringLiteral("sun");
            else if (widget == window.LanderChoice())
                order << QStringLiteral("choice");
            else if (const auto* readout = qobject_cast<const ReadoutLabel*>(widget))
                order << readout->Spoken().section(QLatin1Char(' '), 0, 0);
            else
                order << QLatin1Char('[')
                        + QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name)
                        + QLatin1Char(']');
        }
        widget = widget->nextInFocusChain();
    } while (widget != first && order.size() < 40);
    EXPECT_EQ(order.join(QLatin1Char(' ')).toStdString(),
        "UTC Local MTC Mars Mars Ls Season Selvane Selvane's Selvane Curiosity, Perseverance, [Day and "
        "night] "
        "[Orbits] [Sun's path] map orbit sun choice [Moment] [One sol back] [One hour back] [One hour "
        "forward] [One sol "
        "forward] [Now]");
}

// Every line of the landers' table has its whole height, one under the other, and the
// note under them all the lines it takes: nothing is drawn over anything else.
void ExpectWholeTable(const LanderTable& table)
{
    int bottom = 0;
    for (const LanderRow* row : table.Rows()) {
        SCOPED_TRACE(row->Spoken().toStdString());
        EXPECT_GE(row->height(), row->sizeHint().height());
        EXPECT_GE(row->y(), bottom);
        bottom = row->geometry().bottom() + 1;
    }
    for (const QLabel* note : table.findChildren<QLabel*>()) {
        if (qobject_cast<const LanderRow*>(note) || !note->wordWrap())
            continue;
        EXPECT_GE(note->y(), bottom);
        EXPECT_GE(note->height(), note->heightForWidth(note->width()));
        EXPECT_LE(note->geometry().bottom(), table.height() - 1);
    }
}

QListWidgetItem* ChoiceOf(const MarsTimeWindow& window, const QString& name)
{
    const QList<QListWidgetItem*> found = window.LanderChoice()->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
}

// Ticking a lander in an open window makes the window taller by the table's new line
// (and by the note's, for a lander whose count is approximate): the map keeps its size
// and place within its part of the window, and nothing is squeezed. Unticked, it goes.
TEST_F(MarsTimeWindowTest, TheWindowGrowsWithTheTableAndTheMapStaysStill)
{
    MarsTimeWindow window(Path(), QTimeZone::utc());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Room to grow on the test's small screen (800 x 800).
    window.resize(window.minimumSize() + QSize(10, 20));
    QCoreApplication::processEvents();
    const QSize mapSize = window.Map()->size();
    const QRectF map = window.Map()->MapRect();
    const int height = window.height();
    for (const char* name : {"Zhurong", "InSight"}) {
        SCOPED_TRACE(name);
        ChoiceOf(window, QString::fromLatin1(name))->setCheckState(Qt::Checked);
        QCoreApplication::processEvents();
        ExpectWholeTable(*window.Landers());
        EXPECT_EQ(window.Map()->size(), mapSize);
        EXPECT_EQ(window.Map()->MapRect(), map);
    }
    EXPECT_GT(window.height(), height + 2 * window.Landers()->Rows().front()->height());
    for (const char* name : {"Zhurong", "InSight"})
        ChoiceOf(window, QString::fromLatin1(name))->setCheckState(Qt::Unchecked);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.height(), height);
    EXPECT_EQ(window.Map()->size(), mapSize);
}

// In 14-point text and with every lander ticked the content needs more than the test's
// screen (800 x 800) has: the window stays within the screen and its content scrolls,
// whole.
TEST_F(MarsTimeWindowTest, OnASmallScreenTheContentScrollsAndNothingOverlaps)
{
    MarsTimeWindow window(Path(), QTimeZone::utc());
    window.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    QWidget owner;
    owner.setGeometry(300, 200, 378, 312);
    window.PlaceBeside(owner);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int row = 0; row < window.LanderChoice()->count(); ++row)
        window.LanderChoice()->item(row)->setCheckState(Qt::Checked);
    QCoreApplication::processEvents();
    const QRect available = window.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << testing::PrintToString(window.frameGeometry()) << " " << testing::PrintToString(available);
    EXPECT_LE(window.minimumSize().width(), available.width());
    EXPECT_LE(window.minimumSize().height(), available.height());
    ASSERT_EQ(window.Landers()->Rows().size(), 10u);
    ExpectWholeTable(*window.Landers());
    // The map has no less than its own minimum, below the table, out of sight until
    // the content is scrolled.
    EXPECT_GE(window.Map()->height(), window.Map()->minimumSizeHint().height());
    EXPECT_GT(window.Map()->mapTo(&window, QPoint()).y() + window.Map()->height(), window.height());
}

// The window opens on the list of landers, with its ring showing, not on a readout
// whose name changes every second.
TEST_F(MarsTimeWindowTest, OpensOnTheListOfLandersWithItsFocusShown)
{
    MarsTimeWindow window(Path(), QTimeZone::utc());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.focusWidget(), window.LanderChoice());
    EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange));
    EXPECT_TRUE(window.LanderChoice()->currentIndex().isValid());
}

// In large text the list's check boxes and the map's marks grow with the letters.
TEST_F(MarsTimeWindowTest, CheckBoxesAndMarksGrowWithTheText)
{
    // The program's style, which sizes the boxes by their window's scale.
    const std::unique_ptr<QStyle> style(selvane::platform::CreateDialogStyle());
    MarsTimeWindow usual(Path(), QTimeZone::utc());
    const int plain = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, usual.LanderChoice());
    const double mark = usual.Map()->NamePlaces().front().radius;
    MarsTimeWindow large(folder.filePath(QStringLiteral("large.conf")), QTimeZone::utc());
    large.setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
    EXPECT_GE(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, large.LanderChoice()), 2 * plain - 1);
    EXPECT_GE(large.Map()->NamePlaces().front().radius, 1.8 * mark);
    // The list is as wide as its names and boxes.
    for (int row = 0; row < large.LanderChoice()->count(); ++row)
        EXPECT_LE(large.LanderChoice()->sizeHintForColumn(0), large.LanderChoice()->minimumWidth());
}

// The window is a frame; a readout's group holds its readouts and not their captions,
// which the readouts' names say already; the landers' table has rows, columns and
// column headers; the list's landers are check boxes, ticked or not.
TEST_F(MarsTimeWindowTest, ReadersFindAFrameGroupsATableAndCheckBoxes)
{
    MarsTimeWindow window(Path(), QTimeZone::utc());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window.Map())->role(), QAccessible::Graphic);

    QStringList groups;
    for (QGroupBox* box : window.findChildren<QGroupBox*>()) {
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(box);
        if (group->childCount() == 0 || group->child(0)->role() != QAccessible::StaticText)
            continue;
        QStringList names;
        for (int i = 0; i < group->childCount(); ++i)
            names << group->child(i)->text(QAccessible::Name).section(QLatin1Char(' '), 0, 0);
        groups << group->text(QAccessible::Name) + QStringLiteral(": ") + names.join(QLatin1Char(' '));
    }
    EXPECT_EQ(groups.join(QStringLiteral("; ")).toStdString(),
        "Earth: UTC Local; Mars: MTC Mars Mars Ls Season; Selvane: Selvane Selvane's Selvane");

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(window.Landers());
    ASSERT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 2);
    EXPECT_EQ(cells->columnCount(), 7);
    QAccessibleInterface* sol = cells->cellAt(1, 1);
    ASSERT_NE(sol, nullptr);
    EXPECT_EQ(sol->role(), QAccessible::Cell);
    EXPECT_EQ(sol->text(QAccessible::Name), QStringLiteral("1433"));
    EXPECT_EQ(sol->parent()->role(), QAccessible::Row);
    EXPECT_TRUE(sol->parent()->text(QAccessible::Name).startsWith(QStringLiteral("Perseverance, sol 1433")));
    const QList<QAccessibleInterface*> headers = sol->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.front()->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(headers.front()->text(QAccessible::Name), QStringLiteral("Sol"));
    EXPECT_EQ(sol->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(sol->tableCellInterface()->table(), table);
    const QRect row = window.Landers()->Rows()[1]->geometry();
    EXPECT_TRUE(QRect(window.Landers()->mapToGlobal(row.topLeft()), row.size()).contains(sol->rect()));
    EXPECT_EQ(
        table->child(table->childCount() - 1)->text(QAccessible::Name), window.Landers()->Note()->text());

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window.LanderChoice());
    ASSERT_EQ(list->childCount(), window.LanderChoice()->count());
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* item = list->child(i);
        SCOPED_TRACE(item->text(QAccessible::Name).toStdString());
        EXPECT_EQ(item->role(), QAccessible::CheckBox);
        EXPECT_TRUE(item->state().checkable);
        EXPECT_EQ(item->state().checked, window.LanderChoice()->item(i)->checkState() == Qt::Checked);
        EXPECT_EQ(list->indexOfChild(item), i);
    }
    // Its action ticks it.
    QAccessibleInterface* viking = list->child(0);
    viking->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(viking->state().checked);
    EXPECT_EQ(window.Landers()->Rows().size(), 3u);
}

// Under a dark palette the window's own drawing, the landers' lines and the labels of
// the map and of the Sun's path, is light on dark like the rest.
TEST_F(MarsTimeWindowTest, FollowsADarkPalette)
{
    MarsTimeWindow window(Path(), QTimeZone::utc());
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x24));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Base, QColor(0x18, 0x18, 0x18));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    window.setPalette(dark);
    window.resize(window.sizeHint());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (QWidget* part : {static_cast<QWidget*>(window.Landers()->Rows().front()),
             static_cast<QWidget*>(window.Map()), static_cast<QWidget*>(window.SunPath())}) {
        if (part == window.SunPath()) {
            window.Views()->setCurrentWidget(part);
            QCoreApplication::processEvents();
        }
        QImage image = part->grab().toImage();
        if (part == window.Map())  // the labels of the latitudes, left of the map
            image = image.copy(0, 0, static_cast<int>(window.Map()->MapRect().left()), image.height());
        if (part == window.SunPath())  // the labels of the elevations, left of the chart
            image = image.copy(0, 0, static_cast<int>(window.SunPath()->ChartRect().left()), image.height());
        int lightest = 0;
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                lightest = std::max(lightest, qGray(image.pixel(x, y)));
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
            }
        }
        EXPECT_GT(lightest, 180) << part->metaObject()->className();
        EXPECT_LT(darkest, 50) << part->metaObject()->className();
    }
}

}  // namespace

// The window lays out with whatever sans-serif face the system gives: at its first size,
// which is what its content needs, every text has the room it takes.
TEST_F(MarsTimeWindowTest, EveryTextHasItsRoomInEveryFace)
{
    const QFont before = QApplication::font();
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "Nimbus Sans"}) {
        SCOPED_TRACE(family);
        QApplication::setFont(QFont(QString::fromLatin1(family), 10));
        ASSERT_TRUE(QFontInfo(QApplication::font()).family().startsWith(QString::fromLatin1(family)))
            << "the face is not installed: Qt gave "
            << QFontInfo(QApplication::font()).family().toStdString();
        // A settings file of its own, so that the window opens at its first size.
        MarsTimeWindow window(
            folder.filePath(QString::fromLatin1(family) + QStringLiteral(".conf")), QTimeZone::utc());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.size(), window.sizeHint());
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            const auto* readout = qobject_cast<const ReadoutLabel*>(label);
            const QString what = readout ? readout->Spoken() : label->text();
            SCOPED_TRACE(what.toStdString());
            if (label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            } else {
                EXPECT_GE(label->width(), label->minimumSizeHint().width());
                EXPECT_GE(label->height(), label->minimumSizeHint().height());
            }
            EXPECT_TRUE(window.rect().contains(QRect(label->mapTo(&window, QPoint()), label->size())));
        }
        for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
            EXPECT_GE(box->width(), box->minimumSizeHint().width()) << box->title().toStdString();
            EXPECT_GE(box->height(), box->minimumSizeHint().height()) << box->title().toStdString();
        }
        const QListWidget* choice = window.LanderChoice();
        for (int row = 0; row < choice->count(); ++row)
            EXPECT_TRUE(choice->viewport()->rect().contains(choice->visualItemRect(choice->item(row))))
                << choice->item(row)->text().toStdString();
        window.close();
    }
    QApplication::setFont(before);
}

// The orbits take the map's place from the keyboard, and follow the moment there too.
TEST_F(MarsTimeWindowTest, TheOrbitsTakeTheMapsPlaceFromTheKeyboard)
{
    MarsTimeWindow window(Path(), QTimeZone::utc());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.Views()->currentWidget(), window.Map());
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_EQ(window.Views()->currentWidget(), window.Orbit());
    EXPECT_TRUE(window.Orbit()->isVisible());
    EXPECT_FALSE(window.Map()->isVisible());
    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_EQ(window.Views()->currentWidget(), window.Map());
}

// The Sun's path takes the map's place from the keyboard too, for the lander chosen in
// the table (the first until another row takes the focus), whose row it marks; it
// follows the moment to the next sol, and says so when no lander is left.
TEST_F(MarsTimeWindowTest, TheSunsPathFollowsTheLanderChosenInTheTable)
{
    MarsTimeWindow window(Path(), QTimeZone::utc());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const LanderTable& table = *window.Landers();
    EXPECT_FALSE(table.MarksPicked());
    QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
    QTest::qWait(300);
    ASSERT_EQ(window.Views()->currentWidget(), window.SunPath());
    EXPECT_TRUE(window.SunPath()->isVisible());
    EXPECT_TRUE(table.MarksPicked());
    const SunPathView& path = *window.SunPath();
    ASSERT_TRUE(path.Site());
    EXPECT_EQ(path.Site()->name, "Curiosity");
    EXPECT_TRUE(table.IsPicked(table.Rows()[0]));
    ASSERT_TRUE(path.Path());
    EXPECT_LE(path.Path()->solStart, static_cast<double>(kMomentMs) / 1000);
    EXPECT_GT(path.Path()->solEnd, static_cast<double>(kMomentMs) / 1000);

    table.Rows()[1]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(path.Site()->name, "Perseverance");
    EXPECT_TRUE(table.IsPicked(table.Rows()[1]));
    EXPECT_FALSE(table.IsPicked(table.Rows()[0]));
    EXPECT_TRUE(path.accessibleDescription().startsWith(QStringLiteral("Perseverance: sunrise ")))
        << path.accessibleDescription().toStdString();
    const double solEnd = path.Path()->solEnd;
    window.Step(MarsTimeWindow::kSolMs);
    EXPECT_NEAR(path.Path()->solStart, solEnd, 1e-3);

    ChoiceOf(window, QStringLiteral("Perseverance"))->setCheckState(Qt::Unchecked);
    EXPECT_EQ(path.Site()->name, "Curiosity");
    ChoiceOf(window, QStringLiteral("Curiosity"))->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(path.Site());
    EXPECT_EQ(
        path.accessibleDescription(), QStringLiteral("No lander is chosen: tick one under Show landers."));
    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    QTest::qWait(300);
    EXPECT_EQ(window.Views()->currentWidget(), window.Map());
    EXPECT_FALSE(table.MarksPicked());
}
