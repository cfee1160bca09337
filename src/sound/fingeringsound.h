#pragma once

// From a diagram to the strings the chord renderer plays: each string's open pitch with its
// octave and the fret it sounds at. The tuning boxes hold note names without an octave, so each
// box gets the octave nearest the standard guitar's string at its place (E2 A2 D3 G3 B3 E4):
// Drop D's low D is D2, Open E's G# is G#3. A box that holds no note name leaves its string silent.

#include "chordsound.h"
#include "fingering.h"
#include "instrument.h"

#include <cstddef>
#include <optional>

// The MIDI note of the open string at `place` (0 for string 1) whose box holds the note of index
// noteIndex (1..12, as Notes counts). The octave nearest the standard string wins; a note six
// semitones away either side takes the lower. Nothing for an index outside 1..12.
std::optional<int> openStringPitch(int noteIndex, std::size_t place);

// The strings of the fingering in the tuning, lowest first, with the absolute frets pressed.
std::vector<SoundString> soundStrings(const Fingering &fingering, const OpenStrings &tuning);

// The same on an instrument whose strings' pitches are known exactly: a short string (the banjo's
// fifth) sounds its open pitch at its start fret and a fret above it as many semitones higher.
std::vector<SoundString> soundStrings(const Fingering &fingering, const StringTuning &tuning);
