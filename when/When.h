#pragma once

#include "base/Result.h"

#include <cstdint>
#include <string_view>

namespace selvane::when {

// A value of one option, or one line naming the text and what is wrong with it.
using base::Failure;
using base::Result;
using base::Status;

// How a date or date-time without a zone is read.
enum class Zoneless {
    LocalTime,  // the time zone of TZ, as date(1) reads it
    Utc,
};

// The moments a WHEN may name.
enum class Reach {
    Calendar,      // the calendar's first to last 32-bit sol
    StandardTime,  // also back to 1800, where only the standard Mars time is shown
};

// The Unix seconds of WHEN: seconds since 1970 (a number, optionally after '@') or an
// ISO 8601 date, optionally with a time of day and a zone. The grammar:
//
//   date    YYYY-MM-DD | YYYYMMDD | YYYY-DDD | YYYYDDD | YYYY-Www-D | YYYYWwwD
//   time    hh[:mm[:ss]] after an extended date, hh[mm[ss]] after a basic one, with one
//           fraction (',' or '.') on its last part, dropped toward the past
//   zone    Z | z | +hh:mm | +hhmm | +hh (or '-')
//   WHEN    date [('T' | 't' | ' ') time [zone]] | now | today
//
// "now" and "today" are read in any case, as date -d reads them: the computer's clock
// (runtime::CurrentTime), and the midnight that began its day, local or UTC as a date
// alone is.
// 24:00:00 is the end of the day; 23:59:60 UTC, a leap second, is read as the second
// after 23:59:59, since the computer's clock counts none. A date alone is its midnight.
// Refuses times outside the calendar's first to last 32-bit sol; with Reach::StandardTime
// from 1800-01-01 on instead.
Result<std::int64_t> ParseWhen(
    std::string_view text, Zoneless zoneless = Zoneless::LocalTime, Reach reach = Reach::Calendar);

// True for "now" in any case: the moment the command runs, as when no WHEN is given.
bool NamesNow(std::string_view text);

}  // namespace selvane::when
