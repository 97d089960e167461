#include "platform/Quoting.h"
#include "platform/WinApp.h"
#include "res/Resources.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // The program has no options. Refusing an argument says so, where ignoring it
    // would leave the user to guess why -display or -style did nothing.
    if (argc > 1) {
        const bool display = std::strcmp(argv[1], "-display") == 0 || std::strcmp(argv[1], "--display") == 0;
        // Quoted and shortened: an argument is anyone's bytes, and the terminal would
        // take its escape sequences as commands.
        std::fprintf(stderr, "selvane: unknown argument %s: selvane takes no arguments%s\n",
            runtime::Quoted(argv[1]).c_str(), display ? " (set DISPLAY to choose the X display)" : "");
        return 2;
    }
    AfxSetResourceModule(SelvaneResources());
    return AfxWinMain(argc, argv);
}
