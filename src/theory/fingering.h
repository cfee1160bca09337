#pragma once

// The chord being drawn: for each string whether it is muted, open or pressed in one of the five
// fret rows, and the fret that row 1 stands for. Presses on the diagram reach it as a string and a
// fret row (DrawDot); the naming reads it back as notes (GetNote). The open-string notes are not
// kept here: the caller passes the texts of its tuning boxes at every call. A fingering has as
// many strings as its instrument, six for the guitar (the default).

#include "perstring.h"
#include "tables.h"

#include <array>
#include <cstdint>
#include <string_view>

// The open note of string s (1..6, or as many as the instrument has) is element s - 1, like the
// tuning box that holds it.
using OpenStrings = PerString<std::string_view>;

struct Fingering
{
    static constexpr int16_t Muted = -1;
    static constexpr int16_t Open = 0;
    static constexpr int16_t Rows = 5;
    static constexpr int16_t MinTopFret = 1;
    static constexpr int16_t MaxTopFret = 24;

    // Element s (1..Strings): -1 muted, 0 open, 1..5 the fret row pressed. Element 0 is a spare
    // slot that only a press beside every string writes and nothing reads. Elements past Strings
    // stay 0, so fingerings of the same strings compare equal whatever they held before.
    std::array<int16_t, MaxStrings + 1> Frets {};
    int16_t TopFret = 1;
    int16_t Strings = 6;

    // Mutes strings 1..Strings; leaves Frets[0] and TopFret alone.
    void ClearFrets();
    // mString 0..Strings and mFret 0..5 as the hit test gives them; a row puts the dot there, a
    // press above or below the rows mutes a pressed string and then toggles open/muted.
    // Anything outside those ranges is ignored.
    void DrawDot(int16_t mString, int16_t mFret);
    // Another number of strings (MinStrings..MaxStrings): the strings it adds are muted.
    void SetStrings(int16_t count);

    friend bool operator==(const Fingering &, const Fingering &) = default;
};

// The note index (1..12) sounded at fret row `row` (1..5) above an open note of index openIndex;
// index 0 (no note name) counts like 12, both being the same modulo 12.
int16_t FrettedNoteIndex(int16_t TopFret, int16_t row, int16_t openIndex);

// The note index (1..12) that string s (1..Strings) sounds, or 0 when it is muted or open on a text that
// is no note name: such a string sounds its text but has no pitch class, so the namings leave it
// out. Inline, as the namings call it for every string at every press.
inline int16_t SoundingNoteIndex(const Fingering &fingering, const OpenStrings &openNotes,
                                 int16_t s)
{
    const int16_t v = fingering.Frets[s];
    if (v == Fingering::Muted)
        return 0;
    const int16_t openIndex = GetNoteIndex(openNotes[s - 1]);
    return v == Fingering::Open ? openIndex : FrettedNoteIndex(fingering.TopFret, v, openIndex);
}

// The note that string mString (1..Strings) sounds: empty when muted, the open note's own text
// when open, otherwise Notes of (TopFret - 1 + row + index of the open note) modulo 12.
// A string number outside 1..Strings sounds nothing.
std::string_view GetNote(const Fingering &fingering, const OpenStrings &openNotes, int16_t mString);
