#pragma once

// Where the chord box lies in the picture, in twips (x right, y down from the top-left corner),
// and which string and fret row a press lands on. The window fills a DiagramGeometry once at
// start-up, rounds each press position with RoundHalfEven and asks SelectedFret and
// SelectedString; the renderer places dots and marks with the same tables.

#include "perstring.h"

#include <algorithm>
#include <array>
#include <cstdint>

inline constexpr int TwipsPerPixel = 15; // the 88 x 85 picture
inline constexpr int PictureWidth = 1320; // twips
inline constexpr int PictureHeight = 1275; // twips

// The string lines' places, element s for string s and element 0 unused (0); compares equal to
// a plain array of as many places as it has strings, plus the unused one.
struct StringPlaces : std::array<int16_t, MaxStrings + 1>
{
    template<std::size_t N>
    friend bool operator==(const StringPlaces &places, const std::array<int16_t, N> &other)
    {
        for (std::size_t i = N; i < places.size(); ++i) {
            if (places[i] != 0)
                return false;
        }
        return N <= places.size() && std::equal(other.begin(), other.end(), places.begin());
    }
};

struct DiagramGeometry
{
    StringPlaces StringX {}; // 1..Strings used, the others stay 0
    std::array<int16_t, 6> FretY {}; // 1..5 used, 0 stays 0
    int16_t Strings = 6;
};

// StringX(s) = 255 + 180 (s - 1), FretY(r) = 390 + 180 (r - 1): the left edge of string line s
// and the top of the middle pixel row of fret row r. Other counts of strings share the same box,
// from the first string's line to the sixth's, each line on the whole pixel nearest an even
// spacing.
DiagramGeometry StandardGeometry(int strings = 6);

// Nearest integer, an exact half going to the even neighbour. The press positions it is given lie
// inside the picture, far within the 16-bit range.
int16_t RoundHalfEven(double twips);

// The string 1..Strings whose capture zone holds ClickX, or 0 beside every string. A zone reaches half
// the string spacing either side, both ends included; on a shared edge the lower string wins.
// The strings may lie in either order across the picture.
int16_t SelectedString(const DiagramGeometry &geometry, int16_t ClickX);

// The fret row 1..5 whose capture zone holds ClickY, or 0 above the first row or below the last;
// zones as for SelectedString.
int16_t SelectedFret(const DiagramGeometry &geometry, int16_t ClickY);
