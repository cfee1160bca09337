#pragma once

// Everything the diagram shows, as one value: the fingering with its top fret (the spare slot
// Frets[0] included), the fingers the user chose, the instrument with the open-string notes of
// its tuning boxes (one per string), ChordName, and the naming's state: whether that name is
// printed on the picture (Clear and the presets erase it while ChordName keeps its value), which
// name was chosen (Name As, Rename...) and the notes its tooltip lists; and the capo's fret. The
// window reads its state into one before and after every change, and the undo history puts a saved
// one back; two equal states draw the same picture.

#include "chordnaming.h"
#include "fingering.h"
#include "fingers.h"
#include "instrument.h"

#include <QString>

struct DiagramState
{
    Fingering Chord;
    FingerChoices Fingers = NothingChosen;
    const Instrument *CurrentInstrument = &guitar();
    PerString<QString> Tuning;
    QString ChordName;
    ChordNaming::State Naming;
    int Capo = 0; // the fret of Tuning > Capo; 0: none

    friend bool operator==(const DiagramState &a, const DiagramState &b)
    {
        return a.Chord.Frets == b.Chord.Frets && a.Chord.TopFret == b.Chord.TopFret
            && a.Chord.Strings == b.Chord.Strings && a.Fingers == b.Fingers
            && a.CurrentInstrument == b.CurrentInstrument && a.Tuning == b.Tuning
            && a.ChordName == b.ChordName && a.Naming == b.Naming && a.Capo == b.Capo;
    }
};
