// Finding chords: all voicings of one chord over all 24 positions, ranked, for a few chords that
// cost the most or are asked for the most, and the mean and the slowest over every chord of the
// vocabulary on every root in the guitar's four tunings (within 2 ms per chord on average and
// 5 ms for the slowest). Each runs beside the floor: the per-string filtered enumeration that any
// finder has to do at least, so the ratio printed at the end is what naming, the hand and the
// ranking add. The finder writes into a list the caller keeps, as a caller asking again and
// again does; allocs_per_call counts what it still allocates.

#include "benchratio.h"
#include "chordsymbol.h"
#include "instrument.h"
#include "tables.h"
#include "voicings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::size_t allocations = 0;

} // namespace

void *operator new(std::size_t size)
{
    ++allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

StringTuning presetTuning(std::size_t preset)
{
    return {&guitar(), guitar().tunings[preset].pitches};
}

// The floor: for each lowest fret, each string muted, open or pressed within the five rows where
// it sounds a tone of the chord, and every combination of these that presses the lowest fret and
// sounds every tone of the chord on three strings or more, written into a list kept from call to
// call. No naming, no hand, no ranking.
class FilteredEnumeration
{
public:
    const std::vector<AbsoluteFrets> &run(const Reading &chord, const StringTuning &tuning)
    {
        m_found.clear();
        m_tones = chordTones(chord.root, chord.type);
        m_strings = tuning.strings();
        m_frets = AbsoluteFrets(m_strings, 0);
        for (int lowest = 0; lowest <= MaxFret; ++lowest) {
            m_lowest = lowest;
            for (int s = 0; s < m_strings; ++s) {
                int &count = m_count[s];
                count = 0;
                m_choices[s][count++] = {-1, 0};
                const int open = tuning.open[s];
                if (m_tones & (1u << pitchClassOf(open)))
                    m_choices[s][count++] = {0, pitchClassOf(open)};
                if (lowest == 0)
                    continue;
                const int start = tuning.instrument->startFret[s];
                for (int fret = std::max(lowest, start + 1);
                     fret <= std::min(lowest + Fingering::Rows - 1, int {MaxFret}); ++fret) {
                    const PitchClass pc = pitchClassOf(open + fret - start);
                    if (m_tones & (1u << pc))
                        m_choices[s][count++] = {static_cast<int16_t>(fret), pc};
                }
            }
            enumerate(0, 0, 0, lowest == 0);
        }
        return m_found;
    }

private:
    struct Choice
    {
        int16_t fret;
        PitchClass pitchClass;
    };

    void enumerate(int s, unsigned sounded, int sounding, bool atLowest)
    {
        if (s == m_strings) {
            if (atLowest && sounding >= 3 && sounded == m_tones)
                m_found.push_back(m_frets);
            return;
        }
        for (int i = 0; i < m_count[s]; ++i) {
            const Choice &c = m_choices[s][i];
            m_frets[s] = c.fret;
            if (c.fret < 0)
                enumerate(s + 1, sounded, sounding, atLowest);
            else
                enumerate(s + 1, sounded | 1u << c.pitchClass, sounding + 1,
                          atLowest || c.fret == m_lowest);
        }
    }

    std::vector<AbsoluteFrets> m_found;
    unsigned m_tones = 0;
    int m_strings = 0;
    int m_lowest = 0;
    AbsoluteFrets m_frets;
    std::array<std::array<Choice, 2 + Fingering::Rows>, MaxStrings> m_choices {};
    std::array<int, MaxStrings> m_count {};
};

void oneChord(benchmark::State &state, const char *symbol, std::size_t preset)
{
    const Reading chord = *parseChordSymbol(symbol);
    const StringTuning tuning = presetTuning(preset);
    std::vector<Voicing> voicings;
    findVoicings(chord, tuning, voicings); // tables built and lists grown before the clock runs
    const std::size_t before = allocations;
    for (auto _ : state) {
        findVoicings(chord, tuning, voicings);
        benchmark::DoNotOptimize(voicings.data());
    }
    state.counters["voicings"] = static_cast<double>(voicings.size());
    state.counters["allocs_per_call"] =
        static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}

void oneChordFloor(benchmark::State &state, const char *symbol, std::size_t preset)
{
    const Reading chord = *parseChordSymbol(symbol);
    const StringTuning tuning = presetTuning(preset);
    FilteredEnumeration floor;
    std::size_t count = floor.run(chord, tuning).size();
    for (auto _ : state) {
        count = floor.run(chord, tuning).size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["fingerings"] = static_cast<double>(count);
}

// Every chord type on every root in each of the guitar's tunings, through `find`.
template<typename Find> void everyChord(benchmark::State &state, Find find)
{
    std::vector<StringTuning> tunings;
    for (std::size_t preset = 0; preset < guitar().tunings.size(); ++preset)
        tunings.push_back(presetTuning(preset));
    find(Reading {0, 0, 0, 0}, tunings[0]);
    std::size_t chords = 0;
    double slowest = 0;
    for (auto _ : state) {
        for (const StringTuning &tuning : tunings) {
            for (PitchClass root = 0; root < 12; ++root) {
                for (uint8_t type = 0; type < ChordVocabulary.size(); ++type) {
                    const auto start = std::chrono::steady_clock::now();
                    find(Reading {root, type, root, 0}, tuning);
                    const std::chrono::duration<double, std::milli> took =
                        std::chrono::steady_clock::now() - start;
                    slowest = std::max(slowest, took.count());
                    ++chords;
                }
            }
        }
    }
    state.counters["us_per_chord"] =
        benchmark::Counter(static_cast<double>(chords) / 1e6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Wall time of one call, so a busy machine shows here first.
    state.counters["slowest_ms"] = slowest;
}

void BM_EveryChordMean(benchmark::State &state)
{
    std::vector<Voicing> voicings;
    everyChord(state, [&voicings](const Reading &chord, const StringTuning &tuning) {
        findVoicings(chord, tuning, voicings);
        benchmark::DoNotOptimize(voicings.data());
    });
}
BENCHMARK(BM_EveryChordMean)->Unit(benchmark::kMillisecond);

void BM_EveryChordFloor(benchmark::State &state)
{
    FilteredEnumeration floor;
    everyChord(state, [&floor](const Reading &chord, const StringTuning &tuning) {
        benchmark::DoNotOptimize(floor.run(chord, tuning).data());
    });
}
BENCHMARK(BM_EveryChordFloor)->Unit(benchmark::kMillisecond);

} // namespace

#define VOICINGS_PAIR(name, symbol, preset)                                                        \
    BENCHMARK_CAPTURE(oneChord, name, symbol, preset)->Unit(benchmark::kMicrosecond);              \
    BENCHMARK_CAPTURE(oneChordFloor, name, symbol, preset)->Unit(benchmark::kMicrosecond)

VOICINGS_PAIR(C_standard, "C", 0);
VOICINGS_PAIR(Fsharp_m7b5_standard, "F#m7b5", 0);
VOICINGS_PAIR(E7_standard, "E7", 0);
VOICINGS_PAIR(Em7_standard, "Em7", 0);
VOICINGS_PAIR(Em13_standard, "Em13", 0);
VOICINGS_PAIR(G13_standard, "G13", 0);
VOICINGS_PAIR(D13_drop_D, "D13", 1);
VOICINGS_PAIR(G6_9_drop_G, "G6/9", 2);
VOICINGS_PAIR(E_open_E, "E", 3);
VOICINGS_PAIR(E7sharp9_open_E, "E7#9", 3);

int main(int argc, char **argv)
{
    return runWithRatios(argc, argv,
                         {{"oneChord/C_standard", "oneChordFloor/C_standard"},
                          {"oneChord/Em7_standard", "oneChordFloor/Em7_standard"},
                          {"oneChord/Em13_standard", "oneChordFloor/Em13_standard"},
                          {"oneChord/D13_drop_D", "oneChordFloor/D13_drop_D"},
                          {"oneChord/E_open_E", "oneChordFloor/E_open_E"},
                          {"BM_EveryChordMean", "BM_EveryChordFloor"}});
}
