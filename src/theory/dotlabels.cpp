/*
 * Gives the dots of a chord diagram their text, a spelled note or an interval, and marks those on
 * the root. dotLabels turns the fingering into one pitch class per string, then settles a root:
 * the one in the chord's name if it sounds, else one from readChord. The sounding tones are then
 * counted from that root, because intervalName chooses between names such as 9 and 2 by what else
 * sounds, and spelledNote takes its letter from the interval's name. A class of -1 stands for a
 * string that gives no tone.
 */
#include "dotlabels.h"

#include "readings.h"
#include "tables.h"

#include <array>
#include <cstdlib>

namespace {

// Letters A..G and the pitch classes of their natural notes.
constexpr std::array<PitchClass, 7> NaturalOf {0, 2, 3, 5, 7, 8, 10};
constexpr std::string_view Letters = "ABCDEFG";

// Bit n of a ToneSet stands for n semitones above whatever the set is counted from: pitch class 0
// in setOf, the root in intervalName.
bool has(ToneSet tones, int semitones)
{
    return (tones >> semitones) & 1u;
}

// How many letters above the root an interval's name stands: a ninth is a second, an eleventh a
// fourth, a thirteenth a sixth.
int lettersAbove(std::string_view interval)
{
    // The last character is enough to tell the degrees apart, whatever accidental leads, except
    // that 3 and 13 both end in '3'.
    const char degree = interval.back();
    switch (degree) {
    case '9':
    case '2':
        return 1;
    case '3':
        return interval.size() >= 2 && interval[interval.size() - 2] == '1' ? 5 : 2;
    case '1':
    case '4':
        return 3;
    case '5':
        return 4;
    case '6':
        return 5;
    case '7':
        return 6;
    default:
        return 0; // R
    }
}

NamedRoot rootAsCharts(PitchClass pitchClass)
{
    const std::string_view name = noteName(pitchClass, Spelling::Charts);
    const int accidental = name.size() < 2 ? 0 : (name[1] == '#' ? 1 : -1);
    return {pitchClass, static_cast<int>(Letters.find(name[0])), accidental};
}

// The remainder of a negative number is negative in C++, so 12 is added before the second one: -3
// becomes 9.
PitchClass plus(PitchClass pitchClass, int semitones)
{
    return static_cast<PitchClass>(((pitchClass + semitones) % 12 + 12) % 12);
}

// The rows of the fingering that sound, as pitch classes; -1 where nothing sounds.
PerString<int> soundingClasses(const Fingering &fingering, const Instrument &instrument,
                               const OpenClasses &open, int raise)
{
    const int strings = std::min<int>(fingering.Strings, static_cast<int>(open.size()));
    PerString<int> classes(strings, -1);
    for (int s = 1; s <= strings; ++s) {
        const int16_t row = fingering.Frets[s];
        const PitchClass openClass = open[static_cast<std::size_t>(s - 1)];
        if (row == Fingering::Muted || openClass < 0 || row > Fingering::Rows)
            continue;
        const int start =
            s <= instrument.strings() ? instrument.startFret[static_cast<std::size_t>(s - 1)] : 0;
        const int fret = row == Fingering::Open ? 0 : fingering.TopFret + row - 1;
        // A string that starts at a later fret has nothing to press at or below its start.
        if (fret > 0 && fret <= start)
            continue;
        // Frets count from the string's own start: with a start of 5, fret 7 raises the open note
        // by 2. An open string gets only the capo's raise.
        classes[static_cast<std::size_t>(s - 1)] =
            plus(openClass, fret - (fret > 0 ? start : 0) + raise);
    }
    return classes;
}

ToneSet setOf(const PerString<int> &classes)
{
    ToneSet set = 0;
    for (const int pitchClass : classes) {
        if (pitchClass >= 0)
            set = static_cast<ToneSet>(set | (1u << pitchClass));
    }
    return set;
}

// A text that is no note name keeps -1, which soundingClasses then treats as a silent string.
template<typename Text> OpenClasses classesOfTexts(const PerString<Text> &notes)
{
    OpenClasses classes(static_cast<int>(notes.size()), -1);
    for (std::size_t s = 0; s < notes.size(); ++s) {
        if (const auto pitchClass = parseNoteName(notes[s]))
            classes[s] = *pitchClass;
    }
    return classes;
}

} // namespace

OpenClasses openClassesOf(const OpenStrings &notes)
{
    return classesOfTexts(notes);
}

OpenClasses openClassesOf(const PerString<std::string> &notes)
{
    return classesOfTexts(notes);
}

OpenClasses openClassesOf(const StringPitches &pitches)
{
    OpenClasses classes(static_cast<int>(pitches.size()), -1);
    for (std::size_t s = 0; s < pitches.size(); ++s)
        classes[s] = pitchClassOf(pitches[s]);
    return classes;
}

std::optional<NamedRoot> rootOfName(std::string_view name)
{
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
        name.remove_prefix(1);
    if (name.empty())
        return std::nullopt;
    // The classic names' black keys carry both names; charts pick one.
    for (PitchClass p = 0; p < 12; ++p) {
        const std::string_view classic = Notes[static_cast<std::size_t>(p + 1)];
        // One-letter names are skipped here, or "A" would match the front of "A#". The two-name
        // texts must come before the single letters, which would read "A#/B-" as A sharp whatever
        // charts prefer.
        if (classic.size() > 1 && name.substr(0, classic.size()) == classic)
            return rootAsCharts(p);
    }
    const auto letter = Letters.find(name.front());
    if (letter == std::string_view::npos)
        return std::nullopt;
    int accidental = 0;
    if (name.size() > 1 && name[1] == '#')
        accidental = 1;
    else if (name.size() > 1 && (name[1] == 'b' || name[1] == '-'))
        accidental = -1;
    return NamedRoot {plus(NaturalOf[letter], accidental), static_cast<int>(letter), accidental};
}

// Here `tones` must be counted from the root, not from A. The third, fifth and seventh present
// decide whether a tone is named as an extension, an alteration or a plain degree.
std::string_view intervalName(int semitones, ToneSet tones)
{
    const bool third = has(tones, 3) || has(tones, 4);
    const bool fifth = has(tones, 7);
    const bool seventh = has(tones, 10) || has(tones, 11);
    switch (((semitones % 12) + 12) % 12) {
    case 0:
        return "R";
    case 1:
        return "b9";
    case 2:
        return third ? "9" : "2";
    case 3:
        // Beside a major third, the tone three semitones up can't be the chord's third as well, so
        // it becomes the sharp ninth.
        return has(tones, 4) ? "#9" : "b3";
    case 4:
        return "3";
    case 5:
        return third ? "11" : "4";
    case 6:
        return fifth ? "#11" : "b5";
    case 7:
        return "5";
    case 8:
        // With a major third and no perfect fifth, this tone stands in for the fifth, even when a
        // seventh sounds.
        if (!fifth && has(tones, 4))
            return "#5";
        return seventh ? "b13" : "b6";
    case 9:
        // In a diminished seventh chord (0, 3, 6, 9) this tone is the seventh, so spelledNote
        // counts six letters up, not five.
        if (has(tones, 3) && has(tones, 6) && !fifth && !seventh)
            return "bb7";
        return seventh ? "13" : "6";
    case 10:
        return "b7";
    default:
        return "7";
    }
}

std::string spelledNote(const NamedRoot &root, int semitones, ToneSet tones)
{
    const PitchClass pitchClass = plus(root.pitchClass, semitones);
    // The interval fixes the letter first and the accidental makes up the difference. For D
    // (letter 3, class 5) and a major third, the letter is F (class 8) and the tone is class 9,
    // giving F#.
    const int letter = (root.letter + lettersAbove(intervalName(semitones, tones))) % 7;
    int accidental = pitchClass - NaturalOf[static_cast<std::size_t>(letter)];
    // Wraps the difference to the near side: the minor third of F is class 11 on the letter A
    // (class 0), and 11 becomes -1, so Ab.
    accidental = ((accidental + 6) % 12 + 12) % 12 - 6; // -6..5
    const char name = Letters[static_cast<std::size_t>(letter)];
    const bool awkward = (accidental == -1 && (name == 'C' || name == 'F'))
        || (accidental == 1 && (name == 'E' || name == 'B'));
    // Double accidentals and Cb, Fb, E# and B# give way to an ordinary name for the same pitch,
    // sharp or flat as the root is.
    if (std::abs(accidental) > 1 || awkward) {
        const Spelling spelling = root.accidental > 0 ? Spelling::Sharps
            : root.accidental < 0                     ? Spelling::Flats
                                                      : Spelling::Charts;
        return std::string(noteName(pitchClass, spelling));
    }
    std::string text(1, name);
    if (accidental != 0)
        text += accidental > 0 ? '#' : 'b';
    return text;
}

PerString<DotLabel> dotLabels(const Fingering &fingering, const Instrument &instrument,
                              const OpenClasses &open, int capo, std::string_view name,
                              DotLabels kind)
{
    PerString<int> classes = soundingClasses(fingering, instrument, open, capo);
    PerString<DotLabel> labels(static_cast<int>(classes.size()), {});
    ToneSet tones = setOf(classes);
    if (tones == 0)
        return labels;

    std::optional<NamedRoot> root = rootOfName(name);
    if (root && !has(tones, root->pitchClass)) {
        // A capo's shape is named as if none were on: its dots say what the shape holds.
        const PerString<int> shape = soundingClasses(fingering, instrument, open, 0);
        // With capo 2, a C shape sounds D, F# and A, which lack the C of its name; the shape's own
        // classes hold it, so both classes and tones switch to the shape.
        if (capo != 0 && has(setOf(shape), root->pitchClass)) {
            classes = shape;
            tones = setOf(shape);
        } else {
            root.reset();
        }
    }
    if (!root) {
        Sounding sounding;
        sounding.pitchClasses = tones;
        sounding.plainFirst = !instrument.namesBass;
        // Strings run from the lowest, so the first one that sounds is the bass.
        for (const int pitchClass : classes) {
            if (pitchClass >= 0) {
                sounding.bass = static_cast<PitchClass>(pitchClass);
                break;
            }
        }
        const Readings readings = readChord(sounding);
        // If readChord finds no chord, the bass serves as the root.
        root = rootAsCharts(readings.empty() ? sounding.bass : readings.front().root);
    }

    // The chord's tones as intervals above its root.
    ToneSet above = 0;
    // Recounts the tones from the root: D, F# and A (5, 9, 0) over root 5 become 0, 4 and 7.
    for (int p = 0; p < 12; ++p) {
        if (has(tones, p))
            above = static_cast<ToneSet>(
                above | (1u << plus(static_cast<PitchClass>(p), -root->pitchClass)));
    }
    for (std::size_t s = 0; s < classes.size(); ++s) {
        const int16_t row = fingering.Frets[s + 1];
        // A row below 1 gets no label, though an open string's tone has already counted towards
        // the root and the interval names.
        if (classes[s] < 0 || row < 1)
            continue;
        const int semitones = plus(static_cast<PitchClass>(classes[s]), -root->pitchClass);
        DotLabel &label = labels[s];
        label.root = semitones == 0;
        if (kind == DotLabels::Notes)
            label.text = spelledNote(*root, semitones, above);
        else if (kind == DotLabels::Intervals)
            label.text = std::string(intervalName(semitones, above));
    }
    return labels;
}
