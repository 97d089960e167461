#include "RuntimeClock.h"

#include "base/FloorDivision.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace selvane::runtime {
namespace {

// One replacement at a time, in seconds or in milliseconds; the other unit is
// derived from it so that both always tell the same moment.
struct Replacement {
    ClockSource source;
    bool milliseconds = false;
};

Replacement& Installed()
{
    static Replacement replacement;
    return replacement;
}

// Installs `source` and hands back the one it replaces, with its unit.
ClockSource Install(ClockSource source, bool milliseconds, bool& previousInMs)
{
    Replacement& installed = Installed();
    previousInMs = std::exchange(installed.milliseconds, milliseconds);
    return std::exchange(installed.source, std::move(source));
}

void Restore(ClockSource source, bool milliseconds) { Installed() = {std::move(source), milliseconds}; }

}  // namespace

std::int64_t CurrentTime()
{
    if (const Replacement& installed = Installed(); installed.source)
        return installed.milliseconds ? base::FloorDiv(installed.source(), 1000) : installed.source();
    return base::FloorDiv(CurrentTimeMs(), 1000);
}

std::int64_t CurrentTimeMs()
{
    if (const Replacement& installed = Installed(); installed.source)
        return installed.milliseconds ? installed.source() : installed.source() * 1000;
    // The wall clock rather than CLOCK_BOOTTIME: both count a suspend, but only the
    // wall clock follows the user or NTP setting the time, and the calendar is of the
    // wall clock's moment.
    using namespace std::chrono;
    return floor<milliseconds>(system_clock::now()).time_since_epoch().count();
}

ScopedClock::ScopedClock(ClockSource source)
{
    m_previous = Install(std::move(source), false, m_previousInMs);
}

ScopedClock::~ScopedClock() { Restore(std::move(m_previous), m_previousInMs); }

ScopedClockMs::ScopedClockMs(ClockSource sourceMs)
{
    m_previous = Install(std::move(sourceMs), true, m_previousInMs);
}

ScopedClockMs::~ScopedClockMs() { Restore(std::move(m_previous), m_previousInMs); }

void ExitImmediately(int status)
{
    std::fflush(nullptr);
    ::_exit(status);
}

}  // namespace selvane::runtime
