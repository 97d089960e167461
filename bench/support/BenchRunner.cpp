#include "BenchRunner.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace selvane::bench {

namespace {

constexpr std::string_view kDebugLibraryNote = "***WARNING*** Library was built as DEBUG.";

// The console reporter, writing the context through a buffer that drops the note.
class Reporter : public benchmark::ConsoleReporter {
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    bool ReportContext(const Context& context) override
    {
        std::ostream& errors = GetErrorStream();
        std::ostringstream buffer;
        SetErrorStream(&buffer);
        const bool carryOn = ConsoleReporter::ReportContext(context);
        SetErrorStream(&errors);
        std::istringstream lines(buffer.str());
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with(kDebugLibraryNote))
                errors << line << '\n';
        }
        return carryOn;
    }
};

// Another --benchmark_format than the console's, or a --benchmark_color, gets the
// library's own reporter.
bool ConsoleFormat(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg.starts_with("--benchmark_format=") && arg != "--benchmark_format=console")
            || arg.starts_with("--benchmark_color"))
            return false;
    }
    return true;
}

}  // namespace

int RunBenchmarks(int argc, char** argv)
{
    // Read before Initialize, which takes the library's flags out of argv.
    const bool console = ConsoleFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (console) {
        const char* term = std::getenv("TERM");
        const bool colour = isatty(STDOUT_FILENO) != 0 && term && std::string_view(term) != "dumb";
        Reporter reporter(colour ? Reporter::OO_Color : Reporter::OO_None);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace selvane::bench
