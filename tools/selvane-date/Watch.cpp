#include "Watch.h"

#include "DateReport.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace selvane_date {
namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void NoteStopSignal(int signal) { g_stopSignal = signal; }

// While the clock runs, SIGINT and SIGTERM are blocked and only let through inside the
// wait, so a signal can neither be missed between a check and a sleep nor cut a write
// short. SIGPIPE is ignored so that a closed output shows up as EPIPE.
class StopSignals {
public:
    StopSignals()
    {
        struct sigaction action = {};
        action.sa_handler = NoteStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_previousInt);
        sigaction(SIGTERM, &action, &m_previousTerm);
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &m_previousPipe);

        sigset_t stops;
        sigemptyset(&stops);
        sigaddset(&stops, SIGINT);
        sigaddset(&stops, SIGTERM);
        sigprocmask(SIG_BLOCK, &stops, &m_waitMask);
        sigdelset(&m_waitMask, SIGINT);
        sigdelset(&m_waitMask, SIGTERM);
        g_stopSignal = 0;
    }

    ~StopSignals()
    {
        sigset_t stops;
        sigemptyset(&stops);
        sigaddset(&stops, SIGINT);
        sigaddset(&stops, SIGTERM);
        sigprocmask(SIG_UNBLOCK, &stops, nullptr);
        sigaction(SIGINT, &m_previousInt, nullptr);
        sigaction(SIGTERM, &m_previousTerm, nullptr);
        sigaction(SIGPIPE, &m_previousPipe, nullptr);
    }

    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    const sigset_t* WaitMask() const { return &m_waitMask; }

private:
    struct sigaction m_previousInt = {};
    struct sigaction m_previousTerm = {};
    struct sigaction m_previousPipe = {};
    sigset_t m_waitMask = {};
};

enum class Wait {
    Due,
    Stopped,
    OutputClosed,
};

// Sleeps until `deadline`, watching `fd` for its reader going away.
Wait WaitUntil(SteadyTime deadline, int fd, const sigset_t* mask)
{
    using namespace std::chrono;
    for (;;) {
        const auto remaining = duration_cast<nanoseconds>(deadline - steady_clock::now());
        if (remaining <= nanoseconds::zero())
            return Wait::Due;
        const auto secs = duration_cast<seconds>(remaining);
        const timespec timeout
            = {static_cast<time_t>(secs.count()), static_cast<long>((remaining - secs).count())};
        // No events asked for: only an error or a hang-up, such as a closed pipe, wakes it.
        pollfd output = {fd, 0, 0};
        const int ready = ppoll(&output, 1, &timeout, mask);
        if (ready < 0 && errno == EINTR && g_stopSignal != 0)
            return Wait::Stopped;
        if (ready > 0)
            return Wait::OutputClosed;
    }
}

// False when the output has gone; `error` says why unless its reader closed it.
bool WriteAll(int fd, std::string_view text, std::string& error)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0) {
            if (errno != EPIPE)
                error = std::string("cannot write the output: ") + std::strerror(errno);
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

SteadyTime NextDeadline(SteadyTime previous, std::chrono::milliseconds period, SteadyTime now)
{
    const SteadyTime next = previous + period;
    if (next > now || period <= std::chrono::milliseconds::zero())
        return next;
    return next + (1 + (now - next) / period) * period;
}

WatchResult Watch(const DateOptions& options, std::int64_t now, int fd)
{
    const StopSignals stopSignals;
    const bool terminal = ::isatty(fd) == 1;

    CMarsClock clock;
    clock.StartClock(options.mode, options.at.value_or(now));

    WatchResult result;
    std::string text;
    const auto show = [&](const char* end) {
        text.clear();
        if (terminal)
            text += '\r';
        text += FormatLine(clock);
        text += terminal ? "\x1b[K" : "";
        text += end;
        return WriteAll(fd, text, result.error);
    };

    const char* lineEnd = terminal ? "" : "\n";
    SteadyTime deadline = std::chrono::steady_clock::now();
    bool open = show(lineEnd);
    while (open) {
        deadline = NextDeadline(
            deadline, std::chrono::milliseconds(clock.Period()), std::chrono::steady_clock::now());
        const Wait wait = WaitUntil(deadline, fd, stopSignals.WaitMask());
        if (wait == Wait::OutputClosed)
            break;
        if (wait == Wait::Stopped) {
            // Redrawn once more so that an echoed ^C does not stay in the line.
            if (terminal)
                show("\n");
            break;
        }
        clock.Tick();
        open = show(lineEnd);
    }
    if (!result.error.empty())
        result.status = 1;
    return result;
}

}  // namespace selvane_date
