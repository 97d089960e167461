/*
 * Drives window timers on a virtual clock and checks at which millisecond their messages arrive. A
 * probe window logs the id and virtual time of what its handler receives; a table row supplies the
 * timers to start, the steps to advance and the log to expect. Handlers may advance the clock
 * themselves, which stands for slow work, and messages that fall due meanwhile must wait until the
 * handler returns. The tests make the service first, put it in use and then build windows, so
 * destruction runs the other way round.
 */
#include "platform/TimerService.h"

#include "platform/Wnd.h"
#include "platform/qt/Window.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

struct Message {
    UINT_PTR id;
    long long atMs;  // virtual time when the handler ran
    friend bool operator==(const Message&, const Message&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Message& m)
    {
        return out << m.id << "@" << m.atMs;
    }
};

// A window with nothing but a timer handler that logs what it gets.
class TimerProbe : public CWnd {
public:
    explicit TimerProbe(VirtualTimerService& service)
        : m_service(service)
    {
        Attach(&m_window);
    }

    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap()
    {
        // Static, so that the returned pointer stays valid after the call; the map links to CWnd's
        // own map through its function.
        static constexpr MessageEntry entries[] = {On::Timer<&TimerProbe::OnTimer>()};
        static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
        return &map;
    }

    // Runs inside the handler with the message's id and its number, counted from 0.
    std::function<void(UINT_PTR id, int index)> onTimer;
    std::vector<Message> log;
    int deepest = 0;  // the most handlers running at once

private:
    void OnTimer(UINT_PTR id)
    {
        ++m_running;
        deepest = std::max(deepest, m_running);
        // The size before the push is the message's number. The push comes before onTimer, so atMs
        // is the time of entry even if the handler then advances the clock: 1000, not 1030, for 30
        // ms of work.
        const int index = static_cast<int>(log.size());
        log.push_back({id, duration_cast<milliseconds>(m_service.Now()).count()});
        if (onTimer)
            onTimer(id, index);
        --m_running;
    }

    VirtualTimerService& m_service;
    selvane::platform::Window m_window{selvane::platform::ControlKind::Label, 0, 0, nullptr};
    int m_running = 0;
};

// A case in up to two steps: start sets the timers, the clock moves firstMs, between may change
// them from outside a handler, and the clock moves thenMs. Rows without between leave thenMs at 0.
struct TimerRow {
    const char* name;
    std::function<void(TimerProbe&, VirtualTimerService&)> start;
    long long firstMs;  // advanced in one step
    std::function<void(TimerProbe&, VirtualTimerService&)> between = nullptr;
    long long thenMs = 0;
    std::vector<Message> expected;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would dump the bytes of
// the struct.
void PrintTo(const TimerRow& row, std::ostream* out) { *out << row.name; }

constexpr UINT_PTR kClock = 570808;
constexpr UINT_PTR kOther = 7;

void Every(TimerProbe& w, UINT_PTR id, UINT ms) { w.SetTimer(id, ms, nullptr); }

const TimerRow kRows[] = {
    {"a period", [](TimerProbe& w, auto&) { Every(w, kClock, 1000); }, 4500, nullptr, 0,
        {{kClock, 1000}, {kClock, 2000}, {kClock, 3000}, {kClock, 4000}}},
    {"nothing before the first period ends", [](TimerProbe& w, auto&) { Every(w, kClock, 1000); }, 999,
        nullptr, 0, {}},
    {"a restart inside its own handler counts from the message's due time",
        [](TimerProbe& w, VirtualTimerService& s) {
            Every(w, kClock, 1000);
            w.onTimer = [&w, &s](UINT_PTR, int index) {
                // The message due at 1000 ends its work at 1030, yet the restart with 244 is due
                // at 1244, not 1274. The second message works until 1274 and restarts to 2244 in
                // the same way.
                s.AdvanceMs(30);  // the handler's work takes a while before the restart
                if (index == 0)
                    Every(w, kClock, 244);
                if (index == 1)
                    Every(w, kClock, 1000);
            };
        },
        3300, nullptr, 0, {{kClock, 1000}, {kClock, 1244}, {kClock, 2244}, {kClock, 3244}}},
    {"a restart from outside counts from now", [](TimerProbe& w, auto&) { Every(w, kClock, 1000); }, 1500,
        [](TimerProbe& w, auto&) { Every(w, kClock, 1000); }, 2100,
        {{kClock, 1000}, {kClock, 2500}, {kClock, 3500}}},
    {"a restart from another timer's handler counts from now",
        [](TimerProbe& w, VirtualTimerService& s) {
            Every(w, kClock, 1000);
            Every(w, kOther, 1500);
            w.onTimer = [&w, &s](UINT_PTR id, int) {
                if (id != kOther)
                    return;
                // The running message belongs to kOther, so kClock has no due time to continue
                // from: its restart at 1530 gives 2530 and 3530.
                s.AdvanceMs(30);
                Every(w, kClock, 1000);
                w.KillTimer(kOther);
            };
        },
        3600, nullptr, 0, {{kClock, 1000}, {kOther, 1500}, {kClock, 2530}, {kClock, 3530}}},
    {"kill", [](TimerProbe& w, auto&) { Every(w, kClock, 1000); }, 2500,
        [](TimerProbe& w, auto&) { EXPECT_TRUE(w.KillTimer(kClock)); }, 5000,
        {{kClock, 1000}, {kClock, 2000}}},
    {"kill inside its own handler",
        [](TimerProbe& w, auto&) {
            Every(w, kClock, 1000);
            w.onTimer = [&w](UINT_PTR, int index) {
                if (index == 1)
                    w.KillTimer(kClock);
            };
        },
        5000, nullptr, 0, {{kClock, 1000}, {kClock, 2000}}},
    {"two timers in deadline order, the older first on a tie",
        [](TimerProbe& w, auto&) {
            // Multiples of 300 and 500 meet at 1500, where kOther comes first because it was set
            // first. A message due exactly at the end of the step still arrives in it.
            Every(w, kOther, 300);
            Every(w, kClock, 500);
        },
        1500, nullptr, 0,
        {{kOther, 300}, {kClock, 500}, {kOther, 600}, {kOther, 900}, {kClock, 1000}, {kOther, 1200},
            {kOther, 1500}, {kClock, 1500}}},
    {"killing one of two timers leaves the other",
        [](TimerProbe& w, auto&) {
            Every(w, kOther, 300);
            Every(w, kClock, 500);
        },
        700, [](TimerProbe& w, auto&) { w.KillTimer(kOther); }, 800,
        {{kOther, 300}, {kClock, 500}, {kOther, 600}, {kClock, 1000}, {kClock, 1500}}},
    {"a slow handler delays the next message instead of stacking them",
        [](TimerProbe& w, VirtualTimerService& s) {
            Every(w, kClock, 100);
            // The first handler runs from 100 to 450 and misses the deadlines 200, 300 and 400.
            // They collapse into one message at 450, then the grid goes on at 500.
            w.onTimer = [&s](UINT_PTR, int index) {
                if (index == 0)
                    s.AdvanceMs(350);
            };
        },
        650, nullptr, 0, {{kClock, 100}, {kClock, 450}, {kClock, 500}, {kClock, 600}}},
    {"a long gap gives one message and then the grid again",
        [](TimerProbe& w, VirtualTimerService& s) {
            Every(w, kClock, 1000);
            Every(w, kOther, 500);
            w.onTimer = [&w, &s](UINT_PTR id, int) {
                if (id != kOther)
                    return;
                // kOther holds the thread from 500 to 10500. kClock's missed deadlines from 1000
                // to 10000 become one message at 10500, and the next comes at 11000, not 11500.
                w.KillTimer(kOther);
                s.AdvanceMs(10'000);  // the thread stands still for ten seconds
            };
        },
        12'500, nullptr, 0, {{kOther, 500}, {kClock, 10'500}, {kClock, 11'000}, {kClock, 12'000}}},
    {"a restart inside a message late by less than its period keeps pace",
        [](TimerProbe& w, VirtualTimerService& s) {
            Every(w, kClock, 1000);
            Every(w, kOther, 700);
            w.onTimer = [&w, &s, clockMessages = 0](UINT_PTR id, int) mutable {
                if (id == kClock) {
                    // The first clock message, due at 1000, comes at 1300. Its restart with 244
                    // counts from 1000, so 1244 is already past and the second message also comes
                    // at 1300; that one restarts from 1244 to 2244.
                    Every(w, kClock, clockMessages++ == 0 ? 244 : 1000);
                    return;
                }
                w.KillTimer(kOther);
                s.AdvanceMs(600);
            };
        },
        3300, nullptr, 0, {{kOther, 700}, {kClock, 1300}, {kClock, 1300}, {kClock, 2244}, {kClock, 3244}}},
    {"a restart inside a message a whole period late counts from now",
        [](TimerProbe& w, VirtualTimerService& s) {
            Every(w, kClock, 1000);
            Every(w, kOther, 500);
            w.onTimer = [&w, &s](UINT_PTR id, int) {
                if (id == kClock) {
                    // Due at 1000 and delivered at 10500, this message is more than its period
                    // late, so the restart leaves the old grid: 10500 + 1000 = 11500.
                    Every(w, kClock, 1000);
                    return;
                }
                w.KillTimer(kOther);
                s.AdvanceMs(10'000);
            };
        },
        12'600, nullptr, 0, {{kOther, 500}, {kClock, 10'500}, {kClock, 11'500}, {kClock, 12'500}}},
};

class TimerServiceTest : public ::testing::TestWithParam<TimerRow> { };

TEST_P(TimerServiceTest, DeliversOnItsGrid)
{
    const TimerRow& row = GetParam();
    VirtualTimerService service;
    ScopedTimerService use(service);
    TimerProbe window(service);
    row.start(window, service);
    service.AdvanceMs(row.firstMs);
    if (row.between)
        row.between(window, service);
    service.AdvanceMs(row.thenMs);
    EXPECT_EQ(window.log, row.expected);
    EXPECT_EQ(window.deepest, window.log.empty() ? 0 : 1) << "a handler was entered while it ran";
    EXPECT_EQ(duration_cast<milliseconds>(service.Now()).count(), row.firstMs + row.thenMs)
        << "handlers that take a while must not move the end of the step";
}

INSTANTIATE_TEST_SUITE_P(Rows, TimerServiceTest, ::testing::ValuesIn(kRows), [](const auto& info) {
    std::string name;
    // GoogleTest accepts letters, digits and underscores in these names, so "a period" becomes
    // a_period. The cast matters because isalnum is undefined for negative char values.
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(TimerService, AHandlerLongerThanTheStepMovesTimeOnAndNeverBack)
{
    VirtualTimerService service;
    ScopedTimerService use(service);
    TimerProbe window(service);
    window.SetTimer(kClock, 1000, nullptr);
    // The handler entered at 1000 moves the clock to 3200, past the step's end at 1500. The clock
    // must not go back, and one overdue message follows at 3200; the next 900 ms reach 4100 and
    // pass the grid point 4000.
    window.onTimer = [&](UINT_PTR, int index) {
        if (index == 0)
            service.AdvanceMs(2200);
    };
    service.AdvanceMs(1500);
    EXPECT_EQ(duration_cast<milliseconds>(service.Now()).count(), 3200);
    EXPECT_EQ(window.log, (std::vector<Message>{{kClock, 1000}, {kClock, 3200}}));
    service.AdvanceMs(900);
    EXPECT_EQ(window.log.back(), (Message{kClock, 4000}));
}

TEST(TimerServiceErrors, TimersNeedAWindowAndNoProcedure)
{
    VirtualTimerService service;
    ScopedTimerService use(service);
    CWnd noWindow;
    EXPECT_EQ(noWindow.SetTimer(kClock, 1000, nullptr), 0u);
    EXPECT_FALSE(service.HasTimer(&noWindow, kClock));

    TimerProbe window(service);
    // The plus turns the captureless lambda into a plain function pointer. With a procedure given,
    // SetTimer returns 0 and registers nothing.
    const auto procedure = +[](HWND, UINT, UINT_PTR, DWORD) {};
    EXPECT_EQ(window.SetTimer(kClock, 1000, procedure), 0u);
    EXPECT_FALSE(service.HasTimer(&window, kClock));
    EXPECT_FALSE(window.KillTimer(kClock));

    EXPECT_EQ(window.SetTimer(kClock, 1000, nullptr), kClock);
    EXPECT_TRUE(window.KillTimer(kClock));
    EXPECT_FALSE(window.KillTimer(kClock));
    EXPECT_FALSE(service.AdvanceToNextDeadline());
}

TEST(TimerService, AWindowsTimersEndWithIt)
{
    VirtualTimerService service;
    ScopedTimerService use(service);
    auto window = std::make_unique<TimerProbe>(service);
    TimerProbe other(service);
    window->SetTimer(kClock, 1000, nullptr);
    other.SetTimer(kClock, 1000, nullptr);
    // The address is kept to ask the service about a window that no longer exists; it must not be
    // dereferenced after the reset.
    const CWnd* gone = window.get();
    window.reset();
    EXPECT_FALSE(service.HasTimer(gone, kClock));
    service.AdvanceMs(1000);
    EXPECT_EQ(other.log, (std::vector<Message>{{kClock, 1000}}));
}

TEST(TimerService, EachWindowHasItsOwnIds)
{
    VirtualTimerService service;
    ScopedTimerService use(service);
    TimerProbe first(service);
    TimerProbe second(service);
    first.SetTimer(kClock, 300, nullptr);
    second.SetTimer(kClock, 500, nullptr);
    // Both windows use the same id, so this kill must leave second's timer running.
    first.KillTimer(kClock);
    service.AdvanceMs(500);
    EXPECT_TRUE(first.log.empty());
    EXPECT_EQ(second.log, (std::vector<Message>{{kClock, 500}}));
}

}  // namespace
