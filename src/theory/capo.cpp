/*
 * Transposes open-string names by pitch class, so fret 2 turns D into E and fret 12 changes no
 * pitch class.
 */
#include "capo.h"

#include "spelling.h"

OpenStrings raisedByCapo(const OpenStrings &openNotes, int fret)
{
    if (fret == 0)
        return openNotes;
    OpenStrings raised = openNotes;
    for (auto &note : raised) {
        if (const auto pitchClass = parseNoteName(note))
            note = noteText(static_cast<PitchClass>((*pitchClass + fret) % 12));
    }
    return raised;
}
