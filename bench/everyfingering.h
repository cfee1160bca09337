#pragma once

// Every one of the 7^6 six-string fingerings at top fret 1 (each string muted, open or fretted at
// 1..5) under standard tuning, built once per process for the naming and reading benchmarks, and
// the per-fingering counter they report.

#include "fingering.h"
#include "tables.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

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

inline const EveryFingering &everyFingering()
{
    static const EveryFingering fingerings;
    return fingerings;
}

// Items processed, and the nanoseconds each fingering took under `counter`.
inline void perFingering(benchmark::State &state, const char *counter)
{
    const auto count = static_cast<double>(state.iterations() * everyFingering().all.size());
    state.SetItemsProcessed(static_cast<int64_t>(count));
    state.counters[counter] =
        benchmark::Counter(count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
