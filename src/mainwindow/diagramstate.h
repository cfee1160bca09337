#pragma once

// Everything the diagram shows, as one value: the fingering with its top fret (the spare slot
// Frets[0] included), the fingers the user chose, the six open-string notes of the tuning boxes,
// ChordName, and the naming's state: whether that name is printed on the picture (Clear and the
// presets erase it while ChordName keeps its value), which name was chosen (Name As, Rename...) and
// the notes its tooltip lists; and the capo's fret. The window reads its state into one before and
// after every change, and the undo history puts a saved one back; two equal states draw the same
// picture.

#include "chordnaming.h"
#include "fingering.h"
#include "fingers.h"

#include <QString>

#include <array>

struct DiagramState
{
    Fingering Chord;
    FingerChoices Fingers = NothingChosen;
    std::array<QString, 6> Tuning;
    QString ChordName;
    ChordNaming::State Naming;
    int Capo = 0; // the fret of Tuning > Capo; 0: none

    friend bool operator==(const DiagramState &a, const DiagramState &b)
    {
        return a.Chord.Frets == b.Chord.Frets && a.Chord.TopFret == b.Chord.TopFret
            && a.Fingers == b.Fingers && a.Tuning == b.Tuning && a.ChordName == b.ChordName
            && a.Naming == b.Naming && a.Capo == b.Capo;
    }
};
