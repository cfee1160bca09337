#pragma once

// The chord being drawn: for each string whether it is muted, open or pressed in one of the five
// fret rows, and the fret that row 1 stands for. Presses on the diagram reach it as a string and a
// fret row (DrawDot); the naming reads it back as notes (GetNote). The open-string notes are not
// kept here: the caller passes the texts of its tuning boxes at every call. A fingering has as
// many strings as its instrument, six for the guitar (the default).

#include "perstring.h"
#include "tables.h"

#include <array>
#include <bit>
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

// The open strings' notes read once per tuning, so that naming many fingerings under one tuning
// does not read note texts again: for each string its note index (0 for a text that is no note
// name), the pitch class it sounds open (-1 for no pitch class) and the pitch class a fretted note
// counts from. Naming turns frets into pitch classes with these, a table instead of a division.
struct OpenNoteClasses
{
    OpenNoteClasses() = default;
    // Reads every slot of openNotes, those past its strings included (they hold no note name),
    // as a fingering with more strings than its tuning would read them.
    explicit OpenNoteClasses(const OpenStrings &openNotes);

    std::array<int8_t, MaxStrings> index {};
    std::array<int8_t, MaxStrings> open {-1, -1, -1, -1, -1, -1, -1, -1};
    // The pitch class at fret 0 as a fretted note counts it: (index - 2) modulo 12, a text that is
    // no note name counting like G#, so that TopFret + row on top of it gives the fret's class.
    std::array<int8_t, MaxStrings> fretBase {10, 10, 10, 10, 10, 10, 10, 10};
    // The bit of the pitch class the string sounds open; 0 for no pitch class.
    std::array<uint16_t, MaxStrings> openBit {};
};

// What the sounding strings give: bit p of `mask` for pitch class p (counted from A) and the
// pitch class of the first sounding string counted from string 1, or -1 when nothing sounds.
struct SoundingClasses
{
    unsigned mask = 0;
    int bass = -1;
};

namespace fingeringdetail {
// The bit of pitch class n modulo 12, for every n that a top fret (1..24), a row (-1..5) and a
// fretBase (0..11) add up to (at most 40): turning a fret into its pitch class's bit is one
// look-up. Indexes are taken modulo 64, so that a value outside those ranges reads a slot of the
// table, before the exact path takes over.
inline constexpr auto CycleBit = [] {
    std::array<uint16_t, 64> table {};
    for (int n = 0; n < 64; ++n)
        table[n] = static_cast<uint16_t>(1u << (n % 12));
    return table;
}();
// Any fingering: values and top frets that no window stores included.
SoundingClasses exactSoundingClasses(const Fingering &fingering, const OpenNoteClasses &open);
} // namespace fingeringdetail

// The pitch classes that strings 1..Strings sound, as SoundingNoteIndex gives them (less one).
// Without a branch on the frets, so that naming costs the same whatever the strings hold; a top
// fret or a fret value outside the window's ranges takes the exact, slower path.
inline SoundingClasses soundingClasses(const Fingering &fingering, const OpenNoteClasses &open)
{
    using namespace fingeringdetail;
    const int top = fingering.TopFret;
    if (top < Fingering::MinTopFret || top > Fingering::MaxTopFret)
        return exactSoundingClasses(fingering, open);
    unsigned mask = 0, first = 0, outside = 0;
    const auto string = [&](int s) {
        const int v = fingering.Frets[s];
        outside |= static_cast<unsigned>(v - Fingering::Muted) > Fingering::Rows + 1u;
        unsigned bit = CycleBit[(open.fretBase[s - 1] + top + v) & 63];
        bit = v == Fingering::Open ? open.openBit[s - 1] : bit;
        bit = v == Fingering::Muted ? 0 : bit;
        mask |= bit;
        first = first ? first : bit;
    };
    // Six strings, the guitar's, unrolled.
    if (fingering.Strings == 6) {
        for (int s = 1; s <= 6; ++s)
            string(s);
    } else {
        for (int s = 1; s <= fingering.Strings; ++s)
            string(s);
    }
    if (outside)
        return exactSoundingClasses(fingering, open);
    return {mask, first ? std::countr_zero(first) : -1};
}

// The note that string mString (1..Strings) sounds: empty when muted, the open note's own text
// when open, otherwise Notes of (TopFret - 1 + row + index of the open note) modulo 12.
// A string number outside 1..Strings sounds nothing.
std::string_view GetNote(const Fingering &fingering, const OpenStrings &openNotes, int16_t mString);
