#include "Translations.h"

#include "Text.h"
#include "platform/ResourceModule.h"
#include "platform/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace platform {

namespace {

CString TranslateAnsi(const char* context, std::string_view text)
{
    return CString(ToAnsi(Translated(context, text)));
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
    const QString catalogue = QString::fromUtf8(AfxGetResourceModule().translations);
    const qsizetype slash = catalogue.lastIndexOf(QLatin1Char('/'));
    if (slash > 0) {
        const QString directory = catalogue.left(slash);
        const QString name = catalogue.mid(slash + 1);
        // The user's languages in their order of preference, as gettext takes them;
        // English, the language the program is written in, ends the search, so that
        // "en_GB:de" stays English.
        for (QString language : locale.uiLanguages()) {
            language.replace(QLatin1Char('-'), QLatin1Char('_'));
            if (language == QLatin1String("C") || language == QLatin1String("en")
                || language.startsWith(QLatin1String("en_")))
                break;
            if (m_program.load(name + QLatin1Char('_') + language, directory)) {
                m_programLoaded = QCoreApplication::installTranslator(&m_program);
                break;
            }
        }
    }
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

}  // namespace platform
