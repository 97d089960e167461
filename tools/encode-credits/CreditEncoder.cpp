/*
 * Turns three lines of UTF-8 text into one string of decimal digits and wraps it in a generated
 * C++ header. RunEncodeCredits drives it: each line is converted to Windows-1252 bytes, all lines
 * are scrambled together, and the result is checksummed and decoded again before the header text
 * is built. Output comes last, so a refused input leaves an existing target untouched. The helpers
 * keep no state between calls and hand failures back as values, which the driver turns into a
 * message and an exit status.
 */
#include "CreditEncoder.h"

#include "platform/Ansi.h"
#include "ui/Credits.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace {

using selvane::base::Failure;
using selvane::base::Result;
using selvane::base::Status;

// The usage text and its LINE1 to LINE3 spell this count out, so they change together.
constexpr int kLineCount = 3;
// A line's length is stored as a single byte, so 255 is the most a record can announce.
constexpr std::size_t kLongestLine = 255;
// A multiple of 3, so each source line of the header holds 32 whole triplets.
constexpr std::size_t kDigitsPerSourceLine = 96;

std::string CodePointName(char32_t c)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

// The control range is tested on the code point, not on the resulting byte: U+0080 is refused,
// while U+20AC, the euro sign, still gets byte 0x80.
std::optional<char> Windows1252ByteOf(char32_t c)
{
    // Control characters have no place in a one-line field, whatever their byte.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        return std::nullopt;
    if (const auto byte = selvane::ansi::FromUnicode(c))
        return static_cast<char>(*byte);
    return std::nullopt;
}

// Decodes one UTF-8 sequence at `at`, advancing it; nothing when it is malformed
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate or a
// value past U+10FFFF).
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at)
{
    // The caller must make sure that `at` is inside the text. On failure `at` stays where it was.
    const auto lead = static_cast<unsigned char>(text[at]);
    int extra = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // `smallest` is the lowest code point that needs this many bytes. It exposes overlong
        // forms: C0 80 decodes to 0, which is below 0x80.
        extra = 1, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    // Compares what is left with the continuation bytes needed: E2 82 at the end of the text
    // leaves 2 bytes where the lead asks for 2 more, so it is cut short.
    if (text.size() - at <= static_cast<std::size_t>(extra))
        return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        c = (c << 6) | (next & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    at += extra + 1;
    return c;
}

// Fixed width is what lets triplets stand side by side without separators: 7 becomes 007. The
// buffer has room for exactly three digits and the terminator.
void AppendTriplet(std::string& stored, int value)
{
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", value);
    stored += digits;
}

// Accepts 31 and 0x1F alike. A leading zero does not mean octal, so 010 is ten.
std::optional<BYTE> ParseByte(std::string_view text)
{
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars stops quietly at the first character it cannot use, so the end pointer must be
    // compared to refuse 12x. A bare 0x is empty by now and is refused too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 255)
        return std::nullopt;
    return static_cast<BYTE>(value);
}

// A single quote cannot be escaped inside single quotes in a POSIX shell, so the quoting is
// closed, an escaped quote added and the quoting reopened: it's becomes 'it'\''s'.
std::string ShellQuoted(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

Status WriteFile(const std::filesystem::path& path, std::string_view text)
{
    // Written beside the target and renamed over it, so that a failed write never
    // leaves half a header behind.
    auto partial = path;
    partial += ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so a full disk may show only here. The test after it also
        // covers a failed open.
        file.close();
        if (!file)
            return Failure{"cannot write " + partial.string()};
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return Failure{"cannot replace " + path.string()};
    }
    return {};
}

// Runs the decoder itself over the new data and compares Windows-1252 bytes, so a mismatch between
// the two directions stops the run before any header is written.
Status CheckReadsBack(const CreditsData& data, std::span<const std::string> lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto line = UnscrambleCreditLine(data.stored, static_cast<int>(i), data.key, data.step);
        if (!line || line->View() != lines[i])
            return Failure{"the decoder does not read back line " + std::to_string(i + 1)};
    }
    return {};
}

constexpr std::string_view kUsage
    = "usage: encode-credits [--output FILE] KEY STEP LINE1 LINE2 LINE3\n"
      "  KEY, STEP  bytes, 0 - 255 (decimal or 0x hexadecimal)\n"
      "  LINEn      UTF-8 text that Windows-1252 can hold, at most 255 bytes there\n";

}  // namespace

Result<std::string> Utf8ToWindows1252(std::string_view utf8)
{
    std::string bytes;
    std::size_t at = 0;
    while (at < utf8.size()) {
        // Kept because a successful decode moves `at` past the character, while messages give its
        // first byte, counted from 1 in the UTF-8 input.
        const std::size_t start = at;
        const auto c = NextCodePoint(utf8, at);
        if (!c)
            return Failure{"malformed UTF-8 at byte " + std::to_string(start + 1)};
        const auto byte = Windows1252ByteOf(*c);
        if (!byte) {
            // These ranges must match the ones Windows1252ByteOf refuses, or the message gives the
            // wrong reason.
            return Failure{CodePointName(*c) + " at byte " + std::to_string(start + 1)
                + (*c < 0x20 || (*c >= 0x7F && *c < 0xA0) ? " is a control character"
                                                          : " has no byte in Windows-1252")};
        }
        bytes += *byte;
    }
    return bytes;
}

// With key 10 and step 3, the line AB becomes 008 076 082, stored without the spaces: 2 ^ 10, then
// 65 ^ 13, then 66 ^ 16.
Result<std::string> ScrambleCredits(std::span<const std::string> lines, BYTE key, BYTE step)
{
    std::string stored;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto& line = lines[n];
        if (line.size() > kLongestLine) {
            return Failure{"line " + std::to_string(n + 1) + " has " + std::to_string(line.size())
                + " bytes; at most 255 fit"};
        }
        AppendTriplet(stored, static_cast<int>(line.size()) ^ key);
        // Restarts for each line, so a line's bytes do not affect how the next one is scrambled.
        int runningKey = key;
        for (const char c : line) {
            runningKey = (runningKey + step) % 256;
            // Plain char may be signed. Without the cast, bytes from 0x80 up would turn negative
            // and break the three-digit form.
            AppendTriplet(stored, static_cast<unsigned char>(c) ^ runningKey);
        }
    }
    // An empty line further up passes, as the next record's digits follow its length.
    if (!lines.empty() && lines.back().empty())
        return Failure{"the last line is empty; the decoder needs a digit after its length"};
    return stored;
}

// `command` lands in a // comment and must not contain a line break. The stored digits need no
// escaping in their literals, which the compiler joins into one array.
std::string CreditsDataHeader(const CreditsData& data, std::string_view command)
{
    std::string text;
    text += "// clang-format off\n";
    text += "// Made by tools/encode-credits; change the lines there, not here. From the source root:\n";
    text += "//   cmake --preset dev && cmake --build --preset dev --target encode-credits\n";
    text += "//   build/dev/tools/encode-credits/";
    text += command;
    text += "\n#pragma once\n\n#include <cstdint>\n\n#include \"platform/Types.h\"\n\n";
    text += "// Running key i (i = 1 for a line's first character) is key + i * step, modulo 256.\n";
    text += "inline constexpr BYTE kCreditKey = " + std::to_string(data.key) + ";\n";
    text += "inline constexpr BYTE kCreditStep = " + std::to_string(data.step) + ";\n\n";
    text += "inline constexpr char kStoredCredits[] =";
    for (std::size_t at = 0; at < data.stored.size(); at += kDigitsPerSourceLine)
        text += "\n    \"" + data.stored.substr(at, kDigitsPerSourceLine) + "\"";
    if (data.stored.empty())
        text += " \"\"";
    text += ";\n\n";
    char check[16];
    std::snprintf(check, sizeof check, "0x%08Xu", static_cast<unsigned>(data.check));
    text += "// FNV-1a (32-bit) of kStoredCredits.\n";
    text += "inline constexpr std::uint32_t kCreditsCheck = " + std::string(check) + ";\n";
    return text;
}

int RunEncodeCredits(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    std::optional<std::string_view> outputPath;
    std::vector<std::string_view> operands;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Options are recognised at any position, so a credit line cannot itself read --output or
        // --help.
        if (args[i] == "--output") {
            if (i + 1 == args.size() || outputPath) {
                err << "encode-credits: --output needs one file name\n" << kUsage;
                return 2;
            }
            outputPath = args[++i];
        } else if (args[i] == "--help") {
            out << kUsage;
            return 0;
        } else {
            operands.push_back(args[i]);
        }
    }
    if (operands.size() != 2 + kLineCount) {
        err << "encode-credits: expected a key, a step and " << kLineCount << " lines, got "
            << operands.size() << " arguments\n"
            << kUsage;
        return 2;
    }
    const auto key = ParseByte(operands[0]);
    const auto step = ParseByte(operands[1]);
    if (!key || !step) {
        // When both are wrong, the key is the one reported.
        err << "encode-credits: the " << (key ? "step" : "key") << " '" << (key ? operands[1] : operands[0])
            << "' is not a byte (0 - 255)\n"
            << kUsage;
        return 2;
    }

    // What cannot be encoded or written ends the run with one line and status 1.
    const auto refuse = [&err](const std::string& line) {
        err << "encode-credits: " << line << '\n';
        return 1;
    };
    std::vector<std::string> lines;
    // Names the header's usual path and writes both bytes in decimal, whatever was typed, so the
    // same input gives the same header text.
    std::string command
        = "encode-credits --output ui/CreditsData.h " + std::to_string(*key) + " " + std::to_string(*step);
    for (int n = 0; n < kLineCount; ++n) {
        const auto utf8 = operands[2 + n];
        Result<std::string> bytes = Utf8ToWindows1252(utf8);
        if (!bytes)
            return refuse("line " + std::to_string(n + 1) + ": " + bytes.Error());
        lines.push_back(*std::move(bytes));
        command += ' ';
        // Quotes the original UTF-8, not the converted bytes. Conversion has already refused
        // control characters, so no newline can end the header's comment early.
        command += ShellQuoted(utf8);
    }
    Result<std::string> stored = ScrambleCredits(lines, *key, *step);
    if (!stored)
        return refuse(stored.Error());
    CreditsData data{.key = *key, .step = *step, .stored = *std::move(stored)};
    data.check = CreditsChecksum(data.stored);
    if (const Status readBack = CheckReadsBack(data, lines); !readBack)
        return refuse(readBack.Error());

    const auto header = CreditsDataHeader(data, command);
    if (outputPath) {
        if (const Status written = WriteFile(std::filesystem::path(*outputPath), header); !written)
            return refuse(written.Error());
    } else {
        out << header;
    }
    return 0;
}
