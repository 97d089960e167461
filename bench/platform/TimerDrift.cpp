// How the real timer service keeps its schedule: a 1000 ms timer, and a timer
// restarted from inside its own handler every tick with the alternating 1027 and
// 1028 ms of the slow-second clock, each for a given time on a real modal loop.
// For every message it measures the lateness against the ideal schedule (the sum of
// the periods from the start); the drift must not grow with the number of ticks.
// It also measures the gap that the clock's check sees: the wall clock at each message
// against the wall clock at the start plus the nominal periods, which must stay far
// inside the 2 s at which the clock reads the computer's clock again.
//
//     timer_drift_bench [--seconds N] [--mode fixed|restart|both]

#include "platform/Dialog.h"
#include "platform/ResourceModule.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr int IDD_DRIFT = 1;
constexpr UINT_PTR kTimerId = 570808;

constexpr ControlTemplate kControls[] = {
    {IDOK, ControlClass::Button, "OK", 0, 5, 5, 40, 14,
        WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP},
};
constexpr DialogTemplate kTemplate{
    .cx = 50,
    .cy = 24,
    .style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
    .caption = "Timer drift",
    .font = {},
    .controls = kControls,
};

const ResourceModule kModule{
    [](int id) -> const DialogTemplate* { return id == IDD_DRIFT ? &kTemplate : nullptr; },
    [](UINT) -> std::optional<std::string_view> { return std::nullopt; },
    {},
    {},
};

enum class Mode { Fixed, Restart };

// Runs the timer until the ideal schedule passes `seconds`, then ends.
class CDriftDlg : public CDialog {
public:
    CDriftDlg(Mode mode, int seconds)
        : CDialog(IDD_DRIFT)
        , m_mode(mode)
        , m_end(std::chrono::seconds(seconds))
    {
    }

    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap()
    {
        static constexpr MessageEntry entries[] = {On::Timer<&CDriftDlg::OnTimer>()};
        static constexpr MessageMap map{&CDialog::GetThisMessageMap, entries};
        return &map;
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_period = m_mode == Mode::Fixed ? 1000 : 1027;
        m_start = Clock::now();
        m_wallStart = std::chrono::system_clock::now();
        SetTimer(kTimerId, m_period, nullptr);
        return TRUE;
    }

    std::vector<double> lateness;  // ms, one per message
    std::vector<double> period;    // ms, the period each message ended
    std::vector<double> wallGap;   // ms, the wall clock against the count, one per message

private:
    void OnTimer(UINT_PTR id)
    {
        const Clock::time_point arrival = Clock::now();
        const auto wallArrival = std::chrono::system_clock::now();
        if (id != kTimerId)
            return;
        m_ideal += std::chrono::milliseconds(m_period);
        lateness.push_back(Ms(arrival - (m_start + m_ideal)).count());
        wallGap.push_back(Ms(wallArrival - (m_wallStart + m_ideal)).count());
        period.push_back(m_period);
        if (m_ideal >= m_end) {
            EndDialog(IDOK);
            return;
        }
        if (m_mode == Mode::Restart) {
            m_period = m_period == 1027 ? 1028 : 1027;
            SetTimer(kTimerId, m_period, nullptr);
        }
    }

    Mode m_mode;
    std::chrono::milliseconds m_end;
    std::chrono::milliseconds m_ideal{0};
    UINT m_period = 1000;
    Clock::time_point m_start;
    std::chrono::system_clock::time_point m_wallStart;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Least-squares slope of lateness against the tick number, in ms per tick.
double Trend(const std::vector<double>& values)
{
    const double n = static_cast<double>(values.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double x = static_cast<double>(i);
        sx += x;
        sy += values[i];
        sxx += x * x;
        sxy += x * values[i];
    }
    const double d = n * sxx - sx * sx;
    return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

// The drift may wander by a scheduling hiccup but must not build up: its trend over
// the whole run stays within this, where a schedule counted from each arrival would
// slip by the sum of all the latenesses.
constexpr double kAllowedGrowthMs = 2.0;

bool Report(const char* name, const CDriftDlg& dlg, int seconds)
{
    const auto& late = dlg.lateness;
    if (late.empty()) {
        std::printf("%s: no timer message arrived\n", name);
        return false;
    }
    double sum = 0;
    for (double l : late)
        sum += l;
    const double growth = Trend(late) * static_cast<double>(late.size() - 1);
    const bool ok = growth < kAllowedGrowthMs && late.back() < 1000;
    std::printf("%s: %zu messages in %d s\n", name, late.size(), seconds);
    std::printf("  lateness      median %.3f ms, max %.3f ms, first %.3f ms\n", Median(late),
        *std::max_element(late.begin(), late.end()), late.front());
    std::printf("  drift at end  %.3f ms after %zu ticks (trend %+.4f ms/tick, %+.3f ms over the run)\n",
        late.back(), late.size(), Trend(late), growth);
    std::printf("  counted from each arrival instead, the schedule would have slipped %.3f ms\n", sum);
    const auto [lowGap, highGap] = std::minmax_element(dlg.wallGap.begin(), dlg.wallGap.end());
    std::printf(
        "  wall clock against the count  median %.3f ms, from %.3f to %.3f ms (re-read beyond 2000)\n",
        Median(dlg.wallGap), *lowGap, *highGap);
    std::printf("  drift does not grow: %s\n", ok ? "yes" : "NO");
    return ok;
}

bool Run(Mode mode, int seconds)
{
    CDriftDlg dlg(mode, seconds);
    if (dlg.DoModal() != IDOK) {
        std::fprintf(stderr, "timer_drift_bench: the dialog did not run\n");
        return false;
    }
    return Report(mode == Mode::Fixed ? "1000 ms timer" : "restarted every tick, 1027/1028 ms", dlg, seconds);
}

[[noreturn]] void Usage(const char* error)
{
    if (error)
        std::fprintf(stderr, "timer_drift_bench: %s\n", error);
    std::fprintf(
        error ? stderr : stdout, "usage: timer_drift_bench [--seconds N] [--mode fixed|restart|both]\n");
    std::exit(error ? 2 : 0);
}

}  // namespace

int main(int argc, char** argv)
{
    int seconds = 60;
    std::string mode = "both";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h")
            Usage(nullptr);
        if (i + 1 >= argc)
            Usage(("missing value after " + arg).c_str());
        const char* value = argv[++i];
        if (arg == "--seconds") {
            char* end = nullptr;
            const long n = std::strtol(value, &end, 10);
            if (end == value || *end != '\0' || n < 1 || n > 86400)
                Usage("--seconds takes a whole number from 1 to 86400");
            seconds = static_cast<int>(n);
        } else if (arg == "--mode") {
            mode = value;
            if (mode != "fixed" && mode != "restart" && mode != "both")
                Usage("--mode takes fixed, restart or both");
        } else {
            Usage(("unknown option " + arg).c_str());
        }
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AfxSetResourceModule(kModule);

    bool ok = true;
    if (mode != "restart")
        ok = Run(Mode::Fixed, seconds) && ok;
    if (mode != "fixed")
        ok = Run(Mode::Restart, seconds) && ok;
    return ok ? 0 : 1;
}
