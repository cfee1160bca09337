// Reading cost: every one of the 7^6 fingerings under standard tuning, per fingering the top
// reading, the whole ranked list, and the list spelled as chart symbols; each with the tuning
// given as note texts at every call and, as a caller reading many fingerings does, read once.

#include "fingering.h"
#include "readings.h"
#include "tables.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct EveryFingering
{
    OpenStrings notes;
    OpenNoteClasses open;
    std::vector<Fingering> all;

    EveryFingering()
    {
        for (int s = 1; s <= 6; ++s)
            notes[s - 1] = Tunings[0][s];
        open = OpenNoteClasses(notes);
        all.reserve(117649);
        for (int code = 0; code < 117649; ++code) {
            Fingering f;
            for (int s = 1, c = code; s <= 6; ++s, c /= 7)
                f.Frets[s] = static_cast<int16_t>(c % 7 - 1);
            all.push_back(f);
        }
    }
};

const EveryFingering &everyFingering()
{
    static const EveryFingering fingerings;
    return fingerings;
}

void perFingering(benchmark::State &state)
{
    const auto count = static_cast<double>(state.iterations() * everyFingering().all.size());
    state.SetItemsProcessed(static_cast<int64_t>(count));
    state.counters["ns_per_fingering"] =
        benchmark::Counter(count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

static void BM_TopReading(benchmark::State &state)
{
    const EveryFingering &every = everyFingering();
    readChord({1, 0}); // the table is built once, before the clock runs
    for (auto _ : state) {
        for (const Fingering &f : every.all) {
            const Readings readings = readChord(soundingOf(f, every.notes));
            if (!readings.empty())
                benchmark::DoNotOptimize(readings.front());
        }
    }
    perFingering(state);
}
BENCHMARK(BM_TopReading)->Unit(benchmark::kMillisecond);

static void BM_WholeRankedList(benchmark::State &state)
{
    const EveryFingering &every = everyFingering();
    readChord({1, 0});
    std::vector<Reading> list;
    list.reserve(16);
    for (auto _ : state) {
        for (const Fingering &f : every.all) {
            list.clear();
            for (const Reading &r : readChord(soundingOf(f, every.notes)))
                list.push_back(r);
            benchmark::DoNotOptimize(list.data());
        }
    }
    perFingering(state);
}
BENCHMARK(BM_WholeRankedList)->Unit(benchmark::kMillisecond);

static void BM_WholeListAsSymbols(benchmark::State &state)
{
    const EveryFingering &every = everyFingering();
    readChord({1, 0});
    std::vector<std::string> symbols;
    for (auto _ : state) {
        for (const Fingering &f : every.all) {
            symbols.clear();
            for (const Reading &r : readChord(soundingOf(f, every.notes)))
                symbols.push_back(symbol(r, Spelling::Charts));
            benchmark::DoNotOptimize(symbols.data());
        }
    }
    perFingering(state);
}
BENCHMARK(BM_WholeListAsSymbols)->Unit(benchmark::kMillisecond);

static void BM_TopReadingTuningRead(benchmark::State &state)
{
    const EveryFingering &every = everyFingering();
    readChord({1, 0}); // the table is built once, before the clock runs
    for (auto _ : state) {
        for (const Fingering &f : every.all) {
            const Readings readings = readChord(soundingOf(f, every.open));
            if (!readings.empty())
                benchmark::DoNotOptimize(readings.front());
        }
    }
    perFingering(state);
}
BENCHMARK(BM_TopReadingTuningRead)->Unit(benchmark::kMillisecond);

static void BM_WholeRankedListTuningRead(benchmark::State &state)
{
    const EveryFingering &every = everyFingering();
    readChord({1, 0});
    std::vector<Reading> list;
    list.reserve(16);
    for (auto _ : state) {
        for (const Fingering &f : every.all) {
            list.clear();
            for (const Reading &r : readChord(soundingOf(f, every.open)))
                list.push_back(r);
            benchmark::DoNotOptimize(list.data());
        }
    }
    perFingering(state);
}
BENCHMARK(BM_WholeRankedListTuningRead)->Unit(benchmark::kMillisecond);

static void BM_WholeListAsSymbolsTuningRead(benchmark::State &state)
{
    const EveryFingering &every = everyFingering();
    readChord({1, 0});
    std::vector<std::string> symbols;
    for (auto _ : state) {
        for (const Fingering &f : every.all) {
            symbols.clear();
            for (const Reading &r : readChord(soundingOf(f, every.open)))
                symbols.push_back(symbol(r, Spelling::Charts));
            benchmark::DoNotOptimize(symbols.data());
        }
    }
    perFingering(state);
}
BENCHMARK(BM_WholeListAsSymbolsTuningRead)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
