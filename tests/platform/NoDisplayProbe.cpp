#include "platform/WinApp.h"

#include <cstdio>

// The smallest program on the layer: it says so if it ever starts, and opens no window.
class CProbeApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        std::puts("started");
        return FALSE;
    }
};

CProbeApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
