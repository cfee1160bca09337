// Reading cost: every one of the 7^6 fingerings under standard tuning, per fingering the top
// reading, the whole ranked list, and the list spelled as chart symbols; each with the tuning
// given as note texts at every call and, as a caller reading many fingerings does, read once.

#include "everyfingering.h"
#include "fingering.h"
#include "readings.h"
#include "tables.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Each benchmark runs twice: with the tuning given as note texts at every call, and read once.
template<typename Open> void BM_TopReading(benchmark::State &state, Open EveryFingering::*open)
{
    const EveryFingering &every = everyFingering();
    readChord({1, 0}); // the table is built once, before the clock runs
    for (auto _ : state) {
        for (const Fingering &f : every.all) {
            const Readings readings = readChord(soundingOf(f, every.*open));
            if (!readings.empty())
                benchmark::DoNotOptimize(readings.front());
        }
    }
    perFingering(state, "ns_per_fingering");
}

template<typename Open> void BM_WholeRankedList(benchmark::State &state, Open EveryFingering::*open)
{
    const EveryFingering &every = everyFingering();
    readChord({1, 0});
    std::vector<Reading> list;
    list.reserve(16);
    for (auto _ : state) {
        for (const Fingering &f : every.all) {
            list.clear();
            for (const Reading &r : readChord(soundingOf(f, every.*open)))
                list.push_back(r);
            benchmark::DoNotOptimize(list.data());
        }
    }
    perFingering(state, "ns_per_fingering");
}

template<typename Open>
void BM_WholeListAsSymbols(benchmark::State &state, Open EveryFingering::*open)
{
    const EveryFingering &every = everyFingering();
    readChord({1, 0});
    std::vector<std::string> symbols;
    for (auto _ : state) {
        for (const Fingering &f : every.all) {
            symbols.clear();
            for (const Reading &r : readChord(soundingOf(f, every.*open)))
                symbols.push_back(symbol(r, Spelling::Charts));
            benchmark::DoNotOptimize(symbols.data());
        }
    }
    perFingering(state, "ns_per_fingering");
}

} // namespace

BENCHMARK_CAPTURE(BM_TopReading, TuningAsText, &EveryFingering::notes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeRankedList, TuningAsText, &EveryFingering::notes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeListAsSymbols, TuningAsText, &EveryFingering::notes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TopReading, TuningRead, &EveryFingering::open)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeRankedList, TuningRead, &EveryFingering::open)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeListAsSymbols, TuningRead, &EveryFingering::open)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
