#pragma once

// A main() for benchmarks that run beside a floor or a peer: Google Benchmark's console output,
// then one line per pair giving how many times the floor's CPU time ours takes. Both sides of a
// pair must do the same work per iteration.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

struct BenchRatio
{
    const char *ours;
    const char *floor;
};

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            // With repetitions, the median stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration && m_seconds.count(name))
                continue;
            m_seconds[name] =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    void printRatios(std::initializer_list<BenchRatio> ratios) const
    {
        for (const BenchRatio &ratio : ratios) {
            const auto ours = m_seconds.find(ratio.ours);
            const auto floor = m_seconds.find(ratio.floor);
            if (ours == m_seconds.end() || floor == m_seconds.end() || floor->second <= 0)
                continue;
            std::printf("ratio %s / %s = %.2f\n", ratio.ours, ratio.floor,
                        ours->second / floor->second);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> m_seconds; // CPU seconds per iteration
};

inline int runWithRatios(int argc, char **argv, std::initializer_list<BenchRatio> ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(ratios);
    benchmark::Shutdown();
    return 0;
}
