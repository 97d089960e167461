#include "calendar/CalendarRecord.h"
#include "calendar/MarsDate.h"
#include "clock/MarsClock.h"
#include "platform/RuntimeClock.h"
#include "platform/TimerService.h"
#include "platform/qt/Window.h"
#include "res/Resources.h"
#include "tests/support/Modal.h"
#include "ui/SelvaneDlg.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace selvane;

namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

constexpr std::int64_t kWorkedExample = 896626897;          // 1998-05-31 15:01:37 UTC, 06:09:52 in mode 0
// In mode 0 the sol's last whole second is 24:39:35, followed by a tick of only 244 ms, so a
// window started here reaches that short tick after two ordinary ones.
constexpr std::int64_t kLastSecondsOfSol44227 = 896693478;  // 24:39:33 in mode 0
constexpr std::int64_t kHourMs = 3'600'000;

// The window on virtual time, with a computer's clock that runs with it unless a
// row sets it or the machine sleeps (which the monotonic timer does not see).
class WindowReread : public ::testing::Test {
public:
    // The process held still: virtual time and the computer's clock move on.
    void Stall(std::int64_t ms) { timers.Stall(milliseconds(ms)); }
    // The computer's clock set, or a suspend: virtual time stands still.
    void StepClock(std::int64_t ms) { wallAtZeroMs += ms; }

protected:
    std::int64_t VirtualMs() const { return duration_cast<milliseconds>(timers.Now()).count(); }
    // Reads the text from the widget itself, so a test sees what is displayed and not just the
    // dialog's members. The cast is unchecked: id must belong to a line edit.
    QString Field(int id) const
    {
        return static_cast<QLineEdit*>(platform::WidgetOf(dlg.GetDlgItem(id)))->text();
    }

    // Resource ids of the six digit pictures, from the tens of hours to the units of seconds.
    std::array<int, 6> Pictures() const
    {
        std::array<int, 6> ids{};
        for (int k = 0; k < 6; ++k)
            ids[k] = GetBitmapResourceId(dlg.m_digit[k].GetBitmap());
        return ids;
    }

    // The Escape key ends the modal loop once the script returns. A failed ASSERT in a script only
    // leaves the script's own lambda, so the dialog is still closed.
    void Run(const std::function<void()>& script)
    {
        testsupport::RunModal(dlg, [&] {
            script();
            QTest::keyClick(platform::WidgetOf(&dlg), Qt::Key_Escape);
        });
    }

    // The order of these members matters: the clock's lambda reads timers and wallAtZeroMs, and
    // the dialog is built last and destroyed first, while the timer service and the clock are
    // still in place.
    VirtualTimerService timers;
    ScopedTimerService useTimers{timers};
    std::int64_t wallAtZeroMs = kWorkedExample * 1000;
    // The sum is worked out at each reading, so a change to wallAtZeroMs shows at once, without a
    // tick.
    runtime::ScopedClockMs clock{[this] { return wallAtZeroMs + VirtualMs(); }};
    CSelvaneDlg dlg;
};

// One disturbance: ticksBefore ticks run first, then disturb, and reread says whether the next
// tick must take the computer's time or just count on.
struct Row {
    const char* name;
    std::int64_t start;
    int ticksBefore;
    std::function<void(WindowReread&)> disturb;
    bool reread;
    bool fractionPending = false;  // when the disturbance comes
};

// GoogleTest finds this overload through Row's namespace and prints the name in place of the
// struct's raw bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class WindowRereadRows : public WindowReread, public ::testing::WithParamInterface<Row> { };

// The second row starts five hours before 24:39:33, at 19:39:33; three ticks and a ten-hour step
// carry it past the sol's end, so the sol number has to change too. The 1.5 s row stands for the
// other side: so small a difference is left to the count.
const Row kRows[] = {
    {"a 30 s stop", kWorkedExample, 3, [](WindowReread& w) { w.Stall(30'000); }, true},
    {"a 10 h suspend across a sol change", kLastSecondsOfSol44227 - std::int64_t{5} * 3600, 3,
        [](WindowReread& w) { w.StepClock(10 * kHourMs); }, true},
    {"the clock set back an hour", kWorkedExample, 3, [](WindowReread& w) { w.StepClock(-kHourMs); }, true},
    {"a jump of 1.5 s", kWorkedExample, 3, [](WindowReread& w) { w.StepClock(1500); }, false},
    // From 24:39:33, two ticks leave the 244 ms tick pending.
    {"a jump during the 244 ms tick", kLastSecondsOfSol44227, 2, [](WindowReread& w) { w.StepClock(20'000); },
        true, true},
};

TEST_P(WindowRereadRows, FollowsTheComputersClock)
{
    const Row& row = GetParam();
    // Set before Run, so that the window opens at the row's own start.
    wallAtZeroMs = row.start * 1000;
    Run([&] {
        for (int tick = 0; tick < row.ticksBefore; ++tick)
            timers.AdvanceToNextDeadline();
        const bool fractionPending = dlg.m_bSolEnd;
        // Guards the row itself: if the ticks did not lead to the expected kind of tick, the
        // comparisons below would test another case.
        ASSERT_EQ(fractionPending, row.fractionPending);
        CMarsClock counted = dlg;  // what counting alone would show next
        counted.Tick();

        row.disturb(*this);
        timers.AdvanceToNextDeadline();

        // After a reread the reference is started afresh from the clock as it reads now, after the
        // tick; otherwise it stays one counted tick past the copy.
        CMarsClock expected = counted;
        if (row.reread)
            expected.StartClock(ModeExtendedDay, runtime::CurrentTime());
        EXPECT_EQ(dlg.Time(), expected.Time());
        EXPECT_EQ(dlg.Date(), expected.Date());
        EXPECT_EQ(dlg.m_nSolNumber, expected.m_nSolNumber);
        EXPECT_EQ(Field(IDC_SOL), QString::number(expected.m_nSol));
        EXPECT_EQ(Field(IDC_MONTH), expected.m_strMonth.GetString());
        EXPECT_EQ(Field(IDC_YEAR), QString::number(expected.m_nYear));
        EXPECT_EQ(Field(IDC_WEEKSOL), expected.m_strWeeksol.GetString());
        EXPECT_EQ(Field(IDC_MARS_SOL_DATE), expected.m_strMarsSolDate.GetString());
        const TimeOfSol time = expected.Time();
        // 06:09:52 gives 0, 6, 0, 9, 5, 2, in the same order as Pictures().
        const int digits[6] = {time.hours / 10, time.hours % 10, time.minutes / 10, time.minutes % 10,
            time.seconds / 10, time.seconds % 10};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(Pictures()[k], CSelvaneDlg::DigitBitmapId(digits[k])) << "position " << k;
        if (row.reread) {
            // A reread drops a pending 244 ms tick and goes back to whole seconds.
            EXPECT_FALSE(dlg.m_bSolEnd);
            EXPECT_EQ(dlg.Period(), kEarthSecondMs);
        } else {
            EXPECT_EQ(dlg.m_bSolEnd, fractionPending);
        }

        // The next tick comes one whole period later, one second on.
        const std::int64_t at = VirtualMs();
        const TimeOfSol shown = dlg.Time();
        timers.AdvanceToNextDeadline();
        EXPECT_EQ(VirtualMs() - at, static_cast<std::int64_t>(kEarthSecondMs));
        expected.Tick();
        EXPECT_EQ(dlg.Time(), expected.Time())
            << "after " << shown.hours << ":" << shown.minutes << ":" << shown.seconds;
    });
}

// GoogleTest accepts only letters, digits and underscores in these names, so "a jump of 1.5 s"
// becomes a_jump_of_1_5_s. Two rows must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(Rows, WindowRereadRows, ::testing::ValuesIn(kRows), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

// A whole sol in each mode through the window, undisturbed: the clock shows the seconds
// the count gives, tick for tick, as before the window followed the computer's clock,
// and the Mars Sol Date stays within 2 s of the computer's clock's. The slow seconds'
// count loses 0.76 s a sol, which a reading of the Mars Sol Date may put right.
TEST_F(WindowReread, UndisturbedSolsShowTheCountsSecondsAndAMarsSolDateThatKeepsUp)
{
    Run([&] {
        const int buttons[] = {IDC_MODE_EXTENDED_DAY, IDC_MODE_TWENTY_HOURS, IDC_MODE_SLOW_SECOND};
        const auto secondOfSol
            = [](const TimeOfSol& time) { return time.hours * 3600 + time.minutes * 60 + time.seconds; };
        for (int mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(mode);
            static_cast<QAbstractButton*>(platform::WidgetOf(dlg.GetDlgItem(buttons[mode])))->click();
            CMarsClock counted;
            counted.StartClock(mode, runtime::CurrentTime());
            const int sol = dlg.m_nSolNumber;
            for (int tick = 0; tick < 88776; ++tick) {
                timers.AdvanceToNextDeadline();
                counted.Tick();
                const int apart = std::abs(secondOfSol(dlg.Time()) - secondOfSol(counted.Time()));
                const bool sameSeconds = mode == ModeSlowSecond ? apart <= 1 || apart == 86399 : apart == 0;
                const double behind
                    = std::fabs(dlg.m_dMarsSolDate - MarsSolDateAtMs(runtime::CurrentTimeMs()));
                if (!sameSeconds || dlg.Period() != counted.Period() || behind > kLargestMarsSolDateGap
                    || Field(IDC_MARS_SOL_DATE) != dlg.m_strMarsSolDate.GetString()) {
                    ADD_FAILURE() << "the window differs from the count at tick " << tick;
                    break;
                }
            }
            EXPECT_EQ(dlg.m_nSolNumber, sol + 1);
            EXPECT_EQ(dlg.Date(), counted.Date());
        }
    });
}

// Set before 1873 while the window is open: the clock counts on, and a mode button
// divides the sol of the moment the count stands for instead of showing a negative
// year.
TEST_F(WindowReread, AClockSetBeforeTheCalendarIsNotFollowed)
{
    Run([&] {
        timers.AdvanceToNextDeadline();
        CMarsClock counted = dlg;
        // Subtracting the virtual time already passed makes the clock read exactly 1850 at this
        // moment; the next tick then moves it on as usual.
        wallAtZeroMs = -3'786'825'600'000 - VirtualMs();  // 1850-01-01 00:00:00 UTC
        timers.AdvanceToNextDeadline();
        counted.Tick();
        EXPECT_EQ(dlg.Time(), counted.Time());

        static_cast<QAbstractButton*>(platform::WidgetOf(dlg.GetDlgItem(IDC_MODE_TWENTY_HOURS)))->click();
        CMarsClock expected;
        // CountedTimeMs is in milliseconds and StartClock takes seconds.
        expected.StartClock(ModeTwentyHours, counted.CountedTimeMs() / 1000);
        EXPECT_EQ(dlg.Time(), expected.Time());
        EXPECT_EQ(dlg.Date(), expected.Date());
        EXPECT_EQ(Field(IDC_YEAR), "67");
    });
}

struct RefusalRow {
    const char* name;
    std::int64_t t;
    const char* sentence;  // nullptr when the window opens
};

// Both ends of the calendar are tried on either side of the limit: the first and last seconds are
// accepted, and one second further is refused. The 1970 row shows that a time of 0 is an ordinary
// value.
const RefusalRow kRefusals[] = {
    {"1850", -3'786'825'600,
        "the computer's clock reads 1850-01-01 00:00:00 UTC (@-3786825600), which is before the calendar's "
        "first "
        "sol, 1873-12-30 12:59:23 UTC (@-3029569237)"},
    {"the second before the first sol", FirstRepresentableClock() - 1,
        "the computer's clock reads 1873-12-30 12:59:22 UTC (@-3029569238), which is before the calendar's "
        "first "
        "sol, 1873-12-30 12:59:23 UTC (@-3029569237)"},
    {"the first sol", FirstRepresentableClock(), nullptr},
    {"1970", 0, nullptr},
    {"the last sol", LastRepresentableClock(), nullptr},
    {"beyond the last sol", LastRepresentableClock() + 1,
        "the computer's clock reads 6043122-05-14 08:26:38 UTC (@190640355179198), which is beyond the last "
        "sol "
        "the calendar numbers, 6043122-05-14 08:26:37 UTC (@190640355179197)"},
};

TEST(WindowRefusal, SaysWhyTheClockIsOutsideTheCalendar)
{
    for (const RefusalRow& row : kRefusals) {
        SCOPED_TRACE(row.name);
        const selvane::base::Status clock = CheckClockInsideCalendar(row.t);
        EXPECT_EQ(clock ? std::string() : clock.Error(), row.sentence ? row.sentence : "");
    }
}

}  // namespace
