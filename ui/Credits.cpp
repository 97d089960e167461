#include "Credits.h"

#include "platform/RuntimeClock.h"

#include <cstdio>
#include <string>
#include <utility>

namespace {

// Damaged credits mean a damaged build, as a damaged picture does: the program says so
// in one line and ends with a failure status, so that whatever started it can tell.
[[noreturn]] void DamagedCredits(const std::string& why)
{
    std::fprintf(stderr, "selvane: damaged credits: %s\n", why.c_str());
    selvane::runtime::ExitImmediately(1);
}

// The decimal value of the (up to) three digits from `position`, stopping early at
// the end of the string or at a character that is not a digit.
int ValueAt(std::string_view stored, std::int64_t position)
{
    const auto length = static_cast<std::int64_t>(stored.size());
    int value = 0;
    for (auto i = position; i < position + 3 && i < length; ++i) {
        const char c = stored[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

selvane::base::Failure Unreadable(int record)
{
    return {"line " + std::to_string(std::int64_t{record} + 1) + " cannot be read"};
}

}  // namespace

selvane::base::Result<CString> UnscrambleCreditLine(std::string_view stored, int record, BYTE key, BYTE step)
{
    // Signed throughout: a string shorter than one triplet makes length - 3 negative.
    const auto length = static_cast<std::int64_t>(stored.size());
    std::int64_t p = 0;
    for (int skipped = 0; skipped < record; ++skipped) {
        if (p >= length)
            break;
        p += 3 + 3 * (ValueAt(stored, p) ^ key);
    }

    if (p >= length - 3)
        return Unreadable(record);
    const int count = ValueAt(stored, p) ^ key;

    CString line;
    int runningKey = key;
    for (int i = 0; i < count; ++i) {
        p += 3;
        runningKey = (runningKey + step) % 256;
        if (p > length - 3)
            return Unreadable(record);
        line += static_cast<char>((ValueAt(stored, p) ^ runningKey) & 0xFF);
    }
    return line;
}

std::uint32_t CreditsChecksum(std::string_view stored)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : stored) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

CString DecodeCreditLineOrExit(std::string_view stored, int record)
{
    auto line = UnscrambleCreditLine(stored, record, kCreditKey, kCreditStep);
    if (!line)
        DamagedCredits(line.Error());
    return *std::move(line);
}

void CheckCreditsOrExit(std::string_view stored, std::uint32_t expected)
{
    if (CreditsChecksum(stored) != expected)
        DamagedCredits("they do not match their check");
}
