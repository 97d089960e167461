#pragma once

#include <cstdint>
#include <functional>

// The run-time library's services that the program uses: the wall clock in whole
// seconds and an immediate exit. The clock is a seam so that tests can fix it.
namespace runtime {

// Whole seconds since 1970-01-01 00:00:00 UTC, fractions dropped.
std::int64_t CurrentTime();

using ClockSource = std::function<std::int64_t()>;

// Replaces the clock for the life of the object; the previous source comes back after.
class ScopedClock {
public:
    explicit ScopedClock(ClockSource source);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    ClockSource m_previous;
};

// Ends the process at once with `status`: no destructors, no atexit handlers.
[[noreturn]] void ExitImmediately(int status);

}  // namespace runtime
