#include "platform/WinApp.h"

#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>

namespace {

CWinApp*& TheApp()
{
    static CWinApp* app = nullptr;
    return app;
}

// Qt aborts when it cannot reach a display; a plain message and status 1 tell the
// user what is missing.
bool DisplayReachable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

// Keeps Qt's own warnings about failed connections off the terminal while the
// platform is chosen; the program then says in one line what went wrong.
void QuietPlatformMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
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
    constexpr const char* kNoDisplay = "selvane: cannot open a display: set DISPLAY or WAYLAND_DISPLAY\n";
    if (!DisplayReachable()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    // Try the user's display servers in turn; "offscreen" last only shows whether
    // every real one failed.
    const bool chosenByUser = !qgetenv("QT_QPA_PLATFORM").isEmpty();
    if (!chosenByUser)
        qputenv("QT_QPA_PLATFORM", "wayland;xcb;offscreen");
    const QtMessageHandler previous = qInstallMessageHandler(QuietPlatformMessages);
    QApplication application(argc, argv);
    qInstallMessageHandler(previous);
    if (!chosenByUser) {
        qunsetenv("QT_QPA_PLATFORM");
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            std::fputs(kNoDisplay, stderr);
            return 1;
        }
    }
    QApplication::setApplicationName(QStringLiteral("Selvane"));
    QApplication::setApplicationVersion(QStringLiteral(SELVANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("selvane"));
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    // The program's windows end it, not the closing of the last one.
    QApplication::setQuitOnLastWindowClosed(false);

    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (app->InitInstance())
        return app->Run();
    return app->ExitInstance();
}
