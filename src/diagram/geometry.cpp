#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

DiagramGeometry StandardGeometry(int strings)
{
    DiagramGeometry geometry;
    geometry.Strings = static_cast<int16_t>(std::clamp(strings, MinStrings, MaxStrings));
    const int last = geometry.Strings - 1;
    for (int s = 1; s <= geometry.Strings; ++s) {
        const int column = 17 + (60 * (s - 1) + last / 2) / last; // pixels of the 88 x 85 picture
        geometry.StringX[s] = static_cast<int16_t>(TwipsPerPixel * column);
    }
    for (int r = 1; r <= 5; ++r)
        geometry.FretY[r] = static_cast<int16_t>(390 + 180 * (r - 1));
    return geometry;
}

int16_t RoundHalfEven(double twips)
{
    // Spelled out rather than left to the floating-point environment's rounding mode.
    const double below = std::floor(twips);
    const double fraction = twips - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        rounded = below + 1.0;
    return static_cast<int16_t>(rounded);
}

namespace {

// Tables of evenly spaced lines: the spacing comes from elements 1 and 2 alone. The lines may run
// either way (a left-handed box numbers its strings from the right).
template<typename Lines> int16_t capturingLine(const Lines &lines, std::size_t count, int16_t click)
{
    const int half = RoundHalfEven(std::abs(lines[2] - lines[1]) / 2.0);
    for (std::size_t i = 1; i <= count; ++i) {
        if (lines[i] - half <= click && click <= lines[i] + half)
            return static_cast<int16_t>(i);
    }
    return 0;
}

} // namespace

int16_t SelectedString(const DiagramGeometry &geometry, int16_t ClickX)
{
    return capturingLine(geometry.StringX, static_cast<std::size_t>(geometry.Strings), ClickX);
}

int16_t SelectedFret(const DiagramGeometry &geometry, int16_t ClickY)
{
    return capturingLine(geometry.FretY, geometry.FretY.size() - 1, ClickY);
}
