#include "fingering.h"

#include "tables.h"

void Fingering::ClearFrets()
{
    for (int s = 1; s <= 6; ++s)
        Frets[s] = Muted;
}

void Fingering::DrawDot(int16_t mString, int16_t mFret)
{
    if (mString < 0 || mString > 6 || mFret < 0 || mFret > Rows)
        return;
    int16_t &value = Frets[mString];
    if (mFret > 0)
        value = mFret;
    else
        value = (value == Muted) ? Open : Muted;
}

std::string_view GetNote(const Fingering &fingering, const OpenStrings &openNotes, int16_t mString)
{
    if (mString < 1 || mString > 6)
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
    const int r = ((n % 12) + 12) % 12;
    return static_cast<int16_t>(r == 0 ? 12 : r);
}
