#include "voicings.h"

#include "tables.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace {

constexpr int Strings = 6;
constexpr int MostFingers = 4;
constexpr int WidestSpan = Fingering::Rows - 1;

// One thing a string can do in a voicing: its absolute fret (-1 muted) and the pitch class it
// sounds (-1 when muted).
struct Choice
{
    int16_t fret;
    PitchClass pitchClass;
};

// The search for one lowest pressed fret (or none pressed, lowest 0), string by string from
// string 1. Each string takes only what can belong to the chord, and a branch ends as soon as it
// cannot give a voicing: too few strings left for the tones still missing or for the sounding
// strings needed, the lowest fret no longer reachable, a second muted string inside, or more than
// three fingers above the lowest fret (which no barre can make up for).
class Search
{
public:
    Search(const Reading &chord, const OpenPitchClasses &tuning, PitchClassSet tones,
           const std::vector<PitchClassSet> &sets, int leastSounding, std::vector<Voicing> &found)
        : m_chord(chord)
        , m_tuning(tuning)
        , m_tones(tones)
        , m_sets(sets)
        , m_leastSounding(leastSounding)
        , m_found(found)
    {
        m_required = tones;
        for (PitchClassSet set : sets)
            m_required &= set;
    }

    void run(int16_t lowest)
    {
        m_lowest = lowest;
        for (int s = 0; s < Strings; ++s) {
            auto &choices = m_choices[s];
            choices.clear();
            choices.push_back({Fingering::Muted, -1});
            if (m_tones & (1u << m_tuning[s]))
                choices.push_back({Fingering::Open, m_tuning[s]});
            if (lowest == 0)
                continue;
            const int16_t highest = std::min<int16_t>(lowest + WidestSpan, MaxFret);
            for (int16_t fret = lowest; fret <= highest; ++fret) {
                const auto pitchClass = static_cast<PitchClass>((m_tuning[s] + fret) % 12);
                if (m_tones & (1u << pitchClass))
                    choices.push_back({fret, pitchClass});
            }
        }
        m_lowestFrom[Strings] = false;
        for (int s = Strings - 1; s >= 0; --s) {
            m_lowestFrom[s] = m_lowestFrom[s + 1]
                || std::any_of(m_choices[s].begin(), m_choices[s].end(),
                               [lowest](const Choice &c) { return c.fret == lowest; });
        }
        if (lowest == 0 || m_lowestFrom[0])
            place(0, {.missing = std::popcount(m_required)});
    }

private:
    struct State
    {
        PitchClassSet sounded = 0;
        int sounding = 0;
        int mutedSince = 0; // muted strings since the last sounding one
        int mutedBetween = 0;
        int above = 0; // strings pressed above the lowest fret
        int missing = 0; // tones of m_required not sounded yet
        bool atLowest = false;
    };

    void place(int s, const State &state)
    {
        if (s == Strings) {
            finish(state);
            return;
        }
        const int left = Strings - s;
        if (state.sounding + left < m_leastSounding || state.missing > left
            || (m_lowest > 0 && !state.atLowest && !m_lowestFrom[s]))
            return;
        for (const Choice &choice : m_choices[s]) {
            m_frets[s] = choice.fret;
            State next = state;
            if (choice.pitchClass < 0) {
                if (state.sounding > 0)
                    ++next.mutedSince;
                place(s + 1, next);
                continue;
            }
            if (state.sounding == 0 && choice.pitchClass != m_chord.bass)
                continue;
            next.mutedBetween += next.mutedSince;
            next.mutedSince = 0;
            if (next.mutedBetween > 1)
                continue;
            if (choice.fret > m_lowest && ++next.above >= MostFingers)
                continue;
            next.atLowest = next.atLowest || choice.fret == m_lowest;
            const auto bit = static_cast<PitchClassSet>(1u << choice.pitchClass);
            if ((m_required & bit) && !(state.sounded & bit))
                --next.missing;
            next.sounded = static_cast<PitchClassSet>(next.sounded | (1u << choice.pitchClass));
            ++next.sounding;
            place(s + 1, next);
        }
    }

    void finish(const State &state)
    {
        if ((m_lowest > 0 && !state.atLowest) || state.sounding < m_leastSounding
            || std::find(m_sets.begin(), m_sets.end(), state.sounded) == m_sets.end())
            return;

        int pressed = 0, above = 0, highest = 0;
        int firstAtLowest = -1, lastAtLowest = -1;
        for (int s = 0; s < Strings; ++s) {
            const int16_t fret = m_frets[s];
            if (fret < 1)
                continue;
            ++pressed;
            highest = std::max<int>(highest, fret);
            if (fret == m_lowest) {
                if (firstAtLowest < 0)
                    firstAtLowest = s;
                lastAtLowest = s;
            } else {
                ++above;
            }
        }
        Voicing v;
        if (pressed > MostFingers) {
            for (int s = firstAtLowest; s <= lastAtLowest; ++s) {
                if (m_frets[s] < 1)
                    return; // an open or muted string under the barre
            }
            if (1 + above > MostFingers)
                return;
            v.fingers = static_cast<uint8_t>(1 + above);
            v.barre = true;
        } else {
            v.fingers = static_cast<uint8_t>(pressed);
        }
        for (int s = 0; s < Strings; ++s)
            v.frets[s] = m_frets[s];
        v.topFret = naturalTopFret(v.frets);
        v.tonesLeftOut =
            static_cast<uint8_t>(std::popcount(m_tones) - std::popcount(state.sounded));
        v.mutedBetween = static_cast<uint8_t>(state.mutedBetween);
        v.span = static_cast<uint8_t>(pressed ? highest - m_lowest : 0);
        v.sounding = static_cast<uint8_t>(state.sounding);
        v.lowestFret = m_lowest;
        m_found.push_back(v);
    }

    const Reading &m_chord;
    const OpenPitchClasses &m_tuning;
    PitchClassSet m_tones;
    const std::vector<PitchClassSet> &m_sets;
    int m_leastSounding;
    std::vector<Voicing> &m_found;
    PitchClassSet m_required; // the tones every named set holds

    int16_t m_lowest = 0;
    std::array<std::vector<Choice>, Strings> m_choices;
    std::array<bool, Strings + 1> m_lowestFrom {}; // a string from s on can press the lowest fret
    AbsoluteFrets m_frets {};
};

// The sets of pitch classes that the readings name as the chord: its tones less each choice of
// the tones it may leave out. A bass outside the chord is never named so: a reading holds every
// note that sounds.
std::vector<PitchClassSet> namedSets(const Reading &chord)
{
    std::vector<PitchClassSet> sets;
    const PitchClassSet tones = chordTones(chord.root, chord.type);
    if (!(tones & (1u << chord.bass)))
        return sets;
    const ToneSet mayLeaveOut = ChordVocabulary[chord.type].omittable;
    // Every subset of mayLeaveOut, the empty one first.
    ToneSet subset = 0;
    do {
        PitchClassSet left = 0;
        for (int step = 0; step < 12; ++step) {
            if (subset & (1u << step))
                left = static_cast<PitchClassSet>(left | (1u << ((chord.root + step) % 12)));
        }
        const PitchClassSet set = static_cast<PitchClassSet>(tones & ~left);
        const Readings readings = readChord({set, chord.bass});
        if (!readings.empty()) {
            const Reading top = readings.front();
            if (top.root == chord.root && top.type == chord.type && top.bass == chord.bass)
                sets.push_back(set);
        }
        subset = static_cast<ToneSet>((subset - mayLeaveOut) & mayLeaveOut);
    } while (subset != 0);
    return sets;
}

// The ranking as one number: muted strings inside, effort, position, then the frets, each in
// bits of its own above the next.
uint64_t rankKey(const Voicing &v)
{
    uint64_t key = v.mutedBetween;
    key = (key << 8) | static_cast<uint64_t>(v.effort());
    key = (key << 5) | static_cast<uint64_t>(v.lowestFret);
    for (int16_t fret : v.frets)
        key = (key << 5) | static_cast<uint64_t>(fret + 1);
    return key;
}

} // namespace

std::optional<OpenPitchClasses> openPitchClasses(const OpenStrings &openNotes, int *badString)
{
    OpenPitchClasses tuning {};
    for (int s = 0; s < Strings; ++s) {
        const int16_t index = GetNoteIndex(openNotes[s]);
        if (index == 0) {
            if (badString)
                *badString = s + 1;
            return std::nullopt;
        }
        tuning[s] = static_cast<PitchClass>(index - 1);
    }
    return tuning;
}

bool betterVoicing(const Voicing &a, const Voicing &b)
{
    return rankKey(a) < rankKey(b);
}

std::vector<Voicing> findVoicings(const Reading &chord, const OpenPitchClasses &tuning)
{
    std::vector<Voicing> found;
    if (chord.type >= ChordVocabulary.size() || chord.root < 0 || chord.root > 11 || chord.bass < 0
        || chord.bass > 11)
        return found;
    const std::vector<PitchClassSet> sets = namedSets(chord);
    if (sets.empty())
        return found;
    const PitchClassSet tones = chordTones(chord.root, chord.type);
    const int leastSounding = std::popcount(ChordVocabulary[chord.type].intervals) == 2 ? 2 : 3;

    Search search(chord, tuning, tones, sets, leastSounding, found);
    for (int16_t lowest = 0; lowest <= MaxFret; ++lowest)
        search.run(lowest);

    // Sorting on keys worked out once costs a fraction of comparing voicings field by field.
    std::vector<std::pair<uint64_t, uint32_t>> order;
    order.reserve(found.size());
    for (uint32_t i = 0; i < found.size(); ++i)
        order.emplace_back(rankKey(found[i]), i);
    std::sort(order.begin(), order.end());
    std::vector<Voicing> ranked;
    ranked.reserve(found.size());
    for (const auto &[key, i] : order)
        ranked.push_back(found[i]);
    return ranked;
}

std::string noVoicingsReason(const Reading &chord, Spelling spelling)
{
    if (chord.type >= ChordVocabulary.size())
        return {};
    const std::string name = symbol(chord, spelling);
    const PitchClassSet tones = chordTones(chord.root, chord.type);
    if (!(tones & (1u << chord.bass))) {
        const Reading plain {chord.root, chord.type, chord.root, 0};
        return "No fingering is read as " + name + ": " + bassName(chord.root, chord.bass, spelling)
            + " is not a note of " + symbol(plain, spelling) + ".";
    }
    if (namedSets(chord).empty()) {
        const Readings readings = readChord({tones, chord.bass});
        if (!readings.empty())
            return "No fingering is read as " + name + ": its notes are read as "
                + symbol(readings.front(), spelling) + ".";
    }
    return "This tuning has no fingering of " + name + " within the five rows of a diagram.";
}
