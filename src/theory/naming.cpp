#include "naming.h"

#include "tables.h"

#include <algorithm>
#include <array>
#include <atomic>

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

// MatchPattern's answer for every pattern with the root set (bit c = position c + 1), worked out
// by MatchPattern itself the first time a pattern is named, and every name it can give: naming
// then costs two table look-ups instead of up to 2 x 6 x 13 pattern comparisons, and a program
// that names one chord works out one pattern, not all 2,048. Threads may name at once: an answer
// is one atomic value, and two threads working out the same pattern store the same one.
class NamingTable
{
public:
    struct Match
    {
        int8_t row = -1;
        // The pitch class, in semitones above the bass, of the rotation's root.
        int8_t rootAbove = 0;
    };

    NamingTable()
    {
        for (std::atomic<uint16_t> &match : m_matches)
            match.store(Unknown, std::memory_order_relaxed);
        for (int root = 0; root < 12; ++root) {
            for (int row = 0; row < 14; ++row)
                m_names[root * 14 + row] = std::string(Notes[root + 1]) += ChordTypes[row];
        }
    }

    Match match(unsigned pattern)
    {
        uint16_t known = m_matches[pattern].load(std::memory_order_relaxed);
        if ((known & 0xFF) == Unknown) {
            known = workOut(pattern);
            m_matches[pattern].store(known, std::memory_order_relaxed);
        }
        return {static_cast<int8_t>(known & 0xFF), static_cast<int8_t>(known >> 8)};
    }

    // row 0 the bare note
    const std::string &name(int root, int row) const { return m_names[root * 14 + row]; }

private:
    static constexpr uint16_t Unknown = 0x80; // no row is -128

    // The row in the low byte, the root above the bass in the high one.
    static uint16_t workOut(unsigned pattern)
    {
        if (!(pattern & 1u)) // no note on the bass: no row
            return 0xFF; // -1
        std::string text(12, '0');
        for (int c = 0; c < 12; ++c) {
            if (pattern & (1u << c))
                text[c] = '1';
        }
        int16_t inversion = 0;
        const int row = MatchPattern(text, inversion);
        // Rotation k reads the chord from its k-th pitch class (upward from the root) as the
        // root, so the name comes from that pitch class, not from whichever string sounds k-th.
        int offset = 0;
        for (int seen = 0; offset < 12; ++offset) {
            if ((pattern & (1u << offset)) && ++seen == inversion)
                break;
        }
        return static_cast<uint16_t>((offset % 12) << 8 | (row & 0xFF));
    }

    std::array<std::atomic<uint16_t>, 4096> m_matches;
    std::array<std::string, 12 * 14> m_names;
};

NamingTable &namingTable()
{
    static NamingTable table;
    return table;
}

// The classic name of what sounds; inline in both NameChord that take a tuning's classes.
inline std::string nameOf(const SoundingClasses &sounding)
{
    const auto [mask, bass] = sounding;
    if (bass < 0)
        return {};
    // The pattern reads upward from the note of the first sounding string.
    const unsigned pattern = ((mask >> bass) | (mask << (12 - bass))) & 0xFFFu;
    NamingTable &table = namingTable();
    if (pattern == 1) // one pitch class
        return table.name(bass, 0);

    const NamingTable::Match match = table.match(pattern);
    if (match.row <= 0)
        return {};
    int root = bass + match.rootAbove;
    if (root >= 12)
        root -= 12;
    return table.name(root, match.row);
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
    return NameChord(fingering, OpenNoteClasses(openNotes));
}

std::string NameChord(const Fingering &fingering, const OpenNoteClasses &openNotes)
{
    return nameOf(soundingClasses(fingering, openNotes));
}

std::string NameChord(const SoundingClasses &sounding)
{
    return nameOf(sounding);
}
