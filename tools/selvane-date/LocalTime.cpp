#include "LocalTime.h"

#include <array>
#include <ctime>

namespace selvane_date {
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
    constexpr std::int64_t kDay = 86400;
    const std::optional<long> before = OffsetAt(wall - kDay);
    const std::optional<long> after = OffsetAt(wall + kDay);

    // No zone changes its offset twice within two days, so the offsets a day either
    // side hold every moment that can show `wall`.
    std::optional<std::int64_t> earliest;
    for (const std::optional<long> offset : std::array{before, OffsetAt(wall), after}) {
        if (!offset)
            continue;
        const std::int64_t t = wall - *offset;
        if (OffsetAt(t) == offset && (!earliest || t < *earliest))
            earliest = t;
    }
    if (earliest || !before || !after || *after <= *before)
        return {earliest, std::nullopt};

    // Skipped: the offset grew from `before` to `after` at some moment after wall - after
    // and at or before wall - before. Halving finds it.
    std::int64_t low = wall - *after;
    std::int64_t high = wall - *before;
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        if (OffsetAt(middle) == before)
            low = middle;
        else
            high = middle;
    }
    return {std::nullopt, high};
}

}  // namespace selvane_date
