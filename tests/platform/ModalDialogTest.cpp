#include "DialogTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>

namespace {

using namespace selvane::fixture;

struct EndingRow {
    const char* name;
    std::function<void(DialogTest&)> act;
    INT_PTR result;
    int count;  // m_nCount after DoModal: 42 when OnOK read the field back, else the first value 0
    std::vector<UINT> sysCommands;
};

void PrintTo(const EndingRow& row, std::ostream* out) { *out << row.name; }

void TypeCount(DialogTest& t, const char* text)
{
    t.Edit(IDC_COUNT)->setFocus();
    t.Edit(IDC_COUNT)->setText(text);
}

const EndingRow kEndings[] = {
    {"Enter in an edit field presses the default button and reads the controls back",
        [](DialogTest& t) {
            TypeCount(t, "42");
            QTest::keyClick(t.Edit(IDC_COUNT), Qt::Key_Return);
        },
        IDOK, 42, {}},
    {"Enter on a radio button presses the default button",
        [](DialogTest& t) {
            TypeCount(t, "42");
            t.Button(IDC_A_SECOND)->setFocus();
            QTest::keyClick(t.Button(IDC_A_SECOND), Qt::Key_Enter, Qt::KeypadModifier);
        },
        IDOK, 42, {}},
    {"a click on OK",
        [](DialogTest& t) {
            TypeCount(t, "42");
            QTest::mouseClick(t.Button(IDOK), Qt::LeftButton);
        },
        IDOK, 42, {}},
    {"Enter on another push button presses that one",
        [](DialogTest& t) {
            TypeCount(t, "42");
            t.Button(IDC_APPLY)->setFocus();
            QTest::keyClick(t.Button(IDC_APPLY), Qt::Key_Return);
            EXPECT_EQ(t.dlg.applyClicks, 1);
            QTest::keyClick(t.Window(), Qt::Key_Escape);
        },
        IDCANCEL, 0, {}},
    {"Enter with a field that does not read back keeps the dialog open",
        [](DialogTest& t) {
            TypeCount(t, "forty-two");
            QTest::keyClick(t.Edit(IDC_COUNT), Qt::Key_Return);
            EXPECT_TRUE(t.Window()->isVisible());
            QTest::keyClick(t.Window(), Qt::Key_Escape);
        },
        IDCANCEL, 0, {}},
    {"Escape cancels without reading the controls",
        [](DialogTest& t) {
            TypeCount(t, "42");
            QTest::keyClick(t.Edit(IDC_COUNT), Qt::Key_Escape);
        },
        IDCANCEL, 0, {}},
    {"a click on Cancel", [](DialogTest& t) { QTest::mouseClick(t.Button(IDCANCEL), Qt::LeftButton); },
        IDCANCEL, 0, {}},
    {"the close command passes through the handler to the default handling",
        [](DialogTest& t) { t.dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL, 0, {SC_CLOSE}},
    {"a close event from the window manager", [](DialogTest& t) { t.Window()->close(); }, IDCANCEL, 0,
        {SC_CLOSE}},
    {"Alt+F4", [](DialogTest& t) { QTest::keyClick(t.Window(), Qt::Key_F4, Qt::AltModifier); }, IDCANCEL, 0,
        {SC_CLOSE}},
    {"WM_CLOSE", [](DialogTest& t) { t.dlg.SendMessage(WM_CLOSE); }, IDCANCEL, 0, {}},
};

class EndingTest : public DialogTest, public ::testing::WithParamInterface<EndingRow> { };

TEST_P(EndingTest, EndsWithItsResult)
{
    const EndingRow& row = GetParam();
    bool wasShown = false;
    const INT_PTR result = selvane::testsupport::RunModal(dlg, [&] {
        wasShown = Window()->isVisible();
        row.act(*this);
    });
    EXPECT_TRUE(wasShown);
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(dlg.m_nCount, row.count);
    EXPECT_EQ(dlg.sysCommands, row.sysCommands);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr) << "the window outlived DoModal";
}

INSTANTIATE_TEST_SUITE_P(Rows, EndingTest, ::testing::ValuesIn(kEndings), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST_F(DialogTest, OpensWithTheTemplatesLookAndTheFocusOnTheFirstTabStop)
{
    Run([&] {
        EXPECT_EQ(Window()->windowTitle(), "Fixture");
        EXPECT_EQ(Window()->size(), QSize(400, 300));
        EXPECT_EQ(Window()->focusWidget(), Button(IDC_A_FIRST));
        EXPECT_EQ(Widget(IDC_COUNT)->geometry(), QRect(90, 136, 80, 24));
        EXPECT_TRUE(qobject_cast<QPushButton*>(Widget(IDOK))->isDefault());
        EXPECT_FALSE(qobject_cast<QPushButton*>(Widget(IDC_APPLY))->isDefault());

        const struct {
            int id;
            bool frame;
            Qt::Alignment alignment;
            bool readOnly;
        } edits[] = {
            {IDC_COUNT, true, Qt::AlignRight, false},
            {IDC_TITLE, false, Qt::AlignHCenter, true},
            {IDC_NAME, true, Qt::AlignLeft, false},
        };
        for (const auto& edit : edits) {
            SCOPED_TRACE(edit.id);
            EXPECT_EQ(Edit(edit.id)->hasFrame(), edit.frame);
            EXPECT_EQ(Edit(edit.id)->alignment() & Qt::AlignHorizontal_Mask, edit.alignment);
            EXPECT_EQ(Edit(edit.id)->isReadOnly(), edit.readOnly);
        }

        // Tab goes through the WS_TABSTOP controls in template order.
        const int order[] = {IDC_A_SECOND, IDC_A_THIRD, IDOK, IDC_B_LEFT, IDC_B_RIGHT, IDC_COUNT, IDC_NAME,
            IDC_APPLY, IDCANCEL, IDC_A_FIRST};
        for (int id : order) {
            QTest::keyClick(Window()->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(Window()->focusWidget(), Widget(id)) << "expected " << id;
        }
    });
}

TEST_F(DialogTest, EndDialogInsideOnInitDialogReturnsWithoutShowingTheWindow)
{
    bool loopRan = false;
    dlg.onInit = [&] { dlg.EndDialog(77); };
    selvane::testsupport::Post([&] { loopRan = true; });
    EXPECT_EQ(dlg.DoModal(), 77);
    EXPECT_FALSE(loopRan) << "a modal loop ran";
    QCoreApplication::processEvents();
    EXPECT_TRUE(loopRan);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

TEST_F(DialogTest, RunsAgainAfterItEnded)
{
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        dlg.m_nCount = 7 + run;
        EXPECT_EQ(Run([&] {
            EXPECT_EQ(Edit(IDC_COUNT)->text(), QString::number(7 + run));
            QTest::keyClick(Window(), Qt::Key_Return);
        }),
            IDOK);
    }
}

TEST(ModalDialogErrors, DoModalWithoutATemplateOrWhileRunningReturnsMinusOne)
{
    selvane::fixture::ScopedResourceModule resources;
    CFixtureDlg missing(nullptr, IDD_MISSING);
    bool initialised = false;
    missing.onInit = [&] { initialised = true; };
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_FALSE(initialised);

    CFixtureDlg running;
    INT_PTR inner = 0;
    EXPECT_EQ(selvane::testsupport::RunModal(running,
                  [&] {
                      inner = running.DoModal();
                      running.EndDialog(IDOK);
                  }),
        IDOK);
    EXPECT_EQ(inner, -1);
}

}  // namespace
