/*
 * Tests how dialog timers behave in modal loops, on virtual time: nothing fires until a script
 * calls AdvanceMs. The fixture dialog records each timer id it receives, and the tests compare
 * that record with the ticks due. Timers are set in onInit, when the window exists but is not yet
 * shown.
 */
#include "DialogTest.h"

#include <QApplication>

namespace {

using namespace selvane::fixture;

constexpr UINT_PTR kClock = 570808;
constexpr UINT_PTR kForeign = 7;
// The low four bits are zero, so the id survives the 0xFFF0 mask that the handler applies.
constexpr UINT IDM_NESTED = 16;

TEST_F(DialogTest, TimersRunInTheModalLoopAndEndWithTheWindow)
{
    dlg.onInit = [&] { dlg.SetTimer(kClock, 1000, nullptr); };
    Run([&] {
        // Ticks fall due at 1000 and 2000 ms; the next would come at 3000.
        timers.AdvanceMs(2500);
        EXPECT_EQ(dlg.timers, (std::vector<UINT_PTR>{kClock, kClock}));
        QTest::keyClick(Window(), Qt::Key_Escape);
    });
    // The dialog did not kill its timer; its window's end did.
    EXPECT_FALSE(timers.HasTimer(&dlg, kClock));
    timers.AdvanceMs(5000);
    EXPECT_EQ(dlg.timers.size(), 2u);
}

TEST_F(DialogTest, AForeignTimerIdComesWithItsOwnIdAndGetsOnlyTheDefaultHandling)
{
    dlg.onInit = [&] {
        dlg.SetTimer(kClock, 1000, nullptr);
        dlg.SetTimer(kForeign, 400, nullptr);
    };
    Run([&] {
        timers.AdvanceMs(1000);
        // The record follows due time: the foreign timer at 400 and 800, then the clock at 1000.
        EXPECT_EQ(dlg.timers, (std::vector<UINT_PTR>{kForeign, kForeign, kClock}));
        EXPECT_TRUE(Window()->isVisible());
        EXPECT_TRUE(dlg.KillTimer(kForeign));
        timers.AdvanceMs(1000);
        EXPECT_EQ(dlg.timers.back(), kClock);
        // With the foreign timer killed, only the clock's tick at 2000 ms joins the first three.
        EXPECT_EQ(dlg.timers.size(), 4u);
    });
}

TEST_F(DialogTest, TheOwnersTimerKeepsFiringDuringANestedModalLoop)
{
    CFixtureDlg nested(&dlg, IDD_SMALL);
    bool nestedWasModal = false;
    bool ownedByTheDialog = false;
    std::size_t ticksInside = 0;
    INT_PTR nestedResult = 0;

    nested.onInit = [&] {
        // DoModal does not return until the nested dialog ends, so the checks are posted
        // beforehand to run inside its loop. The Escape key at their end is what lets DoModal
        // return.
        selvane::testsupport::Post([&] {
            QWidget* box = selvane::platform::WidgetOf(&nested);
            nestedWasModal = QApplication::activeModalWidget() == box;
            ownedByTheDialog = box->parentWidget() == Window();
            const std::size_t before = dlg.timers.size();
            timers.AdvanceMs(3000);
            ticksInside = dlg.timers.size() - before;
            QTest::keyClick(box, Qt::Key_Escape);
        });
    };
    dlg.onInit = [&] { dlg.SetTimer(kClock, 1000, nullptr); };
    // As the About box opens: from the system command's handler.
    dlg.onSysCommand = [&](UINT id) {
        if ((id & 0xFFF0) == IDM_NESTED)
            nestedResult = nested.DoModal();
    };
    Run([&] {
        timers.AdvanceMs(1000);
        dlg.SendMessage(WM_SYSCOMMAND, IDM_NESTED, 0);
        EXPECT_EQ(nestedResult, IDCANCEL);
        EXPECT_TRUE(nestedWasModal);
        EXPECT_TRUE(ownedByTheDialog);
        EXPECT_EQ(ticksInside, 3u);
        // The dialog that no window owns blocks nothing once the nested one is gone.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        timers.AdvanceMs(1000);
        // One tick before the nested dialog, three during it and one after.
        EXPECT_EQ(dlg.timers.size(), 5u);
        QTest::keyClick(Window(), Qt::Key_Return);
    });
    EXPECT_TRUE(nested.timers.empty());
}

}  // namespace
