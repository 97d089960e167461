#pragma once

#include "platform/Dialog.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

namespace uitest {

// Fails the whole run instead of letting a stuck modal loop block it.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit = std::chrono::seconds(30))
        : m_thread([this, limit] {
            std::unique_lock lock(m_mutex);
            if (!m_done.wait_for(lock, limit, [this] { return m_disarmed; })) {
                std::fprintf(stderr, "watchdog: test did not finish within %lld s\n",
                    static_cast<long long>(limit.count()));
                std::_Exit(1);
            }
        })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_disarmed = true;
        }
        m_done.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_disarmed = false;
    std::thread m_thread;
};

// Runs `dialog` modally; `script` runs inside its modal loop once the window is up
// and must end the dialog.
inline INT_PTR RunModal(CDialog& dialog, std::function<void()> script)
{
    Watchdog watchdog;
    QTimer::singleShot(0, qApp, std::move(script));
    return dialog.DoModal();
}

} // namespace uitest
