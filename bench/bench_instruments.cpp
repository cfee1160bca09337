// Every instrument: all voicings of one chord over all positions (the mean over every chord type
// on every root, and the slowest chord; within 2 ms for 4 to 6 strings and 5 ms for 7 and 8), and
// the top reading of a fingering (within 100 ns), per instrument in its own tuning.

#include "instrument.h"
#include "readings.h"
#include "voicings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

const Instrument &instrumentAt(int64_t index)
{
    return instruments()[static_cast<std::size_t>(index)];
}

void registerPerInstrument(const char *name, void (*run)(benchmark::State &),
                           benchmark::TimeUnit unit)
{
    for (std::size_t i = 0; i < instruments().size(); ++i) {
        benchmark::RegisterBenchmark(
            (std::string(name) + "/" + std::string(instruments()[i].id)).c_str(), run)
            ->Arg(static_cast<int64_t>(i))
            ->Unit(unit);
    }
}

void finder(benchmark::State &state)
{
    const StringTuning tuning = defaultTuning(instrumentAt(state.range(0)));
    findVoicings({0, 0, 0, 0}, tuning); // the readings tables are built before the clock runs
    std::size_t chords = 0;
    double slowest = 0;
    for (auto _ : state) {
        for (PitchClass root = 0; root < 12; ++root) {
            for (uint8_t type = 0; type < ChordVocabulary.size(); ++type) {
                const auto start = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(findVoicings({root, type, root, 0}, tuning).data());
                const std::chrono::duration<double, std::milli> took =
                    std::chrono::steady_clock::now() - start;
                slowest = std::max(slowest, took.count());
                ++chords;
            }
        }
    }
    state.counters["us_per_chord"] =
        benchmark::Counter(static_cast<double>(chords) / 1e6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["slowest_ms"] = slowest;
}

// Up to 117,649 fingerings of the instrument's strings, each string muted, open or in a row of
// five, spread evenly over all of them.
std::vector<Fingering> fingeringsOf(const Instrument &instrument)
{
    const int strings = instrument.strings();
    uint64_t all = 1;
    for (int s = 0; s < strings; ++s)
        all *= 7;
    const uint64_t step = std::max<uint64_t>(1, all / 117649);
    std::vector<Fingering> fingerings;
    for (uint64_t code = 0; code < all; code += step) {
        Fingering f;
        f.SetStrings(static_cast<int16_t>(strings));
        uint64_t c = code;
        for (int s = 1; s <= strings; ++s, c /= 7)
            f.Frets[s] = static_cast<int16_t>(c % 7 - 1);
        fingerings.push_back(f);
    }
    return fingerings;
}

void topReading(benchmark::State &state)
{
    const Instrument &instrument = instrumentAt(state.range(0));
    const StringTuning tuning = defaultTuning(instrument);
    const std::vector<Fingering> fingerings = fingeringsOf(instrument);
    readChord({1, 0, !instrument.namesBass});
    for (auto _ : state) {
        for (const Fingering &f : fingerings) {
            const Readings readings = readChord(soundingOf(f, tuning));
            if (!readings.empty())
                benchmark::DoNotOptimize(readings.front());
        }
    }
    const auto count = static_cast<double>(state.iterations() * fingerings.size());
    state.counters["ns_per_fingering"] =
        benchmark::Counter(count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

int main(int argc, char **argv)
{
    registerPerInstrument("Finder", finder, benchmark::kMillisecond);
    registerPerInstrument("TopReading", topReading, benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
