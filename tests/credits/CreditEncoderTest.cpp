/*
 * Checks the credits tool in three layers: scrambling lines so that the decoder in ui/Credits.h
 * reads them back, converting UTF-8 to Windows-1252, and the whole command with its arguments,
 * exit status and output. Accepted input is compared in full, while refused input is matched by a
 * part of its error message. The command runs inside the test process through RunTool, with string
 * streams in place of the console.
 */
#include "CreditEncoder.h"

#include "ui/Credits.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The result is 255 bytes long, the greatest length the encoder accepts, and starts with a zero
// byte, so it has to be handled with its length and not as a C string.
std::string EveryByteBut255()
{
    std::string line;
    for (int byte = 0; byte < 255; ++byte)
        line += static_cast<char>(byte);
    return line;
}

TEST(ScrambleCredits, DecoderReadsTheLinesBack)
{
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        BYTE key;
        BYTE step;
    };
    const Row rows[] = {
        {"three plain lines", {"Selvane", "A Calendar", "x"}, 197, 59},
        {"empty middle line", {"a", "", "b"}, 17, 3},
        {"empty first line", {"", "b", "c"}, 0xFF, 0xFF},
        {"key and step zero", {"ab", "cd", "ef"}, 0, 0},
        {"255 bytes, every value but 255", {EveryByteBut255(), "z"}, 0xA5, 0x81},
        {"255 bytes of 255", {std::string(255, '\xFF')}, 0, 1},
        {"one line", {"\xA9 only"}, 1, 128},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto scrambled = ScrambleCredits(row.lines, row.key, row.step);
        ASSERT_TRUE(scrambled) << scrambled.Error();
        const std::string& stored = *scrambled;
        // The stored text consists of decimal digits alone, and their number is a multiple of
        // three.
        EXPECT_EQ(stored.size() % 3, 0u);
        EXPECT_EQ(stored.find_first_not_of("0123456789"), std::string::npos);
        for (std::size_t i = 0; i < row.lines.size(); ++i) {
            const auto line = UnscrambleCreditLine(stored, static_cast<int>(i), row.key, row.step);
            ASSERT_TRUE(line) << "line " << i;
            EXPECT_EQ(line->View(), row.lines[i]) << "line " << i;
        }
        // The index just past the last line must give no line, so a caller can find the end
        // without knowing the count.
        EXPECT_FALSE(UnscrambleCreditLine(stored, static_cast<int>(row.lines.size()), row.key, row.step));
    }
}

TEST(ScrambleCredits, RefusesLinesTheDecoderCannotRead)
{
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        const char* message;
    };
    const Row rows[] = {
        {"256 bytes", {"a", std::string(256, 'b'), "c"}, "line 2 has 256 bytes"},
        {"empty last line", {"a", "b", ""}, "last line is empty"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto stored = ScrambleCredits(row.lines, 1, 2);
        ASSERT_FALSE(stored) << "no error";
        EXPECT_NE(stored.Error().find(row.message), std::string::npos) << stored.Error();
    }
}

TEST(Utf8ToWindows1252, ConvertsWhatWindows1252Holds)
{
    struct Row {
        const char* name;
        const char* utf8;
        const char* bytes;
    };
    // Code points from U+00A0 to U+00FF keep their value as a byte. The others outside ASCII, such
    // as the euro sign, map to bytes between 0x80 and 0x9F.
    const Row rows[] = {
        {"ASCII", "Selvane v0.91", "Selvane v0.91"},
        {"copyright sign", "\u00A9 2026", "\xA9 2026"},
        {"no-break space", "\u00A0", "\xA0"},
        {"last Latin-1 letter", "\u00FF", "\xFF"},
        {"euro sign", "\u20AC", "\x80"},
        {"low quotation mark", "\u201A", "\x82"},
        {"oe ligature", "\u0153", "\x9C"},
        {"Y with diaeresis", "\u0178", "\x9F"},
        {"empty", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto bytes = Utf8ToWindows1252(row.utf8);
        ASSERT_TRUE(bytes) << bytes.Error();
        EXPECT_EQ(*bytes, row.bytes);
    }
}

TEST(Utf8ToWindows1252, RefusesWhatItCannotHold)
{
    struct Row {
        const char* name;
        const char* utf8;
        const char* message;
    };
    // Positions count bytes from 1 and name the start of the faulty sequence: in "x\xE2\x82" that
    // is byte 2, although the text breaks off later. The malformed rows include byte patterns that
    // would decode to a number but are not valid UTF-8: C0 AF would be a slash in two bytes, ED A0
    // 80 is U+D800, and F4 90 80 80 is U+110000.
    const Row rows[] = {
        {"A with macron", "ab\u0100", "U+0100 at byte 3 has no byte"},
        {"emoji", "\U0001F600", "U+1F600 at byte 1 has no byte"},
        {"C1 control at an undefined byte", "\u0081", "U+0081 at byte 1 is a control character"},
        {"newline", "a\nb", "U+000A at byte 2 is a control character"},
        {"delete", "\x7F", "U+007F at byte 1 is a control character"},
        {"stray continuation byte", "a\x80", "malformed UTF-8 at byte 2"},
        {"overlong slash", "\xC0\xAF", "malformed UTF-8 at byte 1"},
        {"cut sequence", "x\xE2\x82", "malformed UTF-8 at byte 2"},
        {"surrogate", "\xED\xA0\x80", "malformed UTF-8 at byte 1"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "malformed UTF-8 at byte 1"},
        {"byte FF", "\xFF", "malformed UTF-8 at byte 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto bytes = Utf8ToWindows1252(row.utf8);
        ASSERT_FALSE(bytes) << "converted to " << bytes->size() << " bytes";
        EXPECT_NE(bytes.Error().find(row.message), std::string::npos) << bytes.Error();
    }
}

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// The arguments begin after the program name, so the first one is the key or an option.
RunResult RunTool(const std::vector<std::string_view>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunEncodeCredits(args, out, err);
    return {status, out.str(), err.str()};
}

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps line ends as they are stored, so files compare byte for byte. A file that
    // cannot be opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

const std::vector<std::string_view> kRealArguments
    = {"197", "59", "Selvane v0.91", "A Calendar for Mars", "\u00A9 2026 The Selvane developers"};

TEST(EncodeCredits, MakesTheCommittedHeader)
{
    const auto result = RunTool(kRealArguments);
    EXPECT_EQ(result.status, 0) << result.err;
    // Any change to the credit lines, the key, the step or the header's layout makes this fail
    // until ui/CreditsData.h is generated again.
    EXPECT_EQ(result.out, ReadFile(SELVANE_SOURCE_DIR "/ui/CreditsData.h"));
}

TEST(EncodeCredits, WritesTheHeaderToAFile)
{
    const auto path = std::filesystem::path(::testing::TempDir()) / "CreditsData.h";
    // Removes a file left by an earlier run, which could otherwise pass for this run's output.
    std::filesystem::remove(path);
    auto args = kRealArguments;
    // The argument is a view into the path's own string, so path has to outlive args.
    args.insert(args.begin(), {"--output", path.native()});

    const auto result = RunTool(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ReadFile(path), RunTool(kRealArguments).out);
    std::filesystem::remove(path);
}

TEST(EncodeCredits, AcceptsHexadecimalBytes)
{
    auto args = kRealArguments;
    // 0xC5 is 12 * 16 + 5 = 197 and 0x3b is 3 * 16 + 11 = 59, the same bytes as in kRealArguments;
    // one is in upper case and the other in lower case to cover both.
    args[0] = "0xC5";
    args[1] = "0x3b";
    EXPECT_EQ(RunTool(args).out, RunTool(kRealArguments).out);
}

TEST(EncodeCredits, RefusesBadArguments)
{
    struct Row {
        const char* name;
        std::vector<std::string_view> args;
        int status;
        const char* message;
    };
    // Named rather than built inside its row, because the rows hold views and a temporary string
    // would be gone before the loop reads it.
    const std::string longLine(256, 'b');
    // Status 2 stands for arguments that do not fit the command, status 1 for lines that cannot be
    // encoded or a file that cannot be written. The "got" number includes the key and the step, so
    // two lines give 4.
    const Row rows[] = {
        {"nothing", {}, 2, "expected a key, a step and 3 lines, got 0"},
        {"two lines", {"1", "2", "a", "b"}, 2, "got 4"},
        {"four lines", {"1", "2", "a", "b", "c", "d"}, 2, "got 6"},
        {"key too large", {"256", "2", "a", "b", "c"}, 2, "the key '256' is not a byte"},
        {"negative key", {"-1", "2", "a", "b", "c"}, 2, "the key '-1' is not a byte"},
        {"step not a number", {"1", "2x", "a", "b", "c"}, 2, "the step '2x' is not a byte"},
        {"empty hexadecimal", {"0x", "2", "a", "b", "c"}, 2, "the key '0x' is not a byte"},
        {"output without a file", {"1", "2", "a", "b", "c", "--output"}, 2, "--output needs one file name"},
        {"line 3 outside Windows-1252", {"1", "2", "a", "b", "\u0100"}, 1, "line 3: U+0100"},
        {"line 2 too long", {"1", "2", "a", longLine, "c"}, 1, "line 2 has 256"},
        {"empty last line", {"1", "2", "a", "b", ""}, 1, "last line is empty"},
        {"output into a missing folder", {"--output", "/nonexistent/folder/x.h", "1", "2", "a", "b", "c"}, 1,
            "cannot write /nonexistent/folder/x.h.partial"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto result = RunTool(row.args);
        EXPECT_EQ(result.status, row.status);
        // A refused run must leave standard output empty, so that no part of a header reaches
        // whoever redirects it.
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(row.message), std::string::npos) << result.err;
    }
}

}  // namespace
