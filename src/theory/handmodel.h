#pragma once

// How hard a fingering is for the fretting hand, and which fingers press which strings. The chord
// finder asks it for the fingerings it considers (holdFrets, steadyHold), so the playability rule,
// the ranking and the fingers shown beside each voicing come from one model; the finder adds what
// depends on the sound (strings that do not sound, tones left out, the bass) and the book-shape
// bonus (bookShapeBonus).
//
// The hand, in hundredths of a point (lower is easier):
// - Four fingers, index (1) to little (4). Each finger presses one fret; a finger numbered
//   higher never presses a lower fret than one numbered below it.
// - A finger may lie across strings (a barre): the index across any number of adjacent strings,
//   the ring or little finger across two to four, every string between its ends pressed at its
//   fret or higher. A ring or little finger barre deadens the strings beyond its end, so none of
//   them may ring open (x02220 is fingered 1 2 3, x35553 1 3 3 3 1 with the ring across three).
// - 100 per finger used and 5 per finger number above the index, so a hand uses its fingers in
//   order (C x32010 is 3 2 1, not 4 3 1); 100 more per index barre, 150 per ring or little
//   finger barre: the A-shape major's ring-finger barre (460) is easier than four separate
//   fingers over the index barre (530). An index barre over four strings or fewer with nothing
//   pressed higher costs 150 more (A x02220 is 1 2 3), one with strings pressed higher between its
//   ends 50 more.
// - Stretch in millimetres, not frets: the fret positions come from the scale length
//   (fretDistance). A finger sits in the middle of its fret; between two fingers f < g, up to
//   ComfortableReach millimetres per finger between them costs nothing, each millimetre beyond
//   it 6. So four frets at the nut of a guitar cost about a point and a half, four frets at the
//   twelfth fret nothing, and a ukulele's short frets stretch less than a bass's.
// A fingering no four fingers can hold this way is not playable.
//
// What a voicing is ranked by adds to this (see voicings.h); difficulty() turns the hand's own
// cost into the word the finder shows.

#include "fingeringtext.h"
#include "fingers.h"
#include "instrument.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr double ComfortableReach = 36.0; // mm per finger between two fingers

struct HandShape
{
    bool playable = false;
    Fingers fingers = NoFingers; // '1'..'4' on each pressed string, '0' elsewhere
    uint8_t fingersUsed = 0;
    uint8_t barres = 0; // fingers across two strings or more
    bool indexBarre = false;
    int cost = 0; // hundredths of a point: fingers, barres, stretch
};

// The easiest way to hold the frets (absolute, string 1 first) on the tuning's instrument; not
// playable when no way is known. A short string counts from the nut like the others.
HandShape holdFrets(const AbsoluteFrets &frets, const StringTuning &tuning);
// holdFrets() keeps the ways to hold each pattern it meets, per thread, up to `bytes` of them (32
// MiB unless set); past that a new pattern is worked out each time it is met.
void limitKeptHands(std::size_t bytes);
// A fingering's pattern as holdFrets() keeps the ways to hold it: the string count, then three
// bits per string from string 1, muted 0, open 1, pressed n frets above the lowest pressed fret
// n + 2. The finder builds it string by string as it builds the frets.
constexpr uint32_t handPattern(int strings)
{
    return static_cast<uint32_t>(strings);
}
constexpr uint32_t handPattern(uint32_t pattern, int fret, int lowest)
{
    return pattern << 3 | static_cast<uint32_t>(fret <= 0 ? fret + 1 : fret - lowest + 2);
}
// holdFrets() for frets pressing fret `lowest` (1 up) and none more than five frets above it,
// whose pattern the caller has built.
HandShape holdFrets(const AbsoluteFrets &frets, const StringTuning &tuning, int lowest,
                    uint32_t pattern);
// How holdFrets() holds a pattern wherever the stretch adds nothing to its cheapest way: at every
// lowest fret from `from` on (the stretch only shrinks up the neck) it gives `hand`. A pattern no
// hand can hold gives an unplayable `hand` from 0; one pressing nothing, no fingers from 0. The
// finder keeps this per pattern and asks holdFrets() only below `from`.
struct SteadyHand
{
    HandShape hand;
    int from = 0;
};
// For frets pressing fret `lowest` (0 when none is pressed) with the pattern the caller has built.
SteadyHand steadyHold(const AbsoluteFrets &frets, const StringTuning &tuning, int lowest,
                      uint32_t pattern);
// The same worked out afresh by the plain search, without the ways to hold each pattern that
// holdFrets() keeps from call to call; the tests hold the two to the same answers.
HandShape holdFretsAfresh(const AbsoluteFrets &frets, const StringTuning &tuning);

// The words the finder shows under each voicing, from the hand's cost alone:
// easy    - at most three fingers, no barre, no stretch beyond the comfortable reach
//           (cost below 350);
// medium  - a barre or four fingers, little stretch (below 600);
// hard    - the rest: a barre with more fingers, or a wide stretch.
enum class Difficulty { Easy, Medium, Hard };
Difficulty difficulty(int handCost);
std::string_view difficultyWord(Difficulty difficulty);
// "easy", "medium" or "hard" (exact, lower case).
std::optional<Difficulty> parseDifficulty(std::string_view word);

// The bonus (hundredths, to subtract) for frets that match a movable shape chord books teach in
// this tuning, moved to any fret; 0 when none matches. The shapes are a table in handmodel.cpp.
// For a slash chord (`slash`), the strings above the bass may match a shape with its lower
// strings left out, as charts put a bass under a known shape: D/C x30232 is D xx0232 over C,
// F/G 3x3211 the F barre's top four over G.
int bookShapeBonus(const AbsoluteFrets &frets, const StringTuning &tuning, bool slash = false);

// bookShapeBonus() for many fingerings in one tuning, as the finder asks it: the rows that can
// match in the tuning are picked out once, and a fingering is compared only with the rows whose
// muted strings it can have. The same answers, a good deal faster.
class BookShapeMatcher
{
public:
    explicit BookShapeMatcher(const StringTuning &tuning);
    int bonus(const AbsoluteFrets &frets, bool slash) const;
    // The highest fret any row presses: above it a pattern's bonus no longer depends on where it
    // lies, since no row matches there at its home frets, nor one with open strings at all.
    int highestFret() const { return m_highestFret; }

private:
    struct Row
    {
        std::array<int8_t, MaxStrings> frets; // -1 where the row mutes the string
        uint8_t muted; // bit s: the row mutes string s
        uint8_t differs; // bit s: the tuning's string s is not the row's note
        int16_t home;
        int16_t moved;
    };
    int matchUpper(const Row &row, const AbsoluteFrets &frets, unsigned sounding,
                   int bassString) const;

    std::array<Row, 96> m_rows;
    int m_count = 0;
    int m_highestFret = 0;
    std::array<uint8_t, (1 << MaxStrings) + 1> m_byMuted {}; // the first row muting more
};
