// app_bench: the whole program against a floor, a bare Qt dialog with the same size and
// widgets, each run as its own process, on X11 (an Xvfb of its own) and on Wayland (a
// headless weston of its own), both started by tests/support/with-display. For both it measures the wall time
// and the processor time from the start of the process to its first frame, the peak resident memory, and on
// X11 the processor time per clock tick over a run of --seconds, also with the Mars Time window open (opened
// from the window menu with xdotool, as a user does).
//
// With --baseline the floor is another build of selvane instead, one without the Mars
// Time command: the goals are then that the command costs the start-up nothing
// measurable (within 2% of processor time and private memory).
//
// The first frame is seen from outside, so that neither program needs a hook and both
// are measured the same way. On X11 the driver grabs a block at the centre of the
// screen, where both programs centre their windows, every millisecond and takes the
// first grab that differs from the empty screen: Qt's X windows have no background of
// their own, so the block changes only when the first paint reaches the screen. On
// Wayland weston logs the requests it receives (WAYLAND_DEBUG=server), and the first
// frame is the first commit of a buffer to the program's toplevel surface.
//
// Processor time is that of every thread of the program (schedstat, in nanoseconds),
// read the moment the first frame is seen; it is steadier than wall time on a shared
// machine. The program runs with the environment of a desktop that has both Qt
// platforms installed and names only its own display server; the floor is started on
// that server's platform directly.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int seconds = 60;
    int runs = 5;
    std::string program = SELVANE_PROGRAM;
    std::string floor = FLOOR_PROGRAM;
    std::string readoutFloor = READOUT_FLOOR_PROGRAM;
    bool baseline = false;  // the floor is another build of selvane
};

void CleanUp();

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "app_bench: %s\n", message.c_str());
    CleanUp();
    std::exit(1);
}

constexpr const char* kUsage = "usage: app_bench [--seconds S] [--runs N] [--program PATH] [--floor PATH]\n"
                               "                 [--baseline PATH]\n"
                               "  --seconds S   length of each processor-time run, 1 to 3600 (default 60)\n"
                               "  --runs N      repetitions of each measurement, 1 to 20 (default 5)\n"
                               "  --program     the program measured (default: the built selvane)\n"
                               "  --floor       the bare dialog it is measured against\n"
                               "  --baseline    another build of selvane to measure it against instead\n";

int ParseCount(const std::string& option, const char* text, int low, int high)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) {
        std::fprintf(stderr, "app_bench: %s wants a whole number from %d to %d, not \"%s\"\n%s",
            option.c_str(), low, high, text, kUsage);
        std::exit(2);
    }
    return static_cast<int>(value);
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        std::string value;
        std::string name = arg;
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        } else if (i + 1 < argc) {
            value = argv[i + 1];
            if (name == "--seconds" || name == "--runs" || name == "--program" || name == "--floor"
                || name == "--baseline")
                ++i;
        }
        if (name == "--seconds")
            options.seconds = ParseCount(name, value.c_str(), 1, 3600);
        else if (name == "--runs")
            options.runs = ParseCount(name, value.c_str(), 1, 20);
        else if (name == "--program")
            options.program = value;
        else if (name == "--floor")
            options.floor = value;
        else if (name == "--baseline") {
            options.floor = value;
            options.baseline = true;
        } else {
            std::fprintf(stderr, "app_bench: unknown argument \"%s\"\n%s", arg.c_str(), kUsage);
            std::exit(2);
        }
    }
    for (const std::string* path : {&options.program, &options.floor}) {
        if (path->empty() || access(path->c_str(), X_OK) != 0) {
            std::fprintf(stderr, "app_bench: \"%s\" is not an executable program\n", path->c_str());
            std::exit(2);
        }
    }
    return options;
}

// Every child, so that an interrupted run leaves no server or window behind; among them
// the holders of the display servers, tests/support/with-display, which remove what a
// server leaves behind once they are told to stop; the runtime directory of the
// programs and the compositor.
std::vector<pid_t> g_children;
std::vector<pid_t> g_servers;
std::string g_runtimeDir;

// Kills the programs and tells the servers' holders to stop, then waits for every one.
// Safe in a signal handler.
void StopChildren()
{
    for (pid_t pid : g_children)
        kill(pid, std::find(g_servers.begin(), g_servers.end(), pid) != g_servers.end() ? SIGTERM : SIGKILL);
    for (pid_t pid : g_children)
        waitpid(pid, nullptr, 0);
}

// A run ended by a signal: only what is safe in a signal handler.
void KillChildren(int signal)
{
    StopChildren();
    if (!g_runtimeDir.empty())
        rmdir(g_runtimeDir.c_str());
    _exit(128 + signal);
}

// The end of a run, on every other way out.
void CleanUp()
{
    StopChildren();
    g_children.clear();
    g_servers.clear();
    if (!g_runtimeDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(g_runtimeDir, ignored);
        g_runtimeDir.clear();
    }
}

// Starts `argv` with `env`; its standard output and error go to `outFd` and `errorFd`,
// where they are not -1, and are discarded otherwise. The child dies with the driver.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int outFd = -1,
    int errorFd = -1)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        Fail(std::string("cannot start a process: ") + std::strerror(errno));
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(outFd >= 0 ? outFd : null, 1);
        dup2(errorFd >= 0 ? errorFd : null, 2);
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }
    g_children.push_back(pid);
    return pid;
}

void Stop(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::erase(g_children, pid);
}

bool Alive(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

std::vector<std::string> CurrentEnvironment()
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    return env;
}

// Lines of a child's output through a pipe, each waited for at most until a deadline.
class LineReader {
public:
    explicit LineReader(int fd)
        : m_fd(fd)
    {
    }

    std::optional<std::string> Next(Clock::time_point deadline)
    {
        while (true) {
            if (const auto end = m_buffer.find('\n'); end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd ready{m_fd, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char buffer[65536];
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return std::nullopt;
            m_buffer.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // Everything logged until `deadline`, thrown away.
    void DrainUntil(Clock::time_point deadline)
    {
        while (Next(deadline)) { }
    }

private:
    int m_fd;
    std::string m_buffer;
};

// A display server of our own, held by with-display: its variables (DISPLAY, or
// WAYLAND_DISPLAY and XDG_RUNTIME_DIR) and, where asked for, the compositor's log.
struct Server {
    pid_t pid = -1;
    std::string display;
    std::vector<std::string> variables;
    int log = -1;
};

// Starts with-display with `options` and returns once its server accepts connections,
// when with-display has printed the server's variables and an empty line. With `log`,
// its standard error (the compositor's log) comes through a pipe, and goes to the
// driver's otherwise.
Server StartServer(const std::vector<std::string>& options, bool log = false)
{
    int out[2];
    int err[2] = {-1, -1};
    if (pipe2(out, O_CLOEXEC) != 0 || (log && pipe2(err, O_CLOEXEC) != 0))
        Fail("cannot make a pipe");
    std::vector<std::string> argv{SELVANE_WITH_DISPLAY};
    argv.insert(argv.end(), options.begin(), options.end());
    Server server;
    server.pid = Spawn(argv, CurrentEnvironment(), out[1], log ? err[1] : STDERR_FILENO);
    g_servers.push_back(server.pid);
    close(out[1]);
    if (log) {
        close(err[1]);
        server.log = err[0];
    }
    LineReader reader(out[0]);
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    bool ready = false;
    while (const std::optional<std::string> line = reader.Next(deadline)) {
        if (line->empty()) {
            ready = true;
            break;
        }
        server.variables.push_back(*line);
        if (line->rfind("DISPLAY=", 0) == 0)
            server.display = line->substr(8);
    }
    close(out[0]);
    if (!ready)
        Fail("no display server started (with-display " + options.front() + ")");
    return server;
}

// Stops a server as its users do, through its holder, which stops it with SIGTERM and
// removes what it leaves behind; a holder that does not end within seconds is killed.
void StopServer(const Server& server)
{
    kill(server.pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (waitpid(server.pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(server.pid, SIGKILL);
            waitpid(server.pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::erase(g_children, server.pid);
    std::erase(g_servers, server.pid);
    if (server.log >= 0)
        close(server.log);
}

// An Xvfb of our own on a display number it picks itself.
Server StartXvfb(int width, int height)
{
    return StartServer({"--size", std::to_string(width) + "x" + std::to_string(height)});
}

// The driver's environment with none of its own display variables, and `set` added.
std::vector<std::string> DisplayEnvironment(const std::vector<std::string>& set)
{
    std::vector<std::string> env = CurrentEnvironment();
    std::erase_if(env, [](const std::string& entry) {
        for (const char* drop : {"DISPLAY=", "WAYLAND_DISPLAY=", "WAYLAND_SOCKET=", "QT_QPA_PLATFORM=",
                 "XDG_RUNTIME_DIR=", "XDG_SESSION_TYPE=", "WAYLAND_DEBUG="}) {
            if (entry.rfind(drop, 0) == 0)
                return true;
        }
        return false;
    });
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

// A program on an X display: its own display, no other, as on an X11 desktop, and a
// config folder of its own, so that what the Mars Time window remembers is the default.
std::vector<std::string> ProgramEnvironment(const std::string& display, const std::string& runtimeDir)
{
    return DisplayEnvironment(
        {"DISPLAY=" + display, "XDG_RUNTIME_DIR=" + runtimeDir, "XDG_CONFIG_HOME=" + runtimeDir + "/config"});
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A kB figure of /proc/<pid>/status, such as "VmHWM", or -1.
long StatusKb(pid_t pid, const std::string& field)
{
    std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

struct CpuTime {
    double statMs = 0;   // utime + stime of /proc/<pid>/stat, in clock ticks of 10 ms
    double schedMs = 0;  // time on a processor of every thread, to the nanosecond
};

CpuTime ProcessCpu(pid_t pid)
{
    CpuTime cpu;
    const std::string proc = "/proc/" + std::to_string(pid);
    const std::string stat = ReadFile(proc + "/stat");
    // The fields after the command name in parentheses, which may hold spaces.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int n = 3; fields >> field; ++n) {
        if (n == 14)
            utime = std::stoull(field);
        if (n == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    cpu.statMs = 1000.0 * static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));

    if (DIR* tasks = opendir((proc + "/task").c_str())) {
        while (dirent* task = readdir(tasks)) {
            if (task->d_name[0] == '.')
                continue;
            std::istringstream sched(ReadFile(proc + "/task/" + task->d_name + "/schedstat"));
            unsigned long long ns = 0;
            if (sched >> ns)
                cpu.schedMs += static_cast<double>(ns) / 1e6;
        }
        closedir(tasks);
    }
    return cpu;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Join(const std::vector<double>& values, const char* format)
{
    std::string text;
    for (double v : values) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, format, v);
        if (!text.empty())
            text += ' ';
        text += buffer;
    }
    return text;
}

// The figures of one start-up, to the first frame and at 1.5 s. The peak resident size
// counts the pages of code the process has run, its own and the shared libraries'
// (shared with every other Qt program); its private memory (RssAnon: heap, stacks,
// decoded pictures) is what it holds for itself, and what the goals compare.
struct Start {
    double wallMs = 0;
    double cpuMs = 0;
    long peakKb = 0;
    long privateKb = 0;
};

// The start-ups of one program on one display server.
struct Starts {
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
    std::vector<double> peakKb;
    std::vector<double> privateKb;

    void Add(const Start& start)
    {
        wallMs.push_back(start.wallMs);
        cpuMs.push_back(start.cpuMs);
        peakKb.push_back(static_cast<double>(start.peakKb));
        privateKb.push_back(static_cast<double>(start.privateKb));
    }
};

struct Subject {
    Subject(const char* name_, std::string path_, bool choosesPlatform_)
        : name(name_)
        , path(std::move(path_))
        , choosesPlatform(choosesPlatform_)
    {
    }

    const char* name;
    std::string path;
    std::vector<std::string> args;
    // The program chooses its Qt platform itself; the floor is told which.
    bool choosesPlatform;
    // Runs with the Mars Time window open (for the processor time of a run only).
    bool opensMarsTime = false;
    Starts x11;
    Starts wayland;
    std::vector<double> runPeakKb;
    std::vector<double> runPrivateKb;
    std::vector<double> statMsPerTick;
    std::vector<double> schedMsPerTick;
};

// The environment of `subject` on a display server: the floor is told its platform,
// the program chooses its own from what the session names.
std::vector<std::string> WithPlatform(
    const Subject& subject, std::vector<std::string> env, const char* platform)
{
    if (!subject.choosesPlatform)
        env.push_back(std::string("QT_QPA_PLATFORM=") + platform);
    return env;
}

// The centre block of the screen, where both windows appear.
QImage CentreBlock(QScreen& screen)
{
    constexpr int kSide = 64;
    const QPoint centre = screen.geometry().center();
    return screen.grabWindow(0, centre.x() - kSide / 2, centre.y() - kSide / 2, kSide, kSide).toImage();
}

// Starts `subject` and waits for its first frame. Returns the milliseconds from the
// start of the process to the first grab that shows it, the processor time it took
// until then, and its peak resident size once its start-up has settled.
Start MeasureStart(
    QScreen& screen, const Subject& subject, const std::vector<std::string>& env, const QImage& empty)
{
    const auto start = Clock::now();
    const pid_t pid = Spawn({subject.path}, env);
    std::optional<double> firstFrameMs;
    double cpuMs = 0;
    while (Clock::now() - start < std::chrono::seconds(20)) {
        const QImage block = CentreBlock(screen);
        const auto seen = Clock::now();
        if (block != empty) {
            cpuMs = ProcessCpu(pid).schedMs;
            firstFrameMs = std::chrono::duration<double, std::milli>(seen - start).count();
            // To look at what counted as the first frame.
            if (const QByteArray dir = qgetenv("APP_BENCH_FRAMES"); !dir.isEmpty()) {
                static int frame = 0;
                screen.grabWindow(0).save(
                    QString::fromLocal8Bit(dir) + QStringLiteral("/frame%1.png").arg(++frame));
            }
            break;
        }
        if (!Alive(pid))
            Fail(subject.path + " ended before showing its window");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!firstFrameMs) {
        Stop(pid);
        Fail(subject.path + " showed no window within 20 s");
    }
    // What start-up allocates lazily (fonts, the first repaints) belongs to its peak.
    std::this_thread::sleep_until(start + std::chrono::milliseconds(1500));
    const long peak = StatusKb(pid, "VmHWM");
    const long own = StatusKb(pid, "RssAnon");
    if (!Alive(pid))
        Fail(subject.path + " ended while it was measured");
    Stop(pid);
    const Start result{*firstFrameMs, cpuMs, peak, own};
    // The screen must be empty again before the next start.
    const auto cleared = Clock::now();
    while (CentreBlock(screen) != empty) {
        if (Clock::now() - cleared > std::chrono::seconds(5))
            Fail("the screen did not clear after a window closed");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return result;
}

void MeasureStartUp(
    const std::vector<Subject*>& subjects, int runs, int argc, char** argv, const std::string& runtimeDir)
{
    const Server server = StartXvfb(1024, 768);
    const std::vector<std::string> env = ProgramEnvironment(server.display, runtimeDir);
    {
        qputenv("DISPLAY", server.display.c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("XDG_RUNTIME_DIR", runtimeDir.c_str());
        QGuiApplication application(argc, argv);
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            Fail("no screen on " + server.display);
        const QImage empty = CentreBlock(*screen);

        // One start of each that is not counted: the first reads every library and
        // font from disk and builds the font caches.
        for (Subject* subject : subjects)
            MeasureStart(*screen, *subject, WithPlatform(*subject, env, "xcb"), empty);

        for (int run = 0; run < runs; ++run) {
            // Alternate which goes first, so that neither always follows the other.
            std::vector<Subject*> order = subjects;
            if (run % 2)
                std::reverse(order.begin(), order.end());
            for (Subject* subject : order)
                subject->x11.Add(MeasureStart(*screen, *subject, WithPlatform(*subject, env, "xcb"), empty));
        }
    }
    StopServer(server);
}

// A headless weston with its socket in `runtimeDir`, logging every request its clients
// make, with no panel whose clock would draw.
Server StartWeston(const std::string& runtimeDir)
{
    return StartServer({"--wayland", "--runtime-dir", runtimeDir, "--protocol-log"}, true);
}

// "wl_surface@20" from a logged "xdg_wm_base@9.get_xdg_surface(new id xdg_surface@21,
// wl_surface@20)", or nothing.
std::optional<std::string> ToplevelSurface(const std::string& line)
{
    if (line.find("xdg_wm_base@") == std::string::npos || line.find(".get_xdg_surface(") == std::string::npos)
        return std::nullopt;
    const auto at = line.find("wl_surface@");
    if (at == std::string::npos)
        return std::nullopt;
    const auto end = line.find_first_not_of("0123456789", at + 11);
    return line.substr(at, end - at);
}

// Starts `subject` on the compositor and waits for its first frame: the first commit
// of its toplevel surface with a buffer attached.
Start MeasureWaylandStart(LineReader& log, const Subject& subject, const std::vector<std::string>& env)
{
    const auto start = Clock::now();
    const pid_t pid = Spawn({subject.path}, env);
    const auto deadline = start + std::chrono::seconds(20);
    std::optional<std::string> surface;
    bool attached = false;
    std::optional<Start> result;
    while (!result) {
        const std::optional<std::string> line = log.Next(deadline);
        if (!line) {
            Stop(pid);
            Fail(subject.path + " showed no window on weston within 20 s");
        }
        if (!surface) {
            surface = ToplevelSurface(*line);
        } else if (line->find(*surface + ".attach(wl_buffer@") != std::string::npos) {
            attached = true;
        } else if (attached && line->find(*surface + ".commit()") != std::string::npos) {
            const double cpuMs = ProcessCpu(pid).schedMs;
            result
                = Start{std::chrono::duration<double, std::milli>(Clock::now() - start).count(), cpuMs, 0, 0};
        }
    }
    log.DrainUntil(start + std::chrono::milliseconds(1500));
    result->peakKb = StatusKb(pid, "VmHWM");
    result->privateKb = StatusKb(pid, "RssAnon");
    if (!Alive(pid))
        Fail(subject.path + " ended while it was measured");
    Stop(pid);
    // The compositor's goodbye to the client, before the next one starts.
    log.DrainUntil(Clock::now() + std::chrono::milliseconds(200));
    return *result;
}

void MeasureStartUpWayland(const std::vector<Subject*>& subjects, int runs, const std::string& runtimeDir)
{
    const Server weston = StartWeston(runtimeDir);
    LineReader log(weston.log);
    // The shell's own surfaces come first.
    log.DrainUntil(Clock::now() + std::chrono::seconds(1));
    // A Wayland desktop names its compositor and has no X display.
    std::vector<std::string> env = DisplayEnvironment(weston.variables);
    env.emplace_back("XDG_SESSION_TYPE=wayland");
    for (Subject* subject : subjects)
        MeasureWaylandStart(log, *subject, WithPlatform(*subject, env, "wayland"));
    for (int run = 0; run < runs; ++run) {
        std::vector<Subject*> order = subjects;
        if (run % 2)
            std::reverse(order.begin(), order.end());
        for (Subject* subject : order)
            subject->wayland.Add(MeasureWaylandStart(log, *subject, WithPlatform(*subject, env, "wayland")));
    }
    StopServer(weston);
}

// Runs `argv` on `env` to its end; true when it ended with status 0.
bool RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env)
{
    const pid_t pid = Spawn(argv, env);
    int status = 0;
    waitpid(pid, &status, 0);
    std::erase(g_children, pid);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Opens the Mars Time window of the selvane on `env`'s display from its window menu:
// Shift+F10, then the entry above About. The keys go as a command of their own: sent
// in one chain with the search, xdotool leaves Return held down, and the X server's
// key repeat would keep the program busy.
void OpenMarsTime(const std::vector<std::string>& env, const std::string& display)
{
    const bool sent = RunToEnd({"timeout", "10", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                                   "^Selvane v0", "windowfocus", "--sync"},
                          env)
        && RunToEnd({"timeout", "10", "xdotool", "key", "--delay", "150", "shift+F10", "Down", "Down", "Down",
                        "Return"},
            env);
    if (!sent
        || !RunToEnd(
            {"timeout", "10", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Mars Time$"}, env))
        Fail("the Mars Time window did not open on " + display + " (is xdotool installed?)");
}

// Every program on a server of its own, all at once: `runs` of each, idle but for
// their clocks. Processor time is counted from a settled start for `seconds`.
void MeasureRunning(
    const std::vector<Subject*>& subjects, int runs, int seconds, const std::string& runtimeDir)
{
    struct Running {
        Subject* subject;
        Server server;
        pid_t pid;
        CpuTime before;
        Clock::time_point since;
    };
    std::vector<Running> running;
    // A screen that holds the Mars Time window whole, for every program alike.
    for (int run = 0; run < runs; ++run) {
        for (Subject* subject : subjects) {
            const Server server = StartXvfb(1280, 1024);
            std::vector<std::string> argv{subject->path};
            argv.insert(argv.end(), subject->args.begin(), subject->args.end());
            const pid_t pid
                = Spawn(argv, WithPlatform(*subject, ProgramEnvironment(server.display, runtimeDir), "xcb"));
            running.push_back({subject, server, pid, {}, {}});
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    for (const Running& r : running) {
        if (r.subject->opensMarsTime)
            OpenMarsTime(ProgramEnvironment(r.server.display, runtimeDir), r.server.display);
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    for (Running& r : running) {
        if (!Alive(r.pid))
            Fail(r.subject->path + " ended during start-up on " + r.server.display);
        r.since = Clock::now();
        r.before = ProcessCpu(r.pid);
    }
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    for (Running& r : running) {
        const CpuTime after = ProcessCpu(r.pid);
        const double wallS = std::chrono::duration<double>(Clock::now() - r.since).count();
        const long peak = StatusKb(r.pid, "VmHWM");
        const long own = StatusKb(r.pid, "RssAnon");
        if (!Alive(r.pid))
            Fail(r.subject->path + " ended while it was measured");
        // Both clocks tick once a second.
        const double ticks = wallS;
        r.subject->statMsPerTick.push_back((after.statMs - r.before.statMs) / ticks);
        r.subject->schedMsPerTick.push_back((after.schedMs - r.before.schedMs) / ticks);
        r.subject->runPeakKb.push_back(static_cast<double>(peak));
        r.subject->runPrivateKb.push_back(static_cast<double>(own));
    }
    for (Running& r : running) {
        Stop(r.pid);
        StopServer(r.server);
    }
}

void Figure(const char* what, double ratio) { std::printf("  %-34s %6.3f x the floor\n", what, ratio); }

void Verdict(const char* what, double ratio, double goal)
{
    std::printf("  %-34s %6.3f x the floor   goal <= %.2f x  %s\n", what, ratio, goal,
        ratio <= goal ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    // Where there is no Xvfb there is nothing to measure; the other benchmarks still run.
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        std::puts("app_bench: skipped: Xvfb is not installed (scripts/deps.sh installs it)");
        return 0;
    }
    std::signal(SIGINT, KillChildren);
    std::signal(SIGTERM, KillChildren);
    std::signal(SIGHUP, KillChildren);

    char runtimeTemplate[] = "/tmp/app_bench.XXXXXX";
    const char* runtimeDir = mkdtemp(runtimeTemplate);
    if (!runtimeDir)
        Fail("cannot make a runtime directory");
    g_runtimeDir = runtimeDir;
    // No session bus: without an address, the D-Bus library of every Qt program here
    // (this one's too) would launch one for its X display, which would outlive the run.
    const std::string noBus = "unix:path=" + g_runtimeDir + "/no-session-bus";
    setenv("DBUS_SESSION_BUS_ADDRESS", noBus.c_str(), 1);

    Subject floor(options.baseline ? "baseline (another selvane)" : "floor (bare Qt dialog)", options.floor,
        options.baseline);
    Subject program("selvane", options.program, true);
    Subject marsTime("selvane with the Mars Time window open", options.program, true);
    marsTime.opensMarsTime = true;
    std::vector<Subject*> subjects{&floor, &program};
    const bool xdotool = std::system("command -v xdotool >/dev/null 2>&1") == 0;

    std::printf(
        "app_bench: %d runs of each; processor time over %d s per run\n", options.runs, options.seconds);
    std::fflush(stdout);
    MeasureStartUp(subjects, options.runs, argc, argv, runtimeDir);
    const bool weston = std::system("command -v weston >/dev/null 2>&1") == 0;
    if (weston)
        MeasureStartUpWayland(subjects, options.runs, runtimeDir);
    // The Mars Time window's second against one widget painting 20 readouts, and 20
    // plain labels.
    Subject leanFloor("lean floor (one widget painting 20 readouts)", options.readoutFloor, false);
    leanFloor.args = {"--lean"};
    Subject labelsFloor("20 plain labels", options.readoutFloor, false);
    labelsFloor.args = {"--labels"};
    std::vector<Subject*> runningSubjects = subjects;
    if (xdotool) {
        runningSubjects.push_back(&marsTime);
        runningSubjects.push_back(&leanFloor);
        runningSubjects.push_back(&labelsFloor);
    }
    MeasureRunning(runningSubjects, options.runs, options.seconds, runtimeDir);
    CleanUp();

    const auto printStarts = [](const char* where, const Starts& starts) {
        std::printf("  %-7s first frame, wall   median %8.1f ms     runs: %s\n", where, Median(starts.wallMs),
            Join(starts.wallMs, "%.1f").c_str());
        std::printf("  %-7s first frame, CPU    median %8.1f ms     runs: %s\n", where, Median(starts.cpuMs),
            Join(starts.cpuMs, "%.1f").c_str());
        std::printf("  %-7s peak RSS at 1.5 s   median %8.0f kB     runs: %s\n", where, Median(starts.peakKb),
            Join(starts.peakKb, "%.0f").c_str());
        std::printf("  %-7s private at 1.5 s    median %8.0f kB     runs: %s\n", where,
            Median(starts.privateKb), Join(starts.privateKb, "%.0f").c_str());
    };
    for (const Subject* s : runningSubjects) {
        std::printf("\n%s: %s\n", s->name, s->path.c_str());
        if (!s->opensMarsTime && s->args.empty()) {
            printStarts("X11", s->x11);
            if (weston)
                printStarts("weston", s->wayland);
        }
        std::printf("  X11     peak RSS after %3d s  median %8.0f kB     runs: %s\n", options.seconds + 3,
            Median(s->runPeakKb), Join(s->runPeakKb, "%.0f").c_str());
        std::printf("  X11     private after %3d s   median %8.0f kB     runs: %s\n", options.seconds + 3,
            Median(s->runPrivateKb), Join(s->runPrivateKb, "%.0f").c_str());
        std::printf("  X11     CPU per tick (stat)  median %8.3f ms     runs: %s\n", Median(s->statMsPerTick),
            Join(s->statMsPerTick, "%.3f").c_str());
        std::printf("  X11     CPU per tick (sched) median %8.3f ms     runs: %s\n",
            Median(s->schedMsPerTick), Join(s->schedMsPerTick, "%.3f").c_str());
    }

    std::printf("\ngoals:\n");
    const auto ratio = [](const std::vector<double>& mine, const std::vector<double>& floorValues) {
        return Median(mine) / Median(floorValues);
    };
    // Against another build of the program the differences are what that build lacks.
    const double cpuGoal = options.baseline ? 1.02 : 1.15;
    const double memoryGoal = options.baseline ? 1.02 : 1.05;
    const double wallGoal = options.baseline ? 1.05 : 1.3;
    Verdict("X11: CPU to first frame", ratio(program.x11.cpuMs, floor.x11.cpuMs), cpuGoal);
    Verdict("X11: private memory at start", ratio(program.x11.privateKb, floor.x11.privateKb), memoryGoal);
    Verdict("X11: wall time to first frame", ratio(program.x11.wallMs, floor.x11.wallMs), wallGoal);
    if (weston) {
        Verdict("weston: CPU to first frame", ratio(program.wayland.cpuMs, floor.wayland.cpuMs), cpuGoal);
        Verdict("weston: private memory at start", ratio(program.wayland.privateKb, floor.wayland.privateKb),
            memoryGoal);
        Verdict("weston: wall time to first frame", ratio(program.wayland.wallMs, floor.wayland.wallMs),
            wallGoal);
    } else {
        std::puts("  weston: not measured: weston is not installed (scripts/deps.sh installs it)");
    }
    Verdict("X11: private memory after the run", ratio(program.runPrivateKb, floor.runPrivateKb), memoryGoal);
    const double perTick = Median(program.schedMsPerTick);
    std::printf("  %-34s %6.3f ms (floor %.3f ms)     goal < 1 ms      %s\n", "CPU per tick", perTick,
        Median(floor.schedMsPerTick), perTick < 1.0 ? "met" : "MISSED");
    // What the Mars Time window adds to each second of the program's running.
    if (xdotool) {
        const double marsTimePerSecond = Median(marsTime.schedMsPerTick) - perTick;
        std::printf("  %-34s %6.3f ms (with it %.3f ms)   goal < 2 ms      %s\n",
            "Mars Time window: CPU per s", marsTimePerSecond, Median(marsTime.schedMsPerTick),
            marsTimePerSecond < 2.0 ? "met" : "MISSED");
    } else {
        std::puts("  Mars Time window: not measured: xdotool is not installed (scripts/deps.sh installs it)");
    }
    // The peak resident size is larger by the code the program runs and the floor does
    // not: its own (some 300 kB) and more of Qt's and libm's shared pages.
    std::printf("\nfigures, without a goal (the pages of code included):\n");
    Figure("X11: peak RSS at start", ratio(program.x11.peakKb, floor.x11.peakKb));
    if (weston)
        Figure("weston: peak RSS at start", ratio(program.wayland.peakKb, floor.wayland.peakKb));
    Figure("X11: peak RSS after the run", ratio(program.runPeakKb, floor.runPeakKb));

    // Each figure with its floor, in one table (medians).
    std::printf("\n| figure | Selvane | floor | ratio |\n|---|---|---|---|\n");
    const auto row
        = [](const char* what, double mine, double floorValue, const char* unit, const char* format) {
              char a[32];
              char b[32];
              std::snprintf(a, sizeof a, format, mine);
              std::snprintf(b, sizeof b, format, floorValue);
              std::printf("| %s | %s %s | %s %s | %.3f |\n", what, a, unit, b, unit, mine / floorValue);
          };
    row("X11: peak RSS at start", Median(program.x11.peakKb), Median(floor.x11.peakKb), "kB", "%.0f");
    row("X11: private memory at start", Median(program.x11.privateKb), Median(floor.x11.privateKb), "kB",
        "%.0f");
    if (weston) {
        row("weston: peak RSS at start", Median(program.wayland.peakKb), Median(floor.wayland.peakKb), "kB",
            "%.0f");
        row("weston: private memory at start", Median(program.wayland.privateKb),
            Median(floor.wayland.privateKb), "kB", "%.0f");
    }
    row("X11: peak RSS after the run", Median(program.runPeakKb), Median(floor.runPeakKb), "kB", "%.0f");
    row("X11: private memory after the run", Median(program.runPrivateKb), Median(floor.runPrivateKb), "kB",
        "%.0f");
    row("X11: CPU to first frame", Median(program.x11.cpuMs), Median(floor.x11.cpuMs), "ms", "%.1f");
    if (xdotool) {
        const double marsTimePerSecond = Median(marsTime.schedMsPerTick) - perTick;
        row("Mars Time window: CPU per s, against the lean floor", marsTimePerSecond,
            Median(leanFloor.schedMsPerTick), "ms", "%.3f");
        row("Mars Time window: CPU per s, against 20 plain labels", marsTimePerSecond,
            Median(labelsFloor.schedMsPerTick), "ms", "%.3f");
    }
    std::fflush(stdout);
    return 0;
}
