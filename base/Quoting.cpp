#include "Quoting.h"

namespace selvane::base {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendHexByte(std::string& out, unsigned char byte)
{
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

void AppendCodePointEscape(std::string& out, char32_t c)
{
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(c >> shift) & 0xF];
}

// Characters that reorder or hide the text around them in a terminal that follows
// the bidirectional algorithm.
bool IsBidiControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2066 && c <= 0x2069);
}

// One UTF-8 sequence at the start of `text`: its code point and length, or a length of
// 0 when the first byte does not begin a well-formed sequence (overlong forms and
// surrogates included).
struct Decoded {
    char32_t c = 0;
    std::size_t length = 0;
};

Decoded DecodeUtf8(std::string_view text)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(0);
    if (first < 0x80)
        return {first, 1};
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        c = first & 0x1F;
        least = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        c = first & 0x0F;
        least = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        c = first & 0x07;
        least = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        c = (c << 6) | (byte(i) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {};
    return {c, length};
}

}  // namespace

std::string Quoted(std::string_view text, std::size_t longest)
{
    std::string quoted = "'";
    std::size_t characters = 0;
    while (!text.empty()) {
        if (characters == longest) {
            quoted += "...";
            break;
        }
        ++characters;
        const Decoded decoded = DecodeUtf8(text);
        if (decoded.length == 0) {
            AppendHexByte(quoted, static_cast<unsigned char>(text.front()));
            text.remove_prefix(1);
            continue;
        }
        const char32_t c = decoded.c;
        if (c < 0x20 || c == 0x7F)
            AppendHexByte(quoted, static_cast<unsigned char>(c));
        else if ((c >= 0x80 && c < 0xA0) || IsBidiControl(c))
            AppendCodePointEscape(quoted, c);
        else if (c == '\\')
            quoted += "\\\\";
        else
            quoted.append(text.substr(0, decoded.length));
        text.remove_prefix(decoded.length);
    }
    return quoted + "'";
}

std::string Filled(std::string_view message, std::initializer_list<std::string_view> arguments)
{
    std::string out;
    out.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        const char next = i + 1 < message.size() ? message[i + 1] : '\0';
        if (message[i] == '%' && next >= '1' && next <= '9') {
            const auto index = static_cast<std::size_t>(next - '1');
            if (index < arguments.size())
                out += *(arguments.begin() + index);
            ++i;
        } else {
            out += message[i];
        }
    }
    return out;
}

}  // namespace selvane::base
