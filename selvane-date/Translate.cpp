#include "Translate.h"

#include "base/Ascii.h"
#include "base/Quoting.h"
#include "platform/Translation.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <libintl.h>
#include <locale.h>
#include <system_error>

namespace selvane::date {
namespace {

constexpr const char* kDomain = "selvane-date";

bool g_wanted = false;       // UseTranslations has run
bool g_decided = false;      // and the language was chosen, on the first message asked for
bool g_translating = false;  // in a language with a catalogue

// The catalogues' directory: SELVANE_LOCALEDIR_FROM_BIN from the program's own
// directory, which is also where the build tree puts them; the installed directory
// when the program cannot find itself.
std::string CatalogueDirectory()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty())
        return SELVANE_LOCALEDIR;
    return (self.parent_path() / SELVANE_LOCALEDIR_FROM_BIN).lexically_normal().string();
}

std::string_view Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool NamesUtf8(std::string_view locale)
{
    const std::size_t dot = locale.find('.');
    if (dot == std::string_view::npos)
        return false;
    return base::IsUtf8Codeset(locale.substr(dot + 1, locale.find('@', dot) - dot - 1));
}

// The language, the character set and the catalogue, once a message is first asked
// for: most runs print none, and this is most of the work of a run that does not.
bool Translating()
{
    if (!g_wanted || g_decided)
        return g_translating;
    g_decided = true;
    // Only the language and the character set: numbers keep the C locale's point.
    std::setlocale(LC_CTYPE, CharacterLocale());
    const std::vector<std::string> languages = runtime::UserLanguages();
    if (languages.empty())
        return false;
    // The language is the window's, whether or not the system has its locale: gettext
    // takes it from LANGUAGE, which it reads only under a messages' locale other than
    // "C". The process starts nothing that would inherit the variable.
    std::string list;
    for (const std::string& language : languages)
        list += (list.empty() ? "" : ":") + language;
    ::setenv("LANGUAGE", list.c_str(), 1);
    const char* messages = std::setlocale(LC_MESSAGES, "");
    if ((messages == nullptr || std::strcmp(messages, "C") == 0)
        && std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr)
        return false;
    ::bindtextdomain(kDomain, CatalogueDirectory().c_str());
    g_translating = true;
    return true;
}

}  // namespace

const char* Tr(const char* message) { return Translating() ? ::dgettext(kDomain, message) : message; }

std::string Tr(const char* message, std::initializer_list<std::string_view> arguments)
{
    return base::Filled(Tr(message), arguments);
}

std::string Prefixed(std::string_view subject, std::string_view message)
{
    // Translators: a message after what it is about. %1 is an option ("--at",
    // "--latitude") or the user's text in quotes ('1998-05-31T25:00'); %2 is a message
    // translated on its own, starting in lower case. French puts a no-break space
    // before the colon.
    return Tr("%1: %2", {subject, message});
}

std::string TrPlural(const char* singular, const char* plural, unsigned long n,
    std::initializer_list<std::string_view> arguments)
{
    const char* text
        = Translating() ? ::dngettext(kDomain, singular, plural, n) : (n == 1 ? singular : plural);
    return base::Filled(text, arguments);
}

const char* CharacterLocale()
{
    if (const locale_t locale = ::newlocale(LC_CTYPE_MASK, "", nullptr); locale != nullptr) {
        ::freelocale(locale);
        return "";
    }
    // A locale the system has not generated still names its character set, and the
    // terminal it was set for uses it.
    std::string_view name = Variable("LC_ALL");
    if (name.empty())
        name = Variable("LC_CTYPE");
    if (name.empty())
        name = Variable("LANG");
    return NamesUtf8(name) ? "C.UTF-8" : "C";
}

void UseTranslations()
{
    g_wanted = true;
    // The calendar's and the place parser's messages come from the same catalogue,
    // which has no contexts.
    runtime::SetMessageTranslator(
        [](const char*, std::string_view message) { return std::string(Tr(std::string(message).c_str())); });
}

}  // namespace selvane::date
