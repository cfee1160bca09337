/*
 * Assigns fingers to the pressed strings, merges them with the user's choices, finds the barres
 * they form and converts them to and from text. suggestFingers works from the rows alone;
 * shownFingers runs it on a copy without the thumb's strings and lays the choices over the result.
 * barresOf then takes any set of fingers, suggested or chosen, and looks for one finger repeated
 * within a row. Strings are numbered from 1 in Frets but from 0 in the finger lists, hence the s -
 * 1 throughout.
 */
#include "fingers.h"

#include "spelling.h"
#include "textfields.h"

#include <algorithm>

namespace {

// Index to little finger; the thumb is not counted, as suggestFingers never hands it out.
constexpr int MostFingers = 4;

bool pressed(const Fingering &fingering, int s)
{
    return fingering.Frets[s] >= 1 && fingering.Frets[s] <= Fingering::Rows;
}

bool fail(std::string *error, std::string message)
{
    if (error)
        *error = std::move(message);
    return false;
}

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',';
}

} // namespace

// Only the capital T counts; readFinger turns a typed "t" into it.
bool isFinger(char c)
{
    return c == '0' || c == 'T' || (c >= '1' && c <= '4');
}

FingerSuggestion suggestFingers(const Fingering &fingering)
{
    FingerSuggestion suggestion;
    suggestion.fingers = noFingers(fingering.Strings);
    std::vector<int> strings; // pressed, from string 1
    for (int s = 1; s <= fingering.Strings; ++s) {
        if (pressed(fingering, s))
            strings.push_back(s);
    }
    if (strings.empty())
        return suggestion;

    int lowest = Fingering::Rows;
    for (int s : strings)
        lowest = std::min<int>(lowest, fingering.Frets[s]);
    // first and last become the outermost strings at the lowest row, the ends of a possible barre;
    // 0 means none found yet, as strings count from 1.
    int first = 0, last = 0, atLowest = 0;
    for (int s : strings) {
        if (fingering.Frets[s] != lowest)
            continue;
        first = first == 0 ? s : first;
        last = s;
        ++atLowest;
    }
    // covered fails when an open or muted string lies between the ends, because a finger laid
    // across would stop it too. flat additionally asks that nothing in between is pressed higher.
    bool covered = atLowest >= 2, flat = true;
    for (int s = first; s <= last; ++s) {
        covered = covered && pressed(fingering, s);
        flat = flat && fingering.Frets[s] == lowest;
    }
    const int pressedCount = static_cast<int>(strings.size());
    // For 133211 the span is strings 1 to 6 and six strings are pressed, more than four, so the
    // index lies across. For x02220 the span is 3 to 5 and flat, but the three pressed strings are
    // all inside it, so 3 > 3 fails and each gets its own finger.
    const bool barre =
        covered && (pressedCount > MostFingers || (flat && pressedCount > last - first + 1));

    std::vector<int> order; // the strings that get a finger of their own
    for (int s : strings) {
        if (!(barre && fingering.Frets[s] == lowest))
            order.push_back(s);
    }
    // Stable, so strings in the same row keep their order from string 1. In 133211 the order
    // becomes 4, 2, 3, which gives those strings fingers 2, 3 and 4.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return fingering.Frets[a] < fingering.Frets[b]; });
    const int firstOwn = barre ? 2 : 1;
    // A barre uses up finger 1 and leaves three for the rest. Without one, 102341 needs five
    // fingers, since open string 2 rules out the barre, and is reported as unplayable.
    if (firstOwn + static_cast<int>(order.size()) - 1 > MostFingers) {
        suggestion.playable = false;
        suggestion.fingers = noFingers(fingering.Strings);
        return suggestion;
    }
    if (barre) {
        suggestion.barre = Barre {static_cast<int16_t>(lowest), static_cast<int16_t>(first),
                                  static_cast<int16_t>(last), '1'};
        for (int s : strings) {
            if (fingering.Frets[s] == lowest)
                suggestion.fingers[s - 1] = '1';
        }
    }
    for (std::size_t i = 0; i < order.size(); ++i)
        suggestion.fingers[order[i] - 1] = static_cast<char>('0' + firstOwn + int(i));
    return suggestion;
}

Fingers shownFingers(const Fingering &fingering, const FingerChoices &choices)
{
    // The thumb frees a finger: the suggestion is worked out for the other strings.
    Fingering byFingers = fingering;
    // For 2x0232 with the thumb on string 1, the rest is fingered as xx0232, and the diagram shows
    // T 0 0 1 3 2; without the thumb it would be 1 0 0 2 4 3.
    for (int s = 1; s <= fingering.Strings; ++s) {
        if (choices[s - 1] == 'T')
            byFingers.Frets[s] = Fingering::Muted;
    }
    const Fingers suggested = suggestFingers(byFingers).fingers;
    Fingers shown = noFingers(fingering.Strings);
    for (int s = 1; s <= fingering.Strings; ++s) {
        // Tests the original fingering, not the copy, or the thumb's own strings would be skipped
        // and lose their T.
        if (!pressed(fingering, s))
            continue;
        const char choice = choices[s - 1];
        // A chosen '0' counts as a finger and hides the suggestion; only a string with no choice
        // falls back to it, and shows '0' when the suggestion is unplayable.
        shown[s - 1] = isFinger(choice) ? choice : suggested[s - 1];
    }
    return shown;
}

std::vector<Barre> barresOf(const Fingering &fingering, const Fingers &fingers)
{
    std::vector<Barre> barres;
    for (int row = 1; row <= Fingering::Rows; ++row) {
        for (char finger = '1'; finger <= '4'; ++finger) {
            int first = 0, last = 0;
            for (int s = 1; s <= fingering.Strings; ++s) {
                if (fingering.Frets[s] == row && fingers[s - 1] == finger) {
                    first = first == 0 ? s : first;
                    last = s;
                }
            }
            // Equal ends mean the finger is on one string in this row, or on none, when both are
            // still 0.
            if (first == last)
                continue;
            bool covered = true;
            // A string pressed in a lower row breaks the barre just as an open or muted one does.
            for (int s = first; s <= last; ++s)
                covered = covered && pressed(fingering, s) && fingering.Frets[s] >= row;
            if (covered) {
                barres.push_back({static_cast<int16_t>(row), static_cast<int16_t>(first),
                                  static_cast<int16_t>(last), finger});
            }
        }
    }
    // The loops already go by row, but within a row by finger: finger 2 on strings 4 and 5 is
    // found before finger 3 on strings 1 and 2, and must come after it.
    std::sort(barres.begin(), barres.end(), [](const Barre &a, const Barre &b) {
        return a.row != b.row ? a.row < b.row : a.firstString < b.firstString;
    });
    return barres;
}

FingerChoices chosenFingers(const Fingering &fingering, const Fingers &fingers)
{
    FingerChoices choices = nothingChosen(fingering.Strings);
    for (int s = 1; s <= fingering.Strings; ++s) {
        if (pressed(fingering, s) && isFinger(fingers[s - 1]))
            choices[s - 1] = fingers[s - 1];
    }
    return choices;
}

bool anyChosen(const FingerChoices &choices)
{
    // A chosen '0' counts as a choice here, because NotChosen is a different character.
    return std::any_of(choices.begin(), choices.end(), [](char c) { return c != NotChosen; });
}

std::optional<char> readFinger(std::string_view field)
{
    if (field == "0" || field == "-" || field == "x" || field == "X" || field == "N")
        return '0';
    if (field == "T" || field == "t")
        return 'T';
    if (field.size() == 1 && field[0] >= '1' && field[0] <= '4')
        return field[0];
    return std::nullopt;
}

std::optional<Fingers> parseFingers(std::string_view text, std::string *error)
{
    return parseFingers(text, 6, error);
}

std::optional<Fingers> parseFingers(std::string_view text, int strings, std::string *error)
{
    const auto first = text.find_first_not_of(" \t");
    text = first == std::string_view::npos
        ? std::string_view()
        : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // Longer text is no list of six fingers; it is refused before it is split.
    constexpr std::size_t Longest = 32;
    if (text.empty() || text.size() > Longest) {
        fail(error,
             text.empty()
                 ? std::string("no fingers given")
                 : "\"" + std::string(text.substr(0, Longest)) + "...\" is not "
                         + std::string(countWord(static_cast<std::size_t>(strings)))
                         + " fingers");
        return std::nullopt;
    }

    // The text has been trimmed by now, so spaces around an unseparated "132000" cannot make it
    // look like a list of fields.
    const std::vector<std::string_view> fields = splitFieldsOrCharacters(text, isSeparator);
    if (fields.size() != static_cast<std::size_t>(strings)) {
        fail(error,
             "\"" + std::string(text) + "\" gives " + std::to_string(fields.size())
                 + " fingers, not " + std::string(countWord(static_cast<std::size_t>(strings))));
        return std::nullopt;
    }
    Fingers fingers = noFingers(strings);
    for (std::size_t s = 0; s < fingers.size(); ++s) {
        const auto finger = readFinger(fields[s]);
        if (!finger) {
            fail(error,
                 "\"" + std::string(fields[s]) + "\" is not a finger (1 to 4, T, or 0 for none)");
            return std::nullopt;
        }
        // readFinger returns only characters that isFinger accepts, so the result can be passed to
        // chosenFingers without losing an entry for a pressed string.
        fingers[s] = *finger;
    }
    return fingers;
}

std::string formatFingers(const Fingers &fingers)
{
    return std::string(fingers.begin(), fingers.end());
}
