/*
 * Turns a fingering into the frets a hand must hold, has the hand model finger them all at once,
 * then lays the user's choices over the result string by string.
 */
#include "handfingers.h"

#include "fingeringtext.h"
#include "handmodel.h"

Fingers diagramFingers(const Fingering &fingering, const FingerChoices &choices,
                       const Instrument &instrument, int capo)
{
    AbsoluteFrets frets = absoluteFrets(fingering);
    for (int s = 1; s <= fingering.Strings; ++s) {
        // Only pressed strings move with the capo: fret 3 with capo 2 becomes 5, while an open
        // string stays 0, which the model reads as needing no finger.
        const bool pressed = fingering.Frets[s] >= 1 && fingering.Frets[s] <= Fingering::Rows;
        // The thumb frees a finger: the hand holds the other strings.
        if (!pressed || choices[s - 1] == 'T')
            frets[s - 1] = pressed ? Fingering::Muted : frets[s - 1];
        else
            frets[s - 1] = static_cast<int16_t>(frets[s - 1] + capo);
    }
    const HandShape hand = holdFrets(frets, defaultTuning(instrument));
    if (!hand.playable)
        return shownFingers(fingering, choices);

    Fingers shown = noFingers(fingering.Strings);
    for (int s = 1; s <= fingering.Strings; ++s) {
        if (fingering.Frets[s] < 1 || fingering.Frets[s] > Fingering::Rows)
            continue;
        const char choice = choices[s - 1];
        // The model never saw the chosen numbers, so a choice replaces its own string's finger and
        // leaves the others unchanged.
        shown[s - 1] = isFinger(choice) ? choice : hand.fingers[s - 1];
    }
    return shown;
}
