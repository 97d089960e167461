#include "platform/WinApp.h"

#include "LostDisplay.h"
#include "Translations.h"
#include "Window.h"
#include "base/Quoting.h"
#include "base/WriteAll.h"
#include "platform/Translation.h"

#include <QApplication>
#include <QByteArrayList>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kTerminatedStatus = 128 + SIGTERM;

CWinApp*& TheApp()
{
    static CWinApp* app = nullptr;
    return app;
}

bool IsSet(const char* name) { return !qEnvironmentVariableIsEmpty(name); }

// A variable's value inside the message, quoted as any text from the user is: the
// environment is anyone's bytes, and the terminal would obey its escape sequences.
QByteArray QuotedValue(const QByteArray& value)
{
    return QByteArray::fromStdString(
        selvane::base::Quoted(std::string_view(value.constData(), value.size())));
}

// The display servers Qt tries, in order: the session's own first, the other as the
// fallback. Loading the Wayland plugin first on an X11 session costs a quarter of the
// start-up, so Wayland goes first only where the session says it is one.
QByteArray SessionPlatforms()
{
    const bool wayland = IsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    return wayland ? QByteArrayLiteral("wayland;xcb") : QByteArrayLiteral("xcb;wayland");
}

// What was tried, in the words of the one line printed when nothing could be opened.
// The platforms are those of QT_QPA_PLATFORM: names, each with optional ":arguments".
QByteArray DescribeFailure(const QByteArray& platforms)
{
    QByteArrayList tried;
    bool triedX = false;
    bool triedWayland = false;
    const auto add = [&tried](const QByteArray& what) {
        if (!tried.contains(what))
            tried.append(what);
    };
    for (const QByteArray& entry : platforms.split(';')) {
        const QByteArray name = entry.split(':').constFirst().trimmed().toLower();
        if (name.isEmpty())
            continue;
        // wayland-egl and the other Wayland plugins reach the same compositor.
        if (name == "xcb") {
            triedX = true;
            if (IsSet("DISPLAY"))
                add("open the X display " + QuotedValue(qgetenv("DISPLAY")));
        } else if (name.startsWith("wayland")) {
            triedWayland = true;
            if (IsSet("WAYLAND_DISPLAY"))
                add("reach the Wayland display " + QuotedValue(qgetenv("WAYLAND_DISPLAY")));
        } else {
            add("start the Qt platform " + QuotedValue(name));
        }
    }
    if (!tried.isEmpty())
        return "cannot " + tried.join(" nor ");
    if (!triedX && !triedWayland)
        return "cannot open a display: QT_QPA_PLATFORM names no platform";
    // Only display servers whose variable is unset were tried: say which to set.
    QByteArray hint = "cannot open a display: set ";
    if (triedX && triedWayland)
        return hint + "DISPLAY or WAYLAND_DISPLAY";
    return hint + (triedX ? "DISPLAY" : "WAYLAND_DISPLAY");
}

// While Qt starts, standard error goes to /dev/null: the libraries under Qt's
// platforms print their own complaints (libwayland's "XDG_RUNTIME_DIR is invalid")
// when a display server they try is absent, and the program says in one line what
// went wrong. Qt's own messages come through the handler below, which writes to the
// real standard error.
class QuietStart {
public:
    explicit QuietStart(QByteArray platforms)
        : m_platforms(std::move(platforms))
    {
        s_current = this;
        m_stderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (m_stderr >= 0 && null >= 0)
            dup2(null, STDERR_FILENO);
        if (null >= 0)
            close(null);
        m_previous = qInstallMessageHandler(&QuietStart::Handle);
    }

    ~QuietStart()
    {
        qInstallMessageHandler(m_previous);
        if (m_stderr >= 0) {
            dup2(m_stderr, STDERR_FILENO);
            close(m_stderr);
        }
        s_current = nullptr;
    }

    QuietStart(const QuietStart&) = delete;
    QuietStart& operator=(const QuietStart&) = delete;

private:
    void Write(const QByteArray& text) const
    {
        const int fd = m_stderr >= 0 ? m_stderr : STDERR_FILENO;
        selvane::base::WriteAll(fd, {text.constData(), static_cast<std::size_t>(text.size())});
    }

    // Qt ends with a fatal message when no platform in the list could be created; no
    // platform name then stands, and that is the answer that no display was reached.
    static void Handle(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtFatalMsg || !s_current)
            return;
        if (QGuiApplication::platformName().isEmpty()) {
            s_current->Write("selvane: " + DescribeFailure(s_current->m_platforms) + "\n");
            _exit(1);
        }
        s_current->Write(message.toLocal8Bit() + "\n");
    }

    static inline QuietStart* s_current = nullptr;
    QByteArray m_platforms;
    int m_stderr = -1;
    QtMessageHandler m_previous = nullptr;
};

// Once the window is up, losing the display server ends the program: Qt says so in
// a sentence of its own and exits. The program says it in its own line instead,
// naming the display as the start-up's messages do, and ends with status 1 at once:
// exiting from inside Qt's event handling would destroy the global objects under a
// window that is still open.
void InstallLostDisplayLine()
{
    const auto line = [](const char* message, const QByteArray& display) {
        return "selvane: "
            + QByteArray::fromStdString(selvane::base::Filled(
                selvane::runtime::Translated("Terminal", message), {QuotedValue(display).toStdString()}))
            + "\n";
    };
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        //: %1 is the value of DISPLAY, in quotes: ':0'.
        selvane::platform::InstallLostDisplayLine(
            line(TRANSLATABLE("Terminal", "lost the connection to the X display %1"), qgetenv("DISPLAY")));
    } else if (platform.startsWith(QLatin1String("wayland"))) {
        const QByteArray socket = IsSet("WAYLAND_DISPLAY") ? qgetenv("WAYLAND_DISPLAY") : "wayland-0";
        //: %1 is the Wayland display's name, in quotes: 'wayland-0'.
        selvane::platform::InstallLostDisplayLine(
            line(TRANSLATABLE("Terminal", "lost the connection to the Wayland display %1"), socket));
    }
}

// SIGTERM (a logout, a service manager, kill) ends the program as its close box does:
// every window closes and keeps what it keeps (the Mars Time window its size and
// place), and the exit status says what ended it, as the signal's default would.
// The handler only writes a byte to a pipe; the user-interface thread reads it.
int g_terminationPipe[2] = {-1, -1};
volatile std::sig_atomic_t g_terminated = 0;

extern "C" void NoteTermination(int /*signal*/)
{
    const int savedErrno = errno;
    g_terminated = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_terminationPipe[1], &byte, 1);
    errno = savedErrno;
}

void EndOnTermination()
{
    if (pipe2(g_terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_terminationPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char bytes[16];
        while (read(g_terminationPipe[0], bytes, sizeof bytes) > 0) { }
        // Ends every event loop, the modal dialogs' too, and any started after.
        QCoreApplication::exit(kTerminatedStatus);
    });
    struct sigaction action = {};
    action.sa_handler = NoteTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

CWinApp::CWinApp(LPCTSTR) { TheApp() = this; }

CWinApp::~CWinApp()
{
    if (TheApp() == this)
        TheApp() = nullptr;
}

const MessageMap* CWinApp::GetThisMessageMap()
{
    static constexpr MessageMap map{&CCmdTarget::GetThisMessageMap, {}};
    return &map;
}

int CWinApp::Run() { return QApplication::exec(); }

CWinApp* AfxGetApp() { return TheApp(); }

CWnd* AfxGetMainWnd() { return TheApp() ? TheApp()->m_pMainWnd : nullptr; }

int AfxWinMain(int argc, char** argv)
{
    const bool chosenByUser = IsSet("QT_QPA_PLATFORM");
    const QByteArray platforms = chosenByUser ? qgetenv("QT_QPA_PLATFORM") : SessionPlatforms();
    if (!chosenByUser)
        qputenv("QT_QPA_PLATFORM", platforms);
    // Qt takes options of its own from the command line (-style, -reverse, -display,
    // -stylesheet FILE); the program has none, so Qt sees only its name.
    char fallbackName[] = "selvane";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    std::optional<QuietStart> quiet(std::in_place, platforms);
    QApplication application(qtArgc, qtArgv);
    quiet.reset();
    if (!chosenByUser)
        qunsetenv("QT_QPA_PLATFORM");
    QApplication::setApplicationName(QStringLiteral("Selvane"));
    QApplication::setApplicationVersion(QStringLiteral(SELVANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("selvane"));
    if (QStyle* style = selvane::platform::CreateDialogStyle())
        QApplication::setStyle(style);
    // The program's windows end it, not the closing of the last one.
    QApplication::setQuitOnLastWindowClosed(false);

    // The user's language, chosen as selvane-date chooses it; the line of a lost
    // display is in it too.
    const selvane::platform::Translations translations;
    InstallLostDisplayLine();

    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    EndOnTermination();
    const int status = app->InitInstance() ? app->Run() : app->ExitInstance();
    return g_terminated != 0 ? kTerminatedStatus : status;
}
