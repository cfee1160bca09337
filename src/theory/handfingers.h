#pragma once

// The fingers a chord diagram shows beside its dots: the user's choices where made, and elsewhere
// the hand model's (holdFrets in handmodel.h), the same fingers Find Chord ranks its voicings by.
// The diagram painter asks for them with the fingering, the choices the window or the sheet keeps
// for it and the instrument, whose scale length measures the stretch. So partial barres that the
// older suggestion (suggestFingers) calls unplayable, such as C6 x35555 or the A shape played
// 1 3 3 3 1, get numbers too; a shape the hand model cannot hold keeps that suggestion.

#include "fingering.h"
#include "fingers.h"
#include "instrument.h"

// The fingers shown on each string: a choice where the user made one, the hand model's finger
// elsewhere on pressed strings, '0' on strings not pressed. Strings given to the thumb are left
// out of the hand, as shownFingers does. A capo (fret above 0) moves the hand up the neck by as
// many frets, where the frets lie closer.
Fingers diagramFingers(const Fingering &fingering, const FingerChoices &choices,
                       const Instrument &instrument, int capo = 0);
