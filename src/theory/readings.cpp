#include "readings.h"

#include "tables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <tuple>
#include <vector>

namespace {

constexpr ToneSet AllTones = 0xFFF;

// Turns the set round the circle of twelve: bits shifted past bit 11 come back at the bottom
// through the right shift. {0, 4, 7} up 9 becomes {9, 1, 4}. The set must hold no bit above 11, as
// the right shift could bring it into the result.
ToneSet rotateUp(ToneSet set, int steps)
{
    // The remainder of a negative number is not positive in C++, so 12 is added before the second
    // remainder: -7 becomes 5.
    steps = ((steps % 12) + 12) % 12;
    return static_cast<ToneSet>(((set << steps) | (set >> (12 - steps))) & AllTones);
}

// Every pitch-class set that holds pitch class 0, with its readings over a bass on 0; a set
// over any other bass is this table's set turned down to 0.
struct Table
{
    std::vector<Readings::Entry> entries;
    // One slot more than there are sets, so that set 4095 finds its end like the others.
    std::array<uint32_t, 4097> first {}; // entries of set s: first[s] .. first[s + 1]
};

// The same lists with each slash reading preceded by its plain chord, where that is not listed
// before it already.
Table plainFirst(const Table &table)
{
    Table plain;
    for (unsigned set = 0; set <= AllTones; ++set) {
        plain.first[set] = static_cast<uint32_t>(plain.entries.size());
        // Where this set's own list starts, so the search below does not look into the entries of
        // earlier sets.
        const auto begin = plain.entries.size();
        for (uint32_t i = table.first[set]; i < table.first[set + 1]; ++i) {
            const Readings::Entry &e = table.entries[i];
            if (e.rootAbove != 0) {
                const bool listed =
                    std::any_of(plain.entries.begin() + static_cast<std::ptrdiff_t>(begin),
                                plain.entries.end(), [&e](const Readings::Entry &p) {
                                    return p.plain && p.rootAbove == e.rootAbove && p.type == e.type
                                        && p.omitted == e.omitted;
                                });
                if (!listed)
                    plain.entries.push_back({e.rootAbove, e.type, e.omitted, true});
            }
            // The plain twin differs only in its flag, which makes Readings::at() use the root as
            // the bass: Am/C becomes Am, then Am/C.
            plain.entries.push_back(e);
        }
    }
    plain.first[4096] = static_cast<uint32_t>(plain.entries.size());
    return plain;
}

// Tuples compare from left to right and false sorts before true, so the order of these parts is
// the order of the ranking rules.
auto rankKey(const Readings::Entry &e)
{
    const ChordType &type = ChordVocabulary[e.type];
    return std::make_tuple(e.omitted != 0, e.rootAbove != 0, type.rank, std::popcount(e.omitted),
                           e.type, e.rootAbove);
}

bool isJazz(const Readings::Entry &e)
{
    return ChordVocabulary[e.type].rank >= JazzRank;
}

// Drops the jazz readings that would push a plainer one down (see readings.h). Dropping rather
// than moving them keeps rules 1 to 3 from each reading to the next.
void keepPlainFirst(std::vector<Readings::Entry> &ranked)
{
    const auto plain =
        std::find_if(ranked.begin(), ranked.end(), [](const auto &e) { return !isJazz(e); });
    // With jazz readings alone there is nothing to protect, and the list stays as ranked.
    if (plain == ranked.end())
        return;
    const auto plainOnBass = std::find_if(
        plain, ranked.end(), [](const auto &e) { return !isJazz(e) && e.rootAbove == 0; });
    // With no plainer reading on the bass, a jazz reading rooted there may lead, and only jazz
    // slash readings ahead of the first plainer one go. Otherwise every jazz reading ahead of
    // plainOnBass goes, slash or not.
    const bool mayLead = plainOnBass == ranked.end();
    const auto dropped = [&](auto at) {
        return isJazz(*at) && (mayLead ? at < plain && at->rootAbove != 0 : at < plainOnBass);
    };
    std::size_t kept = 0;
    // Moves the kept readings forward in place. kept never passes at, so nothing is overwritten
    // before it is read, and dropped() uses the two found iterators only as positions.
    for (auto at = ranked.begin(); at != ranked.end(); ++at) {
        if (!dropped(at))
            ranked[kept++] = *at;
    }
    ranked.resize(kept);
}

// Every type on every root whose tones, less any choice of those it may leave out, still hold
// the bass (0) and the root: found from the types, a few sets each, rather than by trying every
// type on every set, so that the first naming of a program builds the table in little time.
Table buildTable()
{
    struct Found
    {
        ToneSet set;
        Readings::Entry entry;
    };
    std::vector<Found> found;
    for (uint8_t root = 0; root < 12; ++root) {
        for (uint8_t t = 0; t < ChordVocabulary.size(); ++t) {
            const ToneSet tones = rotateUp(ChordVocabulary[t].intervals, root);
            const auto mayMiss =
                static_cast<ToneSet>(tones & rotateUp(ChordVocabulary[t].omittable, root));
            // Every subset of mayMiss, the empty one first.
            ToneSet missing = 0;
            do {
                const auto set = static_cast<ToneSet>(tones & ~missing);
                if ((set & 1u) && (set & (1u << root)))
                    found.push_back({set, {root, t, rotateUp(missing, -root)}});
                missing = static_cast<ToneSet>((missing - mayMiss) & mayMiss);
            } while (missing != 0);
        }
    }
    // By set, each set's readings ranked; then the jazz readings that would push a plainer one
    // down are left out.
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        return std::make_tuple(a.set, rankKey(a.entry)) < std::make_tuple(b.set, rankKey(b.entry));
    });
    Table table;
    std::vector<Readings::Entry> ranked;
    auto next = found.begin();
    for (unsigned set = 0; set <= AllTones; ++set) {
        table.first[set] = static_cast<uint32_t>(table.entries.size());
        ranked.clear();
        for (; next != found.end() && next->set == set; ++next)
            ranked.push_back(next->entry);
        keepPlainFirst(ranked);
        table.entries.insert(table.entries.end(), ranked.begin(), ranked.end());
    }
    table.first[4096] = static_cast<uint32_t>(table.entries.size());
    return table;
}

// The local static is built by the first call; C++ makes other threads that arrive meanwhile wait
// for it.
const Table &table()
{
    static const Table built = buildTable();
    return built;
}

const Table &plainFirstTable()
{
    static const Table built = plainFirst(table());
    return built;
}

} // namespace

Sounding soundingOf(const Fingering &fingering, const OpenStrings &openNotes)
{
    return soundingOf(fingering, OpenNoteClasses(openNotes));
}

Sounding soundingOf(const Fingering &fingering, const OpenNoteClasses &openNotes)
{
    const auto [mask, bass] = soundingClasses(fingering, openNotes);
    Sounding sounding;
    sounding.pitchClasses = static_cast<PitchClassSet>(mask);
    sounding.bass = static_cast<PitchClass>(bass);
    return sounding;
}

Sounding soundingOf(const Fingering &fingering, const StringTuning &tuning)
{
    Sounding sounding;
    sounding.plainFirst = !tuning.instrument->namesBass;
    const bool byString = tuning.instrument->bassByString;
    // Must start above any pitch a string can give, so that the first sounding string sets the
    // bass.
    int lowest = 1000;
    const int strings = std::min<int>(fingering.Strings, tuning.strings());
    // soundingPitch, inline: this runs for every fingering that velvane-chord names.
    const Instrument &instrument = *tuning.instrument;
    for (int s = 1; s <= strings; ++s) {
        const int16_t v = fingering.Frets[s];
        if (v == Fingering::Muted)
            continue;
        // Fret values count from the top fret, which is 1: TopFret 5 with value 3 is fret 7.
        const int fret = v == Fingering::Open ? 0 : fingering.TopFret + v - 1;
        const int start = instrument.startFret[static_cast<std::size_t>(s - 1)];
        if (fret < 0 || (fret > 0 && fret <= start))
            continue;
        // A short string's open note sounds at its start: with start 5, fret 6 is one semitone
        // above it.
        const int pitch = tuning.open[static_cast<std::size_t>(s - 1)] + (fret ? fret - start : 0);
        const PitchClass pitchClass = pitchClassOf(pitch);
        // By string, only the first sounding string finds the bass still negative. By pitch, the
        // strict comparison leaves a tie with the earlier string.
        if (byString ? sounding.bass < 0 : pitch < lowest) {
            sounding.bass = pitchClass;
            lowest = pitch;
        }
        sounding.pitchClasses =
            static_cast<PitchClassSet>(sounding.pitchClasses | (1u << pitchClass));
    }
    return sounding;
}

Readings readChord(const Sounding &sounding)
{
    // The range tests stand first because a shift by a negative bass is undefined.
    if (sounding.bass < 0 || sounding.bass > 11 || !(sounding.pitchClasses & (1u << sounding.bass)))
        return {};
    const Table &t = sounding.plainFirst ? plainFirstTable() : table();
    // Turned down to the bass without rotateUp's modulo: the bass is 0..11 here.
    const unsigned set = sounding.pitchClasses & AllTones;
    const unsigned bass = static_cast<unsigned>(sounding.bass);
    // C E G over E is {3, 7, 10} with bass 7 and becomes {0, 3, 8}. For bass 0 the left shift by
    // 12 falls outside the mask.
    const unsigned overBass = ((set >> bass) | (set << (12 - bass))) & AllTones;
    const uint32_t first = t.first[overBass];
    return {t.entries.data() + first, t.first[overBass + 1] - first, sounding.bass};
}

std::vector<Reading> readChordOverBass(const Sounding &sounding)
{
    const Readings readings = readChord(sounding);
    std::vector<Reading> all;
    for (const Reading &r : readings) {
        if (!r.omitted)
            all.push_back(r);
    }
    if (sounding.bass >= 0 && sounding.bass <= 11) {
        const auto above =
            static_cast<PitchClassSet>(sounding.pitchClasses & ~(1u << sounding.bass) & AllTones);
        // Start of the second group, so the sort below leaves the complete readings in front.
        const std::size_t first = all.size();
        for (PitchClass root = 0; root < 12 && std::popcount(above) >= 2; ++root) {
            if (!(above & (1u << root)))
                continue;
            // Each root is taken as the bass of the remaining notes, so chords built on it come
            // back without a slash. As none leaves a tone out, the real bass is no tone of them
            // and they repeat nothing from the first group.
            for (const Reading &r : readChord({above, root})) {
                if (!r.isSlash() && !r.omitted)
                    all.push_back({r.root, r.type, sounding.bass, 0});
            }
        }
        std::stable_sort(all.begin() + static_cast<std::ptrdiff_t>(first), all.end(),
                         [](const Reading &a, const Reading &b) {
                             return ChordVocabulary[a.type].rank < ChordVocabulary[b.type].rank;
                         });
    }
    for (const Reading &r : readings) {
        if (r.omitted)
            all.push_back(r);
    }
    return all;
}

std::vector<Reading> nameAsReadings(const Sounding &sounding)
{
    const Readings readings = readChord(sounding);
    std::vector<Reading> all(readings.begin(), readings.end());
    // A plain-first sounding has an unslashed chord on top, so its list is returned unchanged.
    if (all.empty() || !all.front().isSlash())
        return all;
    const Reading top = all.front();
    // D7/C has root 5 and bass 3, which gives 10, the minor seventh. The other accepted steps are
    // the ninth (2), the sixth (9) and the major seventh (11).
    const int bassStep = (top.bass - top.root + 12) % 12;
    if (bassStep != 2 && bassStep != 9 && bassStep != 10 && bassStep != 11)
        return all;
    const ChordType &type = ChordVocabulary[top.type];
    // Taking 10 out of D7's {0, 4, 7, 10} leaves {0, 4, 7}, for which the loop seeks a row with
    // exactly these intervals.
    const auto above = static_cast<ToneSet>(type.intervals & ~(1u << bassStep));
    if (std::popcount(above) < 3)
        return all;
    for (uint8_t t = 0; t < ChordVocabulary.size(); ++t) {
        if (ChordVocabulary[t].intervals == above) {
            // Tones missing from the top reading are missing here too, so the smaller chord's type
            // must also allow their absence.
            if (!(top.omitted & ~ChordVocabulary[t].omittable))
                all.insert(all.begin() + 1, Reading {top.root, t, top.bass, top.omitted});
            break;
        }
    }
    return all;
}

PitchClassSet chordTones(PitchClass root, uint8_t type)
{
    if (type >= ChordVocabulary.size())
        return 0;
    return rotateUp(ChordVocabulary[type].intervals, root);
}

std::string symbol(const Reading &reading, Spelling spelling)
{
    std::string text(noteName(reading.root, spelling));
    if (reading.type < ChordVocabulary.size())
        text += ChordVocabulary[reading.type].suffix;
    if (reading.isSlash()) {
        text += '/';
        text += bassName(reading.root, reading.bass, spelling);
    }
    return text;
}

std::string omissions(const Reading &reading)
{
    // Degrees of the tones that a row may leave out: the fifth, the ninth and the eleventh.
    static constexpr std::array<std::pair<int, const char *>, 3> degrees {{
        {7, "5"},
        {2, "9"},
        {5, "11"},
    }};
    std::string text;
    // The order of the table is the order of the text, so the fifth is named before the ninth
    // although its bit is higher.
    for (const auto &[step, degree] : degrees) {
        if (!(reading.omitted & (1u << step)))
            continue;
        text += text.empty() ? "no " : ", ";
        text += degree;
    }
    return text;
}

std::string chartName(const Sounding &sounding, Spelling spelling)
{
    const Readings readings = readChord(sounding);
    if (!readings.empty())
        return symbol(readings.front(), spelling);
    // A lone note has no reading but still gets its name; two or more notes without a reading give
    // an empty text.
    if (sounding.bass >= 0 && std::popcount(sounding.pitchClasses) == 1)
        return std::string(noteName(sounding.bass, spelling));
    return {};
}
