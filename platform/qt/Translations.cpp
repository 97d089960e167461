#include "Translations.h"

#include "Text.h"
#include "platform/ResourceModule.h"
#include "platform/Translation.h"
#include "platform/WinApp.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace selvane::platform {

namespace {

CString TranslateAnsi(const char* context, std::string_view text)
{
    return CString(ToAnsi(Translated(context, text)));
}

// The program's catalogue for the user's languages, in their order of preference, as
// gettext takes them; English, the language the program is written in, ends the
// search, so that "en_GB:de" stays English.
bool LoadProgramCatalogue(QTranslator& translator, const QLocale& locale)
{
    const QString catalogue = QString::fromUtf8(AfxGetResourceModule().translations);
    const qsizetype slash = catalogue.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return false;
    const QString directory = catalogue.left(slash);
    const QString name = catalogue.mid(slash + 1);
    for (QString language : locale.uiLanguages()) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (language == QLatin1String("C") || language == QLatin1String("en")
            || language.startsWith(QLatin1String("en_")))
            return false;
        if (translator.load(name + QLatin1Char('_') + language, directory))
            return true;
    }
    return false;
}

}  // namespace

QString Translated(const char* context, std::string_view text)
{
    // The catalogue's keys are UTF-8, the program's texts Windows-1252.
    QString original = FromAnsi(text);
    if (original.isEmpty() || !context)
        return original;
    return QCoreApplication::translate(context, original.toUtf8().constData());
}

Translations::Translations(const QLocale& locale)
{
    m_programLoaded
        = LoadProgramCatalogue(m_program, locale) && QCoreApplication::installTranslator(&m_program);
    // Qt's own catalogue, where the system has it, for the texts that Qt's widgets
    // show (a field's context menu); only beside the program's, so that the window
    // speaks one language.
    if (m_programLoaded
        && m_qt.load(QLocale(m_program.language()), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        m_qtLoaded = QCoreApplication::installTranslator(&m_qt);
    AfxSetTextTranslator(&TranslateAnsi);
}

Translations::~Translations()
{
    AfxSetTextTranslator(nullptr);
    if (m_qtLoaded)
        QCoreApplication::removeTranslator(&m_qt);
    if (m_programLoaded)
        QCoreApplication::removeTranslator(&m_program);
}

}  // namespace selvane::platform

std::string AfxTerminalText(const char* context, const char* text)
{
    QTranslator translator;
    if (!selvane::platform::LoadProgramCatalogue(translator, QLocale::system()))
        return text;
    const QString translated = translator.translate(context, text);
    return translated.isEmpty() ? std::string(text) : translated.toStdString();
}
