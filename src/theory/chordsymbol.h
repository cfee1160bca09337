#pragma once

// Reads a chord symbol as charts write it ("F#m7b5", "Bb", "C/E", "Dsus2", "Am7/G") back into a
// Reading: the root, the ChordVocabulary row and the bass. It is the inverse of symbol(): every
// symbol that symbol() writes, in any Spelling, reads back to the same reading. The chord finder
// and velvane-chord --find take the chord asked for through here.
//
// What is read:
// - The root: a letter A to G (either case) with an optional "#" or "b" ("♯" and "♭" too), or one
//   of Velvane's own texts for a black key, "A#/B-".
// - The suffix: a suffix of ChordVocabulary exactly ("", "m", "maj7", "m7b5", "6/9"...), or one of
//   the spellings charts also use for the same type: "maj", "M", "min", "mi" for major and minor;
//   "M7", "Maj7", "ma7", "Δ", "Δ7" for maj7 (likewise M9, Maj9, Δ9; "△" as "Δ"); "min7", "mi7",
//   "min6", "min9", "min11"; "sus" for sus4 and "7sus" for 7sus4; "°", "o" for dim and "°7", "o7"
//   for dim7; "ø", "ø7", "min7b5" for m7b5; "+" for aug and "+7", "7+", "aug7" for 7#5; "mmaj7",
//   "mM7", "minmaj7", "mΔ7" for mMaj7; "69" for 6/9; "add2" and "madd2" for add9 and madd9; and the
//   classic names' own suffixes (Maj, Min, Aug, sus, 7A5, 7d5, d7, 7s4), so a classic name such as
//   "A#/B-Maj" reads too. The jazz vocabulary reads as charts print it: "7alt" (and "alt") for
//   7#5#9, "aug9" and "+9" for 9#5, "6add9" for 6/9, "m69" for m6/9, "9sus" for 9sus4, "add4"
//   for add11, the alterations in either order ("7#9#5"); the major seventh's spellings lead
//   longer suffixes too ("Δ7#11", "M13", "Δ#11"), as do the minor ones ("min6/9", "mM9").
//   Parentheses and commas are ignored ("C7(b9)", "Cm(maj7)", "C7(b9,#9)"), and "♯", "♭" count
//   as "#" and "b".
// - The bass: after the last "/", a note name as for the root. A "/" followed by a digit belongs
//   to the suffix, as in "6/9" and "m6/9"; alone it adds that tone, as Latin charts write "C/9"
//   for Cadd9 and "C7/9" for C9.
// A "-" is read neither as minor (as jazz charts use it) nor as flat (as Velvane's own note texts
// do): "B-" could mean either, so it is refused rather than guessed.

#include "readings.h"

#include <optional>
#include <string>
#include <string_view>

// The reading the symbol stands for, with nothing omitted and the bass equal to the root unless a
// slash gives another. On failure returns nothing and, when error is given, says which part
// could not be read, quoting it.
std::optional<Reading> parseChordSymbol(std::string_view text, std::string *error = nullptr);
