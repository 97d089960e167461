#include "DialogTest.h"

using namespace selvane;

namespace {

using namespace selvane::fixture;

// One more level of table: its own entry, then the fixture's, then the dialog's.
class CDerivedDlg : public CFixtureDlg {
public:
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap()
    {
        static constexpr MessageEntry entries[] = {
            On::Command<&CDerivedDlg::OnRight>(IDC_B_RIGHT),
        };
        static constexpr MessageMap map{&CFixtureDlg::GetThisMessageMap, entries};
        return &map;
    }

    int rightClicks = 0;
    int sideAtClick = -2;

private:
    void OnRight()
    {
        ++rightClicks;
        UpdateData(TRUE);
        sideAtClick = m_nSide;
    }
};

struct Seen {
    int right = 0;
    int apply = 0;
    std::vector<UINT_PTR> timers;
    std::vector<UINT> sysCommands;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Seen& s)
    {
        out << "right " << s.right << ", apply " << s.apply << ", timers {";
        for (auto t : s.timers)
            out << ' ' << t;
        out << " }, system commands {";
        for (auto c : s.sysCommands)
            out << ' ' << c;
        return out << " }";
    }
};

TEST(MessageTable, FindsHandlersThroughTheChainAndLeavesTheRestToTheDefault)
{
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        Seen seen;
    } rows[] = {
        {"a click in its own table", WM_COMMAND, MAKEWPARAM(IDC_B_RIGHT, BN_CLICKED), {1, 0, {}, {}}},
        {"a click in the base table", WM_COMMAND, MAKEWPARAM(IDC_APPLY, BN_CLICKED), {0, 1, {}, {}}},
        {"another notification of a control with a click handler", WM_COMMAND, MAKEWPARAM(IDC_APPLY, 1), {}},
        {"a click of a control no table names", WM_COMMAND, MAKEWPARAM(IDC_A_FIRST, BN_CLICKED), {}},
        {"a timer in the base table", WM_TIMER, 5, {0, 0, {5}, {}}},
        {"a system command in the base table, passed on", WM_SYSCOMMAND, SC_MOVE, {0, 0, {}, {SC_MOVE}}},
        {"a message no table names", WM_ERASEBKGND, 0, {}},
    };
    fixture::ScopedResourceModule resources;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CDerivedDlg dlg;
        bool stillOpen = false;
        DialogTest::RunDialog(dlg, [&] {
            dlg.SendMessage(row.message, row.wParam, 0);
            stillOpen = platform::WidgetOf(&dlg)->isVisible();
        });
        EXPECT_EQ((Seen{dlg.rightClicks, dlg.applyClicks, dlg.timers, dlg.sysCommands}), row.seen);
        EXPECT_TRUE(stillOpen);
    }
}

TEST(MessageTable, TheDialogsOwnTableEndsItUnderTheDerivedOnes)
{
    fixture::ScopedResourceModule resources;
    for (const auto& [id, result] : {std::pair{IDOK, IDOK}, std::pair{IDCANCEL, IDCANCEL}}) {
        CDerivedDlg dlg;
        // clang before 16 cannot capture a structured binding in a lambda.
        const WORD command = static_cast<WORD>(id);
        EXPECT_EQ(DialogTest::RunDialog(
                      dlg, [&] { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0); }),
            result);
    }
}

TEST(MessageTable, RealClicksArriveByControlIdWithTheRadioAlreadyChecked)
{
    fixture::ScopedResourceModule resources;
    CDerivedDlg dlg;
    DialogTest::RunDialog(dlg, [&] {
        auto* right = static_cast<QAbstractButton*>(platform::WidgetOf(dlg.GetDlgItem(IDC_B_RIGHT)));
        QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(6, right->height() / 2));
        QTest::mouseClick(platform::WidgetOf(dlg.GetDlgItem(IDC_APPLY)), Qt::LeftButton);
        // A radio button of another group has no entry: the click changes only the check.
        auto* left = static_cast<QAbstractButton*>(platform::WidgetOf(dlg.GetDlgItem(IDC_A_SECOND)));
        QTest::mouseClick(left, Qt::LeftButton, {}, QPoint(6, left->height() / 2));
    });
    EXPECT_EQ(dlg.rightClicks, 1);
    EXPECT_EQ(dlg.sideAtClick, 1);
    EXPECT_EQ(dlg.applyClicks, 1);
}

TEST(MessageTable, AWindowWithoutATableEntryGetsOnlyTheDefault)
{
    // A plain CDialog names no system command: the close command reaches the
    // default handling and cancels.
    fixture::ScopedResourceModule resources;
    CDialog plain(IDD_FIXTURE);
    EXPECT_EQ(DialogTest::RunDialog(plain, [&] { plain.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }), IDCANCEL);
}

}  // namespace
