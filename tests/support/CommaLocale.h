#pragma once

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <langinfo.h>
#include <locale.h>
#include <string>
#include <unistd.h>

// A locale that writes numbers with a decimal comma, made for the tests with Debian's
// localedef when the machine has none, under the build directory (LOCPATH), so that
// neither root nor the machine's locale list is needed.
namespace selvane::comma_locale {

inline constexpr const char* kName = "de_DE.UTF-8";

inline bool IsCommaDecimal(locale_t locale)
{
    return locale != nullptr && std::string(nl_langinfo_l(RADIXCHAR, locale)) == ",";
}

inline bool Usable()
{
    const locale_t locale = newlocale(LC_ALL_MASK, kName, nullptr);
    const bool comma = IsCommaDecimal(locale);
    if (locale != nullptr)
        freelocale(locale);
    return comma;
}

// Makes the locale available to this process and its children; empty when that works,
// otherwise why not, for the test's skip message.
inline std::string Prepare()
{
    if (Usable())
        return {};
    namespace fs = std::filesystem;
    const fs::path directory = SELVANE_TEST_LOCALE_DIR;
    const fs::path made = directory / kName;
    if (!fs::exists(made / "LC_NUMERIC")) {
        std::error_code ignored;
        fs::create_directories(directory, ignored);
        // Made beside the place and moved there in one step: tests run in parallel.
        const fs::path scratch = directory / ("making." + std::to_string(::getpid()));
        const std::string command
            = "localedef -c -i de_DE -f UTF-8 '" + scratch.string() + "' >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str());
        if (fs::exists(scratch / "LC_NUMERIC"))
            fs::rename(scratch, made, ignored);
        fs::remove_all(scratch, ignored);
    }
    ::setenv("LOCPATH", directory.c_str(), 1);
    if (Usable())
        return {};
    return std::string("no comma-decimal locale: ") + kName
        + " is not installed and localedef (Debian's locales package) could not make it in "
        + directory.string();
}

}  // namespace selvane::comma_locale
