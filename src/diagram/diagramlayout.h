#pragma once

// Where everything of the diagram goes and how large it is, in twips of the 1320 x 1275 picture
// (x right, y down from its top-left corner), for every output alike: the 88 x 85 picture, larger
// pictures, SVG and PDF, in the classic look and in the song-sheet look. The string and fret
// positions of the dots come from the DiagramGeometry; the grid is given in pixels of the 88 x 85
// picture, whose lines are one such pixel wide.

#include "geometry.h"

#include <array>

namespace DiagramLayout {

inline constexpr int TwipsPerPoint = 20;

// Discs: centred on the middle of the string line and of the fret row's middle pixel row.
inline constexpr double DotRadius = 50;
inline constexpr double LineWidth = TwipsPerPixel;
inline constexpr double LineMiddle = LineWidth / 2;

// Texts: the top-left corner of the character cell, and the size in points.
inline constexpr int MarkPoints = 7;
inline constexpr double MarkLeftOfString = 50, MarkTop = 140;
inline constexpr int NumberPoints = 8;
inline constexpr double OneDigitLeftOfGrid = 130, TwoDigitsLeftOfGrid = 220, NumberAboveRow = 90;
inline constexpr int NamePoints = 8;
inline constexpr double NameLeft = 0, NameTop = -40;

// Every output but the 88 x 85 picture, whose hinted glyphs keep the places above: the top fret
// number ends two pixels left of a dot on the first row (one pixel for two digits, which have
// no more room in the margin), and the "O"/"X" marks, centred on their string, lie midway between
// the name's descenders (down to 148 twips) and the nut (285).
namespace Scaled {

inline constexpr double NumberGap = 2 * TwipsPerPixel;
inline constexpr double TwoDigitsGap = TwipsPerPixel;
inline constexpr double MarkCapitalsTop = 166;

} // namespace Scaled

// The capo: a bar five pixels high over the top of the box (the nut's rows in the middle),
// reaching three pixels past the outer strings.
inline constexpr double CapoAboveRow = 9 * TwipsPerPixel, CapoHeight = 5 * TwipsPerPixel;
inline constexpr double CapoOverhang = 3 * TwipsPerPixel;
inline constexpr unsigned CapoColour = 0x505050;

// The grid, in pixels of the 88 x 85 picture, inclusive ranges.
struct GridLine
{
    int firstColumn, firstRow, lastColumn, lastRow;
};

inline constexpr GridLine Nut {17, 19, 77, 20};
inline constexpr int FirstFretLineRow = 32, FretLines = 5;
inline constexpr int FirstStringColumn = 17, StringLines = 6;
inline constexpr int LineSpacing = 12;
inline constexpr int GridFirstRow = 19, GridLastRow = 80;

// The song-sheet look. Its box is the classic one moved three pixels right and three up, which
// leaves room for "24fr" left of the first row and for a line of finger numbers under the
// strings. The nut is the classic one at top fret 1 and only its lower row otherwise.
namespace Sheet {

inline constexpr int ShiftColumns = 3, ShiftRows = -3;
inline constexpr int ShiftRight = ShiftColumns * TwipsPerPixel,
                     ShiftDown = ShiftRows * TwipsPerPixel;

// Discs large enough to hold a finger number; a barre is a bar as high as a disc, with round ends.
inline constexpr double DotRadius = 70;

// Texts, in points, placed by their ink: the "O"/"X" marks and the numbers under the strings
// centred on their string with the capitals' top at a height; the "5fr" label ending two pixels
// left of the first string's disc, its capitals centred on row 1; finger numbers in a disc or a
// bar centred on it.
// The marks in 5 points, their capitals between the name's descenders (148 twips) and the nut
// (240), so that a "j" or a "(" in the name never touches them.
inline constexpr int MarkPoints = 5;
inline constexpr double MarkCapitalsTop = 163;
inline constexpr int FingerPoints = 6;
inline constexpr double FingersCapitalsTop = 79 * TwipsPerPixel;
inline constexpr int LabelPoints = 6;
inline constexpr double LabelGap = 2 * TwipsPerPixel;

} // namespace Sheet

// Notes and intervals in the dots, in either look: texts of one, two and three or more characters
// in 6, 5 and 4 points, so that "b13" fits a dot; the root's ring a pixel wide; and, in the
// classic look, whose dots grow to hold them, the top fret number two pixels left of the dots.
namespace Labels {

inline constexpr std::array<int, 3> Points {6, 5, 4};
inline constexpr double RingWidth = TwipsPerPixel;
inline constexpr double NumberGap = 2 * TwipsPerPixel;

} // namespace Labels

} // namespace DiagramLayout
