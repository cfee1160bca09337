#pragma once

// The main() of the benchmarks that draw: fonts and the raster engine (and the dialogs, for a
// QApplication) need an application object before the first benchmark runs; no window is shown.

#include <benchmark/benchmark.h>

template<typename Application> int runBenchmarks(int argc, char **argv)
{
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
