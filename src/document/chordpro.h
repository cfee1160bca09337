#pragma once

// Chord diagrams as ChordPro writes them: one directive per diagram,
//   {define: Am7 base-fret 1 frets x 0 2 0 1 0 fingers 0 0 2 0 1 0}
// Positions in "frets" count from base-fret, which is the diagram's top fret: 1 is the top row,
// 0 an open string, x, X or N (or -1) a muted one. The window copies a diagram as such a line and
// pastes one back, and song-sheet files hold one line per diagram; both read and write through
// this unit. Only diagrams of 4 to 8 strings that fit the five rows are taken.

#include "fingering.h"
#include "fingers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ChordDefinition
{
    std::string name;
    // The box: TopFret is base-fret, Frets[1..6] the positions (-1 muted, 0 open, 1..5 rows).
    Fingering fingering;
    // The "fingers" field when it was given: per string '1'..'4', 'T' for the thumb, '0' none.
    std::optional<Fingers> fingers;
    // False for a define that names a chord and gives no frets (other programs' files only):
    // the reader chooses a voicing for it.
    bool hasFrets = true;
};

// How far a reader meets the forms other songbook programs write. Files take them; text the
// user pastes is held to the standard form.
//  - "{define Am7: base-fret 1 frets ...}", a colon after the name: the name is Am7;
//  - "base-fret 0": an open-position diagram, base-fret 1;
//  - "{define: Am7}", a name and no frets: read with hasFrets false.
enum class DefineForms { Standard, OtherPrograms };

// Reads one {define: ...} or {chord: ...} line (the directive's name in any case, the colon
// optional, blanks around it allowed). A name with blanks may be quoted. On failure returns
// nothing and, when error is given, says what could not be read.
// Six strings, unless `strings` says how many (AnyStrings: any count from 4 to 8, as "frets"
// gives them); "fingers" must give as many.
std::optional<ChordDefinition> parseDefine(std::string_view line, std::string *error = nullptr,
                                           DefineForms forms = DefineForms::Standard);
inline constexpr int AnyStrings = 0;
std::optional<ChordDefinition> parseDefine(std::string_view line, int strings, std::string *error,
                                           DefineForms forms = DefineForms::Standard);

// "{define: NAME base-fret N frets x 3 2 0 1 0}", with " fingers ..." when fingers are given.
// A name that is empty, reads as a keyword, or holds blanks, quotes or braces is written in
// double quotes (single ones when it holds a double quote); one with both kinds of quote and no
// blank is written as it is, which reads back the same.
std::string formatDefine(const ChordDefinition &definition);
