#include "calendar/CalendarTables.h"
#include "calendar/MarsDate.h"
#include "platform/RuntimeClock.h"
#include "platform/TimerService.h"
#include "platform/qt/Window.h"
#include "tests/support/Modal.h"
#include "tests/support/Watchdog.h"
#include "ui/SelvaneDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <malloc.h>

namespace {

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// A whole sol in each mode through the real window, with every refresh, mode
// changes every few thousand ticks and the About box opened and closed while the
// clock runs: pictures and heap stay flat and the date stays right.
TEST(LongRun, ThreeSolsOfTheRealWindow)
{
    constexpr std::int64_t kStart = 896626897;
    VirtualTimerService timers;
    ScopedTimerService useTimers(timers);
    // The wall clock moves with virtual time, so mode changes re-read a consistent moment.
    selvane::runtime::ScopedClock clock(
        [&] { return kStart + std::chrono::duration_cast<std::chrono::seconds>(timers.Now()).count(); });

    CSelvaneDlg dlg;
    selvane::testsupport::Watchdog watchdog(std::chrono::seconds(240));
    selvane::testsupport::RunModal(dlg, [&] {
        auto click = [&](int id) {
            static_cast<QAbstractButton*>(selvane::platform::WidgetOf(dlg.GetDlgItem(id)))->click();
        };
        const int buttons[] = {IDC_MODE_EXTENDED_DAY, IDC_MODE_TWENTY_HOURS, IDC_MODE_SLOW_SECOND};
        const int livePictures = GetLivePictureCount();
        std::size_t heapAfterWarmUp = 0;
        int aboutBoxes = 0;

        for (int mode = 0; mode < 3; ++mode) {
            click(buttons[mode]);
            for (int tick = 1; tick <= 88776; ++tick) {
                timers.AdvanceToNextDeadline();
                if (tick % 5000 == 0) {
                    // A few ticks in another mode, then back.
                    click(buttons[(mode + 1 + tick / 5000 % 2) % 3]);
                    for (int other = 0; other < 3; ++other)
                        timers.AdvanceToNextDeadline();
                    click(buttons[mode]);
                }
                if (tick % 1300 == 0 && aboutBoxes < 200) {
                    ++aboutBoxes;
                    QTimer::singleShot(0, qApp, [&] {
                        timers.AdvanceToNextDeadline();
                        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
                    });
                    dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX);
                }
            }
            if (mode == 0)
                heapAfterWarmUp = HeapInUse();

            const MarsDate expected = MarsDateOfSol(dlg.m_nSolNumber);
            EXPECT_EQ(dlg.Date(), expected) << "mode " << mode;
            EXPECT_STREQ(dlg.m_strMonth, g_monthNames[expected.month - 1]);
            EXPECT_STREQ(dlg.m_strWeeksol, g_weeksolNames[expected.weeksol]);
            EXPECT_EQ(GetLivePictureCount(), livePictures);
        }
        EXPECT_GE(aboutBoxes, 200);
        // Qt's caches settle during the first sol; after it nothing may accumulate.
        EXPECT_LT(HeapInUse(), heapAfterWarmUp + std::size_t{512} * 1024);
        dlg.EndDialog(IDCANCEL);
    });
}

}  // namespace
