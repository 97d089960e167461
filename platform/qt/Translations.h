#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <string_view>

namespace selvane::platform {

// The translation of a text of the program (Windows-1252) in the catalogue's
// `context`, or the text itself.
QString Translated(const char* context, std::string_view text);

// The catalogues of one language, installed for the life of the object: the
// program's own (the resource module's translations) and Qt's, for the texts of
// Qt's own widgets. A language without a catalogue, English among them, changes
// nothing.
class Translations {
public:
    explicit Translations(const QLocale& locale);
    ~Translations();

    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // True when the program's own catalogue was found for the language.
    bool Loaded() const { return m_programLoaded; }

private:
    QTranslator m_program;
    QTranslator m_qt;
    bool m_programLoaded = false;
    bool m_qtLoaded = false;
};

}  // namespace selvane::platform
