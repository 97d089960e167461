#include "platform/ResourceModule.h"
#include "res/Resources.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The window tests run on the program's own templates, pictures and strings, and keep
// what the Mars Time window remembers in a config folder of their own.
class ProgramResources final : public ::testing::Environment {
    void SetUp() override
    {
        AfxSetResourceModule(SelvaneResources());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }

    QTemporaryDir m_config;
};

const auto* const g_programResources = ::testing::AddGlobalTestEnvironment(new ProgramResources);

}  // namespace
