#pragma once

#include <cstdint>
#include <functional>

// The run-time library's services that the program uses: the wall clock in whole
// seconds and in milliseconds, and an immediate exit. The clock is a seam so that
// tests can fix it.
namespace selvane::runtime {

// Whole seconds since 1970-01-01 00:00:00 UTC, fractions dropped.
std::int64_t CurrentTime();

// Milliseconds since 1970-01-01 00:00:00 UTC, on the same wall clock: it counts the
// time the machine sleeps and follows every step of the computer's clock, which is
// what a calendar has to show. CurrentTime() is this, floored to the second.
std::int64_t CurrentTimeMs();

using ClockSource = std::function<std::int64_t()>;

// Replaces the clock for the life of the object; the previous source comes back after.
// The source gives whole seconds, and the milliseconds follow it at whole seconds.
class ScopedClock {
public:
    explicit ScopedClock(ClockSource source);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    ClockSource m_previous;
    bool m_previousInMs = false;
};

// The same with a source in milliseconds, which the whole seconds follow.
class ScopedClockMs {
public:
    explicit ScopedClockMs(ClockSource sourceMs);
    ~ScopedClockMs();
    ScopedClockMs(const ScopedClockMs&) = delete;
    ScopedClockMs& operator=(const ScopedClockMs&) = delete;

private:
    ClockSource m_previous;
    bool m_previousInMs = false;
};

// Ends the process at once with `status`: no destructors, no atexit handlers.
[[noreturn]] void ExitImmediately(int status);

}  // namespace selvane::runtime
