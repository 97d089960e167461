#pragma once

#include <QByteArray>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

// One running copy per user session and display. The first copy holds a lock on a
// file in XDG_RUNTIME_DIR for as long as it runs and listens on a local socket beside
// it; a later one that finds the lock taken connects, the first brings its window to
// the front and answers, and the later one ends. The kernel lets go of the lock of a
// copy that crashed, so the socket it left behind never stops a new start.
namespace selvane::platform {

// The lock and the socket of the copy that runs, which answers later starts without
// waiting on any of them: a client has a second to ask, and a few at most wait at once.
class InstanceListener : public QObject {
public:
    InstanceListener(
        int lock, int listening, QByteArray lockPath, QByteArray socketPath, std::function<void()> raise);
    ~InstanceListener() override;
    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    // The clients connected and not yet answered or dropped.
    int Waiting() const { return m_waiting; }

private:
    void Accept();

    int m_lock;
    int m_listening;
    QByteArray m_lockPath;
    QByteArray m_socketPath;
    std::function<void()> m_raise;
    int m_waiting = 0;
    QObject m_clients;  // the parent of the clients waiting, and of nothing else
};

struct InstanceClaim {
    enum class Outcome {
        First,   // this copy is the one that runs; `listener` answers later starts
        Raised,  // the running copy was asked to come to the front: this one ends
        Alone,   // this copy runs without the others knowing of it
    };
    Outcome outcome = Outcome::Alone;
    // Why a copy runs alone, in one line without the program's name; empty when there
    // is nothing to share.
    QByteArray problem;
    std::unique_ptr<InstanceListener> listener;
};

// Claims the running copy for the display named `key` in `runtimeDirectory` (the
// value of XDG_RUNTIME_DIR, null when it is unset), within `budget` in all: a copy
// that holds the lock but does not answer in time (stopped, hung) is given up on.
// What cannot succeed (a runtime folder that is not the user's own and private, a lock
// file that cannot be made, a socket path too long for a socket) is not waited for.
// `raise` is what the first copy does when a later one asks.
InstanceClaim ClaimInstance(const QByteArray& runtimeDirectory, const QByteArray& key,
    std::chrono::milliseconds budget, std::function<void()> raise);

// The X server of a display name, without its screen number: ":0.1" is the server of
// ":0", whose copy it shares.
QString X11ServerOf(QString display);

}  // namespace selvane::platform
