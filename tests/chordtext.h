#pragma once

// Test helper: a fingering written as six characters from string 1 to 6, "x" muted, a digit the
// fret row (0 open), as on chord charts: "x32010".

#include "fingering.h"
#include "tables.h"

#include <cstddef>

inline Fingering fingeringFrom(const char *text, int16_t topFret = 1)
{
    Fingering f;
    f.TopFret = topFret;
    for (int s = 1; s <= 6; ++s) {
        const char c = text[s - 1];
        f.Frets[s] = (c == 'x') ? Fingering::Muted : static_cast<int16_t>(c - '0');
    }
    return f;
}

inline OpenStrings presetNotes(std::size_t preset)
{
    OpenStrings notes;
    for (std::size_t s = 1; s <= 6; ++s)
        notes[s - 1] = Tunings[preset][s];
    return notes;
}

inline const OpenStrings standardTuning = presetNotes(0);
