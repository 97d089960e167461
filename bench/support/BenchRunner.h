// The benchmarks' runner: Google Benchmark's own, but for one line of its report.
#pragma once

namespace selvane::bench {

// Runs the benchmarks named on the command line as benchmark_main does, and returns
// main's status. The console report leaves out the library's note that it was built
// without NDEBUG: Debian builds it so, and the loops measured here are the header's,
// compiled with the benchmark's own flags, so the note says nothing about the figures.
int RunBenchmarks(int argc, char** argv);

}  // namespace selvane::bench
