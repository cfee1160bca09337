#pragma once

// The fixed musical vocabulary: the twelve note names, the chord patterns with their suffixes and
// the preset tunings. Every table starts at index 0 and leaves slot 0 empty where the data counts
// from 1 (notes, pattern rows); Tunings uses index 0 in both dimensions. The main window reads the
// presets into its menu, the fingering turns frets into notes with Notes, and the naming matches
// pitch-class patterns against Patterns.

#include <array>
#include <cstdint>
#include <string_view>

// Sharps are written "#", flats "-"; a black key carries both names, sharp first.
inline constexpr std::array<std::string_view, 13> Notes {
    "", "A", "A#/B-", "B", "C", "C#/D-", "D", "D#/E-", "E", "F", "F#/G-", "G", "G#/A-",
};

// Character c (from 1) is "1" when the chord holds the pitch class c - 1 semitones above its root.
// When a chord fits several rows the lowest row wins, so the order matters.
inline constexpr std::array<std::string_view, 14> Patterns {
    "",
    "100010010000", // 0 4 7
    "100100010000", // 0 3 7
    "100010001000", // 0 4 8
    "100100100000", // 0 3 6
    "100001010000", // 0 5 7
    "100010010010", // 0 4 7 10
    "100100010010", // 0 3 7 10
    "100010001010", // 0 4 8 10
    "100010100010", // 0 4 6 10
    "100100100100", // 0 3 6 9
    "100001010010", // 0 5 7 10
    "100010010100", // 0 4 7 9
    "100100010100", // 0 3 7 9
};

inline constexpr std::array<std::string_view, 14> ChordTypes {
    "", "Maj", "Min", "Aug", "dim", "sus", "7", "m7", "7A5", "7d5", "d7", "7s4", "6", "m6",
};

// Row: preset 0..6. Column 0 is the menu caption, columns 1..6 the open notes of strings 1..6
// (string 1 the lowest). An empty caption marks a row that is not offered.
inline constexpr std::array<std::array<std::string_view, 7>, 7> Tunings {{
    {"Standard (EADGBE)", "E", "A", "D", "G", "B", "E"},
    {"Drop D (DADGBE)", "D", "A", "D", "G", "B", "E"},
    {"Drop G (DGDGBD)", "D", "G", "D", "G", "B", "D"},
    {"Open E (EBEG#BE)", "E", "B", "E", "G#/A-", "B", "E"},
    {},
    {},
    {},
}};

// 1..12 for one of the twelve names (exact, case-sensitive), 0 for any other text.
int16_t GetNoteIndex(std::string_view NoteName);
