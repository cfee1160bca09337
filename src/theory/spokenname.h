#pragma once

// What a screen reader says for the diagram. The window passes the fingering and the printed name
// after every change and sets the result as picChord's accessible description:
// "C major: x 3 2 0 1 0, top fret 1". Chord names are spoken in words, since "C#/D-m7" read out
// character by character means nothing to a listener.

#include "fingering.h"

#include <string>
#include <string_view>

// Classic names: "CMaj" -> "C major", "C#/D-m7" -> "C sharp or D flat minor seventh", "G#/A-" ->
// "G sharp or A flat". Chart symbols of the readings: "Bbm7b5" -> "B flat minor seventh flat
// five", "Am7/G" -> "A minor seventh over G". Any other name (a typed one) is returned as it is.
std::string spokenChordName(std::string_view name);

// The spoken name, or "No chord name" when none is printed, then the absolute frets from string 1
// to 6 separated by spaces ("x" muted, 0 open) and the top fret.
std::string describeDiagram(const Fingering &fingering, std::string_view printedName);
