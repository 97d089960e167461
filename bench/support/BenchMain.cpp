// The main of the benchmarks that need nothing set up before they run.
#include "BenchRunner.h"

int main(int argc, char** argv) { return selvane::bench::RunBenchmarks(argc, argv); }
