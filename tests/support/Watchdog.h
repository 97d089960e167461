#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace selvane::testsupport {

// Ends the whole test run when it is not disarmed in time, so that a stuck event
// loop fails the run instead of blocking it. Disarmed by its destructor.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit = std::chrono::seconds(30));
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_disarmedChanged;
    bool m_disarmed = false;
    std::thread m_thread;
};

}  // namespace selvane::testsupport
