#pragma once

// Which finger of the fretting hand presses each string. suggestFingers works out what a
// guitarist would use for a fingering: the index finger on the lowest fret pressed, the other
// fingers in the order of the frets, and one finger laid across several strings (a barre) where
// the shape needs it; a shape that needs more than four fingers is reported as unplayable. The
// window keeps the user's own choices per string (FingerChoices) beside the fingering; the
// diagram shows a choice where one is made and the suggestion elsewhere (shownFingers), and draws
// one bar for a finger that lies across strings (barresOf). ChordPro's "fingers" field and the
// command line give fingers as text (parseFingers, formatFingers).

#include "fingering.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Element s - 1 is string s: '1' to '4' the index to the little finger, 'T' the thumb, '0' none.
using Fingers = PerString<char>;
inline constexpr Fingers NoFingers {'0', '0', '0', '0', '0', '0'};
inline Fingers noFingers(int strings)
{
    return Fingers(strings, '0');
}

// The user's choices: a finger as in Fingers, or NotChosen where the suggestion stands.
inline constexpr char NotChosen = '\0';
using FingerChoices = PerString<char>;
inline constexpr FingerChoices NothingChosen {};
inline FingerChoices nothingChosen(int strings)
{
    return FingerChoices(strings, NotChosen);
}

// Whether c is a finger as Fingers holds them ('0' included).
bool isFinger(char c);

// One finger across the strings firstString..lastString (firstString < lastString) in one fret row.
struct Barre
{
    int16_t row = 0;
    int16_t firstString = 0;
    int16_t lastString = 0;
    char finger = '1';

    friend bool operator==(const Barre &, const Barre &) = default;
};

struct FingerSuggestion
{
    // False when no way of pressing the strings with four fingers is known; fingers are then
    // all '0'.
    bool playable = true;
    // A finger on every pressed string, '0' on open and muted ones.
    Fingers fingers = NoFingers;
    // The index finger across strings at the lowest row, when the suggestion uses one.
    std::optional<Barre> barre;
};

// The fingers for the strings pressed in the box (rows 1..5; the top fret plays no part):
// - A barre is possible where two or more strings are pressed at the lowest row and every string
//   between them is pressed. It is used when the strings need more than four fingers otherwise
//   (F 133211: 1 3 4 2 1 1), or when the strings under it all lie at that row and other strings
//   are pressed higher up (xx3211: the index across strings 5 and 6, 3 2 1 1). Otherwise every
//   pressed string gets a finger of its own (A x02220: 1 2 3, not one finger across three).
// - The other strings take the next fingers in the order of their rows, and within a row from
//   string 1 up: the lowest row gets the index finger, and a finger never presses a lower row
//   than one numbered below it. So G 320003 is 2 1 0 0 0 3, as most chord books finger it.
// - More than four fingers: unplayable.
FingerSuggestion suggestFingers(const Fingering &fingering);

// The fingers a diagram shows: the choice where the user made one, the suggestion elsewhere, and
// '0' on every string that is not pressed. Strings given to the thumb are left out of the
// suggestion, which fingers the others as if the thumb's strings were not pressed.
Fingers shownFingers(const Fingering &fingering, const FingerChoices &choices);

// The barres that fingers make: a finger other than the thumb on two or more strings in the same
// row, with every string between them pressed in that row or higher, lies across them as one
// barre. Ordered by row, then by first string.
std::vector<Barre> barresOf(const Fingering &fingering, const Fingers &fingers);

// The choices that fingers given for a diagram (ChordPro's "fingers" field, the command line)
// stand for: every pressed string takes the finger given, '0' (no finger) included; strings that
// are not pressed keep no choice.
FingerChoices chosenFingers(const Fingering &fingering, const Fingers &fingers);

bool anyChosen(const FingerChoices &choices);

// One finger as text: 1 to 4, T or t for the thumb, and 0, -, x, X or N for none.
std::optional<char> readFinger(std::string_view field);

// Six fingers (or as many as `strings`), either as many characters without separators
// ("132000") or fields separated by spaces or commas ("1 3 2 0 0 0"), each as readFinger takes
// it. On failure returns nothing and, when error is given, says what was wrong, quoting the text.
std::optional<Fingers> parseFingers(std::string_view text, std::string *error = nullptr);
std::optional<Fingers> parseFingers(std::string_view text, int strings, std::string *error);

// "132000".
std::string formatFingers(const Fingers &fingers);
