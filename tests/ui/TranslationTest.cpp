#include "marstime/MarsTimeReadout.h"
#include "marstime/MarsTimeWindow.h"
#include "marstime/ReadoutLabel.h"
#include "platform/ResourceModule.h"
#include "platform/RuntimeClock.h"
#include "platform/TimerService.h"
#include "platform/qt/Translations.h"
#include "platform/qt/Window.h"
#include "standardtime/Sites.h"
#include "tests/support/Modal.h"
#include "tests/support/QtPrinters.h"
#include "ui/AboutDlg.h"
#include "ui/SelvaneDlg.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

using namespace selvane;
using namespace selvane::marstime;

namespace {

constexpr std::int64_t kWorkedExample = 896626897;  // 1998-05-31 15:01:37 UTC

// What the window says in one language. English is the template's own text.
struct Language {
    const char* locale;
    // In the order extended day, twenty hours, slow second, which the test's list of control ids
    // repeats.
    const char* modes[3];
    const char* back;
    const char* fieldNames[5];  // sol, month, year, weeksol, Mars Sol Date
    const char* menu[4];        // the window menu's commands: Move, Close, Mars Time, About
    // The last entry is just the beginning of the clock's name; the test appends the time to it.
    const char* spoken[3];      // the mode buttons' group, Back to Earth's description, the clock
    const char* aboutTitle;
    const char* credits[3];
    const char* ok;
    const char* copy;  // in the date fields' menu, from Qt's own catalogue, without its mnemonic
};

const Language kLanguages[] = {
    {"en_US", {"Sol = 24:39:35.244", "Sol = 20 hours of 74 min.", "Slow Martian second"}, "Back to Earth",
        {"Sol", "Month", "Year", "Weeksol", "Mars Sol Date"},
        {"&Move", "&Close", "Mars &Time...", "&About Selvane..."},
        {"Clock mode", "Ends Selvane", "Time of sol, "}, "About Selvane v0.91",
        {"Selvane v0.91", "A Calendar for Mars", "© 2026 The Selvane developers"}, "OK", "Copy"},
    {"de_DE", {"Sol = 24:39:35.244", "Sol = 20 Stunden zu 74 Min.", "Langsame Marssekunde"},
        "Zurück zur Erde", {"Sol", "Monat", "Jahr", "Wochensol", "Mars Sol Date"},
        {"&Verschieben", "&Schließen", "&Marszeit...", "Ü&ber Selvane..."},
        {"Uhrmodus", "Beendet Selvane", "Solzeit, "}, "Über Selvane v0.91",
        {"Selvane v0.91", "Ein Kalender für den Mars", "© 2026 Die Selvane-Entwickler"}, "OK", "Kopieren"},
    {"fr_FR", {"Sol = 24:39:35.244", "Sol = 20 heures de 74 min", "Seconde martienne lente"}, "Vers la Terre",
        {"Sol", "Mois", "Année", "Sol de semaine", "Mars Sol Date"},
        {"&Déplacer", "&Fermer", "&Heure martienne...", "À &propos de Selvane..."},
        {"Mode de l'horloge", "Quitte Selvane", "Heure du sol, "}, "À propos de Selvane v0.91",
        {"Selvane v0.91", "Un calendrier pour Mars", "© 2026 Les développeurs de Selvane"}, "OK", "Copier"},
    {"es_ES", {"Sol = 24:39:35.244", "Sol = 20 horas de 74 min", "Segundo marciano lento"}, "A la Tierra",
        {"Sol", "Mes", "Año", "Sol de semana", "Mars Sol Date"},
        {"&Mover", "&Cerrar", "&Hora de Marte...", "&Acerca de Selvane..."},
        {"Modo del reloj", "Cierra Selvane", "Hora del sol, "}, "Acerca de Selvane v0.91",
        {"Selvane v0.91", "Un calendario para Marte", "© 2026 Los desarrolladores de Selvane"}, "Aceptar",
        "Copiar"},
};

// GoogleTest finds this by the type of its argument and names the locale in messages; without it,
// the structure would be printed as raw bytes.
void PrintTo(const Language& language, std::ostream* out) { *out << language.locale; }

// The table holds accented letters as UTF-8, so expected texts are converted here before they are
// compared.
QString U(const char* text) { return QString::fromUtf8(text); }

// How a control is known in a failure message.
QString NameOf(const QWidget* widget)
{
    // Labels and buttons are known by their text, fields by their accessible name, and what has
    // neither by its position.
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    return QStringLiteral("a picture at %1, %2").arg(widget->x()).arg(widget->y());
}

QRect PlacedIn(const QWidget* dialog, const QWidget* widget)
{
    // Mapped to the dialog because a control may sit inside another widget, where its own position
    // would be relative to that parent.
    return {widget->mapTo(dialog, QPoint(0, 0)), widget->size()};
}

// Why a control's text is cut off, or empty when it shows in full; a push button's
// stays inside the ring that shows its focus.
QString CutOff(QWidget* widget)
{
    if (auto* push = qobject_cast<QPushButton*>(widget)) {
        // The style works out the focus ring from an option describing this button, so the room
        // left for the text follows the style in use and not a fixed margin.
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        const QRect room = push->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, push);
        // The ampersand marks the mnemonic and takes up no width of its own, so it is removed
        // before measuring.
        const int needed
            = push->fontMetrics().horizontalAdvance(QString(push->text()).remove(QLatin1Char('&')));
        return needed <= room.width() ? QString()
                                      : QStringLiteral("needs %1 px of %2").arg(needed).arg(room.width());
    }
    // For labels and radio buttons the size hint already covers the text with whatever surrounds
    // it, such as the round mark.
    const int needed = widget->sizeHint().width();
    return needed <= widget->width() ? QString()
                                     : QStringLiteral("needs %1 px of %2").arg(needed).arg(widget->width());
}

class TranslationTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override { translations.emplace(std::vector<std::string>{GetParam().locale}); }
    void TearDown() override { translations.reset(); }

    QWidget* Widget(CWnd& dialog, int id) const { return platform::WidgetOf(dialog.GetDlgItem(id)); }

    VirtualTimerService timers;
    ScopedTimerService useTimers{timers};
    runtime::ScopedClockMs clock{[] { return kWorkedExample * 1000; }};
    // Optional because the locale is known only through GetParam and the object is made in SetUp;
    // TearDown removes it, so the next test starts without it.
    std::optional<platform::Translations> translations;
};

TEST_P(TranslationTest, TheWindowSpeaksTheLanguageAndKeepsTheCalendarsNames)
{
    const Language& language = GetParam();
    // English is the program's own language and has no catalogue, so Loaded is false for that row
    // alone.
    EXPECT_EQ(translations->Loaded(), std::string_view(language.locale) != "en_US");
    CSelvaneDlg dlg;
    testsupport::RunModal(dlg, [&] {
        QWidget* window = platform::WidgetOf(&dlg);
        // The title is a name, the same in every language.
        EXPECT_EQ(window->windowTitle(), "Selvane v0.91 (to be checked)");
        const int modes[] = {IDC_MODE_EXTENDED_DAY, IDC_MODE_TWENTY_HOURS, IDC_MODE_SLOW_SECOND};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(static_cast<QAbstractButton*>(Widget(dlg, modes[i]))->text(), U(language.modes[i]));
        EXPECT_EQ(static_cast<QAbstractButton*>(Widget(dlg, IDOK))->text(), U(language.back));

        // The fields are named by their labels, as a screen reader reads them; what
        // they show is the calendar's, in every language.
        const int fields[] = {IDC_SOL, IDC_MONTH, IDC_YEAR, IDC_WEEKSOL, IDC_MARS_SOL_DATE};
        // Pairs the ids with the language's names by position, so both lists must keep the order
        // sol, month, year, weeksol, Mars Sol Date.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Widget(dlg, fields[i])->accessibleName(), U(language.fieldNames[i]));
        const auto text = [&](int id) { return static_cast<QLineEdit*>(Widget(dlg, id))->text(); };
        EXPECT_EQ(text(IDC_MONTH), "Secundus");
        EXPECT_EQ(text(IDC_WEEKSOL), "Phobosol");
        EXPECT_EQ(text(IDC_MARS_SOL_DATE), " 44227.250");
        EXPECT_EQ(text(IDC_SOL), "44");

        // The fields' own menu is Qt's, in the same language.
        const std::unique_ptr<QMenu> fieldMenu(
            static_cast<QLineEdit*>(Widget(dlg, IDC_MONTH))->createStandardContextMenu());
        const QList<QAction*> actions = fieldMenu->actions();
        // Qt writes the shortcut after a tab in the action's text. Matching the word together with
        // the tab accepts "Copy" but not a longer entry that merely begins with it.
        EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [&](const QAction* action) {
            return action->text().remove('&').startsWith(U(language.copy) + '\t');
        })) << language.copy;

        std::vector<QString> menu;
        // Entries with command 0 are not commands and are left out, which leaves the four texts of
        // the table in menu order.
        for (const auto& entry : platform::DialogOf(&dlg)->SystemMenuCommands()) {
            if (entry.command != 0)
                menu.push_back(entry.text);
        }
        EXPECT_EQ(menu,
            (std::vector{
                U(language.menu[0]), U(language.menu[1]), U(language.menu[2]), U(language.menu[3])}));

        // What a screen reader says of the controls without a label of their own.
        EXPECT_EQ(
            Widget(dlg, IDC_MODE_EXTENDED_DAY)->parentWidget()->accessibleName(), U(language.spoken[0]));
        EXPECT_EQ(Widget(dlg, IDOK)->accessibleDescription(), U(language.spoken[1]));
        // Just the words before the time are translated; the digits and colons are the same in
        // each language.
        EXPECT_EQ(Widget(dlg, IDC_DIGIT1)->accessibleName(), U(language.spoken[2]) + "06:09:52");
        QTest::keyClick(window, Qt::Key_Escape);
    });
}

TEST_P(TranslationTest, EveryTextShowsInFullAndNoControlCoversAnother)
{
    const bool english = std::string_view(GetParam().locale) == "en_US";
    // At the template's own text size and at the desktop's larger ones, which scale the
    // text and the layout together.
    const QFont desktop = QApplication::font();
    // The font has to be set before the dialog is constructed, since the window takes its scale
    // from it.
    for (const int points : {10, 12, 14, 20}) {
        SCOPED_TRACE(::testing::Message() << points << " points");
        QFont font = desktop;
        font.setPointSize(points);
        QApplication::setFont(font);
        CSelvaneDlg dlg;
        testsupport::RunModal(dlg, [&] {
            QWidget* window = platform::WidgetOf(&dlg);
            std::vector<QWidget*> controls;
            // The search goes through nested widgets too. Plain containers, such as the parent of
            // the mode buttons, match none of these types and are left out, or they would count as
            // covering their own children.
            for (QWidget* child : window->findChildren<QWidget*>()) {
                if (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child)
                    || qobject_cast<QLineEdit*>(child) || dynamic_cast<platform::PictureWidget*>(child))
                    controls.push_back(child);
            }
            // The template's number of controls, so none has gone missing or been added by the
            // search.
            ASSERT_EQ(controls.size(), 23U);
            const QRect client = window->rect();
            for (QWidget* control : controls) {
                SCOPED_TRACE(NameOf(control).toStdString());
                // Pictures have no text to cut off, and the width hint of a line edit does not
                // depend on what it holds.
                if (!qobject_cast<QLineEdit*>(control) && !dynamic_cast<platform::PictureWidget*>(control)) {
                    EXPECT_EQ(CutOff(control), QString());
                }
                const QRect placed = PlacedIn(window, control);
                EXPECT_TRUE(client.contains(placed));
                for (QWidget* other : controls) {
                    // The digit pictures adjoin, and at a scaled size meet by their rounding.
                    const bool pictures = dynamic_cast<platform::PictureWidget*>(control)
                        && dynamic_cast<platform::PictureWidget*>(other);
                    // A control always intersects itself, so it has to be skipped.
                    if (other != control && !pictures) {
                        EXPECT_FALSE(placed.intersects(PlacedIn(window, other)))
                            << "covers " << NameOf(other).toStdString();
                    }
                }
            }
            // The English window is the template's, control for control.
            if (english && points == 10) {
                // Just at 10 points is a dialog unit exactly two pixels, and just the English
                // labels can be matched to the template by their text.
                const DialogTemplate* layout = AfxGetResourceModule().dialog(IDD_SELVANE_DIALOG);
                for (QLabel* label : window->findChildren<QLabel*>()) {
                    const auto same = [&](const ControlTemplate& c) {
                        return label->text() == QString::fromLatin1(c.text);
                    };
                    const auto it = std::find_if(layout->controls.begin(), layout->controls.end(), same);
                    // Stops before the iterator is used when a label's text is not in the
                    // template.
                    ASSERT_NE(it, layout->controls.end());
                    EXPECT_EQ(PlacedIn(window, label), QRect(it->x * 2, it->y * 2, it->cx * 2, it->cy * 2));
                }
            }
            QTest::keyClick(window, Qt::Key_Escape);
        });
    }
    // The application font is shared by the whole process, so the next test would otherwise start
    // at 20 points.
    QApplication::setFont(desktop);
}

TEST_P(TranslationTest, TheAboutBoxSpeaksTheLanguage)
{
    const Language& language = GetParam();
    CAboutDlg box;
    testsupport::RunModal(box, [&] {
        QWidget* window = platform::WidgetOf(&box);
        EXPECT_EQ(window->windowTitle(), U(language.aboutTitle));
        const int ids[] = {IDC_CREDIT1, IDC_CREDIT2, IDC_CREDIT3};
        for (int i = 0; i < 3; ++i) {
            auto* line = static_cast<QLineEdit*>(Widget(box, ids[i]));
            EXPECT_EQ(line->text(), U(language.credits[i]));
            // The credits are shown in line edits, whose width hint ignores their text, so the
            // text is measured against the field directly and not with CutOff.
            EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width());
        }
        QWidget* ok = Widget(box, IDOK);
        EXPECT_EQ(static_cast<QAbstractButton*>(ok)->text(), U(language.ok));
        EXPECT_EQ(CutOff(ok), QString());
        // Return presses the OK button, which ends the box and its modal loop.
        QTest::keyClick(window, Qt::Key_Return);
    });
}

// The locale becomes part of the test's name, as in
// Languages/TranslationTest.TheAboutBoxSpeaksTheLanguage/de_DE. GoogleTest accepts only letters,
// digits and underscores there, so a locale written with a hyphen would not do.
INSTANTIATE_TEST_SUITE_P(Languages, TranslationTest, ::testing::ValuesIn(kLanguages),
    [](const auto& info) { return std::string(info.param.locale); });

// Which catalogue the user's languages get (as runtime::UserLanguages lists them): the
// first that has one, whatever the region; none for English, the program's own
// language, nor for languages without one.
TEST(TranslationChoice, TheFirstLanguageWithACatalogue)
{
    const struct {
        std::vector<std::string> languages;
        const char* back;
    } cases[] = {
        {{"de_AT", "de"}, "Zurück zur Erde"},
        {{"fr_CA", "fr"}, "Vers la Terre"},
        {{"es_MX", "es"}, "A la Tierra"},
        {{"ja_JP", "ja", "fr"}, "Vers la Terre"},
        {{}, "Back to Earth"},
        {{"ja_JP", "ja"}, "Back to Earth"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.languages));
        const platform::Translations translations(c.languages);
        EXPECT_EQ(platform::Translated("CSelvaneDlg", "Back to Earth"), U(c.back));
    }
    // Without a catalogue installed, the texts are the program's own again.
    EXPECT_EQ(platform::Translated("CSelvaneDlg", "Back to Earth"), "Back to Earth");
    CString about;
    about.LoadString(IDS_ABOUTBOX);
    EXPECT_EQ(about, "&About Selvane...");
}

// The messages of the libraries under the window (the calendar's refusal of a clock
// before its first sol) come from the window's catalogue too, and English again once
// it is gone.
TEST(TranslationChoice, TheCalendarsRefusalIsTranslated)
{
    const std::int64_t before = -3471292800;  // 1860-01-01 00:00:00 UTC
    const char* english
        = "the computer's clock reads 1860-01-01 00:00:00 UTC (@-3471292800), which is before "
          "the calendar's first sol, 1873-12-30 12:59:23 UTC (@-3029569237)";
    {
        const platform::Translations translations(std::vector<std::string>{"de"});
        EXPECT_EQ(CheckClockInsideCalendar(before).Error(),
            "die Uhr des Computers zeigt 1860-01-01 00:00:00 UTC (@-3471292800), das liegt vor dem ersten "
            "Sol des Kalenders, 1873-12-30 12:59:23 UTC (@-3029569237)");
    }
    EXPECT_EQ(CheckClockInsideCalendar(before).Error(), english);
}

// The Mars Time window in German: its words translated, the calendar's names, the
// Mars Sol Date and the numbers as they are.
TEST(MarsTimeTranslation, TheWindowSpeaksGerman)
{
    const platform::Translations translations(std::vector<std::string>{"de_DE", "de"});
    ASSERT_TRUE(translations.Loaded());
    const runtime::ScopedClockMs clock{[] { return std::int64_t{1740854220000}; }};  // 2025-03-01 18:37 UTC
    const QTemporaryDir folder;
    MarsTimeWindow window(folder.filePath(QStringLiteral("selvane.conf")), QTimeZone::utc());
    EXPECT_EQ(window.windowTitle(), "Marszeit");
    QStringList spoken;
    for (ReadoutLabel* label : window.findChildren<ReadoutLabel*>())
        spoken << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    for (const char* readout : {"Ortszeit 2025-03-01 18:37:00 UTC", "Mars Sol Date 53736.97686",
             "Marsjahr 38", "Jahreszeit Frühling im Norden", "Selvane-Datum Moonsol 26 Quintus 81"})
        EXPECT_TRUE(spoken.contains(U(readout))) << readout << " not in " << spoken.join(" | ").toStdString();
    EXPECT_TRUE(std::any_of(spoken.begin(), spoken.end(), [](const QString& line) {
        return line.startsWith(
            U("Curiosity, Sol 4468, 08:36:21, LTST 08:31:56, Sonne 33.5° über dem Horizont"));
    })) << spoken.join(" | ").toStdString();

    // A sunset on another day names its month in the window's language, whatever
    // language the locale's formats are in.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    MarsTimeReader reader(QTimeZone("Europe/Berlin"));
    const standardtime::Site* perseverance[] = {standardtime::FindSite("Perseverance")};
    EXPECT_EQ(reader.At(1740854220000, perseverance).landers.at(0).sunset, U("2. März 09:55"));
    QLocale::setDefault(QLocale::system());
}

}  // namespace
