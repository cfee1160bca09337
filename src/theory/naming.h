#pragma once

// Names the chord that a fingering sounds. The notes of the sounding strings are reduced to a
// twelve-character pitch-class pattern above the note of the first sounding string (counted from
// string 1); MatchPattern finds the chord pattern and the rotation (inversion) that fits, and the
// name is the note of that rotation's root followed by the chord type's suffix.
// The main window calls NameChord, keeps the result as its ChordName and draws it.

#include "fingering.h"

#include <cstdint>
#include <string>

// mInterval: twelve "0"/"1" characters, position 1 (the root) set. Tries every rotation for an
// exact row first, then every rotation for a row that holds all of the chord's pitch classes.
// Returns the row 1..13 with Inversion the rotation 1..count (mInterval left in that rotation), or
// -1 with Inversion 0 and mInterval back in its starting form; a pattern without a "1" gives 0.
int16_t MatchPattern(std::string &mInterval, int16_t &Inversion);

// "", a bare note name when one pitch class sounds, or a note name followed by a ChordTypes suffix.
std::string NameChord(const Fingering &fingering, const OpenStrings &openNotes);
// The same name with the tuning's notes read once (OpenNoteClasses), for naming many fingerings.
std::string NameChord(const Fingering &fingering, const OpenNoteClasses &openNotes);
// The same name from the sounding pitch classes (soundingClasses), for a caller that has them.
std::string NameChord(const SoundingClasses &sounding);
