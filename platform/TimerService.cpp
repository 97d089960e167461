#include "TimerService.h"

#include "Wnd.h"

#include <algorithm>
#include <utility>

std::vector<TimerService::Timer>::iterator TimerService::Find(const CWnd* window, UINT_PTR id)
{
    return std::find_if(
        m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.window == window && t.id == id; });
}

void TimerService::SetTimer(CWnd* window, UINT_PTR id, UINT milliseconds)
{
    const Duration period = std::chrono::milliseconds(std::max<UINT>(milliseconds, 1));
    const bool ownHandler = m_delivering && m_delivering->window == window && m_delivering->id == id;
    // Counting from the due time keeps pace through the handler's lateness. After a
    // message a whole period late (the process was stopped, ticks were dropped) a
    // new deadline already passed would fall due at once, so such a restart counts
    // from now like any other.
    const Duration now = Now();
    const bool keepsPace
        = ownHandler && (now - m_delivering->due < m_delivering->period || m_delivering->due + period > now);
    const Duration start = keepsPace ? m_delivering->due : now;
    if (auto it = Find(window, id); it != m_timers.end()) {
        it->period = period;
        it->deadline = start + period;
        it->order = m_nextOrder++;
    } else {
        m_timers.push_back({window, id, period, start + period, m_nextOrder++});
    }
    Reschedule();
}

BOOL TimerService::KillTimer(CWnd* window, UINT_PTR id)
{
    const auto it = Find(window, id);
    if (it == m_timers.end())
        return FALSE;
    m_timers.erase(it);
    Reschedule();
    return TRUE;
}

void TimerService::KillTimers(CWnd* window)
{
    std::erase_if(m_timers, [&](const Timer& t) { return t.window == window; });
    Reschedule();
}

bool TimerService::HasTimer(const CWnd* window, UINT_PTR id) const
{
    return std::any_of(
        m_timers.begin(), m_timers.end(), [&](const Timer& t) { return t.window == window && t.id == id; });
}

std::optional<TimerService::Duration> TimerService::NextDeadline() const
{
    if (m_timers.empty())
        return std::nullopt;
    return std::min_element(m_timers.begin(), m_timers.end(), [](const Timer& a, const Timer& b) {
        return a.deadline < b.deadline;
    })->deadline;
}

void TimerService::DeliverDue()
{
    const Duration now = Now();
    // Each timer sends at most one message per call, so a handler that takes longer
    // than its period cannot make messages pile up.
    std::vector<std::pair<CWnd*, UINT_PTR>> delivered;
    for (;;) {
        auto due = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->deadline > now)
                continue;
            if (std::find(delivered.begin(), delivered.end(), std::pair{it->window, it->id})
                != delivered.end())
                continue;
            if (due == m_timers.end() || it->deadline < due->deadline
                || (it->deadline == due->deadline && it->order < due->order))
                due = it;
        }
        if (due == m_timers.end())
            break;

        CWnd* window = due->window;
        const UINT_PTR id = due->id;
        const Duration dueTime = due->deadline;
        const Duration period = due->period;
        // The next deadline is the first one after now on the timer's own grid.
        const auto missed = (now - dueTime) / due->period;
        due->deadline = dueTime + (missed + 1) * due->period;
        delivered.emplace_back(window, id);

        const auto outer = m_delivering;
        m_delivering = Delivering{window, id, dueTime, period};
        window->SendMessage(WM_TIMER, id, 0);
        m_delivering = outer;
    }
    Reschedule();
}

void VirtualTimerService::Advance(Duration step)
{
    const Duration target = m_now + step;
    // A handler may itself take longer than the rest of the step: what fell due while
    // it ran comes once it returns, and time never goes back.
    while (!InHandler()) {
        const auto next = NextDeadline();
        if (!next || *next > std::max(target, m_now))
            break;
        m_now = std::max(m_now, *next);
        DeliverDue();
    }
    m_now = std::max(m_now, target);
}

bool VirtualTimerService::AdvanceToNextDeadline()
{
    const auto next = NextDeadline();
    if (!next)
        return false;
    m_now = std::max(m_now, *next);
    if (!InHandler())
        DeliverDue();
    return true;
}

namespace {

TimerService*& Installed()
{
    static TimerService* service = nullptr;
    return service;
}

}  // namespace

TimerService& QtTimerServiceInstance();

TimerService& AfxGetTimerService()
{
    if (TimerService* service = Installed())
        return *service;
    return QtTimerServiceInstance();
}

ScopedTimerService::ScopedTimerService(TimerService& service)
    : m_previous(std::exchange(Installed(), &service))
{
}

ScopedTimerService::~ScopedTimerService() { Installed() = m_previous; }
