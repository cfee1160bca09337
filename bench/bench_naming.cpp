// Naming cost: every one of the 7^6 fingerings under standard tuning, named once per iteration,
// beside the floor: a table precomputed for the tuning that turns frets into pitch classes and a
// [bass][pitch-class mask] table of names, which is all the work naming needs at least.

#include "benchratio.h"
#include "everyfingering.h"
#include "fingering.h"
#include "naming.h"
#include "tables.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// The floor, for fingerings at top fret 1 under one tuning: per string and fret value (-1..5) the
// pitch class sounded (12: none), and per bass and pitch-class mask the index of its name.
class NamingFloor
{
public:
    explicit NamingFloor(const OpenStrings &notes)
    {
        const OpenNoteClasses open(notes);
        for (int s = 0; s < 6; ++s) {
            for (int v = -1; v <= 5; ++v) {
                Fingering one;
                one.ClearFrets();
                one.Frets[s + 1] = static_cast<int16_t>(v);
                const int bass = soundingClasses(one, open).bass;
                m_classOf[s][v + 1] = static_cast<uint8_t>(bass < 0 ? 12 : bass);
            }
        }
        m_names.emplace_back();
        for (int bass = 0; bass < 12; ++bass) {
            for (unsigned mask = 0; mask < 4096; ++mask) {
                if (!(mask & (1u << bass)))
                    continue;
                const std::string name = nameOf(bass, mask);
                auto found = std::find(m_names.begin(), m_names.end(), name);
                if (found == m_names.end())
                    found = m_names.insert(m_names.end(), name);
                m_nameOf[bass][mask] = static_cast<uint8_t>(found - m_names.begin());
            }
        }
    }

    std::string name(const Fingering &f) const
    {
        unsigned mask = 0;
        unsigned bass = 12;
        for (int s = 0; s < 6; ++s) {
            const unsigned c = m_classOf[s][f.Frets[s + 1] + 1];
            mask |= (1u << c) & 0xFFFu;
            bass = bass == 12 ? c : bass;
        }
        return m_names[m_nameOf[bass][mask]];
    }

private:
    // MatchPattern on the mask read upward from the bass, as the classic naming reads it.
    static std::string nameOf(int bass, unsigned mask)
    {
        std::string pattern(12, '0');
        int count = 0;
        for (int c = 0; c < 12; ++c) {
            if (mask & (1u << ((bass + c) % 12))) {
                pattern[c] = '1';
                ++count;
            }
        }
        if (count == 1)
            return std::string(Notes[bass + 1]);
        const std::string before = pattern;
        int16_t inversion = 0;
        const int row = MatchPattern(pattern, inversion);
        if (row <= 0)
            return {};
        int offset = 0;
        for (int seen = 0; offset < 12; ++offset) {
            if (before[offset] == '1' && ++seen == inversion)
                break;
        }
        return std::string(Notes[(bass + offset) % 12 + 1]) + std::string(ChordTypes[row]);
    }

    std::array<std::array<uint8_t, 7>, 6> m_classOf {};
    std::array<std::array<uint8_t, 4096>, 13> m_nameOf {}; // bass 12: nothing sounds
    std::vector<std::string> m_names;
};

} // namespace

// The tuning given as the window's note texts at every call.
static void BM_NameEveryStandardFingering(benchmark::State &state)
{
    const EveryFingering &every = everyFingering();
    for (auto _ : state) {
        for (const Fingering &f : every.all)
            benchmark::DoNotOptimize(NameChord(f, every.notes));
    }
    perFingering(state, "ns_per_naming");
}
BENCHMARK(BM_NameEveryStandardFingering)->Unit(benchmark::kMillisecond);

// The tuning read once, as a caller naming many fingerings does.
static void BM_NameClassic(benchmark::State &state)
{
    const EveryFingering &every = everyFingering();
    const OpenNoteClasses open(every.notes);
    for (auto _ : state) {
        for (const Fingering &f : every.all)
            benchmark::DoNotOptimize(NameChord(f, open));
    }
    perFingering(state, "ns_per_naming");
}
BENCHMARK(BM_NameClassic)->Unit(benchmark::kMillisecond);

static void BM_NamingFloor(benchmark::State &state)
{
    const EveryFingering &every = everyFingering();
    const NamingFloor floor(every.notes);
    for (const Fingering &f : every.all) {
        if (floor.name(f) != NameChord(f, every.notes)) {
            state.SkipWithError("the floor names a fingering otherwise");
            return;
        }
    }
    for (auto _ : state) {
        for (const Fingering &f : every.all)
            benchmark::DoNotOptimize(floor.name(f));
    }
    perFingering(state, "ns_per_naming");
}
BENCHMARK(BM_NamingFloor)->Unit(benchmark::kMillisecond);

static void BM_MatchPatternNoFit(benchmark::State &state)
{
    for (auto _ : state) {
        std::string pattern = "100010000001";
        int16_t inversion = 0;
        benchmark::DoNotOptimize(MatchPattern(pattern, inversion));
    }
}
BENCHMARK(BM_MatchPatternNoFit);

int main(int argc, char **argv)
{
    return runWithRatios(argc, argv,
                         {{"BM_NameClassic", "BM_NamingFloor"},
                          {"BM_NameEveryStandardFingering", "BM_NamingFloor"}});
}
