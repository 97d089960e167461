#include "Window.h"
#include "platform/WinApp.h"

#include <QApplication>
#include <QByteArray>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// One running copy per user session and display. The first copy holds a lock on a
// file in XDG_RUNTIME_DIR for as long as it runs and listens on a local socket beside
// it; a later one that finds the lock taken connects, the first brings its window to
// the front and answers, and the later one ends. The kernel lets go of the lock of a
// copy that crashed, so the socket it left behind never stops a new start.

namespace {

constexpr char kRequest[] = "raise\n";
constexpr char kAnswer[] = "ok\n";

// The display the application is connected to, as a name for files: the X display
// without its screen number (":0.1" is the server of ":0"), or the Wayland socket.
// Empty on platforms that have no display to share (offscreen).
QByteArray DisplayKey()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        QString display = qEnvironmentVariable("DISPLAY");
        static const QRegularExpression screen(QStringLiteral("^(.*:\\d+)\\.\\d+$"));
        if (const QRegularExpressionMatch match = screen.match(display); match.hasMatch())
            display = match.captured(1);
        return display.isEmpty() ? QByteArray() : "x11-" + display.toUtf8();
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        QByteArray socket = qgetenv("WAYLAND_DISPLAY");
        if (socket.isEmpty())
            socket = "wayland-0";
        return "wayland-" + socket;
    }
    return {};
}

// XDG_RUNTIME_DIR when it is safe to keep the lock and the socket in: an absolute path
// to a directory of this user that no one else may enter. Empty otherwise.
QByteArray RuntimeDirectory()
{
    QByteArray directory = qgetenv("XDG_RUNTIME_DIR");
    struct stat info { };
    if (!directory.startsWith('/') || stat(directory.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != getuid() || (info.st_mode & 077) != 0)
        return {};
    return directory;
}

class Instance {
public:
    Instance(QByteArray lockPath, QByteArray socketPath)
        : m_lockPath(std::move(lockPath))
        , m_socketPath(std::move(socketPath))
    {
    }
    ~Instance()
    {
        // The files go first, while the lock is still held: a copy starting now
        // finds the lock file gone or not the one it locked, and tries again.
        if (m_listening >= 0) {
            unlink(m_socketPath.constData());
            close(m_listening);
        }
        if (m_lock >= 0) {
            unlink(m_lockPath.constData());
            close(m_lock);
        }
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // Takes the lock; false when another copy holds it.
    bool Lock()
    {
        const int fd = open(m_lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return false;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            return false;
        }
        // The file may have been removed by the copy that held it, between our open
        // and our lock: the lock then guards nothing.
        struct stat locked { };
        struct stat named { };
        if (fstat(fd, &locked) != 0 || stat(m_lockPath.constData(), &named) != 0
            || locked.st_ino != named.st_ino || locked.st_dev != named.st_dev) {
            close(fd);
            return false;
        }
        m_lock = fd;
        return true;
    }

    // Listens on the socket, in place of one a crashed copy may have left.
    bool Listen()
    {
        sockaddr_un address = Address();
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return false;
        unlink(m_socketPath.constData());
        if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
            || listen(fd, 4) != 0) {
            close(fd);
            return false;
        }
        m_listening = fd;
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, qApp, [fd] { Answer(fd); });
        return true;
    }

    // Asks the copy that listens to come to the front; true once it has answered.
    bool AskToRaise() const
    {
        sockaddr_un address = Address();
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        bool answered = false;
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
            && send(fd, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL)
                == static_cast<ssize_t>(sizeof kRequest - 1)) {
            pollfd reply{fd, POLLIN, 0};
            char buffer[sizeof kAnswer] = {};
            answered = poll(&reply, 1, 2000) == 1 && recv(fd, buffer, sizeof buffer - 1, 0) > 0
                && std::strcmp(buffer, kAnswer) == 0;
        }
        close(fd);
        return answered;
    }

private:
    sockaddr_un Address() const
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, m_socketPath.constData(),
            std::min(sizeof address.sun_path - 1, static_cast<std::size_t>(m_socketPath.size())));
        return address;
    }

    static void Answer(int listening)
    {
        const int fd = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        // The request is a few bytes the caller sent before waiting; one that sent
        // nothing within a moment is not asking.
        pollfd request{fd, POLLIN, 0};
        char buffer[sizeof kRequest] = {};
        if (poll(&request, 1, 500) == 1 && recv(fd, buffer, sizeof buffer - 1, 0) > 0
            && std::strcmp(buffer, kRequest) == 0) {
            BringToFront();
            send(fd, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
        }
        close(fd);
    }

    static void BringToFront()
    {
        QWidget* window = selvane::platform::WidgetOf(AfxGetMainWnd());
        if (!window)
            return;
        if (window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
        // A dialog the window waits on stays in front of it.
        if (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog != window) {
            dialog->raise();
            dialog->activateWindow();
        }
    }

    QByteArray m_lockPath;
    QByteArray m_socketPath;
    int m_lock = -1;
    int m_listening = -1;
};

std::unique_ptr<Instance>& TheInstance()
{
    static std::unique_ptr<Instance> instance;
    return instance;
}

}  // namespace

BOOL AfxClaimSingleInstance()
{
    const QByteArray key = DisplayKey();
    const QByteArray directory = RuntimeDirectory();
    if (key.isEmpty() || directory.isEmpty())
        return TRUE;
    // The display's name as a file name; a long one (a Wayland socket given by its
    // path) by its hash, so that the socket's path fits.
    QByteArray name = "selvane-" + key.toPercentEncoding();
    if (directory.size() + name.size() + 10 > static_cast<qsizetype>(sizeof(sockaddr_un::sun_path)))
        name = "selvane-" + QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32);
    auto instance
        = std::make_unique<Instance>(directory + "/" + name + ".lock", directory + "/" + name + ".socket");

    // The first copy may be starting at this moment, locked but not yet listening, or
    // ending, listening no more but still locked: a few tries over two seconds.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (instance->Lock()) {
            if (instance->Listen())
                TheInstance() = std::move(instance);
            return TRUE;
        }
        if (instance->AskToRaise())
            return FALSE;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // A copy holds the lock but does not answer (stopped, or hung): this one runs.
    return TRUE;
}
