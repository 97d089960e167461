#include "ZoneRules.h"

#include "base/FloorDivision.h"
#include "base/Gregorian.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace selvane::when {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Zone files are a few kilobytes; anything much larger is not one.
constexpr std::size_t kLargestZoneFile = std::size_t{1} << 20;

// Where the C library looks for a zone named without a path, and what it reads when TZ
// is unset.
constexpr std::string_view kZoneDirectory = "/usr/share/zoneinfo";
constexpr std::string_view kDefaultZone = "/etc/localtime";

std::optional<std::string> ReadSmallFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[8192];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || bytes.size() + static_cast<std::size_t>(n) > kLargestZoneFile) {
            ::close(fd);
            return n == 0 ? std::optional<std::string>(std::move(bytes)) : std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

// Reads the parts of a POSIX TZ rule from the front of a text.
class RuleReader {
public:
    explicit RuleReader(std::string_view text)
        : m_text(text)
    {
    }

    bool AtEnd() const { return m_text.empty(); }
    char Peek() const { return m_text.empty() ? '\0' : m_text.front(); }
    bool Skip(char c)
    {
        if (Peek() != c)
            return false;
        m_text.remove_prefix(1);
        return true;
    }

    // "EST", or "<-03>" quoted; at least three characters either way.
    bool Name()
    {
        std::size_t length = 0;
        if (Skip('<')) {
            while (length < m_text.size() && m_text[length] != '>')
                ++length;
            if (length >= m_text.size() || length < 3)
                return false;
            m_text.remove_prefix(length + 1);
            return true;
        }
        while (length < m_text.size() && IsLetter(m_text[length]))
            ++length;
        if (length < 3)
            return false;
        m_text.remove_prefix(length);
        return true;
    }

    // [+|-]hh[:mm[:ss]] in seconds, the sign applied.
    std::optional<std::int64_t> Time()
    {
        const bool negative = Peek() == '-';
        if (negative || Peek() == '+')
            m_text.remove_prefix(1);
        std::int64_t seconds = 0;
        std::int64_t unit = 3600;
        for (int part = 0; part < 3; ++part) {
            if (part > 0 && !Skip(':'))
                break;
            std::size_t digits = 0;
            std::int64_t value = 0;
            while (digits < m_text.size() && digits < 3 && IsDigit(m_text[digits]))
                value = value * 10 + (m_text[digits++] - '0');
            if (digits == 0)
                return std::nullopt;
            m_text.remove_prefix(digits);
            seconds += value * unit;
            unit /= 60;
        }
        return negative ? -seconds : seconds;
    }

    std::optional<int> Number()
    {
        std::size_t digits = 0;
        int value = 0;
        while (digits < m_text.size() && digits < 3 && IsDigit(m_text[digits]))
            value = value * 10 + (m_text[digits++] - '0');
        if (digits == 0)
            return std::nullopt;
        m_text.remove_prefix(digits);
        return value;
    }

private:
    static bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view m_text;
};

// The big-endian number of `size` bytes at `at`.
std::int64_t BigEndian(std::string_view bytes, std::size_t at, std::size_t size)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    if (size == 4)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return static_cast<std::int64_t>(value);
}

// A zone file's header: its version and the six counts.
struct ZoneHeader {
    char version = 0;
    std::int64_t isUtCount = 0;
    std::int64_t isStdCount = 0;
    std::int64_t leapCount = 0;
    std::int64_t timeCount = 0;
    std::int64_t typeCount = 0;
    std::int64_t charCount = 0;

    // The bytes of the data block that follows, with times of `timeSize` bytes.
    std::int64_t DataSize(std::int64_t timeSize) const
    {
        return timeCount * timeSize + timeCount + typeCount * 6 + charCount + leapCount * (timeSize + 4)
            + isStdCount + isUtCount;
    }
};

constexpr std::size_t kHeaderSize = 44;

std::optional<ZoneHeader> ReadHeader(std::string_view bytes, std::size_t at)
{
    if (bytes.size() < at + kHeaderSize || bytes.substr(at, 4) != "TZif")
        return std::nullopt;
    ZoneHeader header;
    header.version = bytes[at + 4];
    std::int64_t* counts[] = {&header.isUtCount, &header.isStdCount, &header.leapCount, &header.timeCount,
        &header.typeCount, &header.charCount};
    for (std::size_t i = 0; i < std::size(counts); ++i)
        *counts[i] = BigEndian(bytes, at + 20 + 4 * i, 4);
    for (const std::int64_t* count : counts) {
        if (*count < 0 || *count > static_cast<std::int64_t>(kLargestZoneFile))
            return std::nullopt;
    }
    return header;
}

}  // namespace

std::optional<ZoneChanges> ZoneChanges::FromRule(std::string_view text)
{
    RuleReader reader(text);
    if (!reader.Name())
        return std::nullopt;
    const std::optional<std::int64_t> standardWest = reader.Time();
    if (!standardWest)
        return std::nullopt;
    ZoneChanges changes;
    if (reader.AtEnd())
        return changes;
    Rule rule;
    rule.standardEast = -*standardWest;
    if (!reader.Name())
        return std::nullopt;
    rule.summerEast = rule.standardEast + 3600;
    if (reader.Peek() != ',' && !reader.AtEnd()) {
        const std::optional<std::int64_t> summerWest = reader.Time();
        if (!summerWest)
            return std::nullopt;
        rule.summerEast = -*summerWest;
    }
    // Without dates of its own the C library takes them from another file (posixrules).
    if (!reader.Skip(','))
        return std::nullopt;
    for (RuleDate* date : {&rule.start, &rule.end}) {
        if (date == &rule.end && !reader.Skip(','))
            return std::nullopt;
        if (reader.Skip('J')) {
            date->kind = 'J';
        } else if (reader.Skip('M')) {
            date->kind = 'M';
        } else {
            date->kind = 'D';
        }
        const std::optional<int> first = reader.Number();
        if (!first)
            return std::nullopt;
        if (date->kind == 'M') {
            date->month = *first;
            std::optional<int> week;
            std::optional<int> day;
            if (!reader.Skip('.') || !(week = reader.Number()) || !reader.Skip('.')
                || !(day = reader.Number()))
                return std::nullopt;
            date->week = *week;
            date->day = *day;
            if (date->month < 1 || date->month > 12 || date->week < 1 || date->week > 5 || date->day > 6)
                return std::nullopt;
        } else {
            date->day = *first;
            if (date->day > 365 || (date->kind == 'J' && date->day < 1))
                return std::nullopt;
        }
        if (reader.Skip('/')) {
            const std::optional<std::int64_t> time = reader.Time();
            if (!time)
                return std::nullopt;
            date->time = *time;
        }
    }
    if (!reader.AtEnd())
        return std::nullopt;
    changes.m_rule = rule;
    return changes;
}

std::optional<ZoneChanges> ZoneChanges::FromZoneFile(std::string_view bytes)
{
    const std::optional<ZoneHeader> first = ReadHeader(bytes, 0);
    if (!first)
        return std::nullopt;
    // Version 2 and later repeat the data with 64-bit times, then end with a rule
    // between newlines for the times after the table.
    std::size_t at = kHeaderSize;
    ZoneHeader header = *first;
    std::int64_t timeSize = 4;
    if (first->version >= '2') {
        at += static_cast<std::size_t>(first->DataSize(4));
        const std::optional<ZoneHeader> second = ReadHeader(bytes, at);
        if (!second)
            return std::nullopt;
        header = *second;
        at += kHeaderSize;
        timeSize = 8;
    }
    if (static_cast<std::int64_t>(bytes.size() - at) < header.DataSize(timeSize))
        return std::nullopt;

    ZoneChanges changes;
    const auto size = static_cast<std::size_t>(timeSize);
    changes.m_table.reserve(static_cast<std::size_t>(header.timeCount));
    for (std::int64_t i = 0; i < header.timeCount; ++i)
        changes.m_table.push_back(BigEndian(bytes, at + static_cast<std::size_t>(i) * size, size));
    std::sort(changes.m_table.begin(), changes.m_table.end());
    if (timeSize == 4)
        return changes;

    at += static_cast<std::size_t>(header.DataSize(timeSize));
    if (at >= bytes.size())
        return changes;
    if (bytes[at] != '\n')
        return std::nullopt;
    const std::size_t end = bytes.find('\n', at + 1);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view footer = bytes.substr(at + 1, end - at - 1);
    if (footer.empty())
        return changes;
    std::optional<ZoneChanges> rule = FromRule(footer);
    if (!rule)
        return std::nullopt;
    changes.m_rule = rule->m_rule;
    return changes;
}

std::optional<ZoneChanges> ZoneChanges::ForTz(
    std::optional<std::string_view> tz, std::optional<std::string_view> tzdir)
{
    // The C library's reading of TZ: empty is UTC, a leading ':' is dropped, then a
    // zone file is tried, then the text as a rule.
    std::string_view name = tz ? *tz : kDefaultZone;
    if (tz && tz->empty())
        name = "Universal";
    if (name.starts_with(':'))
        name.remove_prefix(1);
    if (name.empty())
        return ZoneChanges();
    std::string path(name);
    if (!name.starts_with('/'))
        path = std::string(tzdir && !tzdir->empty() ? *tzdir : kZoneDirectory) + '/' + path;
    if (const std::optional<std::string> bytes = ReadSmallFile(path)) {
        if (std::optional<ZoneChanges> changes = FromZoneFile(*bytes))
            return changes;
    }
    if (!tz || name == kDefaultZone)
        return ZoneChanges();
    return FromRule(name);
}

namespace {

// The first moment of `date` of `year` in the local time of `east`.
std::int64_t ChangeMoment(
    std::int64_t year, std::int64_t east, char kind, int month, int week, int day, std::int64_t time)
{
    using base::DaysFromCivil;
    std::int64_t days = DaysFromCivil(year, 1, 1);
    if (kind == 'J') {
        days += day - 1 + (day >= 60 && base::IsLeapYear(year) ? 1 : 0);
    } else if (kind == 'D') {
        days += day;
    } else {
        const std::int64_t first = DaysFromCivil(year, month, 1);
        // 1970-01-01 was a Thursday, weekday 4.
        const std::int64_t firstWeekday = base::FloorMod(first + 4, 7);
        std::int64_t dayOfMonth = base::FloorMod(day - firstWeekday, 7) + std::int64_t{week - 1} * 7;
        while (dayOfMonth >= base::DaysInMonth(year, month))
            dayOfMonth -= 7;
        days = first + dayOfMonth;
    }
    return days * kSecondsPerDay + time - east;
}

}  // namespace

std::vector<std::int64_t> ZoneChanges::Between(std::int64_t from, std::int64_t to) const
{
    std::vector<std::int64_t> found(std::lower_bound(m_table.begin(), m_table.end(), from),
        std::upper_bound(m_table.begin(), m_table.end(), to));
    if (m_rule) {
        // A rule's times of day may reach a week either way of its dates.
        const std::int64_t first = base::CivilFromDays(base::FloorDiv(from, kSecondsPerDay)).year - 1;
        const std::int64_t last = base::CivilFromDays(base::FloorDiv(to, kSecondsPerDay)).year + 1;
        for (std::int64_t year = first; year <= last; ++year) {
            for (const RuleDate& date : {m_rule->start, m_rule->end}) {
                // The rule's time is in the clock's reading before the change: standard
                // time for the start, summer time for the end. Both are kept either way.
                for (const std::int64_t east : {m_rule->standardEast, m_rule->summerEast}) {
                    const std::int64_t t
                        = ChangeMoment(year, east, date.kind, date.month, date.week, date.day, date.time);
                    if (t >= from && t <= to)
                        found.push_back(t);
                }
            }
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }
    return found;
}

}  // namespace selvane::when
