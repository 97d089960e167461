#include "MarsTimeLauncher.h"

#include "MarsTimeWindow.h"
#include "platform/qt/Window.h"

MarsTimeLauncher::MarsTimeLauncher() = default;

MarsTimeLauncher::~MarsTimeLauncher() = default;

void MarsTimeLauncher::Open(CWnd* owner)
{
    if (!m_window)
        m_window = std::make_unique<MarsTimeWindow>();
    if (QWidget* ownerWidget = platform::WidgetOf(owner)) {
        m_window->setWindowIcon(ownerWidget->windowIcon());
        // The main window's widget goes when the main window closes: this one goes
        // with it, without waiting for the program's last objects to be destroyed.
        QObject::connect(
            ownerWidget, &QObject::destroyed, m_window.get(), &QWidget::close, Qt::UniqueConnection);
    }
    if (m_window->isMinimized())
        m_window->showNormal();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
