#pragma once

// Note names as chord charts write them, in ASCII ("F#", "Bb"; the diagram's font has no flat
// sign), and the reading of note names that people type, such as a tuning "E A D G B E". The
// readings spell their roots and basses here; the window's Chord > Spelling choice and the
// command-line tool's --spelling pick the Spelling. The classic naming keeps the texts of Notes
// ("A#/B-") and does not come through here.

#include "fingering.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// 0..11, counted in semitones from A, so pitch class p is the note Notes[p + 1].
using PitchClass = int8_t;

enum class Spelling {
    // Each black key as charts usually spell a chord on it: C#, Eb, F#, Ab, Bb (the keys of A,
    // E and D use C# and F#; those of F, Bb and Eb use Bb, Eb and Ab).
    Charts,
    Sharps, // A# C# D# F# G#
    Flats, // Bb Db Eb Gb Ab
};

// "C", "Bb", "F#"...
std::string_view noteName(PitchClass pitchClass, Spelling spelling);

// The note of pitchClass as it stands in a chord on `root`, for the bass after a slash. Sharps
// and Flats spell it like any other note. Charts spell it by its interval above the root, as
// the chord's own key does: E/G#, B/D#, C7/Bb, Cm/Eb; where that would take a double sharp or
// flat, or Cb, Fb, E# or B#, it falls back to the accidental of the root's name (Abm/B, C#/F).
std::string bassName(PitchClass root, PitchClass pitchClass, Spelling spelling);

// One of Notes' texts ("A#/B-"), or a letter A..G in either case with an optional "#", "b" or
// "-" ("Bb", "c#", "E-"). Nothing for any other text.
std::optional<PitchClass> parseNoteName(std::string_view text);

// The Notes text of a pitch class, which the fingering and the classic naming read.
std::string_view noteText(PitchClass pitchClass);

// Six open-string notes from string 1 (the lowest) to 6: names separated by spaces, tabs or
// commas ("E A D G B E", "D,A,D,G,B,e", "Eb Ab Db Gb Bb Eb"), or run together ("DADGBe",
// "EbAbDbGbBbEb"), where a "b" right after a letter is always a flat. The result holds Notes' own
// texts. On failure returns nothing and, when error is given, says what was wrong, quoting the
// text.
std::optional<OpenStrings> parseTuning(std::string_view text, std::string *error = nullptr);

// The note names of a tuning as typed: fields separated by spaces, tabs or commas, or names run
// together, each letter starting one and a "b" right after a letter being its flat.
std::vector<std::string_view> splitNoteNames(std::string_view text);

// The text without blanks around it; empty, with error set, when it is empty or too long to be a
// tuning.
std::string_view trimTuningText(std::string_view text, std::string *error);

// "four", "six", "eight": counts of strings and fingers in messages.
std::string_view countWord(std::size_t count);
