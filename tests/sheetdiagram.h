#pragma once

// Test helper: a sheet's diagram from its name and chart rows ("x32010"), in standard tuning.

#include "chordsheet.h"
#include "chordtext.h"

inline SheetDiagram sheetDiagram(const char *name, const char *rows, int16_t topFret = 1)
{
    SheetDiagram d;
    d.name = name;
    d.fingering = fingeringFrom(rows, topFret);
    d.fingering.Frets[0] = 0;
    return d;
}
