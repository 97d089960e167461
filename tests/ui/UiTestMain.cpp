#include "platform/ResourceModule.h"
#include "res/Resources.h"
#include "ui/Credits.h"

#include <QApplication>
#include <gtest/gtest.h>

// The stored credits, as the application defines them.
const CString g_credits(kStoredCredits);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AfxSetResourceModule(SelvaneResources());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
