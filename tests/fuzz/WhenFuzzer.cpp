// The WHEN parser of selvane-date: every form of --at, read in a zone with summer time
// and as UTC, within the calendar and within the standard time's reach.
#include "FuzzText.h"
#include "calendar/MarsDate.h"
#include "selvane-date/When.h"
#include "standardtime/StandardTime.h"

#include <cstdlib>
#include <ctime>

using namespace selvane;

using date::ParseWhen;
using date::Reach;
using date::Zoneless;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Central Europe by its POSIX rule: summer time, and no zone files needed.
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto utc = ParseWhen(text, Zoneless::Utc, Reach::Calendar);
    const auto local = ParseWhen(text, Zoneless::LocalTime, Reach::StandardTime);
    for (const auto* parsed : {&utc, &local}) {
        if (!*parsed)
            fuzz::RequireSafeLine(parsed->Error());
    }
    if (utc) {
        fuzz::Require(*utc >= FirstRepresentableClock() && *utc <= LastRepresentableClock(),
            "a moment outside the calendar", text);
        // The standard time reaches further than the calendar, never less far. A text
        // with a zone of its own, or seconds, means the same moment whatever the
        // local zone; only a zoneless date-time may differ.
        fuzz::Require(local.HasValue() || text.find_first_of("Tt ") != std::string_view::npos,
            "a moment of the calendar refused by the wider reach", text);
    }
    if (local) {
        fuzz::Require(*local >= static_cast<std::int64_t>(standardtime::kFittedEraStart)
                && *local <= LastRepresentableClock(),
            "a moment outside the standard time's reach", text);
    }
    return 0;
}
