#pragma once

// One diagram as one line of text: the two forms that the window's Copy as Text and Copy as
// ChordPro put on the clipboard, and that Paste reads back.
//   chart text  "x32010\tCMaj", "x 10 12 12 11 10\tDMaj", "x21xxx @2": absolute frets (see
//               fingeringtext.h), then " @N" when the box starts at a top fret N other than the
//               one the frets alone would give (naturalTopFret), then a tab and the printed name
//   ChordPro    "{define: CMaj base-fret 1 frets x 3 2 0 1 0}", with " fingers 0 3 2 0 1 0" when
//               the user chose fingers (see chordpro.h)
// The window hands the clipboard's text to readDiagramText, which tells the forms apart and
// returns the box and the name the text carries; the window makes that name the printed one.

#include "fingering.h"
#include "fingers.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Longer text is refused before it is read: no diagram line comes near it.
inline constexpr std::size_t MaxDiagramTextLength = 1000;

struct DiagramText
{
    // Frets[1..Strings] and TopFret as the box shows them; Frets[0] is 0.
    Fingering fingering;
    // The name the text carries; empty when it carries none.
    std::string name;
    // ChordPro's "fingers" field, when the text gives one.
    std::optional<Fingers> fingers;
};

// "x32010\tCMaj"; without a name no tab follows. Tabs and line breaks in the name become spaces,
// so the line stays one line.
std::string formatChartText(const Fingering &fingering, std::string_view name);

// "{define: CMaj base-fret 1 frets x 3 2 0 1 0}", and " fingers 0 3 2 0 1 0" after it when fingers
// are given. An empty name is written "" (ChordPro wants a name), and readDiagramText takes it
// back as none.
std::string formatChordProText(const Fingering &fingering, std::string_view name,
                               const std::optional<Fingers> &fingers = std::nullopt);

// Reads one line of either form; blanks and line breaks around it are ignored. Chart text is put
// at its " @N" top fret, or else at naturalTopFret. Fails, saying what was wrong, for text longer
// than MaxDiagramTextLength, empty text, more than one line, and any text that is no diagram or
// whose frets do not fit the five rows.
std::optional<DiagramText> readDiagramText(std::string_view text, std::string *error = nullptr);
// The same for an instrument of `strings` strings (six above); AnyStrings (chordpro.h) takes the
// frets of any count from 4 to 8, six first where the text reads both ways.
std::optional<DiagramText> readDiagramText(std::string_view text, int strings, std::string *error);
