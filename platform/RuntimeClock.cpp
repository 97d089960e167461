#include "RuntimeClock.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace runtime {
namespace {

ClockSource& Source()
{
    static ClockSource source;
    return source;
}

}  // namespace

std::int64_t CurrentTime()
{
    if (const auto& source = Source())
        return source();
    using namespace std::chrono;
    return floor<seconds>(system_clock::now()).time_since_epoch().count();
}

ScopedClock::ScopedClock(ClockSource source)
    : m_previous(std::exchange(Source(), std::move(source)))
{
}

ScopedClock::~ScopedClock() { Source() = std::move(m_previous); }

void ExitImmediately(int status)
{
    std::fflush(nullptr);
    ::_exit(status);
}

}  // namespace runtime
