#include "voicings.h"

#include "tables.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <span>
#include <tuple>
#include <utility>

namespace {

constexpr int MostFingers = 4;
constexpr int WidestSpan = Fingering::Rows - 1;

// The part of the ranking's cost that the strings' being muted, open or pressed fixes, whatever
// the fret: strings that do not sound, muted strings above and between; the weights are the
// header's.
int patternCost(const AbsoluteFrets &frets, int mutedBetween, int sounding, bool slash,
                bool everyString)
{
    const int strings = static_cast<int>(frets.size());
    // Under a slash chord the string next to the bass is muted by the finger on the bass, as
    // charts print D/C x30232 or F/G 3x3211: that one costs nothing.
    int mutedInside = mutedBetween;
    if (slash && mutedInside > 0) {
        std::size_t bass = 0;
        while (bass + 1 < frets.size() && frets[bass] < 0)
            ++bass;
        if (bass + 1 < frets.size() && frets[bass + 1] < 0)
            --mutedInside;
    }
    int treble = 0; // strings that do not sound above the highest sounding one
    while (treble < strings && frets[static_cast<std::size_t>(strings - 1 - treble)] < 0)
        ++treble;
    const int silentWeight = 50 * silentStringCost(strings) + (everyString ? 300 : 0);
    return silentWeight * (strings - sounding) + 50 * treble + 150 * mutedInside;
}

// The rest of it: the hand, tones left out, the position, open strings under a hand up the neck,
// the bass, the book shape.
int placeCost(int handCost, int tonesLeftOut, int lowestFret, int highest, int open,
              bool rootNotLowest, int bookBonus)
{
    int cost = handCost + 50 * tonesLeftOut + 25 * lowestFret + 60 * std::max(0, lowestFret - 12)
        + (rootNotLowest ? 50 : 0) - bookBonus;
    if (highest > 4)
        cost += 60 * open * (highest - 4);
    return cost;
}

// What the finder keeps of each pattern of frets (handPattern()) it has met in one tuning: the
// hand wherever its stretch adds nothing (steadyHold), the fixed part of the cost, and the
// book-shape bonus once asked, so a voicing costs one look-up. The bonus depends on the fret only
// up to the book shapes' highest fret; above it one value stands for every fret.
// A hand as a voicing carries it.
struct HandFacts
{
    Fingers fingers;
    int16_t cost = Unknown; // Unknown until worked out
    uint8_t fingersUsed = 0;
    uint8_t barres = 0;
    bool indexBarre = false;

    static constexpr int16_t Unknown = INT16_MIN;

    explicit HandFacts() = default;
    explicit HandFacts(const HandShape &hand)
        : fingers(hand.fingers)
        , cost(static_cast<int16_t>(std::min(hand.cost, 30000)))
        , fingersUsed(hand.fingersUsed)
        , barres(hand.barres)
        , indexBarre(hand.indexBarre)
    {
    }
};

// A hand below its pattern's steady fret, in the eight bytes the finder keeps for each of the many:
// four bits a string for the finger, string 1 in the lowest.
class KeptHand
{
public:
    bool known() const { return m_cost != HandFacts::Unknown; }

    // Keeps the hand if its fingers are digits, as the hand model numbers them.
    void keep(const HandFacts &hand)
    {
        uint32_t fingers = 0;
        for (std::size_t s = hand.fingers.size(); s-- > 0;) {
            const unsigned digit = static_cast<unsigned char>(hand.fingers[s] - '0');
            if (digit > 9)
                return;
            fingers = fingers << 4 | digit;
        }
        m_fingers = fingers;
        m_cost = hand.cost;
        m_fingersUsed = hand.fingersUsed;
        m_barres = static_cast<uint8_t>(hand.barres | (hand.indexBarre ? IndexBarre : 0));
    }

    void unpack(std::size_t strings, HandFacts &hand) const
    {
        if (hand.fingers.size() != strings)
            hand.fingers = noFingers(static_cast<int>(strings));
        if constexpr (std::endian::native == std::endian::little) {
            // Each string's four bits to a byte of their own, string 1 first, then the digits.
            uint64_t fingers = m_fingers;
            fingers = (fingers | fingers << 16) & 0x0000'FFFF'0000'FFFFu;
            fingers = (fingers | fingers << 8) & 0x00FF'00FF'00FF'00FFu;
            fingers = (fingers | fingers << 4) & 0x0F0F'0F0F'0F0F'0F0Fu;
            const uint64_t inUse =
                strings >= 8 ? ~uint64_t {0} : (uint64_t {1} << (8 * strings)) - 1;
            fingers += 0x3030'3030'3030'3030u & inUse; // '0'
            static_assert(sizeof(fingers) == MaxStrings * sizeof(char));
            std::memcpy(hand.fingers.data(), &fingers, sizeof(fingers));
        } else {
            uint32_t fingers = m_fingers;
            for (char &finger : hand.fingers) {
                finger = static_cast<char>('0' + (fingers & 15u));
                fingers >>= 4;
            }
        }
        hand.cost = m_cost;
        hand.fingersUsed = m_fingersUsed;
        hand.barres = static_cast<uint8_t>(m_barres & ~IndexBarre);
        hand.indexBarre = m_barres & IndexBarre;
    }

private:
    static constexpr uint8_t IndexBarre = 0x80;

    uint32_t m_fingers = 0;
    int16_t m_cost = HandFacts::Unknown;
    uint8_t m_fingersUsed = 0;
    uint8_t m_barres = 0; // and IndexBarre
};
static_assert(sizeof(KeptHand) == 8);

struct alignas(64) PatternFacts
{
    static constexpr int HomeFrets = 8; // frets 0..7 kept one by one, the rest as one
    static constexpr int16_t Unknown = INT16_MIN;
    static constexpr uint32_t NoneKept = UINT32_MAX;
    static constexpr uint32_t NotYet = UINT32_MAX - 1; // room made when first needed

    HandFacts steady; // the hand from steadyFrom on
    bool playable = false;
    uint8_t open = 0; // open strings
    int16_t steadyFrom = 0;
    uint32_t below = NoneKept; // where the hands of frets 1 up to steadyFrom are kept
    std::array<int16_t, 2> fixedCost {}; // patternCost(), plain and slash
    std::array<std::array<int16_t, HomeFrets + 1>, 2> bonus; // plain and slash, by fret
};
static_assert(sizeof(PatternFacts) == 64, "one cache line");

// The facts of the patterns met in one tuning, found by hashing the pattern. It keeps at most
// MostPatterns patterns and MostHands hands below their steady frets (4, 4 and 1 MiB with the
// slots), whatever is asked; beyond them the rest is worked out each time. Every chord of the
// vocabulary over every bass in one guitar tuning meets about 51,000 patterns and 250,000 hands
// below their steady frets, so a tuning's every chord stays kept.
class PatternTable
{
public:
    static constexpr std::size_t MostPatterns = std::size_t {1} << 16;
    static constexpr std::size_t MostHands = std::size_t {1} << 19;

    bool holds(const StringTuning &tuning) const
    {
        return m_instrument == tuning.instrument && m_open == tuning.open;
    }

    void reset(const StringTuning &tuning)
    {
        m_instrument = tuning.instrument;
        m_open = tuning.open;
        m_shapes.emplace(tuning);
        clear();
    }

    // The book shapes of the tuning.
    const BookShapeMatcher &shapes() const { return *m_shapes; }

    // Room for the hands of `frets` frets below a pattern's steady fret: where they are, or
    // NoneKept when there is no more room.
    uint32_t keepHands(int frets)
    {
        if (m_hands.size() + static_cast<std::size_t>(frets) > MostHands)
            return PatternFacts::NoneKept;
        const auto first = static_cast<uint32_t>(m_hands.size());
        m_hands.resize(m_hands.size() + static_cast<std::size_t>(frets));
        return first;
    }
    KeptHand &hand(uint32_t at) { return m_hands[at]; }

    // The facts of `pattern`, or a fresh entry to fill (`fresh` set), or nothing when full.
    PatternFacts *find(uint32_t pattern, bool &fresh)
    {
        if (2 * (m_facts.size() + 1) > m_slots.size() && m_slots.size() < 2 * MostPatterns)
            grow();
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = (pattern * 0x9E3779B1u) >> m_shift;
        while (m_slots[i].pattern != 0) {
            if (m_slots[i].pattern == pattern) {
                fresh = false;
                return &m_facts[m_slots[i].index];
            }
            i = (i + 1) & mask;
        }
        fresh = true;
        // Full: what is kept stays, the rest is worked out each time.
        if (m_facts.size() == MostPatterns)
            return nullptr;
        m_slots[i] = {pattern, static_cast<uint32_t>(m_facts.size())};
        return &m_facts.emplace_back();
    }

    // Where a pattern's facts lie, which stays while the table grows.
    uint32_t indexOf(const PatternFacts &facts) const
    {
        return static_cast<uint32_t>(&facts - m_facts.data());
    }
    PatternFacts &facts(uint32_t index) { return m_facts[index]; }

    uint64_t lastUse = 0;

private:
    struct Slot
    {
        uint32_t pattern = 0; // 0: empty (a pattern holds the string count, never 0)
        uint32_t index = 0;
    };

    // Twice the slots: the table grows with what it holds, so a few chords' patterns lie close.
    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(4096, 2 * m_slots.size()));
        old.swap(m_slots);
        m_shift = 32 - std::countr_zero(m_slots.size());
        const std::size_t mask = m_slots.size() - 1;
        for (const Slot &slot : old) {
            if (slot.pattern == 0)
                continue;
            std::size_t i = (slot.pattern * 0x9E3779B1u) >> m_shift;
            while (m_slots[i].pattern != 0)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    void clear()
    {
        std::fill(m_slots.begin(), m_slots.end(), Slot {});
        m_facts.clear();
        m_hands.clear();
    }

    const Instrument *m_instrument = nullptr;
    StringPitches m_open;
    std::optional<BookShapeMatcher> m_shapes;
    std::vector<Slot> m_slots;
    int m_shift = 32;
    std::vector<PatternFacts> m_facts;
    std::vector<KeptHand> m_hands;
};

// The tables of the last few tunings asked, so that going from one to another and back (the
// guitar's four) keeps them.
PatternTable &patternTable(const StringTuning &tuning)
{
    thread_local std::array<PatternTable, 4> tables;
    thread_local uint64_t uses = 0;
    PatternTable *oldest = &tables[0];
    for (PatternTable &table : tables) {
        if (table.holds(tuning)) {
            table.lastUse = ++uses;
            return table;
        }
        if (table.lastUse < oldest->lastUse)
            oldest = &table;
    }
    oldest->reset(tuning);
    oldest->lastUse = ++uses;
    return *oldest;
}

// One thing a string can do in a voicing: its absolute fret (-1 muted) and the pitch class it
// sounds (-1 when muted).
struct Choice
{
    int16_t fret;
    PitchClass pitchClass;
    int pitch; // when the bass is the lowest pitch
};

// What one string can do at one lowest fret: muted, open, or one of the five rows.
constexpr int MostChoices = 2 + Fingering::Rows;

// Twelve frets up, every string sounds the same pitch classes.
constexpr int16_t Octave = 12;

thread_local bool everyFretSearched = false; // searchEveryFret()

// A fingering the search met at a lowest fret whose frets sound the same pitch classes an octave
// up: what the search knew of it, so that it is met there again without searching.
struct Leaf
{
    uint32_t pattern; // the frets, handPattern()
    uint32_t facts; // where its pattern's facts are kept, or Search::NotKept
    PitchClassSet sounded;
    uint16_t toneBits;
    PitchClass bass;
    uint8_t sounding;
    uint8_t mutedBetween;
    uint8_t tonesSounded;
    uint8_t aboveFrets;
    bool bassMayMove; // the lowest pitch is pressed while an open string sounds
};

// The search for one lowest pressed fret (or none pressed, lowest 0), string by string from
// string 1. Each string takes only what can belong to the chord, and a branch ends as soon as it
// cannot give a voicing: too few strings left for the tones still missing or for the sounding
// strings needed, the lowest fret no longer reachable, a second muted string inside, or strings
// pressed at more than three frets above the lowest (one finger each, the index at the lowest).
class Search
{
public:
    Search(const Reading &chord, const StringTuning &tuning, PitchClassSet tones,
           PitchClassSet required, int leastSounding, std::vector<Voicing> &found,
           std::vector<int8_t> &named, PatternTable &patterns, std::vector<Leaf> &leaves)
        : m_chord(chord)
        , m_tuning(tuning)
        , m_strings(tuning.strings())
        , m_byString(tuning.instrument->bassByString)
        , m_tones(tones)
        , m_required(required)
        , m_leastSounding(leastSounding)
        , m_found(found)
        , m_overBass(!(chordTones(chord.root, chord.type) & (1u << chord.bass)))
        , m_named(named)
        , m_shapes(patterns.shapes())
        , m_patterns(patterns)
        , m_slash(chord.isSlash())
        , m_everyString(!tuning.instrument->namesBass)
        , m_leaves(leaves)
    {
        m_frets = AbsoluteFrets(m_strings, 0);
        m_leaves.clear();
        m_latestStart = *std::max_element(tuning.instrument->startFret.begin(),
                                          tuning.instrument->startFret.end());
        // Whether the readings name what sounds as asked depends on the tones sounding and the
        // bass alone, so it is asked once per pair: the tones as bits among the chord's own.
        int toneBits = 0;
        for (int pc = 0; pc < 12; ++pc) {
            if (m_tones & (1u << pc))
                m_toneBit[static_cast<std::size_t>(pc)] = static_cast<uint16_t>(1u << toneBits++);
        }
        m_toneCount = toneBits;
        m_named.assign(static_cast<std::size_t>(12) << toneBits, Unknown);
    }

    void run(int16_t lowest)
    {
        m_lowest = lowest;
        if (lowest > Octave && !everyFretSearched
            && repeatsOctaveUp(static_cast<int16_t>(lowest - Octave))) {
            replay(m_met[static_cast<std::size_t>(lowest - Octave)]);
            return;
        }
        m_recording = !everyFretSearched && repeatsOctaveUp(lowest);
        const auto first = static_cast<uint32_t>(m_leaves.size());
        search(lowest);
        if (m_recording)
            m_met[static_cast<std::size_t>(lowest)] = {first,
                                                       static_cast<uint32_t>(m_leaves.size())};
    }

    static constexpr uint32_t NotNamed = UINT32_MAX;
    static constexpr uint32_t Unplayable = UINT32_MAX - 1;
    static constexpr uint32_t NotKept = UINT32_MAX - 2; // the pattern table is full

private:
    // Whether every string's choices at `lowest` and an octave up are the same but for the
    // octave: both within the frets a diagram shows, and above the start of every short string.
    bool repeatsOctaveUp(int16_t lowest) const
    {
        return lowest > m_latestStart && lowest + Octave + WidestSpan <= MaxFret;
    }

    void search(int16_t lowest)
    {
        for (int s = 0; s < m_strings; ++s) {
            Choice *choices = m_choices[s].data();
            int &count = m_choiceCount[s];
            count = 0;
            choices[count++] = {Fingering::Muted, -1, 0};
            const int open = m_tuning.open[s];
            if (m_tones & (1u << pitchClassOf(open)))
                choices[count++] = {Fingering::Open, pitchClassOf(open), open};
            if (lowest == 0)
                continue;
            const int start = m_tuning.instrument->startFret[s];
            const int16_t highest = std::min<int16_t>(lowest + WidestSpan, MaxFret);
            for (int16_t fret = std::max<int16_t>(lowest, start + 1); fret <= highest; ++fret) {
                const int pitch = open + fret - start;
                if (m_tones & (1u << pitchClassOf(pitch)))
                    choices[count++] = {fret, pitchClassOf(pitch), pitch};
            }
        }
        m_lowestFrom[m_strings] = false;
        m_tonesFrom[m_strings] = 0;
        for (int s = m_strings - 1; s >= 0; --s) {
            const Choice *choices = m_choices[s].data();
            m_lowestFrom[s] = m_lowestFrom[s + 1]
                || std::any_of(choices, choices + m_choiceCount[s],
                               [lowest](const Choice &c) { return c.fret == lowest; });
            m_tonesFrom[s] = m_tonesFrom[s + 1];
            for (const Choice &c : std::span(choices, choices + m_choiceCount[s])) {
                if (c.pitchClass >= 0)
                    m_tonesFrom[s] =
                        static_cast<PitchClassSet>(m_tonesFrom[s] | 1u << c.pitchClass);
            }
        }
        if (lowest == 0 || m_lowestFrom[0])
            place(0, {.missing = std::popcount(m_required), .pattern = handPattern(m_strings)});
    }

    struct State
    {
        PitchClassSet sounded = 0;
        int sounding = 0;
        int mutedSince = 0; // muted strings since the last sounding one
        int mutedBetween = 0;
        unsigned aboveFrets = 0; // bit n: a string pressed n frets above the lowest
        int fretsAbove = 0; // bits set in aboveFrets
        int missing = 0; // tones of m_required not sounded yet
        bool atLowest = false;
        int lowestPitch = 1000;
        PitchClass bass = -1;
        uint16_t toneBits = 0; // the sounded tones as m_toneBit gives them
        int tonesSounded = 0; // bits set in sounded
        uint32_t pattern = 0; // handPattern() of the frets so far
    };

    static constexpr int8_t Unknown = -1;

    void place(int s, const State &state)
    {
        if (s == m_strings) {
            finish(state);
            return;
        }
        const int left = m_strings - s;
        if (state.sounding + left < m_leastSounding || state.missing > left
            || (m_lowest > 0 && !state.atLowest && !m_lowestFrom[s])
            || (m_required & ~state.sounded & ~m_tonesFrom[s]))
            return;
        const Choice *choices = m_choices[s].data();
        for (const Choice &choice : std::span(choices, choices + m_choiceCount[s])) {
            if (choice.pitchClass >= 0) {
                if (m_byString && state.sounding == 0 && choice.pitchClass != m_chord.bass)
                    continue;
                // A bass that is no tone of the chord sounds once, lowest: above it, it would be
                // a tone of another chord (x30212 is D7/C).
                if (m_overBass && state.sounding > 0 && choice.pitchClass == m_chord.bass)
                    continue;
            }
            m_frets[s] = choice.fret;
            State next = state;
            next.pattern = handPattern(state.pattern, choice.fret, m_lowest);
            if (choice.pitchClass < 0) {
                if (state.sounding > 0)
                    ++next.mutedSince;
                place(s + 1, next);
                continue;
            }
            if (m_byString ? next.bass < 0 : choice.pitch < next.lowestPitch) {
                next.lowestPitch = choice.pitch;
                next.bass = choice.pitchClass;
            }
            next.mutedBetween += next.mutedSince;
            next.mutedSince = 0;
            if (next.mutedBetween > 1)
                continue;
            if (choice.fret > m_lowest) {
                const unsigned bit = 1u << (choice.fret - m_lowest);
                if (!(next.aboveFrets & bit)) {
                    next.aboveFrets |= bit;
                    if (++next.fretsAbove >= MostFingers)
                        continue;
                }
            }
            next.atLowest = next.atLowest || choice.fret == m_lowest;
            const auto bit = static_cast<PitchClassSet>(1u << choice.pitchClass);
            if ((m_required & bit) && !(state.sounded & bit))
                --next.missing;
            if (!(state.sounded & bit))
                ++next.tonesSounded;
            next.sounded = static_cast<PitchClassSet>(next.sounded | (1u << choice.pitchClass));
            next.toneBits |= m_toneBit[static_cast<std::size_t>(choice.pitchClass)];
            ++next.sounding;
            place(s + 1, next);
        }
    }

    // Whether the readings of what sounds name the asked chord: first, or for a bass asked on an
    // instrument that names the chord alone, among them with that bass lowest. A bass that is no
    // tone of the chord is the chord over that note: every tone sounds above the asked bass, so
    // readChordOverBass() lists it.
    bool namedAsAsked(const State &state) const
    {
        if (m_overBass)
            return state.bass == m_chord.bass && (state.sounded & m_required) == m_required;
        const Sounding sounding {state.sounded, state.bass, !m_tuning.instrument->namesBass};
        const Readings readings = readChord(sounding);
        if (readings.empty())
            return false;
        const auto asked = [this](const Reading &r) {
            return r.root == m_chord.root && r.type == m_chord.type && r.bass == m_chord.bass;
        };
        if (sounding.plainFirst && m_chord.isSlash())
            return state.bass == m_chord.bass
                && std::any_of(readings.begin(), readings.end(), asked);
        return asked(readings.front());
    }

    void finish(const State &state)
    {
        // Every set the readings name as asked holds the required tones.
        if ((m_lowest > 0 && !state.atLowest) || state.sounding < m_leastSounding
            || state.missing > 0)
            return;
        const uint32_t facts = settle(state, NotKept);
        if (!m_recording || facts == Unplayable)
            return;
        // Where the bass is the lowest pitch, a pressed one an octave up may rise above an open
        // string: there the bass is found again.
        const bool bassMayMove =
            !m_byString && std::find(m_frets.begin(), m_frets.end(), int16_t {0}) != m_frets.end();
        if (facts == NotNamed && !bassMayMove)
            return;
        m_leaves.push_back({.pattern = state.pattern,
                            .facts = facts == NotNamed ? NotKept : facts,
                            .sounded = state.sounded,
                            .toneBits = state.toneBits,
                            .bass = state.bass,
                            .sounding = static_cast<uint8_t>(state.sounding),
                            .mutedBetween = static_cast<uint8_t>(state.mutedBetween),
                            .tonesSounded = static_cast<uint8_t>(state.tonesSounded),
                            .aboveFrets = static_cast<uint8_t>(state.aboveFrets),
                            .bassMayMove = bassMayMove});
    }

    // The fingerings met an octave down, met again here in the same order, as the search would.
    void replay(std::pair<uint32_t, uint32_t> met)
    {
        m_recording = false;
        for (uint32_t i = met.first; i < met.second; ++i) {
            const Leaf &leaf = m_leaves[i];
            // handPattern() read back, string 1 in the highest bits.
            uint32_t pattern = leaf.pattern;
            for (int s = m_strings - 1; s >= 0; --s, pattern >>= 3) {
                const auto code = static_cast<int16_t>(pattern & 7u);
                m_frets[static_cast<std::size_t>(s)] =
                    static_cast<int16_t>(code <= 1 ? code - 1 : code - 2 + m_lowest);
            }
            State state;
            state.sounded = leaf.sounded;
            state.sounding = leaf.sounding;
            state.mutedBetween = leaf.mutedBetween;
            state.aboveFrets = leaf.aboveFrets;
            state.bass = leaf.bassMayMove ? lowestPitchClass() : leaf.bass;
            state.toneBits = leaf.toneBits;
            state.tonesSounded = leaf.tonesSounded;
            state.pattern = leaf.pattern;
            settle(state, leaf.facts);
        }
    }

    // The pitch class of the lowest sounding pitch, the first string's of equal ones.
    PitchClass lowestPitchClass() const
    {
        int lowest = INT_MAX;
        for (int s = 0; s < m_strings; ++s) {
            const int16_t fret = m_frets[static_cast<std::size_t>(s)];
            if (fret < 0)
                continue;
            const int open = m_tuning.open[static_cast<std::size_t>(s)];
            const int pitch = fret == 0 ? open : open + fret - m_tuning.instrument->startFret[s];
            lowest = std::min(lowest, pitch);
        }
        return pitchClassOf(lowest);
    }

    // Names, holds and lists the frets as they are now, with the facts of their pattern where
    // `kept` says they lie (NotKept: looked up). Gives where those facts lie, NotKept when the
    // table has no room for them, NotNamed or Unplayable when nothing was listed.
    uint32_t settle(const State &state, uint32_t kept)
    {
        int8_t &named = m_named[static_cast<std::size_t>(state.toneBits) * 12
                                + static_cast<std::size_t>(state.bass)];
        if (named == Unknown)
            named = namedAsAsked(state) ? 1 : 0;
        if (!named)
            return NotNamed;

        PatternFacts *facts = nullptr;
        if (kept < NotKept) {
            facts = &m_patterns.facts(kept);
        } else {
            bool fresh = false;
            facts = m_patterns.find(state.pattern, fresh);
            if (facts && fresh)
                learn(*facts, state);
        }
        if (!facts) {
            // Nothing more is kept: worked out as it stands.
            const HandShape hand = m_lowest == 0
                ? holdFrets(m_frets, m_tuning)
                : holdFrets(m_frets, m_tuning, m_lowest, state.pattern);
            if (!hand.playable)
                return Unplayable;
            add(state, HandFacts(hand), static_cast<int16_t>(m_shapes.bonus(m_frets, m_slash)),
                patternCost(m_frets, state.mutedBetween, state.sounding, m_slash, m_everyString),
                static_cast<int>(std::count(m_frets.begin(), m_frets.end(), 0)));
            return NotKept;
        }
        if (!facts->playable)
            return Unplayable;
        add(state, handAt(*facts, state), bookBonus(*facts), facts->fixedCost[m_slash],
            facts->open);
        return m_patterns.indexOf(*facts);
    }

    // The voicing of the frets as they are now.
    void add(const State &state, const HandFacts &hand, int16_t bookBonus, int fixedCost, int open)
    {
        // Pressed frets lie at the lowest and the frets marked above it.
        const int highest = m_lowest == 0 ? 0 : m_lowest + std::bit_width(state.aboveFrets >> 1);
        // Every field is written: the list keeps its size from call to call.
        if (m_count == m_found.size())
            m_found.resize(std::max<std::size_t>(256, 2 * m_found.size()));
        Voicing &v = m_found[m_count++];
        v.fingers = hand.fingersUsed;
        v.barre = hand.indexBarre;
        v.barres = hand.barres;
        v.handCost = hand.cost;
        v.fingerNumbers = hand.fingers;
        v.frets = m_frets;
        // naturalTopFret(): the lowest pressed fret is m_lowest whenever something is pressed.
        v.topFret =
            highest <= Fingering::Rows ? 1 : std::min<int16_t>(m_lowest, Fingering::MaxTopFret);
        v.tonesLeftOut = static_cast<uint8_t>(m_toneCount - state.tonesSounded);
        v.mutedBetween = static_cast<uint8_t>(state.mutedBetween);
        v.span = static_cast<uint8_t>(highest > 0 ? highest - m_lowest : 0);
        v.sounding = static_cast<uint8_t>(state.sounding);
        v.lowestFret = m_lowest;
        v.bookBonus = bookBonus;
        v.cost = fixedCost
            + placeCost(v.handCost, v.tonesLeftOut, m_lowest, highest, open,
                        m_everyString && state.bass != m_chord.root, v.bookBonus);
    }

    // The facts of the pattern of the frets as they are now.
    void learn(PatternFacts &facts, const State &state)
    {
        const SteadyHand steady = steadyHold(m_frets, m_tuning, m_lowest, state.pattern);
        facts.playable = steady.hand.playable;
        facts.steadyFrom = static_cast<int16_t>(steady.from);
        facts.steady = HandFacts(steady.hand);
        facts.below = PatternFacts::NotYet;
        facts.open = static_cast<uint8_t>(std::count(m_frets.begin(), m_frets.end(), 0));
        for (const bool slash : {false, true})
            facts.fixedCost[slash] = static_cast<int16_t>(
                patternCost(m_frets, state.mutedBetween, state.sounding, slash, m_everyString));
        for (auto &bySlash : facts.bonus)
            bySlash.fill(PatternFacts::Unknown);
    }

    // The hand of the frets as they are now, kept with their pattern. Below the steady fret
    // something is pressed: a pattern pressing nothing is steady from fret 0.
    const HandFacts &handAt(PatternFacts &facts, const State &state)
    {
        if (m_lowest >= facts.steadyFrom)
            return facts.steady;
        if (facts.below == PatternFacts::NotYet)
            facts.below = m_patterns.keepHands(facts.steadyFrom - 1);
        if (facts.below == PatternFacts::NoneKept || m_lowest == 0) {
            m_hand = HandFacts(holdFrets(m_frets, m_tuning, m_lowest, state.pattern));
            return m_hand;
        }
        KeptHand &kept = m_patterns.hand(facts.below + static_cast<uint32_t>(m_lowest - 1));
        if (kept.known()) {
            kept.unpack(static_cast<std::size_t>(m_strings), m_hand);
        } else {
            m_hand = HandFacts(holdFrets(m_frets, m_tuning, m_lowest, state.pattern));
            kept.keep(m_hand);
        }
        return m_hand;
    }

    // The book-shape bonus of the frets as they are now, kept with their pattern.
    int16_t bookBonus(PatternFacts &facts) const
    {
        if (m_shapes.highestFret() >= PatternFacts::HomeFrets)
            return static_cast<int16_t>(m_shapes.bonus(m_frets, m_slash));
        int16_t &kept = facts.bonus[m_slash][static_cast<std::size_t>(
            std::min<int>(m_lowest, m_shapes.highestFret() + 1))];
        if (kept == PatternFacts::Unknown)
            kept = static_cast<int16_t>(m_shapes.bonus(m_frets, m_slash));
        return kept;
    }

    const Reading &m_chord;
    const StringTuning &m_tuning;
    int m_strings;
    bool m_byString; // the bass is the first sounding string
    PitchClassSet m_tones;
    PitchClassSet m_required; // the tones every named set holds
    int m_leastSounding;
    std::vector<Voicing> &m_found;
    std::size_t m_count = 0; // voicings in m_found

public:
    std::size_t found() const { return m_count; }

private:
    bool m_overBass; // the bass is no tone of the chord

    std::vector<int8_t> &m_named; // by tone bits and bass: 1 named as asked, 0 not, or Unknown
    std::array<uint16_t, 12> m_toneBit {};
    int m_toneCount = 0;
    const BookShapeMatcher &m_shapes;
    PatternTable &m_patterns;
    HandFacts m_hand; // a hand not kept
    bool m_slash;
    bool m_everyString; // the instrument's books name the chord alone and strum every string

    int16_t m_lowest = 0;
    int m_latestStart = 0; // the highest fret a string starts at
    std::vector<Leaf> &m_leaves;
    bool m_recording = false; // the fingerings met at m_lowest are met again an octave up
    std::array<std::pair<uint32_t, uint32_t>, MaxFret + 1> m_met {}; // m_leaves' range by fret
    std::array<std::array<Choice, MostChoices>, MaxStrings> m_choices;
    std::array<int, MaxStrings> m_choiceCount {};
    std::array<bool, MaxStrings + 1>
        m_lowestFrom {}; // a string from s on can press the lowest fret
    std::array<PitchClassSet, MaxStrings + 1> m_tonesFrom {}; // what strings from s on can sound
    AbsoluteFrets m_frets {};
};

// The sets of pitch classes that the readings name as the chord: its tones less each choice of
// the tones it may leave out. A bass outside the chord is never named so: a reading holds every
// note that sounds. What the finder needs of them: how many, and the tones all of them hold.
struct NamedSets
{
    int count = 0;
    PitchClassSet common = 0xfff;
};

NamedSets namedSets(const Reading &chord)
{
    NamedSets sets;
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
            if (top.root == chord.root && top.type == chord.type && top.bass == chord.bass) {
                ++sets.count;
                sets.common &= set;
            }
        }
        subset = static_cast<ToneSet>((subset - mayLeaveOut) & mayLeaveOut);
    } while (subset != 0);
    return sets;
}

// The cost as the ranking compares it.
int rankedCost(const Voicing &v)
{
    return std::clamp(v.cost + 20000, 0, 65535);
}

// The ranking as one number: cost, position, then the frets, each in bits of its own above the
// next.
uint64_t rankKey(const Voicing &v)
{
    uint64_t key = static_cast<uint64_t>(rankedCost(v));
    key = (key << 5) | static_cast<uint64_t>(v.lowestFret);
    for (int16_t fret : v.frets)
        key = (key << 5) | static_cast<uint64_t>(fret + 1);
    return key;
}

} // namespace

std::optional<OpenPitchClasses> openPitchClasses(const OpenStrings &openNotes, int *badString)
{
    OpenPitchClasses tuning(static_cast<int>(openNotes.size()), 0);
    for (int s = 0; s < static_cast<int>(openNotes.size()); ++s) {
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

void searchEveryFret(bool everyFret)
{
    everyFretSearched = everyFret;
}

bool betterVoicing(const Voicing &a, const Voicing &b)
{
    return rankKey(a) < rankKey(b);
}

std::vector<Voicing> findVoicings(const Reading &chord, const OpenPitchClasses &tuning)
{
    // The six-string guitar's rule for the bass (the first sounding string) holds whatever
    // octave each string is in, so any octave of each pitch class will do.
    StringTuning strings;
    strings.open = StringPitches(static_cast<int>(tuning.size()), 0);
    for (std::size_t s = 0; s < tuning.size(); ++s)
        strings.open[s] = static_cast<Pitch>(57 + tuning[s]); // A3 and the notes above it
    if (tuning.size() != static_cast<std::size_t>(guitar().strings()))
        return {};
    return findVoicings(chord, strings);
}

std::vector<Voicing> findVoicings(const Reading &chord, const StringTuning &tuning)
{
    std::vector<Voicing> voicings;
    findVoicings(chord, tuning, voicings);
    return voicings;
}

void findVoicings(const Reading &chord, const StringTuning &tuning, std::vector<Voicing> &voicings)
{
    voicings.clear();
    if (chord.type >= ChordVocabulary.size() || chord.root < 0 || chord.root > 11 || chord.bass < 0
        || chord.bass > 11 || tuning.open.size() != static_cast<std::size_t>(tuning.strings()))
        return;
    PitchClassSet tones = chordTones(chord.root, chord.type);
    PitchClassSet required = tones;
    if (!(tones & (1u << chord.bass))) {
        // The chord over another note: all of its tones above that bass.
        tones = static_cast<PitchClassSet>(tones | (1u << chord.bass));
        required = tones;
    } else if (tuning.instrument->namesBass) {
        const NamedSets sets = namedSets(chord);
        if (sets.count == 0)
            return;
        required &= sets.common;
    } else {
        for (int step = 0; step < 12; ++step) {
            if (ChordVocabulary[chord.type].omittable & (1u << step))
                required &= static_cast<PitchClassSet>(~(1u << ((chord.root + step) % 12)));
        }
    }
    const int leastSounding = std::popcount(ChordVocabulary[chord.type].intervals) == 2 ? 2 : 3;

    // The lists a call works in are kept for the thread's next call, so asking again and again
    // allocates nothing once they have grown.
    struct Workspace
    {
        std::vector<Voicing> found;
        std::vector<uint16_t> costs; // rankedCost() of each
        std::vector<uint32_t> byLow; // the voicings by the low byte of their cost
        std::vector<uint32_t> order; // and then by the high byte: the ranking
        std::vector<int8_t> named;
        std::vector<Leaf> leaves;
    };
    thread_local Workspace work;
    std::vector<Voicing> &found = work.found;
    Search search(chord, tuning, tones, required, leastSounding, found, work.named,
                  patternTable(tuning), work.leaves);
    for (int16_t lowest = 0; lowest <= MaxFret; ++lowest)
        search.run(lowest);

    // The search meets the voicings position by position, and at each position by the frets
    // from string 1 on in the ranking's own order (muted, open, then up the neck), so ranking
    // them is a stable sort on the cost alone: counted by its low byte, then its high byte, on a
    // list of the costs alone, and the voicings copied once, in order.
    const auto n = static_cast<uint32_t>(search.found());
    std::vector<uint16_t> &costs = work.costs;
    costs.resize(n);
    std::array<uint32_t, 256> low {}, high {};
    for (uint32_t i = 0; i < n; ++i) {
        const auto cost = static_cast<uint16_t>(rankedCost(found[i]));
        costs[i] = cost;
        ++low[cost & 255u];
        ++high[cost >> 8];
    }
    uint32_t lowPlace = 0, highPlace = 0;
    for (std::size_t i = 0; i < 256; ++i) {
        lowPlace += std::exchange(low[i], lowPlace);
        highPlace += std::exchange(high[i], highPlace);
    }
    std::vector<uint32_t> &byLow = work.byLow;
    std::vector<uint32_t> &order = work.order;
    byLow.resize(n);
    order.resize(n);
    for (uint32_t i = 0; i < n; ++i)
        byLow[low[costs[i] & 255u]++] = i;
    for (const uint32_t i : byLow)
        order[high[costs[i] >> 8]++] = i;
    voicings.reserve(n);
    for (const uint32_t i : order)
        voicings.push_back(found[i]);
}

std::vector<Voicing> filterVoicings(std::vector<Voicing> voicings, const VoicingFilter &filter)
{
    std::erase_if(voicings, [&filter](const Voicing &v) {
        if (filter.nearFret && std::abs(std::max<int>(v.lowestFret, 1) - *filter.nearFret) > 2)
            return true;
        if (filter.movableOnly
            && (v.lowestFret == 0
                || std::any_of(v.frets.begin(), v.frets.end(), [](int16_t f) { return f == 0; })))
            return true;
        return filter.hardest && v.difficulty() > *filter.hardest;
    });
    return voicings;
}

std::string noVoicingsReason(const Reading &chord, Spelling spelling)
{
    if (chord.type >= ChordVocabulary.size())
        return {};
    const std::string name = symbol(chord, spelling);
    const PitchClassSet tones = chordTones(chord.root, chord.type);
    if ((tones & (1u << chord.bass)) && namedSets(chord).count == 0) {
        const Readings readings = readChord({tones, chord.bass});
        if (!readings.empty())
            return "No fingering is read as " + name + ": its notes are read as "
                + symbol(readings.front(), spelling) + ".";
    }
    return "This tuning has no fingering of " + name + " within the five rows of a diagram.";
}
