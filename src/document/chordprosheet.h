#pragma once

// A chord sheet as a ChordPro file, the form in which the sheet window saves and opens sheets and
// velvane-chord --sheet reads them:
//   {title: Wonderwall}
//   {define: Em7 base-fret 1 frets 0 2 2 0 3 3}
//   # velvane-tuning: D A D G B E
//   {define: D base-fret 1 frets x x 0 2 3 2}
// One {define} line per diagram, in the sheet's order (chordpro.h reads and writes them). ChordPro
// has no tuning for a diagram, so a diagram in another tuning than E A D G B E is preceded by a
// comment line naming the open notes from string 1; ChordPro readers pass over it as a comment.
// Nor has it an instrument: a diagram for another instrument than the six-string guitar is
// preceded by "# velvane-instrument: ID" (velvane-chord --list-instruments gives the ids), before
// its tuning comment if it has one; its frets already give as many strings as it has. A define
// without the comment, as other programs write them, is taken by its own count of frets: 4 the
// ukulele's, 5 the 5-string banjo's, 6 the six-string guitar's, 7 and 8 the 7- and 8-string
// guitar's; but once such a define has six frets, all of them are the guitar's (and one of another
// count is reported, as it always was). Since the comment is always written for another
// instrument, a sheet written reads back alike.
//
// Reading takes files that other programs wrote, songs with lyrics included: every {define} (or
// {chord}) line that can be drawn becomes a diagram, the first {title} the title, and each line
// that looks like a diagram but cannot be drawn is reported with its line number and the reason.
// Every other line, the reported ones included, is kept as it was and written back when the sheet
// is saved: the lines before the first diagram after the title, the rest after the diagrams.
// Where the title, or a diagram after the first, stood right after a tuning or instrument comment
// that is kept, a blank line is kept in its place, so that the comment does not come to stand
// before another line that it would take for its diagram.

#include "chordsheet.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// "# velvane-tuning: D A D G B E"
inline constexpr std::string_view TuningCommentKey = "velvane-tuning";
// "# velvane-instrument: ukulele"
inline constexpr std::string_view InstrumentCommentKey = "velvane-instrument";

struct SheetProblem
{
    std::size_t line = 0; // counted from 1
    std::string reason;
};

struct SheetReading
{
    ChordSheet sheet;
    std::vector<SheetProblem> problems;
};

// Reads UTF-8 text, with or without a byte order mark, with LF or CRLF line ends.
SheetReading readChordProSheet(std::string_view text);

// The whole file, LF line ends, the title first. Line breaks in the title and names become blanks.
std::string writeChordProSheet(const ChordSheet &sheet);
