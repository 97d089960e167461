#include "PlaceText.h"

#include "StandardTime.h"
#include "base/Ascii.h"
#include "base/Quoting.h"
#include "platform/Translation.h"

#include <charconv>
#include <cmath>

namespace selvane::standardtime {
namespace {

constexpr std::string_view kDegreeSign = "\xC2\xB0";  // U+00B0 in UTF-8

// The text without the spaces and tabs around it.
std::string_view WithoutBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one '.', at least one digit: what std::from_chars would also take
// as "inf", "nan" or with an exponent is refused before it gets there.
bool IsPlainNumber(std::string_view text)
{
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (IsDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

struct Hemispheres {
    bool longitude;
    char positive;  // 'E' or 'N'
    char negative;  // 'W' or 'S'
    char otherPositive;
    char otherNegative;
    double limit;
};

constexpr Hemispheres kLongitude{true, 'E', 'W', 'N', 'S', 360};
constexpr Hemispheres kLatitude{false, 'N', 'S', 'E', 'W', 90};

// Whole sentences, one for the longitude and one for the latitude, so that a
// translation need not build them from parts. %1 is always the user's text, quoted.
std::string Tr(const char* message, std::initializer_list<std::string_view> arguments = {})
{
    return base::Filled(runtime::Translated("Place", message), arguments);
}

base::Failure Refuse(std::string message) { return {std::move(message)}; }

base::Result<double> ParseAngle(std::string_view original, const Hemispheres& h)
{
    std::string_view text = WithoutBlanks(original);
    if (text.empty())
        return Refuse(
            h.longitude ? Tr("an empty longitude is no place") : Tr("an empty latitude is no place"));

    int letterSign = 0;
    const char last = base::AsciiUpper(text.back());
    if (last == h.positive || last == h.negative) {
        letterSign = last == h.positive ? 1 : -1;
        text.remove_suffix(1);
        text = WithoutBlanks(text);
        if (text.ends_with(kDegreeSign))
            text.remove_suffix(kDegreeSign.size());
    } else if (last == h.otherPositive || last == h.otherNegative) {
        const std::string quoted = base::Quoted(original);
        // Translators: %1 is the user's text in quotes, as '137.4N'. The line follows
        // the option, as "--longitude: ".
        return Refuse(h.longitude ? Tr("%1 is not a longitude; a longitude ends in E or W", {quoted})
                                  : Tr("%1 is not a latitude; a latitude ends in N or S", {quoted}));
    } else if (text.ends_with(kDegreeSign)) {
        text.remove_suffix(kDegreeSign.size());
    }

    int sign = 1;
    bool signed_ = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        sign = text.front() == '-' ? -1 : 1;
        signed_ = true;
        text.remove_prefix(1);
    }
    if (signed_ && letterSign != 0) {
        const std::string quoted = base::Quoted(original);
        return Refuse(h.longitude ? Tr("%1 has both a sign and E/W; give one of them", {quoted})
                                  : Tr("%1 has both a sign and N/S; give one of them", {quoted}));
    }
    const std::string quoted = base::Quoted(original);
    const auto notDegrees = [&] {
        return Refuse(h.longitude
                ? Tr("%1 is not a longitude in degrees (such as 137.4417, 137.4417E or 222.5583W)", {quoted})
                : Tr("%1 is not a latitude in degrees (such as -4.59, 4.59S or 18.4446N)", {quoted}));
    };
    if (!IsPlainNumber(text))
        return notDegrees();

    double magnitude = 0;
    auto [end, error]
        = std::from_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed);
    // Out of range is also what from_chars says of a number too small for a double
    // ("0." and 400 zeros before a 1): that one is as good as 0. Only digits other than
    // 0 before the point make a number too large.
    const std::string_view whole = text.substr(0, text.find('.'));
    if (error == std::errc::result_out_of_range && whole.find_first_not_of('0') == std::string_view::npos) {
        magnitude = 0;
        error = std::errc();
    }
    if (error == std::errc::result_out_of_range || (error == std::errc() && magnitude > h.limit)) {
        return Refuse(h.longitude
                ? Tr("%1 is beyond 360 degrees; a longitude lies between -360 and 360", {quoted})
                : Tr("%1 is beyond 90 degrees; a latitude lies between -90 and 90", {quoted}));
    }
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(magnitude))
        return notDegrees();

    const double degrees = (letterSign != 0 ? letterSign : sign) * magnitude;
    return degrees + 0.0;  // + 0.0: no negative zero
}

}  // namespace

base::Result<double> ParseLongitude(std::string_view text)
{
    base::Result<double> parsed = ParseAngle(text, kLongitude);
    if (!parsed)
        return parsed;
    return NormalizeEastLongitude(*parsed);
}

base::Result<double> ParseLatitude(std::string_view text) { return ParseAngle(text, kLatitude); }

}  // namespace selvane::standardtime
