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
//   fingerings are not listed, so a chord whose every form reads as another one (C6/G is Am7/G)
//   has none. A bass that is no tone of the chord (D/C, G/F#) is the chord over that note: the
//   fingering sounds the chord's tones and the bass, lowest, and readChordOverBass() lists the
//   asked symbol;
// - at least three strings sound (two for a power chord), with at most one muted string between
//   the lowest and the highest sounding string;
// - a hand can hold it (holdFrets in handmodel.h): four fingers, the index across any strings
//   at its fret, the ring or little finger across two to four, each finger on one fret.
// Each fingering is listed once, with its absolute frets; its top fret is naturalTopFret(): 1
// while every pressed fret lies in frets 1..5, otherwise the lowest pressed fret.
//
// Ranking: the lower Voicing::cost first, then the lower position, then the frets from string 1
// on, lower first (a muted string lowest), so the order is fixed. The cost, in hundredths of a
// point, is
// - the hand's own cost (handmodel.h): fingers, barres, stretch in millimetres;
// - 50 * silentStringCost per string that does not sound (100 on six strings), so fuller
//   voicings come first, and 50 more per muted string above the highest sounding one: books
//   leave out bass strings, seldom the top ones; on instruments whose books name the chord
//   alone (ukulele, mandolin, banjo) 300 more per silent string, as their books strum every
//   string (ukulele Am 2000 before x000);
// - 150 per muted string between sounding strings (points, not a tier: Fmaj7 1x221x is listed
//   near the top), except the one next to the bass of a slash chord, which the finger on the
//   bass mutes (D/C x30232, F/G 3x3211);
// - 50 per tone of the chord left out;
// - 25 per fret of position (the lowest pressed fret), and 60 more per fret above the twelfth,
//   so the hand stays near the nut and below the octave;
// - 60 per open string per fret that the highest pressed fret lies above fret 4: an open string
//   ringing under a shape at fret 7 is rare in books (C7 878080), and open strings under a hand
//   at the nut cost nothing;
// - 50 when the lowest note is not the root, on instruments whose books name the chord alone
//   (their re-entrant tunings often put another note lowest: ukulele G 0232);
// - less the book-shape bonus (bookShapeBonus): 400 for the E- and A-shape barres and for the
//   open chords at home, 350 for the jazz grips, 100 for an open shape moved up the neck.
// So in standard tuning the open shapes come first: C x32010, G 320003, D xx0232, A x02220,
// E 022100, Am x02210, Em 022000, Dm xx0231, and the barre F 133211; for keys without an open
// shape the E- and A-shape barres lead (Bm x24432, G#m 466444, Ebmaj7 x68786).
//
// The search per lowest pressed fret takes, string by string, only what can belong to the chord:
// muted, open when the open note is one of its tones, or a fret within the five rows that gives
// one; the lowest sounding string must give the bass; more than three frets in use above the
// lowest is no hand, and a branch ends as soon as the strings left cannot sound the tones every
// named set holds. Twelve frets up every string sounds the same pitch classes, so from fret 13
// on, where each string has the choices it had an octave down (the five rows within the box, a
// short string already begun), the fingerings met there are met again without searching: the
// same patterns in the same order, the bass found again where a pressed one may rise above an
// open string. Whether the readings name what sounds as asked is worked out once per set of
// tones and bass. What a pattern of frets relative to the lowest fixes (the search builds the
// pattern as it goes) is kept per tuning, for the last four tunings asked: the hand wherever the
// stretch adds nothing to its cheapest way (steadyHold) and, once asked, at each fret below that;
// the cost of its silent and muted strings; its book-shape bonus, by fret up to the book shapes'
// highest and as one value above it. So a voicing found costs one look-up and a few stores; at
// most 65,536 patterns and 524,288 hands below their steady frets are kept per tuning (about
// 9 MiB, room for every chord of a guitar tuning), and beyond them the rest is worked out each
// time. The search meets the voicings in the ranking's order after the cost, so they are ranked
// by counting on a list of the costs and copied once, and the lists are kept from call to call,
// so a caller that keeps its own list allocates nothing. Measured on a two-core machine at a
// load below one (bench/bench_voicings, CPU time, medians): Em7, with 2,419 voicings, about
// 60 us, 0.95 to 1.0 times the filtered enumeration of the fingerings it must look at, alone or
// after every chord has been asked in the same thread; D13 in Drop D and Em13 in standard tuning
// 0.1 ms, a quarter to a third of that enumeration, and the slowest chord in any of the guitar's
// four tunings about 0.3 ms; every chord on every root in those tunings about 27 us on average,
// 0.3 times the enumeration's time. Beyond the enumeration's time goes, per voicing, the look-up
// of its pattern, writing its fields and the copy into ranked order; the search itself visits a
// sixth of the enumeration's branches or fewer, none at frets 13 to 24. A pattern met for the first
// time costs about as much as working it out every time. On 7 and 8 strings, whose chords meet
// more patterns than are kept, the mean is about 0.46 and 3.3 ms in bench/bench_instruments,
// which asks every chord once from cold.

#include "fingeringtext.h"
#include "handmodel.h"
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
    uint8_t fingers = 0; // fingers used; a barre counts as one finger
    bool barre = false; // the index across strings
    uint8_t barres = 0; // fingers across strings, the index's included
    uint8_t span = 0; // highest minus lowest pressed fret
    uint8_t sounding = 0;
    int16_t lowestFret = 0; // 0 when nothing is pressed
    int16_t handCost = 0; // holdFrets' cost, which difficulty() reads
    int16_t bookBonus = 0;
    int cost = 0; // the ranking's cost, hundredths of a point
    Fingers fingerNumbers = NoFingers; // the hand model's fingers

    Difficulty difficulty() const { return ::difficulty(handCost); }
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
// The same into `voicings`, which is emptied first and keeps its capacity: a caller that asks
// again and again with the same list allocates nothing once the lists have grown.
void findVoicings(const Reading &chord, const StringTuning &tuning, std::vector<Voicing> &voicings);

// Twelve frets above a lowest fret every string sounds the same pitch classes, so the finder
// lists the fingerings there from what it met an octave down rather than searching again. With
// `everyFret` set, the calling thread's finder searches every fret as it comes instead; the tests
// hold the two to the same lists.
void searchEveryFret(bool everyFret);

// Find Chord's and --find's choices over the ranked list, which keeps its order:
// - near a fret: the lowest pressed fret within two frets of it (a voicing pressing nothing is
//   near fret 0 and 1);
// - movable only: no open string, something pressed, so the shape moves up and down the neck;
// - at most a difficulty: Voicing::difficulty() no harder than it.
struct VoicingFilter
{
    std::optional<int> nearFret;
    bool movableOnly = false;
    std::optional<Difficulty> hardest;
};
std::vector<Voicing> filterVoicings(std::vector<Voicing> voicings, const VoicingFilter &filter);

// True when a comes before b in the ranking above.
bool betterVoicing(const Voicing &a, const Voicing &b);

// Why findVoicings() lists nothing for the chord, as a sentence that the window and the tool
// show: the chord's notes are read as another chord, or else the tuning gives no fingering of it
// within the five rows.
std::string noVoicingsReason(const Reading &chord, Spelling spelling);
