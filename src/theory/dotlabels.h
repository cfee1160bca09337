#pragma once

// What the dots of a diagram say when they do not show fingers: the note each pressed string
// sounds, spelled as the printed chord spells it (Bb in Gm, A# in F#), or its interval above the
// chord's root as charts write it (R, b3, 3, 5, b7, 9, #11, b13...), and which dots are the root.
// The drawing hands in the fingering, the open strings' pitch classes, the capo and the name
// printed above the diagram; the root is the one that name begins with, when the chord sounds
// it, else the root of the top chart reading, else the bass.

#include "fingering.h"
#include "instrument.h"
#include "perstring.h"
#include "spelling.h"
#include "vocabulary.h"

#include <optional>
#include <string>
#include <string_view>

enum class DotLabels { Fingers, Notes, Intervals, None };

// The pitch class each open string sounds, -1 for a string whose note is unknown.
using OpenClasses = PerString<PitchClass>;
OpenClasses openClassesOf(const OpenStrings &notes);
OpenClasses openClassesOf(const PerString<std::string> &notes);
OpenClasses openClassesOf(const StringPitches &pitches);

// The root a chord name begins with: a letter A..G and its accidental, as printed ("Bb" in
// "Bbm7", "F#" in "F#/A#"), or one of the classic names' black keys ("A#/B-Min"), which charts
// would spell as Spelling::Charts does. Nothing for a name that begins with no note.
struct NamedRoot
{
    PitchClass pitchClass = 0;
    int letter = 0; // 0..6 for A..G
    int accidental = 0; // -1 flat, 0 natural, 1 sharp
};
std::optional<NamedRoot> rootOfName(std::string_view name);

// The interval `semitones` (0..11) above the root as charts write it in a chord whose tones are
// `tones` (bit n: n semitones above the root): "R", "b9", "9" ("2" without a third), "#9" (beside
// a major third) or "b3", "3", "11" ("4" without a third), "#11" (beside a fifth) or "b5", "5",
// "#5" (a major third and no fifth), "b13" (beside a seventh) or "b6", "6", "13" (beside a
// seventh), "bb7" (a diminished seventh chord), "b7", "7".
std::string_view intervalName(int semitones, ToneSet tones);

// The note `semitones` above `root`, named by the letter its interval gives (a third two letters
// up, a ninth one); where that would take a double accidental or Cb, Fb, E# or B#, the note as
// the root's accidental spells black keys (sharps for a sharp root, flats for a flat one, charts'
// choice for a natural one).
std::string spelledNote(const NamedRoot &root, int semitones, ToneSet tones);

struct DotLabel
{
    std::string text; // empty: nothing in the dot
    bool root = false;
};

// A label for every string that is pressed in the box (rows 1..5); open and muted strings and
// strings with no known note get none. With a capo, the notes are those that sound, unless the
// name is the shape's own (it names a root that only the shape sounds). Fingers and None give
// no texts, only the roots.
PerString<DotLabel> dotLabels(const Fingering &fingering, const Instrument &instrument,
                              const OpenClasses &open, int capo, std::string_view name,
                              DotLabels kind);
