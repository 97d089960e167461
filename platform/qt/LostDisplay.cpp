#include "LostDisplay.h"

#include "base/WriteAll.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <unistd.h>
#include <utility>

namespace selvane::platform {
namespace {

QByteArray& Line()
{
    static QByteArray line;
    return line;
}

QtMessageHandler& Previous()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

std::atomic<bool> s_reported{false};

// Qt's words for it, from its X11 and Wayland platforms.
bool IsLostConnection(const QString& message)
{
    return message.startsWith(QLatin1String("The X11 connection broke"))
        || message.startsWith(QLatin1String("The Wayland connection"));
}

[[noreturn]] void ReportAndEnd()
{
    // Wayland's event thread and the main thread both find the broken connection: the
    // later one waits here for the earlier one's _exit, which ends every thread.
    if (s_reported.exchange(true)) {
        for (;;)
            pause();
    }
    const QByteArray& line = Line();
    base::WriteAll(STDERR_FILENO, {line.constData(), static_cast<std::size_t>(line.size())});
    _exit(1);
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if ((type == QtWarningMsg || type == QtFatalMsg || type == QtCriticalMsg) && IsLostConnection(message))
        ReportAndEnd();
    if (QtMessageHandler previous = Previous()) {
        previous(type, context, message);
        return;
    }
    // Qt's own handling of every other message, wherever it writes them.
    const QtMessageHandler self = qInstallMessageHandler(nullptr);
    qt_message_output(type, context, message);
    qInstallMessageHandler(self);
}

}  // namespace

void InstallLostDisplayLine(QByteArray line)
{
    Line() = std::move(line);
    Previous() = qInstallMessageHandler(&Handle);
    // A request written to a display server that has just gone would otherwise end the
    // program by SIGPIPE, without a word, before Qt reads the closed connection and says
    // so. Ignored, the write fails and Qt reports the broken connection.
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace selvane::platform
