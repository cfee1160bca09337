/*
 * Holds the instrument rows with their tunings and converts between typed notes, pitch numbers,
 * frets and millimetres. The rows view the tuning arrays above them, and callers get references or
 * pointers into the one static table, so nothing here is owned or freed by a caller. Typed tunings
 * are trimmed, split and then read name by name: a name with an octave is taken as an exact pitch,
 * one without is placed near the instrument's first tuning. Failures come back as empty optionals,
 * with a message only where the caller passes a place for it.
 */
#include "instrument.h"

#include "tables.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Open pitches, string 1 (the leftmost in a diagram) first.
constexpr InstrumentTuning GuitarTunings[] {
    {Tunings[0][0], {40, 45, 50, 55, 59, 64}}, // E2 A2 D3 G3 B3 E4
    {Tunings[1][0], {38, 45, 50, 55, 59, 64}},
    {Tunings[2][0], {38, 43, 50, 55, 59, 62}},
    {Tunings[3][0], {40, 47, 52, 56, 59, 64}},
};
// In each of these arrays the first row is what standardPitches() returns, so it also sets the
// octaves that typed note names are pulled towards. Each row needs as many pitches as the
// instrument's startFret has entries, since both are indexed by the same string number.
constexpr InstrumentTuning SevenStringTunings[] {
    {"Standard (BEADGBE)", {35, 40, 45, 50, 55, 59, 64}},
    {"Drop A (AEADGBE)", {33, 40, 45, 50, 55, 59, 64}},
};
constexpr InstrumentTuning EightStringTunings[] {
    {"Standard (F#BEADGBE)", {30, 35, 40, 45, 50, 55, 59, 64}},
    {"Drop E (EBEADGBE)", {28, 35, 40, 45, 50, 55, 59, 64}},
};
constexpr InstrumentTuning BaritoneTunings[] {
    {"Standard (BEADF#B)", {35, 40, 45, 50, 54, 59}},
    {"A (ADGCEA)", {33, 38, 43, 48, 52, 57}},
};
constexpr InstrumentTuning BassTunings[] {
    {"Standard (EADG)", {28, 33, 38, 43}},
    {"Drop D (DADG)", {26, 33, 38, 43}},
};
constexpr InstrumentTuning FiveStringBassTunings[] {
    {"Standard (BEADG)", {23, 28, 33, 38, 43}},
};
constexpr InstrumentTuning UkuleleTunings[] {
    {"Standard (gCEA)", {67, 60, 64, 69}},
    {"D (aDF#B)", {69, 62, 66, 71}},
};
constexpr InstrumentTuning LowGUkuleleTunings[] {
    {"Low G (GCEA)", {55, 60, 64, 69}},
};
constexpr InstrumentTuning BaritoneUkuleleTunings[] {
    {"Standard (DGBE)", {50, 55, 59, 64}},
};
constexpr InstrumentTuning MandolinTunings[] {
    {"Standard (GDAE)", {55, 62, 69, 76}},
};
constexpr InstrumentTuning TenorBanjoTunings[] {
    {"Standard (CGDA)", {48, 55, 62, 69}},
    {"Irish (GDAE)", {43, 50, 57, 64}},
};
// The first pitch belongs to the short string and is what it sounds at its start fret, not at the
// nut; soundingPitch() subtracts that start.
constexpr InstrumentTuning BanjoTunings[] {
    {"Open G (gDGBD)", {67, 50, 55, 59, 62}},
    {"Double C (gCGCD)", {67, 48, 55, 60, 62}},
    {"Open D (f#DF#AD)", {66, 50, 54, 57, 62}},
};

// Scale lengths are the common ones: 25.5" guitar, 27" baritone and 8-string, 34" bass, a
// concert ukulele, a tenor ukulele for low G, 26.25" 5-string and 23" tenor banjo.
const std::array<Instrument, 12> Instruments {{
    {"guitar", "Guitar", {0, 0, 0, 0, 0, 0}, 648, true, true, GuitarTunings},
    {"7-string-guitar",
     "7-string guitar",
     {0, 0, 0, 0, 0, 0, 0},
     648,
     true,
     false,
     SevenStringTunings},
    {"8-string-guitar",
     "8-string guitar",
     {0, 0, 0, 0, 0, 0, 0, 0},
     686,
     true,
     false,
     EightStringTunings},
    {"baritone-guitar", "Baritone guitar", {0, 0, 0, 0, 0, 0}, 686, true, false, BaritoneTunings},
    {"bass", "Bass", {0, 0, 0, 0}, 864, true, false, BassTunings},
    {"5-string-bass", "5-string bass", {0, 0, 0, 0, 0}, 864, true, false, FiveStringBassTunings},
    {"ukulele", "Ukulele", {0, 0, 0, 0}, 380, false, false, UkuleleTunings},
    {"ukulele-low-g", "Ukulele low G", {0, 0, 0, 0}, 430, false, false, LowGUkuleleTunings},
    {"baritone-ukulele",
     "Baritone ukulele",
     {0, 0, 0, 0},
     483,
     false,
     false,
     BaritoneUkuleleTunings},
    {"mandolin", "Mandolin", {0, 0, 0, 0}, 350, false, false, MandolinTunings},
    {"tenor-banjo", "Tenor banjo", {0, 0, 0, 0}, 580, false, false, TenorBanjoTunings},
    {"banjo", "5-string banjo", {5, 0, 0, 0, 0}, 670, false, false, BanjoTunings},
}};

// The result is always false; a null error just drops the message.
bool fail(std::string *error, std::string message)
{
    if (error)
        *error = std::move(message);
    return false;
}

std::string quoted(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

// "G4", "c#3", "Bb2", "E-1" (octave -1 is MIDI's lowest): a letter, an optional accidental and
// the octave.
std::optional<Pitch> parsePitch(std::string_view text)
{
    // Semitones above C, because octave numbers change at C: A and B are 9 and 11, not 0 and 2.
    static constexpr int naturalFromC[7] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    if (text.empty())
        return std::nullopt;
    // Clearing bit 0x20 turns ASCII lower case into upper case; only a to g and A to G land in the
    // range tested next.
    const char letter = static_cast<char>(text[0] & ~0x20);
    if (letter < 'A' || letter > 'G')
        return std::nullopt;
    int semitone = naturalFromC[letter - 'A'];
    std::size_t i = 1;
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        semitone += text[i] == '#' ? 1 : -1;
        ++i;
    }
    int octave = 0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), octave);
    // from_chars stops at the first character that is not part of the number, so the end must be
    // checked as well: "G4x" would otherwise pass as G4.
    if (ec != std::errc() || end != text.data() + text.size() || i == text.size())
        return std::nullopt;
    // Octaves -1..9 hold every pitch there is; past them the sum below would overflow.
    if (octave < -1 || octave > 9)
        return std::nullopt;
    // The accidental may carry semitone to -1 or 12, which crosses the octave correctly: Cb4 is 60
    // - 1 = 59, the same pitch as B3.
    const int pitch = 12 * (octave + 1) + semitone;
    // The octave limits alone are not enough: G9 is 127 and fits, G#9 is 128 and Cb-1 is -1.
    if (pitch < 0 || pitch > 127)
        return std::nullopt;
    return static_cast<Pitch>(pitch);
}

bool endsInDigit(std::string_view text)
{
    return !text.empty() && text.back() >= '0' && text.back() <= '9';
}

} // namespace

std::span<const Instrument> instruments()
{
    return Instruments;
}

// Depends on the guitar staying the first row; a default StringTuning is built from it.
const Instrument &guitar()
{
    return Instruments.front();
}

// The pointer is to the table's own row. StringTuning compares instruments by address, so a copied
// row would count as a different instrument.
const Instrument *findInstrument(std::string_view id)
{
    for (const Instrument &instrument : Instruments) {
        if (instrument.id == id)
            return &instrument;
    }
    return nullptr;
}

std::string instrumentIds()
{
    std::string text;
    for (const Instrument &instrument : Instruments) {
        if (!text.empty())
            text += ", ";
        text += instrument.id;
    }
    return text;
}

Pitch nearestPitch(PitchClass pitchClass, Pitch near)
{
    // The remainder can be negative, hence the added 12. For D (5) near E4 (64, class 7), -2
    // becomes 10, and the next line gives 64 + 10 - 12 = 62.
    const int up = ((pitchClass - pitchClassOf(near)) % 12 + 12) % 12; // 0..11 above `near`
    const int pitch = up <= 5 ? near + up : near + up - 12;
    // The table's first tunings span 23 to 76, so with those as `near` the result stays within 17
    // to 81 and the clamp changes nothing.
    return static_cast<Pitch>(std::clamp(pitch, 0, 127));
}

std::optional<int> soundingPitch(const StringTuning &tuning, int s, int fret)
{
    if (s < 0 || s >= tuning.strings() || fret < 0)
        return std::nullopt;
    const int start = tuning.instrument->startFret[static_cast<std::size_t>(s)];
    // Tested before the start fret, so a short string can still sound open.
    if (fret == 0)
        return tuning.open[static_cast<std::size_t>(s)];
    // The start fret itself gives nothing, in step with pressable(): that note is asked for as
    // fret 0.
    if (fret <= start)
        return std::nullopt;
    // On the banjo's short string fret 7 gives 67 + 7 - 5 = 69.
    return tuning.open[static_cast<std::size_t>(s)] + fret - start;
}

std::string pitchName(Pitch pitch, Spelling spelling)
{
    return std::string(noteName(pitchClassOf(pitch), spelling)) + std::to_string(pitch / 12 - 1);
}

std::optional<StringTuning> parseStringTuning(std::string_view text, const Instrument &instrument,
                                              std::string *error)
{
    text = trimTuningText(text, error);
    if (text.empty())
        return std::nullopt;
    const std::vector<std::string_view> names = splitNoteNames(text);
    const auto strings = static_cast<std::size_t>(instrument.strings());
    if (names.size() != strings) {
        fail(error,
             quoted(text) + " gives " + std::to_string(names.size()) + " strings, not "
                 + std::string(countWord(strings)));
        return std::nullopt;
    }
    StringTuning tuning {&instrument, instrument.standardPitches()};
    for (std::size_t s = 0; s < strings; ++s) {
        // Decided per name, so "G4 C E A" may mix both forms.
        if (endsInDigit(names[s])) {
            const auto pitch = parsePitch(names[s]);
            if (!pitch) {
                fail(error, quoted(names[s]) + " is not a note name with its octave");
                return std::nullopt;
            }
            tuning.open[s] = *pitch;
            continue;
        }
        const auto pitchClass = parseNoteName(names[s]);
        if (!pitchClass) {
            fail(error, quoted(names[s]) + " is not a note name");
            return std::nullopt;
        }
        // The same "G" becomes 67 on the standard ukulele and 55 on the low G one.
        tuning.open[s] = nearestPitch(*pitchClass, instrument.standardPitches()[s]);
    }
    return tuning;
}

std::optional<StringTuning> tuningFromNotes(const Instrument &instrument,
                                            std::span<const std::string_view> notes)
{
    if (notes.size() != static_cast<std::size_t>(instrument.strings()))
        return std::nullopt;
    StringTuning tuning {&instrument, instrument.standardPitches()};
    for (std::size_t s = 0; s < notes.size(); ++s) {
        const auto pitchClass = parseNoteName(notes[s]);
        if (!pitchClass)
            return std::nullopt;
        tuning.open[s] = nearestPitch(*pitchClass, instrument.standardPitches()[s]);
    }
    return tuning;
}

double fretDistance(double scaleLength, int fret)
{
    // Each fret shortens the string by the twelfth root of 2, so fret 12 is at half the scale: 324
    // of 648. Dividing by 12.0 keeps the fraction that integer division would lose.
    return scaleLength * (1.0 - std::pow(2.0, -fret / 12.0));
}
