#pragma once

#include <memory>

class CWnd;
namespace selvane::marstime {

class MarsTimeWindow;

// Opens the Mars Time window for the main window. Nothing of it is built until it is
// first opened; after that it is kept, hidden when closed, until the launcher goes.
class MarsTimeLauncher {
public:
    MarsTimeLauncher();
    ~MarsTimeLauncher();
    MarsTimeLauncher(const MarsTimeLauncher&) = delete;
    MarsTimeLauncher& operator=(const MarsTimeLauncher&) = delete;

    // Shows the window, or raises it when it is open already. It is a top-level window
    // of its own, not owned by `owner` and not modal; it closes when `owner`'s window
    // is destroyed and takes its icon.
    void Open(CWnd* owner);

    // The window, once it has been opened; null before.
    MarsTimeWindow* Window() const { return m_window.get(); }

private:
    std::unique_ptr<MarsTimeWindow> m_window;
};

}  // namespace selvane::marstime
