/*
 * Checks where the main window draws its icon while minimised, by comparing a grab of the window
 * with the icon's own pixels. The resource module is swapped for one whose main dialog template
 * comes from a global, which is resized for each row before the dialog is created. The real module
 * is put back at the end because it is shared by the whole process.
 */
#include "platform/RuntimeClock.h"
#include "platform/TimerService.h"
#include "platform/qt/Window.h"
#include "res/Resources.h"
#include "tests/support/Modal.h"
#include "ui/SelvaneDlg.h"

#include <QIcon>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

using namespace selvane;

namespace {

// The main window's template replaced by an empty one of a chosen size, to see
// where the icon lands in client areas smaller than the real one.
DialogTemplate g_smallTemplate;

// Hands out the address of the global, so the template must stay unchanged while a window made
// from it is open. Other dialogs keep their real templates.
const DialogTemplate* SmallMainDialog(int id)
{
    return id == IDD_SELVANE_DIALOG ? &g_smallTemplate : SelvaneResources().dialog(id);
}

struct Row {
    const char* name;
    int widthUnits;
    int heightUnits;
    QPoint origin;  // where the 32 x 32 icon must be drawn
};

TEST(MinimisedPaint, IconIsCentredTruncatingTowardZero)
{
    // Sizes are in dialog units of two pixels, so the last row is 378 by 312 pixels: (378 - 32 +
    // 1) / 2 = 173 and (312 - 32 + 1) / 2 = 140.
    const Row rows[] = {
        {"wider than the icon", 18, 20, {2, 4}},       // (36 - 32 + 1) / 2, (40 - 32 + 1) / 2
        {"narrower than the icon", 10, 10, {-5, -5}},  // (20 - 32 + 1) / 2 is -5, not -6
        {"real window", 189, 156, {173, 140}},
    };
    VirtualTimerService timers;
    ScopedTimerService useTimers(timers);
    runtime::ScopedClock clock([] { return std::int64_t{896626897}; });
    const ResourceModule real = AfxGetResourceModule();
    ResourceModule small = real;
    small.dialog = &SmallMainDialog;
    AfxSetResourceModule(small);

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        g_smallTemplate = *SelvaneResources().dialog(IDD_SELVANE_DIALOG);
        g_smallTemplate.cx = row.widthUnits;
        g_smallTemplate.cy = row.heightUnits;
        // Without controls, nothing can lie over the icon in the grab.
        g_smallTemplate.controls = {};

        CSelvaneDlg dlg;
        testsupport::RunModal(dlg, [&] {
            QWidget* window = platform::WidgetOf(&dlg);
            window->showMinimized();
            ASSERT_TRUE(dlg.IsIconic());
            const QImage shown = window->grab().toImage();
            const QImage icon = platform::IconOf(dlg.m_hIcon)->pixmap(32).toImage();
            int compared = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    const QPoint inIcon = QPoint(x, y) - row.origin;
                    // Pixels that are partly transparent mix with the background and cannot be
                    // compared. With the origin at -5, only columns and rows 5 to 24 of the icon
                    // fall inside the 20 pixel client area.
                    if (!icon.rect().contains(inIcon) || qAlpha(icon.pixel(inIcon)) != 255)
                        continue;
                    ASSERT_EQ(shown.pixel(x, y), icon.pixel(inIcon)) << "at " << x << ", " << y;
                    ++compared;
                }
            }
            // Guards against passing with hardly a pixel compared, as when the icon lies outside
            // the grab.
            EXPECT_GT(compared, 100);
            dlg.EndDialog(IDCANCEL);
        });
    }
    AfxSetResourceModule(real);
}

}  // namespace
