#pragma once

#include "Types.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CWnd;

// Window timers. A timer belongs to a window and an id; it sends WM_TIMER to its
// window about once a period until it is killed or the window is destroyed.
//
// Deadlines fall at start + k * period on a monotonic clock, so a clock that counts
// ticks keeps pace. A timer restarted from inside the handler of its own message
// counts from that message's due time rather than from the moment of the restart,
// unless the message came a whole period late (the process was stopped) and the new
// period has passed since as well.
// Messages never stack: a late or slow handler delays the next message, and after
// a long gap (a suspended machine) the next one comes at the next deadline instead
// of a burst of missed ones.
class TimerService {
public:
    using Duration = std::chrono::nanoseconds;

    virtual ~TimerService() = default;

    void SetTimer(CWnd* window, UINT_PTR id, UINT milliseconds);
    BOOL KillTimer(CWnd* window, UINT_PTR id);
    void KillTimers(CWnd* window);
    bool HasTimer(const CWnd* window, UINT_PTR id) const;

    // The monotonic time the deadlines are measured on.
    virtual Duration Now() const = 0;

protected:
    // The earliest deadline, if any timer runs.
    std::optional<Duration> NextDeadline() const;

    // Sends WM_TIMER for each timer due at Now(), earliest first, one message each.
    void DeliverDue();
    // True while a timer's handler runs.
    bool InHandler() const { return m_delivering.has_value(); }

    // Called whenever the earliest deadline may have changed.
    virtual void Reschedule() { }

private:
    struct Timer {
        CWnd* window;
        UINT_PTR id;
        Duration period;
        Duration deadline;
        std::uint64_t order;  // ties between equal deadlines go by age
    };

    std::vector<Timer>::iterator Find(const CWnd* window, UINT_PTR id);

    std::vector<Timer> m_timers;
    std::uint64_t m_nextOrder = 0;
    struct Delivering {
        const CWnd* window;
        UINT_PTR id;
        Duration due;
        Duration period;
    };
    std::optional<Delivering> m_delivering;
};

// The service in use: the real one on the event loop, unless a test installed another.
TimerService& AfxGetTimerService();

// Installs `service` for the life of the object.
class ScopedTimerService {
public:
    explicit ScopedTimerService(TimerService& service);
    ~ScopedTimerService();
    ScopedTimerService(const ScopedTimerService&) = delete;
    ScopedTimerService& operator=(const ScopedTimerService&) = delete;

private:
    TimerService* m_previous;
};

// Virtual time for tests: nothing fires until the test advances the clock, and then
// every due timer fires in deadline order, deterministically.
class VirtualTimerService final : public TimerService {
public:
    Duration Now() const override { return m_now; }

    // Moves time forward by `step`, delivering each message that falls due on the way
    // at its own due time. Called from inside a timer's handler, the step is the time
    // that handler takes: the thread is busy, so what falls due meanwhile waits until
    // the handler returns, as it does on the real clock.
    void Advance(Duration step);
    void AdvanceMs(std::int64_t milliseconds) { Advance(std::chrono::milliseconds(milliseconds)); }

    // Advances to the next deadline and delivers what falls due there; false when no
    // timer runs.
    bool AdvanceToNextDeadline();

    // Moves time forward by `step` with the thread held, as when the process is
    // stopped: nothing is delivered, and the next Advance brings what fell due, one
    // message per timer.
    void Stall(Duration step) { m_now += step; }

private:
    Duration m_now{0};
};
