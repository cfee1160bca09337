#pragma once

// The instruments Velvane draws diagrams for, as one table: each row gives the strings (4 to 8)
// with the open pitch of each in its usual tuning, where a string starts when it is shorter than
// the others (the 5-string banjo's fifth string starts at fret 5), the scale length, the named
// tunings, and how its chord books name chords. Everything that depends on the instrument (the
// drawing, the naming and readings, the finder, the fingers, the files and the tool) asks the row
// it is given; adding an instrument is adding a row.
//
// Pitches are MIDI note numbers (C4 = 60, A4 = 69), so re-entrant tunings are exact: the ukulele's
// G4 string is above its C4 string. A tuning the user edits note by note keeps each string in the
// octave nearest the instrument's own tuning (nearestPitch).

#include "perstring.h"
#include "spelling.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

using Pitch = int8_t;
using StringPitches = PerString<Pitch>;

struct InstrumentTuning
{
    std::string_view caption; // the Tuning menu's text: "Standard (EADGBE)"
    StringPitches pitches;
};

struct Instrument
{
    std::string_view id; // what velvane-chord --instrument takes: "ukulele"
    std::string_view name; // "Ukulele"
    // The fret at which each string starts: 0 for a string from the nut; the 5-string banjo's
    // fifth string sounds its open pitch at fret 5 and is pressed from fret 6 on.
    PerString<int8_t> startFret;
    double scaleLength; // millimetres from the nut to the bridge
    // Guitar and bass books write the bass after a slash (C/E); ukulele, mandolin and banjo books
    // name the chord alone, so their readings put the plain chord before the slash form.
    bool namesBass;
    // Whether the bass is the first sounding string counted from string 1, as the six-string
    // guitar's naming has always read it, rather than the lowest sounding pitch.
    bool bassByString;
    std::span<const InstrumentTuning> tunings; // the first is the instrument's own

    int strings() const { return static_cast<int>(startFret.size()); }
    const StringPitches &standardPitches() const { return tunings.front().pitches; }
};

// Every instrument, the six-string guitar first.
std::span<const Instrument> instruments();
const Instrument &guitar();
// The row whose id is `id` (exact, lower case), or nothing.
const Instrument *findInstrument(std::string_view id);
// "guitar, 7-string-guitar, ..." for messages.
std::string instrumentIds();

// A tuning on an instrument: the pitches of its open strings.
struct StringTuning
{
    const Instrument *instrument = &guitar();
    StringPitches open = guitar().standardPitches();

    int strings() const { return instrument->strings(); }
    friend bool operator==(const StringTuning &a, const StringTuning &b)
    {
        return a.instrument == b.instrument && a.open == b.open;
    }
};

inline StringTuning defaultTuning(const Instrument &instrument)
{
    return {&instrument, instrument.standardPitches()};
}

// A pitch's pitch class, counted from A as PitchClass is.
constexpr PitchClass pitchClassOf(int pitch)
{
    return static_cast<PitchClass>(((pitch - 69) % 12 + 12) % 12);
}

// The pitch of pitch class `pitchClass` nearest `near`; of two as near, the lower.
Pitch nearestPitch(PitchClass pitchClass, Pitch near);

// The pitch string s (0-based) sounds at absolute fret `fret` (0 open). A string that starts
// above the nut sounds its open pitch at its start fret; a fret between the nut and its start is
// not on that string (nothing).
std::optional<int> soundingPitch(const StringTuning &tuning, int s, int fret);

// Whether string s (1-based) takes a press at absolute fret `fret` (1 up): a short string only
// above the fret it starts at, where it is pressed from.
inline bool pressable(const Instrument &instrument, int s, int fret)
{
    return s < 1 || s > instrument.strings() || fret > instrument.startFret[s - 1];
}

// "G4", "C#3", "Bb2".
std::string pitchName(Pitch pitch, Spelling spelling);

// Note names for the strings of `instrument`, from string 1, separated by spaces, tabs or commas
// or run together as parseTuning takes them; each may carry its octave ("G4 C4 E4 A4",
// "G3,C4,E4,A4"), otherwise it takes the octave nearest the instrument's own tuning for that
// string. On failure returns nothing and, when error is given, says what was wrong.
std::optional<StringTuning> parseStringTuning(std::string_view text, const Instrument &instrument,
                                              std::string *error = nullptr);

// The tuning that note texts (Notes' or chart spellings, no octave) give on `instrument`, each
// string in the octave nearest the instrument's own; nothing when a text is no note name.
std::optional<StringTuning> tuningFromNotes(const Instrument &instrument,
                                            std::span<const std::string_view> notes);

// The distance from the nut to fret n, in millimetres, on a scale of `scaleLength`.
double fretDistance(double scaleLength, int fret);
