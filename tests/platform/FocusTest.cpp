#include "DialogTest.h"

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <vector>

namespace {

using namespace selvane::fixture;

QImage Look(QWidget* widget) { return widget->grab().toImage(); }

// Every control the keyboard reaches looks different while it has the focus, the
// default button included, so a keyboard user can see where a key will go.
TEST_F(DialogTest, EveryControlTheTabKeyReachesShowsTheFocus)
{
    Run([&] {
        QWidget* window = Window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        std::vector<std::pair<QWidget*, QImage>> visited;
        for (int step = 0; step < 20; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            if (!visited.empty() && visited.front().first == focused)
                break;
            visited.emplace_back(focused, Look(focused));
        }
        ASSERT_GE(visited.size(), 5U);
        EXPECT_TRUE(std::any_of(
            visited.begin(), visited.end(), [&](const auto& v) { return v.first == Widget(IDOK); }));
        for (const auto& [control, focused] : visited) {
            SCOPED_TRACE(selvane::platform::DialogOf(&dlg)->ControlOf(control)->id);
            if (control->hasFocus())
                QTest::keyClick(control, Qt::Key_Tab);
            ASSERT_FALSE(control->hasFocus());
            EXPECT_NE(Look(control), focused);
        }
    });
}

}  // namespace
