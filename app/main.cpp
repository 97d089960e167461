#include "platform/WinApp.h"
#include "res/Resources.h"

int main(int argc, char** argv)
{
    AfxSetResourceModule(SelvaneResources());
    return AfxWinMain(argc, argv);
}
