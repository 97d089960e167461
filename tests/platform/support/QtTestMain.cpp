#include "Watchdog.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

// The main of GUI test programs: a QApplication on Qt's offscreen platform unless
// the caller chose another, and a watchdog around every test.
namespace {

class WatchdogPerTest final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_watchdog = std::make_unique<testsupport::Watchdog>();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { m_watchdog.reset(); }

    std::unique_ptr<testsupport::Watchdog> m_watchdog;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new WatchdogPerTest);
    return RUN_ALL_TESTS();
}
