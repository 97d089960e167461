#include "SingleInstance.h"

#include "Window.h"
#include "base/Quoting.h"
#include "platform/WinApp.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace selvane::platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr QByteArrayView kRequest = "raise\n";
constexpr QByteArrayView kAnswer = "ok\n";
// How long a client may take to ask, and how many may wait at once; the rest are let
// go at once, so that no number of them holds up the window or its descriptors.
constexpr std::chrono::milliseconds kClientPatience{1000};
constexpr int kMostWaiting = 16;
// The socket's path must fit sockaddr_un with its terminating zero.
constexpr std::size_t kLongestSocketPath = sizeof(sockaddr_un::sun_path) - 1;

QByteArray Quoted(const QByteArray& text)
{
    return QByteArray::fromStdString(base::Quoted(std::string_view(text.constData(), text.size()), 200));
}

QByteArray ErrorText(int error) { return QByteArray(std::strerror(error)); }

// Why XDG_RUNTIME_DIR is not a place for the lock and the socket: it must be an
// absolute path to a folder of this user that no one else may enter. Empty when it is.
QByteArray UnfitRuntimeDirectory(const QByteArray& directory)
{
    if (directory.isNull())
        return "XDG_RUNTIME_DIR is not set";
    const QByteArray named = "XDG_RUNTIME_DIR " + Quoted(directory);
    if (!directory.startsWith('/'))
        return named + " is not an absolute path";
    struct stat info = {};
    if (::stat(directory.constData(), &info) != 0)
        return named + ": " + ErrorText(errno);
    if (!S_ISDIR(info.st_mode))
        return named + " is not a folder";
    if (info.st_uid != ::getuid())
        return named + " belongs to another user";
    if ((info.st_mode & 077) != 0)
        return named + " may be entered by other users (mode "
            + QByteArray::number(info.st_mode & 0777, 8).rightJustified(4, '0') + ")";
    return {};
}

sockaddr_un AddressOf(const QByteArray& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return address;
}

enum class Lock { Taken, Held, Failed };

// Takes the lock on the file at `path`: Taken with the descriptor in `fd`, Held when
// another copy holds it (or has just let it go), Failed with errno when the file
// cannot be had at all.
Lock TakeLock(const QByteArray& path, int& fd)
{
    fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Lock::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        fd = -1;
        errno = error;
        return error == EWOULDBLOCK ? Lock::Held : Lock::Failed;
    }
    // The file may have been removed by the copy that held it, between our open and our
    // lock: the lock then guards nothing.
    struct stat locked = {};
    struct stat named = {};
    if (::fstat(fd, &locked) != 0 || ::stat(path.constData(), &named) != 0 || locked.st_ino != named.st_ino
        || locked.st_dev != named.st_dev) {
        ::close(fd);
        fd = -1;
        return Lock::Held;
    }
    return Lock::Taken;
}

// Asks the copy that listens at `path` to come to the front; true once it has answered.
// Waits for nothing but the answer, and for that only until `deadline`: a copy that is
// stopped does not take the connection (its queue is full) or does not answer.
bool AskToRaise(const QByteArray& path, Clock::time_point deadline)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    const sockaddr_un address = AddressOf(path);
    bool answered = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
        && ::send(fd, kRequest.data(), kRequest.size(), MSG_NOSIGNAL) == kRequest.size()) {
        QByteArray reply;
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            pollfd readable{fd, POLLIN, 0};
            if (left <= 0 || ::poll(&readable, 1, static_cast<int>(left)) <= 0)
                break;
            char buffer[8];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            reply.append(buffer, n);
            if (reply.size() >= kAnswer.size()) {
                answered = reply == kAnswer;
                break;
            }
        }
    }
    ::close(fd);
    return answered;
}

// One client of the running copy: its request is read as it comes, and a client that
// does not ask within its patience is let go.
class Client : public QObject {
public:
    Client(int fd, const std::function<void()>& raise, int& waiting, QObject* parent)
        : QObject(parent)
        , m_fd(fd)
        , m_notifier(fd, QSocketNotifier::Read)
        , m_raise(raise)
        , m_waiting(waiting)
    {
        ++m_waiting;
        connect(&m_notifier, &QSocketNotifier::activated, this, &Client::Read);
        QTimer::singleShot(kClientPatience, this, &Client::End);
    }
    ~Client() override
    {
        m_notifier.setEnabled(false);
        ::close(m_fd);
        --m_waiting;
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

private:
    void Read()
    {
        char buffer[16];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n <= 0)
            return End();
        m_request.append(buffer, n);
        if (m_request == kRequest) {
            m_raise();
            ::send(m_fd, kAnswer.data(), kAnswer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            return End();
        }
        if (!kRequest.startsWith(m_request))
            End();
    }

    void End()
    {
        m_notifier.setEnabled(false);
        deleteLater();
    }

    int m_fd;
    QSocketNotifier m_notifier;
    const std::function<void()>& m_raise;
    int& m_waiting;
    QByteArray m_request;
};

void BringToFront()
{
    QWidget* window = WidgetOf(AfxGetMainWnd());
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

// The display the application is connected to, as a name for files: the X display
// without its screen number (":0.1" is the server of ":0"), or the Wayland socket.
// Empty on platforms that have no display to share (offscreen).
QByteArray DisplayKey()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        const QString display = X11ServerOf(qEnvironmentVariable("DISPLAY"));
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

}  // namespace

InstanceListener::InstanceListener(
    int lock, int listening, QByteArray lockPath, QByteArray socketPath, std::function<void()> raise)
    : m_lock(lock)
    , m_listening(listening)
    , m_lockPath(std::move(lockPath))
    , m_socketPath(std::move(socketPath))
    , m_raise(std::move(raise))
{
    auto* notifier = new QSocketNotifier(m_listening, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &InstanceListener::Accept);
}

InstanceListener::~InstanceListener()
{
    // The clients first, then the files, while the lock is still held: a copy starting
    // now finds the lock file gone or not the one it locked, and tries again.
    const QObjectList clients = m_clients.children();
    qDeleteAll(clients);
    ::unlink(m_socketPath.constData());
    ::close(m_listening);
    ::unlink(m_lockPath.constData());
    ::close(m_lock);
}

void InstanceListener::Accept()
{
    // Every connection waiting, each read later as its request comes.
    for (;;) {
        const int fd = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (m_waiting >= kMostWaiting)
            ::close(fd);
        else
            new Client(fd, m_raise, m_waiting, &m_clients);
    }
}

InstanceClaim ClaimInstance(const QByteArray& runtimeDirectory, const QByteArray& key,
    std::chrono::milliseconds budget, std::function<void()> raise)
{
    const Clock::time_point deadline = Clock::now() + budget;
    InstanceClaim claim;
    if (QByteArray unfit = UnfitRuntimeDirectory(runtimeDirectory); !unfit.isEmpty()) {
        claim.problem = std::move(unfit);
        return claim;
    }
    // The display's name as a file name; a long one (a Wayland socket given by its path)
    // by its hash. A path that does not fit a socket even so is refused, never cut.
    QByteArray name = "selvane-" + key.toPercentEncoding();
    if (runtimeDirectory.size() + name.size() + 8 > static_cast<qsizetype>(kLongestSocketPath))
        name = "selvane-" + QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32);
    const QByteArray lockPath = runtimeDirectory + '/' + name + ".lock";
    const QByteArray socketPath = runtimeDirectory + '/' + name + ".socket";
    if (static_cast<std::size_t>(socketPath.size()) > kLongestSocketPath) {
        claim.problem = "the socket's path " + Quoted(socketPath) + " is longer than the "
            + QByteArray::number(static_cast<qulonglong>(kLongestSocketPath))
            + " bytes a socket's path may have";
        return claim;
    }

    // The first copy may be starting at this moment, locked but not yet listening, or
    // ending, listening no more but still locked: tries until the deadline.
    for (;;) {
        int lock = -1;
        switch (TakeLock(lockPath, lock)) {
        case Lock::Failed:
            claim.problem = "cannot make " + Quoted(lockPath) + ": " + ErrorText(errno);
            return claim;
        case Lock::Taken: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            const sockaddr_un address = AddressOf(socketPath);
            // In place of one a crashed copy may have left.
            ::unlink(socketPath.constData());
            if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
                || ::listen(fd, 4) != 0) {
                claim.problem = "cannot listen on " + Quoted(socketPath) + ": " + ErrorText(errno);
                if (fd >= 0)
                    ::close(fd);
                ::unlink(lockPath.constData());
                ::close(lock);
                return claim;
            }
            claim.outcome = InstanceClaim::Outcome::First;
            claim.listener
                = std::make_unique<InstanceListener>(lock, fd, lockPath, socketPath, std::move(raise));
            return claim;
        }
        case Lock::Held:
            break;
        }
        if (AskToRaise(socketPath, deadline)) {
            claim.outcome = InstanceClaim::Outcome::Raised;
            return claim;
        }
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) {
            claim.problem = "the Selvane running on this display does not answer";
            return claim;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(left, std::chrono::milliseconds(50)));
    }
}

QString X11ServerOf(QString display)
{
    // Read by hand: a regular expression here would load and compile PCRE at every
    // start, some 400 kB of the program's resident memory.
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    const qsizetype dot = display.lastIndexOf(QLatin1Char('.'));
    const auto digits = [&display](qsizetype from, qsizetype to) {
        if (from >= to)
            return false;
        for (qsizetype i = from; i < to; ++i) {
            if (display.at(i) < QLatin1Char('0') || display.at(i) > QLatin1Char('9'))
                return false;
        }
        return true;
    };
    if (colon >= 0 && dot > colon && digits(colon + 1, dot) && digits(dot + 1, display.size()))
        display.truncate(dot);
    return display;
}

}  // namespace selvane::platform

BOOL AfxClaimSingleInstance()
{
    using namespace selvane::platform;
    const QByteArray key = DisplayKey();
    if (key.isEmpty())
        return TRUE;
    InstanceClaim claim = ClaimInstance(
        qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") ? qgetenv("XDG_RUNTIME_DIR") : QByteArray(), key,
        std::chrono::milliseconds(1000), BringToFront);
    if (!claim.problem.isEmpty())
        std::fprintf(
            stderr, "selvane: this start opens a window of its own: %s\n", claim.problem.constData());
    if (claim.outcome == InstanceClaim::Outcome::Raised)
        return FALSE;
    // Kept as long as the application, and let go with it.
    if (claim.listener)
        claim.listener.release()->setParent(qApp);
    return TRUE;
}
