/*
 * Starts a thread that waits for the destructor's signal and, when the limit passes first, names
 * the running test on stderr and ends the process with status 1.
 */
#include "Watchdog.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace selvane::testsupport {
namespace {

std::string CurrentTestName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info)
        return "(outside a test)";
    return std::string(info->test_suite_name()) + "." + info->name();
}

}  // namespace

Watchdog::Watchdog(std::chrono::seconds limit)
{
    // The name is taken here, on the test's thread, while the test still runs.
    m_thread = std::thread([this, limit, name = CurrentTestName()] {
        std::unique_lock lock(m_mutex);
        // The predicate ignores spurious wakeups and also sees a disarm that came before the wait
        // began.
        if (m_disarmedChanged.wait_for(lock, limit, [this] { return m_disarmed; }))
            return;
        std::fprintf(stderr, "watchdog: %s did not finish within %lld s\n", name.c_str(),
            static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(1);
    });
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_disarmed = true;
    }
    m_disarmedChanged.notify_one();
    // The lock must be released by now: the waiting thread needs the mutex to leave its wait, or
    // this join would hang.
    m_thread.join();
}

}  // namespace selvane::testsupport
