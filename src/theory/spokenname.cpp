/*
 * Puts printed chord names into words and describes a fingering in one line of text.
 * spokenChordName() first tries the classic form, a Notes text followed by a ChordTypes suffix,
 * and then the chart symbol; a name that fits neither comes back unchanged. A name that both forms
 * can read therefore gets the classic words. describeDiagram() passes the printed name through it
 * and adds the frets.
 */
#include "spokenname.h"

#include "fingeringtext.h"
#include "tables.h"

#include <array>
#include <optional>
#include <utility>

namespace {

// Row p is how ChordTypes[p] is said.
constexpr std::array<std::string_view, 14> SpokenTypes {
    "",
    "major",
    "minor",
    "augmented",
    "diminished",
    "suspended fourth",
    "seventh",
    "minor seventh",
    "seventh augmented fifth",
    "seventh diminished fifth",
    "diminished seventh",
    "seventh suspended fourth",
    "sixth",
    "minor sixth",
};
// The two arrays are read with the same index, so a new chord type needs its words at the same
// row. This catches a missing row, but not a wrong order.
static_assert(SpokenTypes.size() == ChordTypes.size());

// How the chart suffixes of the readings' vocabulary (vocabulary.h) are said; the major chord
// has none.
constexpr std::pair<std::string_view, std::string_view> SpokenChartSuffixes[] {
    {"", ""},
    {"m", "minor"},
    {"5", "five"},
    {"7", "seventh"},
    {"m7", "minor seventh"},
    {"maj7", "major seventh"},
    {"sus4", "suspended fourth"},
    {"sus2", "suspended second"},
    {"dim", "diminished"},
    {"aug", "augmented"},
    {"6", "sixth"},
    {"m6", "minor sixth"},
    {"add9", "added ninth"},
    {"madd9", "minor added ninth"},
    {"7sus4", "seventh suspended fourth"},
    {"m7b5", "minor seventh flat five"},
    {"dim7", "diminished seventh"},
    {"mMaj7", "minor major seventh"},
    {"9", "ninth"},
    {"maj9", "major ninth"},
    {"m9", "minor ninth"},
    {"6/9", "six nine"},
    {"7b5", "seventh flat five"},
    {"7#5", "seventh sharp five"},
    {"7b9", "seventh flat nine"},
    {"7#9", "seventh sharp nine"},
    {"11", "eleventh"},
    {"m11", "minor eleventh"},
    {"13", "thirteenth"},
    {"add11", "added eleventh"},
    {"madd11", "minor added eleventh"},
    {"m6/9", "minor six nine"},
    {"9sus4", "ninth suspended fourth"},
    {"7#11", "seventh sharp eleven"},
    {"maj7#11", "major seventh sharp eleven"},
    {"mMaj9", "minor major ninth"},
    {"maj7#5", "major seventh sharp five"},
    {"7b13", "seventh flat thirteen"},
    {"9#5", "ninth sharp five"},
    {"m13", "minor thirteenth"},
    {"maj13", "major thirteenth"},
    {"maj11", "major eleventh"},
    {"9#11", "ninth sharp eleven"},
    {"9b5", "ninth flat five"},
    {"maj7b5", "major seventh flat five"},
    {"maj9#5", "major ninth sharp five"},
    {"7#5#9", "seventh sharp five sharp nine"},
    {"7#5b9", "seventh sharp five flat nine"},
    {"7b9#9", "seventh flat nine sharp nine"},
    {"13b9", "thirteenth flat nine"},
    {"13#9", "thirteenth sharp nine"},
};

// "C" -> "C", "C#" -> "C sharp", "D-" and "Db" -> "D flat".
std::string spokenNote(std::string_view note)
{
    std::string text(note.substr(0, 1));
    // Any second character but "#" is said as flat, which covers both "b" and "-"; callers must
    // pass nothing but a note name.
    if (note.size() > 1)
        text += note[1] == '#' ? " sharp" : " flat";
    return text;
}

// The length of the chart note name ("C", "F#", "Bb") that starts text, or 0.
std::size_t chartNoteLength(std::string_view text)
{
    if (text.empty() || text[0] < 'A' || text[0] > 'G')
        return 0;
    // A "b" right after the letter belongs to the note, so "Bb5" is the note Bb with suffix "5",
    // not B with "b5".
    return text.size() > 1 && (text[1] == '#' || text[1] == 'b') ? 2 : 1;
}

// Callers must test the optional, not the text: the major chord's empty suffix is a match whose
// words are empty, while an unknown suffix gives nothing.
std::optional<std::string_view> spokenChartSuffix(std::string_view suffix)
{
    for (const auto &[written, said] : SpokenChartSuffixes) {
        if (written == suffix)
            return said;
    }
    return std::nullopt;
}

// A chart symbol: root, suffix, and "/" with the bass for a slash chord ("Am7/G", "C6/9").
std::optional<std::string> spokenChartSymbol(std::string_view name)
{
    const std::size_t rootLength = chartNoteLength(name);
    if (rootLength == 0)
        return std::nullopt;
    std::string_view suffix = name.substr(rootLength);
    std::string_view bass;
    // The last slash is the one that can introduce a bass: "C6/9/E" splits into the suffix "6/9"
    // and the bass E, and is said "C six nine over E".
    if (const auto slash = suffix.rfind('/'); slash != std::string_view::npos) {
        // The text after the slash must be a note name from end to end and the part before it a
        // known suffix; otherwise the slash stays in the suffix. The test for empty text is needed
        // because a note length of 0 equals its size too.
        const std::string_view after = suffix.substr(slash + 1);
        // "6/9" is a suffix, not a chord over a bass "9".
        if (chartNoteLength(after) == after.size() && !after.empty()
            && spokenChartSuffix(suffix.substr(0, slash))) {
            bass = after;
            suffix = suffix.substr(0, slash);
        }
    }
    const auto said = spokenChartSuffix(suffix);
    // One unknown suffix rejects the whole symbol, so no half-spoken name is returned.
    if (!said)
        return std::nullopt;
    std::string spoken = spokenNote(name.substr(0, rootLength));
    if (!said->empty())
        spoken += ' ' + std::string(*said);
    if (!bass.empty())
        spoken += " over " + spokenNote(bass);
    return spoken;
}

} // namespace

std::string spokenChordName(std::string_view name)
{
    // The longest note name that starts the text: "A#/B-Maj" begins with "A#/B-", not "A".
    std::string_view note;
    for (std::size_t n = 1; n < Notes.size(); ++n) {
        // The whole of Notes is searched and a longer match replaces a shorter one, so the result
        // does not depend on the order of the rows. A name shorter than the row's text cannot
        // match, as substr() stops at its end.
        if (name.substr(0, Notes[n].size()) == Notes[n] && Notes[n].size() > note.size())
            note = Notes[n];
    }
    const std::string_view suffix = name.substr(note.size());
    std::string_view type;
    // Row 0 has no words and is skipped; an empty suffix skips the search and leaves type empty.
    for (std::size_t p = 1; p < ChordTypes.size() && !suffix.empty(); ++p) {
        if (suffix == ChordTypes[p])
            type = SpokenTypes[p];
    }
    // The whole name goes to the chart reading, not the rest after the note, because the two may
    // split it differently: in "Ab7" the classic note is just "A", while the chart root is "Ab".
    if (note.empty() || (!suffix.empty() && type.empty()))
        return spokenChartSymbol(name).value_or(std::string(name));

    std::string spoken;
    // A slash inside the note parts the two names of one black key and is no bass: "A#/B-" is said
    // "A sharp or B flat".
    if (const auto slash = note.find('/'); slash != std::string_view::npos)
        spoken = spokenNote(note.substr(0, slash)) + " or " + spokenNote(note.substr(slash + 1));
    else
        spoken = spokenNote(note);
    if (!type.empty())
        spoken += ' ' + std::string(type);
    return spoken;
}

std::string describeDiagram(const Fingering &fingering, std::string_view printedName)
{
    std::string text = printedName.empty() ? "No chord name" : spokenChordName(printedName);
    text += ':';
    // A negative fret prints as x: frets -1 3 2 0 1 0 named C with top fret 1 give "C: x 3 2 0 1
    // 0, top fret 1".
    for (int16_t fret : absoluteFrets(fingering))
        text += fret < 0 ? std::string(" x") : ' ' + std::to_string(fret);
    return text + ", top fret " + std::to_string(fingering.TopFret);
}
