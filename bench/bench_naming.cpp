// Naming cost: every one of the 7^6 fingerings under standard tuning, named once per iteration.

#include "fingering.h"
#include "naming.h"
#include "tables.h"

#include <benchmark/benchmark.h>

#include <vector>

static void BM_NameEveryStandardFingering(benchmark::State &state)
{
    OpenStrings notes;
    for (int s = 1; s <= 6; ++s)
        notes[s - 1] = Tunings[0][s];
    std::vector<Fingering> all;
    all.reserve(117649);
    for (int code = 0; code < 117649; ++code) {
        Fingering f;
        for (int s = 1, c = code; s <= 6; ++s, c /= 7)
            f.Frets[s] = static_cast<int16_t>(c % 7 - 1);
        all.push_back(f);
    }
    for (auto _ : state) {
        for (const Fingering &f : all)
            benchmark::DoNotOptimize(NameChord(f, notes));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
    state.counters["ns_per_naming"] =
        benchmark::Counter(static_cast<double>(state.iterations() * all.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NameEveryStandardFingering)->Unit(benchmark::kMillisecond);

static void BM_MatchPatternNoFit(benchmark::State &state)
{
    for (auto _ : state) {
        std::string pattern = "100010000001";
        int16_t inversion = 0;
        benchmark::DoNotOptimize(MatchPattern(pattern, inversion));
    }
}
BENCHMARK(BM_MatchPatternNoFit);

BENCHMARK_MAIN();
