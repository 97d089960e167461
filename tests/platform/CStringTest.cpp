/*
 * Covers CString's formatting and string loading, and the conversion of text between the program's
 * bytes and Qt's Unicode widgets. The first two tests need no window; the last runs the fixture
 * dialog and sends each text through four kinds of window and back.
 */
#include "DialogTest.h"

#include <QLabel>
#include <QPushButton>
#include <string>

namespace {

using namespace selvane::fixture;

TEST(CString, FormatsLikePrintfAndReplacesTheContents)
{
    const std::string longText(300, 'x');
    // 1234567890.0625 is exact in binary, so three decimals are a tie, which goes to the even
    // digit: .062. Its 14 characters show that the width of 10 is a minimum and cuts nothing off.
    const struct {
        const char* name;
        std::function<void(CString&)> format;
        std::string expected;
    } rows[] = {
        {"Mars Sol Date", [](CString& s) { s.Format("%10.3f", 44227.25); }, " 44227.250"},
        {"wider than the field", [](CString& s) { s.Format("%10.3f", 1234567890.0625); }, "1234567890.062"},
        {"negative fixed", [](CString& s) { s.Format("%10.3f", -1.5); }, "    -1.500"},
        {"integer", [](CString& s) { s.Format("%d", 570808); }, "570808"},
        {"smallest integer", [](CString& s) { s.Format("%d", INT_MIN); }, "-2147483648"},
        {"several fields", [](CString& s) { s.Format("Mars Sol Date: %d", 44227); }, "Mars Sol Date: 44227"},
        {"longer than the short buffer", [&](CString& s) { s.Format("%s!", longText.c_str()); },
            longText + "!"},
        {"empty", [](CString& s) { s.Format("%s", ""); }, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting with text in place shows that Format replaces the contents and does not append,
        // also when the result is empty.
        CString text("previous contents");
        row.format(text);
        EXPECT_EQ(std::string(text.View()), row.expected);
        EXPECT_EQ(text.GetLength(), static_cast<int>(row.expected.size()));
    }
}

TEST(CString, LoadsStringsOfTheResourceModule)
{
    selvane::fixture::ScopedResourceModule resources;
    CString text("previous");
    EXPECT_TRUE(text.LoadString(IDS_ENTRY));
    EXPECT_EQ(text, "&Fixture entry...");
    // A failed load must empty the string, not leave the entry loaded just before.
    EXPECT_FALSE(text.LoadString(4242));
    EXPECT_TRUE(text.IsEmpty());
}

// The program's text is Windows-1252 bytes; the window shows Unicode.
TEST_F(DialogTest, TextIsWindows1252InTheProgramAndUnicodeOnTheScreen)
{
    // From 0x80 to 0x9F the code page differs from Latin-1, so 0x80 has to show as U+20AC. Byte
    // 0x81 has no character there and must still survive the round trip.
    const struct {
        const char* name;
        const char* bytes;
        const char* shown;  // UTF-8
    } rows[] = {
        {"ASCII", "Sol 44", "Sol 44"},
        {"copyright sign", "\xA9 2026", "\u00A9 2026"},
        {"euro sign at 0x80", "\x80", "\u20AC"},
        {"Latin-1 letter", "caf\xE9", "caf\u00E9"},
        {"the top of 0x80 - 0x9F", "\x9F", "\u0178"},
        {"undefined byte 0x81", "\x81", "\u0081"},
        {"quotes and dashes", "\x93\x96\x94", "\u201C\u2013\u201D"},
    };
    Run([&] {
        // An edit field, a label, a push button and the dialog's own caption.
        CWnd* targets[]
            = {dlg.GetDlgItem(IDC_NAME), dlg.GetDlgItem(IDC_LABEL), dlg.GetDlgItem(IDC_APPLY), &dlg};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            for (CWnd* target : targets) {
                target->SetWindowText(row.bytes);
                QWidget* widget = selvane::platform::WidgetOf(target);
                QString shown;
                if (auto* edit = qobject_cast<QLineEdit*>(widget))
                    shown = edit->text();
                else if (auto* label = qobject_cast<QLabel*>(widget))
                    shown = label->text();
                else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                    shown = button->text();
                else
                    shown = widget->windowTitle();
                EXPECT_EQ(shown, QString::fromUtf8(row.shown)) << widget->metaObject()->className();
                // Reading back must give the very bytes that were set.
                EXPECT_EQ(target->GetWindowText(), row.bytes) << widget->metaObject()->className();
            }
        }
        // What the code page cannot hold comes back as '?'.
        Edit(IDC_NAME)->setText(QString::fromUtf8("\u0101 \u2603 \u00A9"));
        EXPECT_EQ(dlg.GetDlgItem(IDC_NAME)->GetWindowText(), "? ? \xA9");
    });
}

}  // namespace
