#include "naming.h"

#include "tables.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

int16_t countOnes(const std::string &pattern)
{
    return static_cast<int16_t>(std::count(pattern.begin(), pattern.end(), '1'));
}

// Moves the first "1" after position 1 to position 1. Callers guarantee such a "1" exists.
void rotate(std::string &mInterval)
{
    const auto pos = mInterval.find('1', 1);
    if (pos == std::string::npos)
        return;
    std::rotate(mInterval.begin(), mInterval.begin() + pos, mInterval.end());
}

bool fitsWithin(const std::string &chord, std::string_view row)
{
    for (size_t i = 0; i < 12; ++i) {
        if (chord[i] == '1' && row[i] == '0')
            return false;
    }
    return true;
}

struct Match
{
    int16_t row = -1;
    int16_t inversion = 0;
};

// MatchPattern's answer for every pattern with the root set (bit c = position c + 1), computed
// once by MatchPattern itself: naming then costs a table look-up instead of up to 2 x 6 x 13
// pattern comparisons.
const std::array<Match, 4096> &matchTable()
{
    static const std::array<Match, 4096> table = [] {
        std::array<Match, 4096> t {};
        for (unsigned mask = 1; mask < 4096; mask += 2) {
            std::string text(12, '0');
            for (int c = 0; c < 12; ++c) {
                if (mask & (1u << c))
                    text[c] = '1';
            }
            t[mask].row = MatchPattern(text, t[mask].inversion);
        }
        return t;
    }();
    return table;
}

} // namespace

int16_t MatchPattern(std::string &mInterval, int16_t &Inversion)
{
    Inversion = 0;
    if (mInterval.size() != 12)
        return -1;
    const int16_t count = countOnes(mInterval);
    if (count == 0)
        return 0;

    for (int16_t k = 1; k <= count; ++k) {
        for (int16_t p = 1; p <= 13; ++p) {
            if (mInterval == Patterns[p]) {
                Inversion = k;
                return p;
            }
        }
        if (count > 1)
            rotate(mInterval);
    }
    for (int16_t k = 1; k <= count; ++k) {
        for (int16_t p = 1; p <= 13; ++p) {
            if (fitsWithin(mInterval, Patterns[p])) {
                Inversion = k;
                return p;
            }
        }
        if (count > 1)
            rotate(mInterval);
    }
    return -1;
}

std::string NameChord(const Fingering &fingering, const OpenStrings &openNotes)
{
    unsigned pattern = 0; // bit p - 1 is pattern position p
    int16_t rootIndex = 0;

    for (int16_t s = 1; s <= fingering.Strings; ++s) {
        // GetNote's rule worked on indices; a string with no pitch class takes no part, so every
        // position stays within 1..12.
        const int16_t index = SoundingNoteIndex(fingering, openNotes, s);
        if (index == 0)
            continue;
        if (rootIndex == 0)
            rootIndex = index;
        int position = index - rootIndex + 1;
        if (position < 1)
            position += 12;
        pattern |= 1u << (position - 1);
    }

    if (std::popcount(pattern) < 2)
        return std::string(Notes[rootIndex]);

    const auto [row, inversion] = matchTable()[pattern];
    if (row <= 0)
        return {};

    // Rotation k reads the chord from its k-th pitch class (upward from the root) as the root,
    // so the name comes from that pitch class, not from whichever string sounds k-th.
    int offset = 0;
    for (int seen = 0; offset < 12; ++offset) {
        if ((pattern & (1u << offset)) && ++seen == inversion)
            break;
    }
    const int r = (rootIndex - 1 + offset) % 12 + 1;
    std::string name(Notes[r]);
    name += ChordTypes[row];
    return name;
}
