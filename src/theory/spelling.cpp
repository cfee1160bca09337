/*
 * Converts between pitch classes and note names. For output, a spelling picks one of three arrays
 * of twelve names, and bassName() works out a chart bass from its interval to the root. For input,
 * parseTuning() runs trimTuningText(), splitNoteNames() and parseNoteName() in that order, then
 * stores the Notes text of each pitch class, so different spellings of a note end up the same. A
 * failure gives an empty result, with a message where the caller passed a string for it.
 */
#include "spelling.h"

#include "tables.h"
#include "textfields.h"

#include <array>
#include <vector>

namespace {

constexpr std::array<std::string_view, 12> ChartNames {
    "A", "Bb", "B", "C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab",
};
constexpr std::array<std::string_view, 12> SharpNames {
    "A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#",
};
constexpr std::array<std::string_view, 12> FlatNames {
    "A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab",
};

// Letters A..G and the pitch classes of their natural notes.
constexpr std::array<PitchClass, 7> NaturalOf {0, 2, 3, 5, 7, 8, 10};

// How many letters above the root a chord tone stands, by its semitones above the root: the b9
// is a second, the m3 a third, the b5 and #5 fifths, the b7 and 7 sevenths.
constexpr std::array<int, 12> LettersAbove {0, 1, 1, 2, 2, 3, 4, 4, 4, 5, 6, 6};

constexpr std::size_t LongestTuning = 64;

// Expects a capital A to G, as the result indexes the seven entries of NaturalOf.
int letterIndex(char letter)
{
    return letter - 'A';
}

std::string quoted(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

// A null error pointer means that the caller wants no message.
bool fail(std::string *error, std::string message)
{
    if (error)
        *error = std::move(message);
    return false;
}

} // namespace

std::string_view noteName(PitchClass pitchClass, Spelling spelling)
{
    // Brings any value into 0..11, negative ones too: -1 reads as 11.
    const auto p = static_cast<std::size_t>(((pitchClass % 12) + 12) % 12);
    switch (spelling) {
    case Spelling::Sharps:
        return SharpNames[p];
    case Spelling::Flats:
        return FlatNames[p];
    case Spelling::Charts:
        break;
    }
    return ChartNames[p];
}

std::string bassName(PitchClass root, PitchClass pitchClass, Spelling spelling)
{
    const std::string_view plain = noteName(pitchClass, spelling);
    if (spelling != Spelling::Charts)
        return std::string(plain);

    const std::string_view rootName = noteName(root, spelling);
    const int interval = ((pitchClass - root) % 12 + 12) % 12;
    // The interval fixes the letter first, and the accidental follows from it. For E/G# the
    // interval is 4, which is two letters above E, so G; its natural is 10 and the wanted note 11,
    // which leaves a sharp.
    const int letter = (letterIndex(rootName[0]) + LettersAbove[interval]) % 7;
    // Folds the difference to the shorter way round the circle: 11 against A at 0 is -1, a flat,
    // not eleven sharps.
    const int accidental = ((pitchClass - NaturalOf[letter]) % 12 + 12 + 6) % 12 - 6; // -6..5
    const char letterChar = static_cast<char>('A' + letter);
    // These are Cb, Fb, E# and B#, which charts write as the natural note instead.
    const bool awkward = (accidental == -1 && (letterChar == 'C' || letterChar == 'F'))
        || (accidental == 1 && (letterChar == 'E' || letterChar == 'B'));
    if (accidental == 0)
        return std::string(1, letterChar);
    if ((accidental == 1 || accidental == -1) && !awkward)
        return std::string(1, letterChar) + (accidental == 1 ? '#' : 'b');
    // A root with an accidental passes its kind on to the bass. A natural root takes the chart
    // name: the flat fifth of F would be Cb, and comes out as B.
    if (rootName.size() > 1)
        return std::string(
            noteName(pitchClass, rootName[1] == '#' ? Spelling::Sharps : Spelling::Flats));
    return std::string(plain);
}

std::optional<PitchClass> parseNoteName(std::string_view text)
{
    // The index counts from 1 and 0 means no match, so one is taken off to get the pitch class.
    if (const int16_t index = GetNoteIndex(text))
        return static_cast<PitchClass>(index - 1);
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    char letter = text[0];
    if (letter >= 'a' && letter <= 'g')
        letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G')
        return std::nullopt;
    int pitchClass = NaturalOf[letterIndex(letter)];
    if (text.size() == 2) {
        if (text[1] == '#')
            ++pitchClass;
        else if (text[1] == 'b' || text[1] == '-')
            --pitchClass;
        else
            return std::nullopt;
    }
    // The added 12 is for Ab, where A's 0 has gone down to -1 and must become 11.
    return static_cast<PitchClass>((pitchClass + 12) % 12);
}

std::string_view noteText(PitchClass pitchClass)
{
    return Notes[static_cast<std::size_t>(((pitchClass % 12) + 12) % 12) + 1];
}

std::vector<std::string_view> splitNoteNames(std::string_view text)
{
    const auto isSeparator = [](char c) { return c == ' ' || c == '\t' || c == ','; };
    // One separator anywhere makes the whole text a list of fields; names run together inside a
    // field are not split here.
    if (text.find_first_of(" \t,") != std::string_view::npos)
        return splitFields(text, isSeparator);
    // Run together, each letter starts a name, but a "b" right after a letter is its flat.
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'G') || (c >= 'a' && c <= 'g'); };
    std::vector<std::string_view> names;
    std::size_t i = 0;
    while (i < text.size()) {
        // The first character is taken untested, so each round moves on and the loop ends. A stray
        // character becomes part of a name, for parseNoteName() to judge.
        std::size_t end = i + 1;
        while (end < text.size()
               && !(isLetter(text[end]) && !(text[end] == 'b' && isLetter(text[end - 1]))))
            ++end;
        // The names are views into text, so they are valid only as long as the caller's characters
        // are.
        names.push_back(text.substr(i, end - i));
        i = end;
    }
    return names;
}

std::string_view trimTuningText(std::string_view text, std::string *error)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        fail(error, "no tuning given");
        return {};
    }
    // A character that is not blank exists at this point, so the search from the end cannot fail.
    // The length is tested after trimming, so outer blanks do not count towards it.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (text.size() > LongestTuning) {
        fail(error, "the text is too long to be a tuning");
        return {};
    }
    return text;
}

std::string_view countWord(std::size_t count)
{
    static constexpr std::array<std::string_view, 9> words {
        "none", "one", "two", "three", "four", "five", "six", "seven", "eight",
    };
    return count < words.size() ? words[count] : std::string_view("many");
}

std::optional<OpenStrings> parseTuning(std::string_view text, std::string *error)
{
    text = trimTuningText(text, error);
    // trimTuningText() has already set the message.
    if (text.empty())
        return std::nullopt;
    const std::vector<std::string_view> names = splitNoteNames(text);
    // Checked before the loop, which reads names[0] to names[5] without a further test.
    if (names.size() != 6) {
        fail(error, quoted(text) + " gives " + std::to_string(names.size()) + " strings, not six");
        return std::nullopt;
    }

    OpenStrings tuning;
    for (std::size_t s = 0; s < 6; ++s) {
        const auto pitchClass = parseNoteName(names[s]);
        if (!pitchClass) {
            fail(error, quoted(names[s]) + " is not a note name");
            return std::nullopt;
        }
        tuning[s] = noteText(*pitchClass);
    }
    return tuning;
}
