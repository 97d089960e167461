#include "Json.h"

#include "base/Decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace selvane::date {
namespace {

void AppendEscaped(std::string& out, unsigned value)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[value >> 4];
    out += kHex[value & 0xF];
}

// Whether a byte needs more than itself in a JSON string: '"', '\\', the C0 controls,
// DEL, and 0xC2, which begins the C1 controls.
bool NeedsEscaping(unsigned char byte)
{
    return byte < 0x20 || byte == '"' || byte == '\\' || byte == 0x7F || byte == 0xC2;
}

// Products of a 55-bit number and a power of five below 2^63.
__extension__ using Wide = unsigned __int128;

// A member with a name and a value this long or shorter is gathered on the stack and
// appended once; the command's own are all shorter.
constexpr std::size_t kShortMember = 192;

// The longest text of a double std::to_chars writes, "-2.2250738585072014e-308".
constexpr std::size_t kLongestDouble = 24;

using base::kPowersOfFive;
using base::kPowersOfTen;
using base::WriteDigits;

// The shortest decimal that reads back as `value`, as std::to_chars(first, last, value)
// writes it, for the doubles of the command's JSON: normal numbers from about 1e-10 to
// 2^53 with bits below the units. Among decimals of the least length in the value's
// rounding interval it takes the nearest to the value, an exact tie to the even one,
// and writes the shorter of the fixed and the exponent forms, the fixed one on a tie.
// Everything is worked out exactly in 128-bit integers, from 19 digits down; for
// other values, or where the numbers would not fit, it returns nullptr and the caller
// asks std::to_chars.
char* ShortestDouble(char* out, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0 || biased == 0x7FF)
        return nullptr;  // zero, subnormals, inf and nan
    const std::uint64_t mantissa = fraction | (std::uint64_t{1} << 52);
    // The value is mantissa * 2^(biased - 1075); its interval, in quarters of the last
    // bit, runs from `lower` to `upper`, both ends included when the mantissa is even.
    // Below a power of two the interval's lower half is half as wide.
    const int shift = 1075 - biased + 2;  // value = centre / 2^shift
    const std::uint64_t centre = mantissa * 4;
    const std::uint64_t upper = centre + 2;
    const std::uint64_t lower = centre - (fraction == 0 && biased > 1 ? 1 : 2);
    const bool boundsIncluded = mantissa % 2 == 0;
    // Bits below the units only: 2^53 and above are whole numbers.
    if (shift <= 2)
        return nullptr;
    // Decimal places for 19 digits, so that at least two go before the shortest
    // decimal, which has 17 digits at most: 10^places * value from 1e18 to 1e19.
    const int binaryExponent = 55 - shift;             // 2^(binaryExponent - 1) <= value < 2^binaryExponent
    int places = 18 - (binaryExponent * 78913 >> 18);  // floor(log10(2) * binaryExponent), about
    if (places < 0 || places > 26)
        return nullptr;
    std::uint64_t power = kPowersOfFive[static_cast<std::size_t>(places)];
    struct Scaled {
        std::uint64_t whole;
        bool exact;
    };
    // x * 10^places / 2^shift = x * 5^places / 2^(shift - places), with whether the
    // division leaves nothing; nothing when the whole does not fit 64 bits.
    const auto scale = [&](std::uint64_t x) -> std::optional<Scaled> {
        const Wide product = static_cast<Wide>(x) * power;
        const int down = shift - places;
        if (down < 0 || down >= 128)
            return std::nullopt;
        const Wide whole = product >> down;
        if ((whole >> 64) != 0)
            return std::nullopt;
        const Wide rest = down == 0 ? 0 : product & ((Wide{1} << down) - 1);
        return Scaled{static_cast<std::uint64_t>(whole), rest == 0};
    };
    std::optional<Scaled> mid = scale(centre);
    if (mid && mid->whole < kPowersOfTen[18]) {
        ++places;
        power *= 5;
        mid = scale(centre);
    }
    const std::optional<Scaled> low = scale(lower);
    const std::optional<Scaled> high = scale(upper);
    if (!low || !mid || !high)
        return nullptr;
    std::uint64_t vm = low->whole;
    std::uint64_t vr = mid->whole;
    std::uint64_t vp = high->whole - (high->exact && !boundsIncluded ? 1 : 0);
    int exponent = -places;
    std::uint64_t digits = 0;
    const bool lowerExact = boundsIncluded && low->exact;
    if (!lowerExact && !mid->exact) {
        // Nearly every value: no end of the interval is a decimal of these digits, and
        // the centre has digits further down, so the last digit cut rounds.
        bool roundUp = false;
        while (vp / 100 > vm / 100) {
            roundUp = vr % 100 >= 50;
            vr /= 100;
            vp /= 100;
            vm /= 100;
            exponent += 2;
        }
        if (vp / 10 > vm / 10) {
            roundUp = vr % 10 >= 5;
            vr /= 10;
            vp /= 10;
            vm /= 10;
            ++exponent;
        }
        digits = vr + (vr == vm || roundUp ? 1 : 0);
    } else {
        // Whether the lower end, as far as it is cut, is still the exact decimal (it
        // counts only when it belongs to the interval), and whether the digits cut off
        // the centre are all zero but the last one cut.
        bool lowerZeros = lowerExact;
        bool centreZeros = mid->exact;
        int lastCut = 0;
        // Digits go while the interval still holds a decimal with one digit fewer.
        while (vp / 10 > vm / 10) {
            lowerZeros = lowerZeros && vm % 10 == 0;
            centreZeros = centreZeros && lastCut == 0;
            lastCut = static_cast<int>(vr % 10);
            vr /= 10;
            vp /= 10;
            vm /= 10;
            ++exponent;
        }
        // The lower end itself, when it is the decimal, may shed trailing zeros further.
        if (lowerZeros) {
            while (vm % 10 == 0) {
                centreZeros = centreZeros && lastCut == 0;
                lastCut = static_cast<int>(vr % 10);
                vr /= 10;
                vp /= 10;
                vm /= 10;
                ++exponent;
            }
        }
        if (centreZeros && lastCut == 5 && vr % 2 == 0)
            lastCut = 4;  // an exact tie goes to the even decimal
        digits = vr + ((vr == vm && !lowerZeros) || lastCut >= 5 ? 1 : 0);
    }
    int length = 20;
    while (length > 1 && digits < kPowersOfTen[static_cast<std::size_t>(length - 1)])
        --length;

    // The exponent form: d[.ddd]e+XX, with at least two digits of exponent.
    const int scientificExponent = exponent + length - 1;
    const int magnitude = scientificExponent < 0 ? -scientificExponent : scientificExponent;
    const int scientificLength = length + (length > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
    int fixedLength = 0;
    if (exponent >= 0)
        fixedLength = length + exponent;
    else if (-exponent < length)
        fixedLength = length + 1;
    else
        fixedLength = 2 + -exponent;
    if (negative)
        *out++ = '-';
    if (fixedLength <= scientificLength) {
        if (exponent >= 0) {
            WriteDigits(out, digits, length);
            std::memset(out + length, '0', static_cast<std::size_t>(exponent));
            return out + length + exponent;
        }
        if (-exponent < length) {
            const int whole = length + exponent;
            WriteDigits(out + 1, digits, length);
            std::memmove(out, out + 1, static_cast<std::size_t>(whole));
            out[whole] = '.';
            return out + length + 1;
        }
        const int zeros = -exponent - length;
        out[0] = '0';
        out[1] = '.';
        std::memset(out + 2, '0', static_cast<std::size_t>(zeros));
        WriteDigits(out + 2 + zeros, digits, length);
        return out + 2 + zeros + length;
    }
    WriteDigits(out + 1, digits, length);
    out[0] = out[1];
    char* at = out + 1;
    if (length > 1) {
        *at = '.';
        at += length;
    }
    *at++ = 'e';
    *at++ = scientificExponent < 0 ? '-' : '+';
    if (magnitude >= 100) {
        *at++ = static_cast<char>('0' + magnitude / 100);
        WriteDigits(at, static_cast<std::uint64_t>(magnitude % 100), 2);
    } else {
        at[0] = static_cast<char>('0' + magnitude / 10);
        at[1] = static_cast<char>('0' + magnitude % 10);
    }
    return at + 2;
}

char* WriteDouble(char* out, double value)
{
    if (char* end = ShortestDouble(out, value))
        return end;
    return std::to_chars(out, out + kLongestDouble, value).ptr;
}

}  // namespace

std::string& JsonObject::Key(std::string_view name)
{
    // A size of 1 is the opening brace alone, so the first member gets no comma.
    m_text += m_text.size() == 1 ? "\"" : ",\"";
    m_text += name;
    m_text += "\":";
    return m_text;
}

void JsonObject::Member(std::string_view name, std::string_view value)
{
    if (name.size() + value.size() > kShortMember) {
        Key(name) += value;
        return;
    }
    char text[kShortMember + 4];
    char* at = text;
    if (m_text.size() > 1)
        *at++ = ',';
    *at++ = '"';
    std::memcpy(at, name.data(), name.size());
    at += name.size();
    *at++ = '"';
    *at++ = ':';
    std::memcpy(at, value.data(), value.size());
    at += value.size();
    m_text.append(text, static_cast<std::size_t>(at - text));
}

void JsonObject::Add(std::string_view name, std::int64_t value)
{
    char digits[24];
    Member(name,
        {digits,
            static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)});
}

void JsonObject::Add(std::string_view name, double value)
{
    if (!std::isfinite(value)) {
        Member(name, "null");
        return;
    }
    char digits[kLongestDouble + 8];
    Member(name, {digits, static_cast<std::size_t>(WriteDouble(digits, value) - digits)});
}

void JsonObject::Add(std::string_view name, std::optional<double> value)
{
    if (value)
        Add(name, *value);
    else
        AddNull(name);
}

JsonObject::JsonObject()
{
    // Most objects the command writes fit (one with the standard time is some 850
    // bytes), so that their text grows without copies.
    m_text.reserve(1024);
}

void JsonObject::Add(std::string_view name, std::string_view text)
{
    // Most texts are plain and go in whole.
    if (std::none_of(
            text.begin(), text.end(), [](char c) { return NeedsEscaping(static_cast<unsigned char>(c)); })) {
        if (text.size() + 2 <= kShortMember) {
            char quoted[kShortMember];
            quoted[0] = '"';
            std::memcpy(quoted + 1, text.data(), text.size());
            quoted[text.size() + 1] = '"';
            Member(name, {quoted, text.size() + 2});
            return;
        }
        std::string& out = Key(name);
        out += '"';
        out += text;
        out += '"';
        return;
    }
    std::string& out = Key(name);
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += text[i];
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendEscaped(out, byte);
        } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0
            && static_cast<unsigned char>(text[i + 1]) >= 0x80) {
            // U+0080 to U+009F, which terminals read as controls.
            AppendEscaped(out, static_cast<unsigned char>(text[++i]));
        } else {
            out += text[i];
        }
    }
    out += '"';
}

// Appended in two steps rather than through Text(), which would copy the member's text
// once more on the way.
void JsonObject::Add(std::string_view name, const JsonObject& object)
{
    Key(name) += object.m_text;
    m_text += '}';
}

void JsonObject::Add(std::string_view name, const JsonArray& array)
{
    Key(name) += array.m_text;
    m_text += ']';
}

void JsonObject::AddNull(std::string_view name) { Member(name, "null"); }

void JsonArray::Add(const JsonObject& object)
{
    if (m_text.size() > 1)
        m_text += ',';
    m_text += object.m_text;
    m_text += '}';
}

}  // namespace selvane::date
