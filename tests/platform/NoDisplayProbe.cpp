#include "platform/WinApp.h"

#include <QGuiApplication>
#include <cstdio>

// The smallest program on the layer: it says on which platform it started, and opens
// no window.
class CProbeApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        std::printf("started on %s\n", qPrintable(QGuiApplication::platformName()));
        return FALSE;
    }
};

CProbeApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
