/*
 * Changes the fingering when the diagram is pressed and turns its rows back into notes. Every
 * fretted string goes through the same modulo-12 sum, FrettedNoteIndex, whether a note's text or
 * its pitch class is wanted. The exact pass at the end is what the header's inline soundingClasses
 * falls back on, so the two must agree on mask and bass.
 */
#include "fingering.h"

#include "tables.h"

#include <algorithm>

void Fingering::ClearFrets()
{
    for (int s = 1; s <= Strings; ++s)
        Frets[s] = Muted;
}

void Fingering::SetStrings(int16_t count)
{
    count = std::clamp<int16_t>(count, MinStrings, MaxStrings);
    for (int s = Strings + 1; s <= count; ++s)
        Frets[s] = Muted;
    for (int s = count + 1; s <= MaxStrings; ++s)
        Frets[s] = 0;
    // Set last, because the first loop starts from the old count: going from 4 to 6 strings mutes
    // 5 and 6 and keeps 1 to 4.
    Strings = count;
}

void Fingering::DrawDot(int16_t mString, int16_t mFret)
{
    if (mString < 0 || mString > Strings || mFret < 0 || mFret > Rows)
        return;
    int16_t &value = Frets[mString];
    if (mFret > 0)
        value = mFret;
    else
        value = (value == Muted) ? Open : Muted;
}

std::string_view GetNote(const Fingering &fingering, const OpenStrings &openNotes, int16_t mString)
{
    if (mString < 1 || mString > fingering.Strings)
        return {};
    const int v = fingering.Frets[mString];
    const std::string_view open = openNotes[mString - 1];
    if (v == Fingering::Muted)
        return {};
    if (v == Fingering::Open)
        return open;
    return Notes[FrettedNoteIndex(fingering.TopFret, static_cast<int16_t>(v), GetNoteIndex(open))];
}

int16_t FrettedNoteIndex(int16_t TopFret, int16_t row, int16_t openIndex)
{
    // The double modulo keeps the result in 1..12 even for values that no caller stores.
    const int n = (TopFret - 1) + row + openIndex;
    // Open E has index 8, so row 3 at top fret 1 gives 0 + 3 + 8 = 11, which is G.
    const int r = ((n % 12) + 12) % 12;
    return static_cast<int16_t>(r == 0 ? 12 : r);
}

OpenNoteClasses::OpenNoteClasses(const OpenStrings &openNotes)
{
    for (std::size_t s = 0; s < MaxStrings; ++s) {
        const int16_t i = GetNoteIndex(openNotes.data()[s]);
        index[s] = static_cast<int8_t>(i);
        open[s] = static_cast<int8_t>(i - 1);
        // Index 8 gives 6; adding top fret 1 and row 3 makes 10, the class of index 11.
        fretBase[s] = static_cast<int8_t>((i + 10) % 12);
        openBit[s] = i > 0 ? static_cast<uint16_t>(1u << (i - 1)) : 0;
    }
}

SoundingClasses fingeringdetail::exactSoundingClasses(const Fingering &fingering,
                                                      const OpenNoteClasses &open)
{
    SoundingClasses sounding;
    for (int s = 1; s <= fingering.Strings; ++s) {
        const int16_t v = fingering.Frets[s];
        if (v == Fingering::Muted)
            continue;
        const int pitchClass = v == Fingering::Open
            ? open.open[s - 1]
            : FrettedNoteIndex(fingering.TopFret, v, open.index[s - 1]) - 1;
        // Only an open string whose text is no note name gets here; it must not become the bass.
        if (pitchClass < 0)
            continue;
        if (sounding.bass < 0)
            sounding.bass = pitchClass;
        sounding.mask |= 1u << pitchClass;
    }
    return sounding;
}
