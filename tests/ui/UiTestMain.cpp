#include "platform/ResourceModule.h"
#include "res/Resources.h"
#include "ui/Credits.h"

#include <gtest/gtest.h>

// The stored credits, as the application defines them.
const CString g_credits(kStoredCredits);

namespace {

// The window tests run on the program's own templates, pictures and strings.
class ProgramResources final : public ::testing::Environment {
    void SetUp() override { AfxSetResourceModule(SelvaneResources()); }
};

const auto* const g_programResources = ::testing::AddGlobalTestEnvironment(new ProgramResources);

}  // namespace
