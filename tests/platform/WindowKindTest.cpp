#include "DialogTest.h"

#include <QApplication>
#include <QWindow>

namespace {

using namespace selvane::fixture;

// What kind of window the window manager is given: a dialog that no window owns is a
// top-level window of its own, blocking nothing; an owned one is a dialog of its owner.
TEST_F(DialogTest, AnUnownedDialogIsATopLevelWindowAndANestedOneADialogOfIt)
{
    struct Row {
        const char* name;
        bool withParent;
    };
    const Row rows[] = {{"nested with the running dialog as parent", true},
        {"nested without a parent: the running dialog owns it", false}};
    Run([&] {
        QWidget* window = Window();
        EXPECT_EQ(window->windowType(), Qt::Window);
        EXPECT_EQ(window->windowModality(), Qt::NonModal);
        EXPECT_EQ(window->windowHandle()->transientParent(), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(window->minimumSize(), window->maximumSize());

        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            CFixtureDlg nested(row.withParent ? &dlg : nullptr, IDD_SMALL);
            bool seen = false;
            selvane::testsupport::Post([&] {
                QWidget* box = selvane::platform::WidgetOf(&nested);
                seen = true;
                EXPECT_EQ(box->windowType(), Qt::Dialog);
                EXPECT_EQ(box->windowModality(), Qt::WindowModal);
                EXPECT_EQ(box->windowHandle()->transientParent(), window->windowHandle());
                EXPECT_EQ(QApplication::activeModalWidget(), box);
                QTest::keyClick(box, Qt::Key_Escape);
            });
            EXPECT_EQ(nested.DoModal(), IDCANCEL);
            EXPECT_TRUE(seen);
        }
    });
}

}  // namespace
