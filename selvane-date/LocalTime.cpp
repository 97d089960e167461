#include "LocalTime.h"

#include <ctime>

namespace selvane::date {
namespace {

// Seconds east of UTC of the local clock at `t`.
std::optional<long> OffsetAt(std::int64_t t)
{
    const auto seconds = static_cast<std::time_t>(t);
    std::tm parts = {};
    if (localtime_r(&seconds, &parts) == nullptr)
        return std::nullopt;
    return parts.tm_gmtoff;
}

}  // namespace

LocalMoment FromLocalTime(std::int64_t wall)
{
    // localtime_r reads TZ only once unless told again.
    tzset();
    // A zone may change its offset at any second, and change it back a second later, so
    // no sampling of the offsets can be sure to see every one: every moment that could
    // show `wall` is tried, from the earliest up. Offsets reach at most 25:59:59 either
    // way (RFC 8536; POSIX TZ rules stop at 24:59:59). That is some 187,000 calls of
    // localtime_r, a few milliseconds, made once for a command line.
    constexpr std::int64_t kFarthest = std::int64_t{26} * 3600;
    std::optional<std::int64_t> jump;
    bool readBefore = false;    // whether the clock could be read a second earlier
    std::int64_t previous = 0;  // and what it read then
    for (std::int64_t t = wall - kFarthest; t <= wall + kFarthest; ++t) {
        const std::optional<long> offset = OffsetAt(t);
        if (!offset) {
            readBefore = false;
            continue;
        }
        const std::int64_t reading = t + *offset;
        if (reading == wall)
            return {t, std::nullopt};
        // The clocks jumped over `wall` at t: the first reading after the skipped ones.
        if (!jump && readBefore && previous < wall && reading > wall)
            jump = t;
        readBefore = true;
        previous = reading;
    }
    return {std::nullopt, jump};
}

std::int64_t LocalReading(std::int64_t t)
{
    tzset();
    return t + OffsetAt(t).value_or(0);
}

}  // namespace selvane::date
