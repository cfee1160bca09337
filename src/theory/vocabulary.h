#pragma once

// The chord types that chart names are made of, one row per type: the tones above the root, the
// suffix a chord chart prints after the root, the tones a guitarist may leave out, and a rank
// (plain types before extended ones). The readings read a fingering against every row; a chord
// finder goes the other way, from a symbol's suffix to the row's tones. Adding a type is adding a
// row: nothing else lists the types.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

// Bit i stands for the tone i semitones above the root (0..11), or for pitch class i in a set.
using ToneSet = uint16_t;

constexpr ToneSet semitones(std::initializer_list<int> steps)
{
    ToneSet set = 0;
    for (int step : steps)
        set = static_cast<ToneSet>(set | (1u << step));
    return set;
}

struct ChordType
{
    // Printed right after the root, as charts write it: "" (major), "m", "maj7", "m7b5", "6/9".
    std::string_view suffix;
    // Always holds the root (bit 0).
    ToneSet intervals;
    // Tones that may be missing from a voicing and still read as this type; never the root.
    ToneSet omittable;
    // 0 for the plainest types; among otherwise equal readings the lower rank wins.
    uint8_t rank;
};

// Only a perfect fifth may be left out, since an altered fifth is what makes dim, aug, m7b5,
// 7b5 and 7#5; an 11 may also lose its ninth, a 13 its ninth and eleventh, as guitar voicings do.
// An altered ninth is what names 13b9 and 13#9, so those keep it and may lose the eleventh and
// fifth. No row may lose its root: the rootless grips of the books read as other chords (a C9
// without C is Em7b5), and so they are named on the charts that print them.
// There is deliberately no m#5 or m(b6): E G C is C/E, and with such a row a minor reading over
// the bass would push the major triad aside. Within a rank the earlier row wins, so rows are
// ordered by how often charts use them.
inline constexpr std::array<ChordType, 51> ChordVocabulary {{
    {"", semitones({0, 4, 7}), semitones({7}), 0},
    {"m", semitones({0, 3, 7}), semitones({7}), 0},
    {"5", semitones({0, 7}), 0, 0},
    {"7", semitones({0, 4, 7, 10}), semitones({7}), 1},
    {"m7", semitones({0, 3, 7, 10}), semitones({7}), 1},
    {"maj7", semitones({0, 4, 7, 11}), semitones({7}), 1},
    {"sus4", semitones({0, 5, 7}), semitones({7}), 1},
    {"sus2", semitones({0, 2, 7}), semitones({7}), 1},
    {"dim", semitones({0, 3, 6}), 0, 1},
    {"aug", semitones({0, 4, 8}), 0, 1},
    {"6", semitones({0, 4, 7, 9}), semitones({7}), 2},
    {"m6", semitones({0, 3, 7, 9}), semitones({7}), 2},
    {"add9", semitones({0, 2, 4, 7}), semitones({7}), 2},
    {"madd9", semitones({0, 2, 3, 7}), semitones({7}), 2},
    {"7sus4", semitones({0, 5, 7, 10}), semitones({7}), 2},
    {"m7b5", semitones({0, 3, 6, 10}), 0, 2},
    {"dim7", semitones({0, 3, 6, 9}), 0, 2},
    {"mMaj7", semitones({0, 3, 7, 11}), semitones({7}), 2},
    {"9", semitones({0, 2, 4, 7, 10}), semitones({7}), 3},
    {"maj9", semitones({0, 2, 4, 7, 11}), semitones({7}), 3},
    {"m9", semitones({0, 2, 3, 7, 10}), semitones({7}), 3},
    {"6/9", semitones({0, 2, 4, 7, 9}), semitones({7}), 3},
    {"7b5", semitones({0, 4, 6, 10}), 0, 3},
    {"7#5", semitones({0, 4, 8, 10}), 0, 3},
    {"7b9", semitones({0, 1, 4, 7, 10}), semitones({7}), 4},
    {"7#9", semitones({0, 3, 4, 7, 10}), semitones({7}), 4},
    {"11", semitones({0, 2, 4, 5, 7, 10}), semitones({2, 7}), 4},
    {"m11", semitones({0, 2, 3, 5, 7, 10}), semitones({2, 7}), 4},
    {"13", semitones({0, 2, 4, 5, 7, 9, 10}), semitones({2, 5, 7}), 4},
    // The jazz chart vocabulary (rank JazzRank and above).
    {"add11", semitones({0, 4, 5, 7}), semitones({7}), 5},
    {"madd11", semitones({0, 3, 5, 7}), semitones({7}), 5},
    {"m6/9", semitones({0, 2, 3, 7, 9}), semitones({7}), 5},
    {"9sus4", semitones({0, 2, 5, 7, 10}), semitones({7}), 5},
    {"7#11", semitones({0, 4, 6, 7, 10}), semitones({7}), 5},
    {"maj7#11", semitones({0, 4, 6, 7, 11}), semitones({7}), 5},
    {"mMaj9", semitones({0, 2, 3, 7, 11}), semitones({7}), 5},
    {"maj7#5", semitones({0, 4, 8, 11}), 0, 5},
    {"7b13", semitones({0, 4, 7, 8, 10}), semitones({7}), 5},
    {"9#5", semitones({0, 2, 4, 8, 10}), 0, 5},
    {"m13", semitones({0, 2, 3, 5, 7, 9, 10}), semitones({2, 5, 7}), 5},
    {"maj13", semitones({0, 2, 4, 5, 7, 9, 11}), semitones({2, 5, 7}), 5},
    {"maj11", semitones({0, 2, 4, 5, 7, 11}), semitones({2, 7}), 6},
    {"9#11", semitones({0, 2, 4, 6, 7, 10}), semitones({7}), 6},
    {"9b5", semitones({0, 2, 4, 6, 10}), 0, 6},
    {"maj7b5", semitones({0, 4, 6, 11}), 0, 6},
    {"maj9#5", semitones({0, 2, 4, 8, 11}), 0, 6},
    {"7#5#9", semitones({0, 3, 4, 8, 10}), 0, 6},
    {"7#5b9", semitones({0, 1, 4, 8, 10}), 0, 6},
    {"7b9#9", semitones({0, 1, 3, 4, 7, 10}), semitones({7}), 6},
    {"13b9", semitones({0, 1, 4, 5, 7, 9, 10}), semitones({5, 7}), 6},
    {"13#9", semitones({0, 3, 4, 5, 7, 9, 10}), semitones({5, 7}), 6},
}};

// Rows of this rank and above are the jazz chart vocabulary: a reading of one never comes before a
// reading of a plainer row on the bass, and over another bass it comes after every plainer one.
inline constexpr uint8_t JazzRank = 5;

// The row whose suffix is exactly `suffix` ("" is the major row), or nothing.
std::optional<uint8_t> chordTypeWithSuffix(std::string_view suffix);
