#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr char kMessage[] = "selvane: cannot open a display: set DISPLAY or WAYLAND_DISPLAY\n";

// An X display number that no server on this machine holds.
QString FreeDisplay()
{
    for (int n = 99; n < 999; ++n) {
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
            && !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
    return QStringLiteral(":999");
}

std::vector<std::string> Programs()
{
    std::vector<std::string> programs{SELVANE_NO_DISPLAY_PROBE};
#ifdef SELVANE_PROGRAM
    programs.emplace_back(SELVANE_PROGRAM);
#endif
    return programs;
}

TEST(NoDisplay, PrintsOneLineAndExitsWithStatusOne)
{
    const QString display = FreeDisplay();
    const struct {
        const char* name;
        std::vector<std::pair<QString, QString>> set;
    } rows[] = {
        {"neither variable set", {}},
        {"DISPLAY naming no server", {{"DISPLAY", display}}},
        {"WAYLAND_DISPLAY naming no compositor", {{"WAYLAND_DISPLAY", "selvane-test-no-compositor"}}},
        {"both naming nothing", {{"DISPLAY", display}, {"WAYLAND_DISPLAY", "selvane-test-no-compositor"}}},
    };
    // An empty runtime directory, so that no compositor is found at its default name.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    for (const std::string& program : Programs()) {
        for (const auto& row : rows) {
            SCOPED_TRACE(program + ": " + row.name);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_SOCKET"})
                environment.remove(QString::fromLatin1(name));
            environment.insert("XDG_RUNTIME_DIR", runtime.path());
            for (const auto& [name, value] : row.set)
                environment.insert(name, value);

            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(QString::fromStdString(program), {});
            ASSERT_TRUE(process.waitForStarted(10'000)) << process.errorString().toStdString();
            if (!process.waitForFinished(20'000)) {
                process.kill();
                process.waitForFinished();
                ADD_FAILURE() << "did not end";
                continue;
            }
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "crashed";
            EXPECT_EQ(process.exitCode(), 1);
            EXPECT_EQ(process.readAllStandardError().toStdString(), kMessage);
            EXPECT_EQ(process.readAllStandardOutput().toStdString(), "");
        }
    }
}

}  // namespace
