// Finding chords: all voicings of one chord over all 24 positions, ranked, for a few chords that
// cost the most or are asked for the most, and the mean over every chord of the vocabulary on
// every root in the four preset tunings. Each should stay within 2 ms.

#include "chordsymbol.h"
#include "tables.h"
#include "voicings.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

OpenPitchClasses presetTuning(std::size_t preset)
{
    OpenStrings notes;
    for (std::size_t s = 1; s <= 6; ++s)
        notes[s - 1] = Tunings[preset][s];
    return *openPitchClasses(notes);
}

void oneChord(benchmark::State &state, const char *symbol, std::size_t preset)
{
    const Reading chord = *parseChordSymbol(symbol);
    const OpenPitchClasses tuning = presetTuning(preset);
    findVoicings(chord, tuning); // the readings table is built once, before the clock runs
    std::size_t count = 0;
    for (auto _ : state) {
        const std::vector<Voicing> voicings = findVoicings(chord, tuning);
        count = voicings.size();
        benchmark::DoNotOptimize(voicings.data());
    }
    state.counters["voicings"] = static_cast<double>(count);
}

} // namespace

BENCHMARK_CAPTURE(oneChord, C_standard, "C", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(oneChord, Fsharp_m7b5_standard, "F#m7b5", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(oneChord, E7_standard, "E7", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(oneChord, Em7_standard, "Em7", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(oneChord, G13_standard, "G13", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(oneChord, D13_drop_D, "D13", 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(oneChord, G6_9_drop_G, "G6/9", 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(oneChord, E7sharp9_open_E, "E7#9", 3)->Unit(benchmark::kMicrosecond);

static void BM_EveryChordMean(benchmark::State &state)
{
    std::vector<OpenPitchClasses> tunings;
    for (std::size_t preset = 0; preset <= 3; ++preset)
        tunings.push_back(presetTuning(preset));
    findVoicings({0, 0, 0, 0}, tunings[0]);
    std::size_t chords = 0;
    for (auto _ : state) {
        for (const OpenPitchClasses &tuning : tunings) {
            for (PitchClass root = 0; root < 12; ++root) {
                for (uint8_t type = 0; type < ChordVocabulary.size(); ++type) {
                    benchmark::DoNotOptimize(findVoicings({root, type, root, 0}, tuning).data());
                    ++chords;
                }
            }
        }
    }
    state.counters["us_per_chord"] =
        benchmark::Counter(static_cast<double>(chords) / 1e6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EveryChordMean)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
