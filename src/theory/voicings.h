#pragma once

// The chord finder's answer to "how do I play this chord in this tuning?": every fingering of a
// chord that a chord diagram can show and a hand can play, best first. The chord comes as a
// Reading (root, ChordVocabulary row, bass), usually from parseChordSymbol(); the tuning as the
// pitch classes of the six open strings. The Find Chord dialog and velvane-chord --find list the
// result; each voicing goes into the box with placeFrets(frets, topFret).
//
// A fingering qualifies when
// - every pressed fret lies within five rows from a top fret 1..24 (no two pressed frets more
//   than four apart, none beyond fret 28), strings open or muted as needed;
// - it sounds exactly the chord's tones, less only tones its type may leave out, with the asked
//   bass (the root unless a slash gives another) on the lowest sounding string, and the readings
//   name it so: readChord() of what it sounds has the asked chord first. Leaving a tone out can
//   make other notes the better reading (C E A over C is Am/C, not C6 without its fifth); such
//   fingerings are not listed, so a chord whose every form reads as another one (C6/G is Am7/G,
//   and a bass that is no tone of the chord is always read as another chord) has none;
// - at least three strings sound (two for a power chord), with at most one muted string between
//   the lowest and the highest sounding string;
// - a hand can hold it: at most four fingers press, or one finger lies across the strings at the
//   lowest pressed fret (a barre, from the first to the last string pressed there, each string
//   between them pressed) and at most three more press above it.
// Each fingering is listed once, with its absolute frets; its top fret is naturalTopFret(): 1
// while every pressed fret lies in frets 1..5, otherwise the lowest pressed fret.
//
// Ranking, each rule deciding only between voicings that the ones above it leave equal:
//  1. No muted string between sounding strings before one.
//  2. Less effort (Voicing::effort), in points:
//     - one per finger that presses, a barre counting as one finger, and one more for a barre;
//     - one per fret of span between the lowest and the highest pressed fret;
//     - two per string that does not sound (on six strings; see silentStringCost), so fuller
//       voicings come first;
//     - one per tone of the chord left out, so the whole chord comes before one without its
//       fifth, unless leaving the fifth out saves more;
//     - one per two frets of position (the lowest pressed fret, halved and rounded down), so the
//       hand stays near the nut where it can.
//     Open strings cost nothing, which is what makes open-position chords easy.
//  3. The lower position.
//  4. The frets from string 1 on, lower first (a muted string lowest), so the order is fixed.
// So in standard tuning the open shapes come first: C x32010, G 320003, D xx0232, A x02220,
// E 022100, Am x02210, Em 022000, Dm xx0231, and the barre F 133211 (four fingers, six strings).
// Where open strings give the chord's tones a few frets up, a voicing with them may come before
// the movable barre shape (Bm x20402 before x24432).
//
// The search per lowest pressed fret takes, string by string, only what can belong to the chord:
// muted, open when the open note is one of its tones, or a fret within the five rows that gives
// one; the lowest sounding string must give the bass. A chord over all 24 positions takes a tenth
// of a millisecond on average and one at most, for chords with thousands of voicings
// (bench/bench_voicings).

#include "fingeringtext.h"
#include "readings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The pitch classes of the open strings, string 1 (the lowest) first.
using OpenPitchClasses = PerString<PitchClass>;

// The pitch classes of the open-string texts as the naming reads them (Notes' own texts). Nothing
// when a text is no note name; badString, when given, is then the first such string (1..6).
std::optional<OpenPitchClasses> openPitchClasses(const OpenStrings &openNotes,
                                                 int *badString = nullptr);

// What a string that does not sound costs: two on six strings, more where each string is a larger
// part of the sound (three on four or five strings, where every string is strummed).
constexpr int silentStringCost(int strings)
{
    return (12 + strings - 1) / strings;
}

struct Voicing
{
    AbsoluteFrets frets {};
    int16_t topFret = 1;

    // What the ranking weighs.
    uint8_t tonesLeftOut = 0;
    uint8_t mutedBetween = 0; // muted strings between the lowest and the highest sounding one
    uint8_t fingers = 0; // a barre counts as one finger
    bool barre = false;
    uint8_t span = 0; // highest minus lowest pressed fret
    uint8_t sounding = 0;
    int16_t lowestFret = 0; // 0 when nothing is pressed

    int effort() const
    {
        const int strings = static_cast<int>(frets.size());
        return fingers + (barre ? 1 : 0) + span + silentStringCost(strings) * (strings - sounding)
            + tonesLeftOut + lowestFret / 2;
    }
    friend bool operator==(const Voicing &, const Voicing &) = default;
};

// Every voicing of `chord` (its root, type and bass; omitted is not read) in the tuning, best
// first. Empty when the tuning cannot voice the chord within the box.
std::vector<Voicing> findVoicings(const Reading &chord, const OpenPitchClasses &tuning);

// The same on any instrument: as many strings as it has, a short string pressed only above its
// start, and the bass as the instrument reads it (soundingOf). On an instrument whose books name
// the chord alone, a chord asked without a bass takes any note lowest, so long as the readings
// name it as that chord first; one asked with a bass has that note lowest and the slash reading
// among its readings.
std::vector<Voicing> findVoicings(const Reading &chord, const StringTuning &tuning);

// True when a comes before b in the ranking above.
bool betterVoicing(const Voicing &a, const Voicing &b);

// Why findVoicings() lists nothing for the chord, as a sentence that the window and the tool
// show: the bass is no note of the chord, or the chord's notes are read as another chord, or else
// the tuning gives no fingering of it within the five rows.
std::string noVoicingsReason(const Reading &chord, Spelling spelling);
