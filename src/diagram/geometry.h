#pragma once

// Where the chord box lies in the picture, in twips (x right, y down from the top-left corner),
// and which string and fret row a press lands on. The window fills a DiagramGeometry once at
// start-up, rounds each press position with RoundHalfEven and asks SelectedFret and
// SelectedString; the renderer places dots and marks with the same tables.

#include <array>
#include <cstdint>

inline constexpr int TwipsPerPixel = 15; // the 88 x 85 picture
inline constexpr int PictureWidth = 1320; // twips
inline constexpr int PictureHeight = 1275; // twips

struct DiagramGeometry
{
    std::array<int16_t, 7> StringX {}; // 1..6 used, 0 stays 0
    std::array<int16_t, 6> FretY {}; // 1..5 used, 0 stays 0
};

// StringX(s) = 255 + 180 (s - 1), FretY(r) = 390 + 180 (r - 1): the left edge of string line s
// and the top of the middle pixel row of fret row r.
DiagramGeometry StandardGeometry();

// Nearest integer, an exact half going to the even neighbour. The press positions it is given lie
// inside the picture, far within the 16-bit range.
int16_t RoundHalfEven(double twips);

// The string 1..6 whose capture zone holds ClickX, or 0 beside every string. A zone reaches half
// the string spacing either side, both ends included; on a shared edge the lower string wins.
// The strings may lie in either order across the picture.
int16_t SelectedString(const DiagramGeometry &geometry, int16_t ClickX);

// The fret row 1..5 whose capture zone holds ClickY, or 0 above the first row or below the last;
// zones as for SelectedString.
int16_t SelectedFret(const DiagramGeometry &geometry, int16_t ClickY);
