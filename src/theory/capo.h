#pragma once

// A capo clamped across every string at a fret: each open string then sounds that many semitones
// higher, and a shape fingered behind it sounds as the same shape would in the raised tuning. The
// main window's Tuning > Capo names what sounds by handing the naming the raised open notes, and
// keeps the plain ones for the shape's own name.

#include "fingering.h"

inline constexpr int MaxCapoFret = 12;

// The open notes with a capo on `fret` (0: none, the notes as given). Each note comes back as one
// of Notes' texts; a text that is no note name is left as it is.
OpenStrings raisedByCapo(const OpenStrings &openNotes, int fret);
