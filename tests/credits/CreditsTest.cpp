/*
 * Tests the stored form of the credits in both directions: decoding digit strings into text, and
 * encoding the lines to compare with the stored digits. Handmade strings with their own key and
 * step go through Decoded, so that tables of DecodeRow can expect either a text or nothing. The
 * stored credits are then decoded, encoded again and checksummed, which ties lines, key, step,
 * digits and check together: changing the lines calls for new digits and a new check. The death
 * tests expect the exiting variants to end with code 1 and one exact message.
 */
#include "ui/Credits.h"

#include "CreditEncoder.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// The three credit lines, as bytes of Windows-1252.
const std::string kCreditLines[]
    = {"Selvane v0.91", "A Calendar for Mars", "\xA9 2026 The Selvane developers"};

// Key 5, step 2: "Hi" (count 2^5 = 007, 'H'^7 = 079, 'i'^9 = 096), "" (005) and
// "A" (004, 'A'^7 = 070).
constexpr const char* kThreeRecords = "007079096"
                                      "005"
                                      "004070";

struct DecodeRow {
    const char* name;
    std::string stored;
    int record;
    // The count is XORed with the key itself, the characters with key + step, key + 2 * step and
    // so on, modulo 256. With key 5 and step 2 that is 5 for the count, then 7 and 9.
    BYTE key;
    BYTE step;
    std::optional<std::string> line;  // nothing where the program ends
};

std::string Repeated(std::string_view triplet, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += triplet;
    return text;
}

// Nothing and an empty string compare unequal, so a row can tell an empty line from one that
// cannot be read.
std::optional<std::string> Decoded(std::string_view stored, int record, BYTE key, BYTE step)
{
    const auto line = UnscrambleCreditLine(stored, record, key, step);
    if (!line)
        return std::nullopt;
    return std::string(line->View());
}

TEST(UnscrambleCreditLine, DecodesTheStoredForm)
{
    // The rows with 999 show that a count is not cut to a byte: record 1 is found only by skipping
    // 3 + 999 * 3 = 3000 digits. In "1230" with key 123 the count is 123 ^ 123 = 0, and the digit
    // left over is ignored.
    const DecodeRow rows[] = {
        {"record 0", kThreeRecords, 0, 5, 2, "Hi"},
        {"record 1 is empty", kThreeRecords, 1, 5, 2, ""},
        {"record 2", kThreeRecords, 2, 5, 2, "A"},
        {"record -1 is the first", kThreeRecords, -1, 5, 2, "Hi"},
        {"smallest record is the first", kThreeRecords, INT_MIN, 5, 2, "Hi"},
        {"first character uses key plus one step", "033064", 0, 0x20, 1, "a"},
        // Running keys 255, 0, 1.
        {"running key wraps from 255 to 0", "253158098098", 0, 254, 1, "abc"},
        {"step of 255 walks the key down", "002254097", 0, 0, 255, "\x01\x9F"},
        {"count above 255", "999" + Repeated("066", 999), 0, 0, 0, std::string(999, 'B')},
        {"record after a count above 255", "999" + Repeated("066", 999) + "001065", 1, 0, 0, "A"},
        {"empty line followed by a digit", "0070790960050", 1, 5, 2, ""},
        {"four digits holding an empty line", "1230", 0, 123, 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Decoded(row.stored, row.record, row.key, row.step), row.line);
    }
}

TEST(UnscrambleCreditLine, EndsWhereARecordDoesNotFit)
{
    // An empty record needs at least one digit after its count, so "005" with key 5 gives nothing
    // although its count is 0. In "1230" with key 122 the count is 123 ^ 122 = 1, but one digit
    // remains where a character takes three.
    const DecodeRow rows[] = {
        {"record past the last", kThreeRecords, 3, 5, 2, std::nullopt},
        {"largest record number", kThreeRecords, INT_MAX, 5, 2, std::nullopt},
        {"empty line at the very end", "007079096005", 1, 5, 2, std::nullopt},
        {"last character triplet cut short", "00707909600500407", 2, 5, 2, std::nullopt},
        {"last character triplet missing", "007079096005004", 2, 5, 2, std::nullopt},
        {"count above 255 with one character short", "999" + Repeated("066", 998), 0, 0, 0, std::nullopt},
        {"empty string", "", 0, 0, 0, std::nullopt},
        {"one digit", "7", 0, 0, 0, std::nullopt},
        {"two digits", "12", 0, 0, 0, std::nullopt},
        {"two digits, later record", "12", 5, 0, 0, std::nullopt},
        {"only a length triplet", "005", 0, 5, 0, std::nullopt},
        {"four digits holding a count of one", "1230", 0, 122, 0, std::nullopt},
        {"record after a tail of fewer than three digits", "00500", 2, 5, 0, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Decoded(row.stored, row.record, row.key, row.step), row.line);
    }
}

TEST(StoredCredits, DecodeToTheThreeLines)
{
    for (int record = 0; record < 3; ++record) {
        SCOPED_TRACE(record);
        EXPECT_EQ(DecodeCreditLineOrExit(g_credits.View(), record).View(), kCreditLines[record]);
    }
    EXPECT_EQ(DecodeCreditLineOrExit(g_credits.View(), -1).View(), kCreditLines[0]);
}

TEST(StoredCredits, AreWhatTheEncoderMakesOfTheLines)
{
    const auto stored = ScrambleCredits(kCreditLines, kCreditKey, kCreditStep);
    // Stops the test here on an encoder error, since the next line dereferences the result.
    ASSERT_TRUE(stored) << stored.Error();
    EXPECT_EQ(*stored, kStoredCredits);
}

TEST(StoredCredits, PassTheCheck)
{
    EXPECT_EQ(CreditsChecksum(g_credits.View()), kCreditsCheck);
    // Passes by returning: a mismatch would end the whole test process, not just fail this test.
    CheckCreditsOrExit(g_credits.View(), kCreditsCheck);
}

TEST(CreditsChecksum, IsFnv1a)
{
    EXPECT_EQ(CreditsChecksum(""), 0x811C9DC5u);
    EXPECT_EQ(CreditsChecksum("a"), 0xE40C292Cu);
    EXPECT_EQ(CreditsChecksum("foobar"), 0xBF9CF968u);
}

TEST(CreditsChecksum, NoticesDamage)
{
    const std::string stored = kStoredCredits;
    struct Row {
        const char* name;
        std::string damaged;
    };
    std::string swapped = stored;
    // The row built from this needs the first two triplets to differ; equal ones would leave the
    // text, and so its checksum, unchanged.
    std::swap_ranges(swapped.begin(), swapped.begin() + 3, swapped.begin() + 3);
    const Row rows[] = {
        {"last digit dropped", stored.substr(0, stored.size() - 1)},
        {"digit appended", stored + "0"},
        {"first two triplets swapped", swapped},
        {"empty", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(CreditsChecksum(row.damaged), kCreditsCheck);
    }
    // Tries the nine other digits at each position. FNV-1a's steps are invertible modulo 2^32, so
    // two texts of equal length that differ in one byte cannot share a checksum.
    for (std::size_t at = 0; at < stored.size(); ++at) {
        for (char digit = '0'; digit <= '9'; ++digit) {
            if (digit == stored[at])
                continue;
            auto damaged = stored;
            damaged[at] = digit;
            ASSERT_NE(CreditsChecksum(damaged), kCreditsCheck) << "digit " << at << " made " << digit;
        }
    }
}

TEST(CreditsDeathTest, RecordPastTheLastEndsTheProgram)
{
    EXPECT_EXIT(DecodeCreditLineOrExit(g_credits.View(), 3), ::testing::ExitedWithCode(1),
        "^selvane: damaged credits: line 4 cannot be read\n$");
}

TEST(CreditsDeathTest, CutCharacterTripletEndsTheProgram)
{
    // sizeof counts the terminating NUL, so taking off 2 drops the NUL and the last digit. Only
    // the last character's triplet is cut, and record 1 still decodes.
    const std::string cut(kStoredCredits, sizeof kStoredCredits - 2);
    EXPECT_EQ(DecodeCreditLineOrExit(cut, 1).View(), kCreditLines[1]);
    EXPECT_EXIT(DecodeCreditLineOrExit(cut, 2), ::testing::ExitedWithCode(1),
        "^selvane: damaged credits: line 3 cannot be read\n$");
}

TEST(CreditsDeathTest, DamagedCreditsEndTheProgram)
{
    std::string damaged = kStoredCredits;
    // Always changes the middle digit, '0' to '1' and the others to '0', and keeps the length.
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == '0' ? '1' : '0';
    EXPECT_EXIT(CheckCreditsOrExit(damaged, kCreditsCheck), ::testing::ExitedWithCode(1),
        "^selvane: damaged credits: they do not match their check\n$");
}

}  // namespace
