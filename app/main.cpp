#include "base/Quoting.h"
#include "platform/Translation.h"
#include "platform/WinApp.h"
#include "res/Resources.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The help, and the refusal below, in the user's language.
constexpr char kHelp[] = TRANSLATABLE("Terminal",
    "Usage: selvane [-h | --help | -V | -v | --version]\n"
    "Shows the Mars Sol Date, the date of a twelve-month Martian calendar and a\n"
    "seven-segment clock of the time of sol in one small window, from the\n"
    "computer's clock; its three mode buttons choose how the clock divides the sol.\n"
    "Mars Time... in the window's menu opens a second window: Coordinated Mars\n"
    "Time, the landers' sols and local times, and a map of day and night on Mars.\n"
    "One Selvane runs per session and display: starting it again brings the running\n"
    "window to the front. It takes no other arguments: DISPLAY or WAYLAND_DISPLAY\n"
    "chooses the display.\n"
    "\n"
    "Keys: Tab and Shift+Tab move between the chosen mode button and Back to Earth;\n"
    "the arrow keys choose a mode; Shift+F10, the Menu key or a right-click open the\n"
    "window's menu (Move, Close, Mars Time..., About Selvane...); Enter, Escape and\n"
    "Alt+F4 end the program.\n"
    "\n"
    "Files: the Mars Time window keeps its choice of landers, its size and its place\n"
    "in $XDG_CONFIG_HOME/selvane/selvane.conf (~/.config/selvane/selvane.conf).\n"
    "\n"
    "More in selvane(1) and in README.md at the top of Selvane's source tree;\n"
    "selvane-date(1) shows the same clock in a terminal.\n");

bool Is(const char* argument, const char* option) { return std::strcmp(argument, option) == 0; }

// The spellings selvane-date answers too.
bool IsHelp(const char* argument) { return Is(argument, "--help") || Is(argument, "-h"); }
bool IsVersion(const char* argument)
{
    return Is(argument, "--version") || Is(argument, "-V") || Is(argument, "-v");
}

// Prints `text` on standard output; not being able to is the program's failure, said
// by `failure` with the system's reason for %1.
int Print(const char* text, const char* failure)
{
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        const int error = errno;
        const std::string line
            = selvane::base::Filled(AfxTerminalText("Terminal", failure), {std::strerror(error)});
        std::fprintf(stderr, "selvane: %s\n", line.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    AfxSetResourceModule(SelvaneResources());
    // Every program answers --help and --version; beyond them this one has no
    // options. Refusing an argument says so, where ignoring it would leave the user
    // to guess why -display or -style did nothing.
    if (argc == 2 && IsHelp(argv[1])) {
        //: %1 is the system's reason, as "No space left on device".
        return Print(AfxTerminalText("Terminal", kHelp).c_str(),
            TRANSLATABLE("Terminal", "cannot write the help: %1"));
    }
    if (argc == 2 && IsVersion(argv[1])) {
        //: %1 is the system's reason, as "No space left on device".
        return Print(
            "selvane " SELVANE_VERSION "\n", TRANSLATABLE("Terminal", "cannot write the version: %1"));
    }
    if (argc > 1) {
        // The first argument that cannot stand: one after --help or --version.
        const char* refused = argc > 2 && (IsHelp(argv[1]) || IsVersion(argv[1])) ? argv[2] : argv[1];
        const bool display = Is(refused, "-display") || Is(refused, "--display");
        // Quoted and shortened: an argument is anyone's bytes, and the terminal would
        // take its escape sequences as commands.
        //: Follows "unknown argument '-display': selvane takes no arguments"; keep the
        //: space before the parenthesis, as the language wants it.
        const std::string hint = display
            ? AfxTerminalText("Terminal", TRANSLATABLE("Terminal", " (set DISPLAY to choose the X display)"))
            : std::string();
        const std::string line = selvane::base::Filled(
            //: %1 is the argument, in quotes: '--bogus'. %2 is empty, or the hint
            //: " (set DISPLAY to choose the X display)", translated above.
            AfxTerminalText(
                "Terminal", TRANSLATABLE("Terminal", "unknown argument %1: selvane takes no arguments%2")),
            {selvane::base::Quoted(refused), hint});
        std::fprintf(stderr, "selvane: %s\n", line.c_str());
        return 2;
    }
    return AfxWinMain(argc, argv);
}
