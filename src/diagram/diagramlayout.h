#pragma once

// Where everything of the diagram goes and how large it is, in twips of the 1320 x 1275 picture
// (x right, y down from its top-left corner), for every output alike: the 88 x 85 picture, larger
// pictures, SVG and PDF. The string and fret positions of the dots come from the DiagramGeometry;
// the grid is given in pixels of the 88 x 85 picture, whose lines are one such pixel wide.

#include "geometry.h"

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

} // namespace DiagramLayout
