/*
 * Tests UpdateData in both directions: FALSE carries the dialog's members to its controls, TRUE
 * carries the controls back to the members. Most tests run the fixture dialog and compare members
 * with the Qt widgets behind the controls, so that each side is checked without trusting the
 * other. The last test swaps in a dialog whose exchange is given by the table row, to see the
 * failures.
 */
#include "DialogTest.h"

#include <climits>
#include <initializer_list>
#include <string>

namespace {

using namespace selvane::fixture;

// Adds a view of both radio groups at once, so that a test also notices a button checked in the
// group it did not touch.
class DataExchangeTest : public DialogTest {
protected:
    // The radio buttons of both groups that are checked, in template order.
    std::vector<int> Checked() const
    {
        std::vector<int> ids;
        for (int id : {IDC_A_FIRST, IDC_A_SECOND, IDC_A_THIRD, IDC_B_LEFT, IDC_B_RIGHT}) {
            if (Button(id)->isChecked())
                ids.push_back(id);
        }
        return ids;
    }
};

// choice and side are positions counted from 0 within groups A and B, with -1 for none. checked
// must follow the order in which Checked() asks for the buttons, as the vectors are compared
// element by element.
struct RadioWrite {
    const char* name;
    int choice;
    int side;
    std::vector<int> checked;
};

TEST_F(DataExchangeTest, WritingChecksThePositionInEachGroupAndMinusOneClearsIt)
{
    // Group A holds 1101, 1102 and 1104: the edit field and the push button inside its
    // span do not count.
    const RadioWrite rows[] = {
        {"nothing chosen", -1, -1, {}},
        {"first of A", 0, -1, {IDC_A_FIRST}},
        {"third of A lies past the edit field", 2, -1, {IDC_A_THIRD}},
        {"second of B", -1, 1, {IDC_B_RIGHT}},
        {"one in each group", 1, 0, {IDC_A_SECOND, IDC_B_LEFT}},
        {"a position past the group checks none", 3, 2, {}},
        {"back to nothing after a choice", -1, -1, {}},
    };
    // The rows share one window, so a write must also clear what the row before it checked: going
    // from position 0 to 2 in group A has to uncheck IDC_A_FIRST.
    Run([&] {
        for (const RadioWrite& row : rows) {
            SCOPED_TRACE(row.name);
            dlg.m_nChoice = row.choice;
            dlg.m_nSide = row.side;
            ASSERT_TRUE(dlg.UpdateData(FALSE));
            EXPECT_EQ(Checked(), row.checked);
        }
    });
}

// check lists the buttons to press before the read, at most one from a group; choice and side are
// the positions the read must give.
struct RadioRead {
    const char* name;
    std::vector<int> check;
    int choice;
    int side;
};

TEST_F(DataExchangeTest, ReadingGivesThePositionOfTheCheckedButtonOrMinusOne)
{
    const RadioRead rows[] = {
        {"none checked", {}, -1, -1},
        {"second of A", {IDC_A_SECOND}, 1, -1},
        {"third of A", {IDC_A_THIRD}, 2, -1},
        {"first of B", {IDC_B_LEFT}, -1, 0},
        {"one in each group", {IDC_A_FIRST, IDC_B_RIGHT}, 0, 1},
    };
    Run([&] {
        for (const RadioRead& row : rows) {
            SCOPED_TRACE(row.name);
            // Writing -1 to both groups clears the buttons left checked by the row before.
            dlg.m_nChoice = dlg.m_nSide = -1;
            dlg.UpdateData(FALSE);
            for (int id : row.check)
                Button(id)->setChecked(true);
            // 99 is no position in either group, so a read that left a member alone would show,
            // even where -1 is expected.
            dlg.m_nChoice = dlg.m_nSide = 99;
            ASSERT_TRUE(dlg.UpdateData(TRUE));
            EXPECT_EQ(dlg.m_nChoice, row.choice);
            EXPECT_EQ(dlg.m_nSide, row.side);
        }
    });
}

TEST_F(DataExchangeTest, ClickingARadioButtonUnchecksOnlyItsOwnGroup)
{
    // Qt's radio buttons take clicks on their mark and text only, not on the whole
    // control, so the click goes to the mark.
    const auto click = [&](int id) {
        // The point lies 6 pixels from the left edge, at half the button's height.
        QTest::mouseClick(Button(id), Qt::LeftButton, {}, QPoint(6, Button(id)->height() / 2));
    };
    Run([&] {
        // Group B is clicked first, so its button has to outlast two clicks in group A, while the
        // second click in A must uncheck the first.
        click(IDC_B_RIGHT);
        click(IDC_A_SECOND);
        click(IDC_A_THIRD);
        EXPECT_EQ(Checked(), (std::vector<int>{IDC_A_THIRD, IDC_B_RIGHT}));
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_nChoice, 2);
        EXPECT_EQ(dlg.m_nSide, 1);
    });
}

TEST_F(DataExchangeTest, IntegersAreWrittenWithPercentD)
{
    const struct {
        const char* name;
        int value;
        const char* text;
    } rows[] = {
        {"zero", 0, "0"},
        {"negative", -17, "-17"},
        {"largest", INT_MAX, "2147483647"},
        {"smallest", INT_MIN, "-2147483648"},
    };
    Run([&] {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            dlg.m_nCount = row.value;
            ASSERT_TRUE(dlg.UpdateData(FALSE));
            EXPECT_EQ(Edit(IDC_COUNT)->text(), row.text);
            // Overwriting the member makes sure that the value compared below came from the field
            // and not from the write above.
            dlg.m_nCount = 12345;
            ASSERT_TRUE(dlg.UpdateData(TRUE));
            EXPECT_EQ(dlg.m_nCount, row.value);
        }
    });
}

struct IntegerRead {
    const char* name;
    const char* text;
    bool succeeds;
    int value;  // what the member holds after the read
};

TEST_F(DataExchangeTest, ReadingAnIntegerAcceptsOnlyANumber)
{
    // No row's text reads as 55, so finding it afterwards means that the failed read stored
    // nothing.
    constexpr int kBefore = 55;
    // Blanks around a number are allowed, but whatever else follows it fails the whole field:
    // "12x" does not read as 12. A number one past either end of int is refused, neither wrapped
    // nor clamped.
    const IntegerRead rows[] = {
        {"digits", "42", true, 42},
        {"negative", "-3", true, -3},
        {"surrounding blanks", "  7 ", true, 7},
        {"largest", "2147483647", true, INT_MAX},
        {"empty", "", false, kBefore},
        {"letters", "abc", false, kBefore},
        {"number then letters", "12x", false, kBefore},
        {"two numbers", "1 2", false, kBefore},
        {"decimal", "1.5", false, kBefore},
        {"past the largest", "2147483648", false, kBefore},
        {"far past the largest", "99999999999", false, kBefore},
        {"past the smallest", "-2147483649", false, kBefore},
    };
    Run([&] {
        for (const IntegerRead& row : rows) {
            SCOPED_TRACE(row.name);
            Edit(IDC_COUNT)->setText(row.text);
            // Set anew for each row, as a successful read before it has changed the member.
            dlg.m_nCount = kBefore;
            EXPECT_EQ(dlg.UpdateData(TRUE), row.succeeds ? TRUE : FALSE);
            EXPECT_EQ(dlg.m_nCount, row.value);
        }
    });
}

TEST_F(DataExchangeTest, StringsGoBothWaysAndAFailedFieldLeavesTheOthersExchanged)
{
    Run([&] {
        dlg.m_strTitle = "Phobos";
        dlg.m_strName = "";
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(Edit(IDC_TITLE)->text(), "Phobos");
        EXPECT_EQ(Edit(IDC_NAME)->text(), "");

        // The name is typed through key events, as a user would enter it, rather than set on the
        // widget.
        Edit(IDC_NAME)->setFocus();
        QTest::keyClicks(Edit(IDC_NAME), "Deimos");
        // The fixture exchanges the count before the title and the name. Both strings must still
        // arrive, so the failure may not end the exchange early.
        Edit(IDC_COUNT)->setText("not a number");
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_strName, "Deimos");
        EXPECT_EQ(dlg.m_strTitle, "Phobos");
    });
}

TEST_F(DataExchangeTest, ControlWrappersAreAttachedOnceAndLetGoWithTheWindow)
{
    // Kept outside the script so that the handle can be compared again after further exchanges.
    HWND noteFirstRun = nullptr;
    Run([&] {
        // The script has not called UpdateData yet, so the wrappers must have been attached while
        // the dialog was starting.
        noteFirstRun = dlg.m_editNote.GetSafeHwnd();
        ASSERT_NE(noteFirstRun, nullptr);
        EXPECT_EQ(dlg.m_editNote.GetDlgCtrlID(), IDC_A_NOTE);
        EXPECT_EQ(dlg.m_picture.GetDlgCtrlID(), IDC_PICTURE);
        // The dialog finds its controls through the wrappers the exchange attached.
        EXPECT_EQ(dlg.GetDlgItem(IDC_A_NOTE), &dlg.m_editNote);
        EXPECT_EQ(dlg.m_editNote.GetParent(), &dlg);

        // Each of these runs the DDX_Control rows again; they must accept a wrapper that already
        // holds its control.
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_editNote.GetSafeHwnd(), noteFirstRun);

        dlg.m_editNote.SetWindowText("note");
        EXPECT_EQ(Edit(IDC_A_NOTE)->text(), "note");
    });
    // The dialog object outlives its window, so its wrappers must not keep handles to controls
    // that are gone.
    EXPECT_EQ(dlg.m_editNote.GetSafeHwnd(), nullptr);
    EXPECT_EQ(dlg.m_picture.GetSafeHwnd(), nullptr);

    // A second run attaches the wrappers to the new window's controls.
    Run([&] {
        EXPECT_NE(dlg.m_editNote.GetSafeHwnd(), nullptr);
        EXPECT_EQ(dlg.GetDlgItem(IDC_A_NOTE), &dlg.m_editNote);
        // The text "note" belonged to the first window; an empty field shows that this control is
        // a new one.
        EXPECT_EQ(Edit(IDC_A_NOTE)->text(), "");
    });
}

// An exchange whose rows name what is not there: each fails UpdateData.
class BrokenExchangeDlg : public CDialog {
public:
    using Exchange = std::function<void(CDataExchange*, BrokenExchangeDlg&)>;
    // The exchange is fixed for the dialog's lifetime and may use the public members below as its
    // targets.
    explicit BrokenExchangeDlg(Exchange exchange)
        : CDialog(IDD_FIXTURE)
        , m_exchange(std::move(exchange))
    {
    }

    int m_nValue = 0;
    CString m_strValue;
    CEdit m_edit;
    CEdit m_second;

protected:
    // Passes the dialog itself along, so a table row without captures can reach the members.
    void DoDataExchange(CDataExchange* pDX) override { m_exchange(pDX, *this); }

private:
    Exchange m_exchange;
};

// IDC_A_SECOND is a radio button but lacks WS_GROUP in the template, so no group starts there. The
// other rows name a control of the wrong kind, an id the template does not have, or the same
// control twice.
TEST(DataExchangeErrors, AnExchangeNamingWhatIsNotThereFails)
{
    const struct {
        const char* name;
        BrokenExchangeDlg::Exchange exchange;
    } rows[] = {
        {"radio group starting at a button that does not start one",
            [](CDataExchange* pDX, BrokenExchangeDlg& d) { DDX_Radio(pDX, IDC_A_SECOND, d.m_nValue); }},
        {"radio group starting at an edit field",
            [](CDataExchange* pDX, BrokenExchangeDlg& d) { DDX_Radio(pDX, IDC_A_NOTE, d.m_nValue); }},
        {"radio group starting at a missing control",
            [](CDataExchange* pDX, BrokenExchangeDlg& d) { DDX_Radio(pDX, 4242, d.m_nValue); }},
        {"integer of a missing control",
            [](CDataExchange* pDX, BrokenExchangeDlg& d) { DDX_Text(pDX, 4242, d.m_nValue); }},
        {"string of a missing control",
            [](CDataExchange* pDX, BrokenExchangeDlg& d) { DDX_Text(pDX, 4242, d.m_strValue); }},
        {"wrapper of a missing control",
            [](CDataExchange* pDX, BrokenExchangeDlg& d) { DDX_Control(pDX, 4242, d.m_edit); }},
        {"second wrapper of one control",
            [](CDataExchange* pDX, BrokenExchangeDlg& d) {
                // The first attachment is valid; the second must fail because the control already
                // has a wrapper.
                DDX_Control(pDX, IDC_A_NOTE, d.m_edit);
                DDX_Control(pDX, IDC_A_NOTE, d.m_second);
            }},
    };
    selvane::fixture::ScopedResourceModule resources;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BrokenExchangeDlg dlg(row.exchange);
        selvane::testsupport::RunModal(dlg, [&] {
            for (BOOL direction : {FALSE, TRUE}) {
                // Both wrappers are let go before each pass, so that the failure comes from this
                // pass and not from an attachment left by an earlier one.
                dlg.m_edit.Detach();
                dlg.m_second.Detach();
                EXPECT_FALSE(dlg.UpdateData(direction)) << (direction ? "reading" : "writing");
            }
            dlg.EndDialog(IDCANCEL);
        });
    }
}

}  // namespace
