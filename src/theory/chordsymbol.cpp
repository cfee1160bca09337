#include "chordsymbol.h"

#include "tables.h"

#include <array>
#include <utility>

namespace {

constexpr std::size_t LongestSymbol = 32;

// Other spellings of the vocabulary's suffixes, after parentheses are dropped and "♯", "♭" are
// written "#", "b". Each maps to a suffix that ChordVocabulary holds.
constexpr std::array<std::pair<std::string_view, std::string_view>, 53> Aliases {{
    {"maj", ""},          {"M", ""},          {"Maj", ""},        {"min", "m"},
    {"mi", "m"},          {"Min", "m"},       {"M7", "maj7"},     {"Maj7", "maj7"},
    {"ma7", "maj7"},      {"Δ", "maj7"},      {"Δ7", "maj7"},     {"△", "maj7"},
    {"△7", "maj7"},       {"min7", "m7"},     {"mi7", "m7"},      {"sus", "sus4"},
    {"°", "dim"},         {"o", "dim"},       {"+", "aug"},       {"Aug", "aug"},
    {"min6", "m6"},       {"mi6", "m6"},      {"add2", "add9"},   {"madd2", "madd9"},
    {"minadd9", "madd9"}, {"7sus", "7sus4"},  {"7s4", "7sus4"},   {"ø", "m7b5"},
    {"ø7", "m7b5"},       {"min7b5", "m7b5"}, {"mi7b5", "m7b5"},  {"°7", "dim7"},
    {"o7", "dim7"},       {"d7", "dim7"},     {"mmaj7", "mMaj7"}, {"mM7", "mMaj7"},
    {"minmaj7", "mMaj7"}, {"mΔ7", "mMaj7"},   {"m△7", "mMaj7"},   {"M9", "maj9"},
    {"Maj9", "maj9"},     {"Δ9", "maj9"},     {"△9", "maj9"},     {"min9", "m9"},
    {"mi9", "m9"},        {"69", "6/9"},      {"7d5", "7b5"},     {"+7", "7#5"},
    {"7+", "7#5"},        {"aug7", "7#5"},    {"7A5", "7#5"},     {"min11", "m11"},
    {"mi11", "m11"},
}};

// The jazz chart vocabulary as charts print it. A major seventh's other spellings followed by more
// ("Δ7#11", "M9#5", "Maj13") and the minor ones ("min6/9", "mM9") are read by OwnPrefixes below.
constexpr std::array<std::pair<std::string_view, std::string_view>, 26> JazzAliases {{
    {"6add9", "6/9"},       {"m69", "m6/9"},       {"m6add9", "m6/9"},   {"/9", "add9"},
    {"m/9", "madd9"},       {"7/9", "9"},          {"add4", "add11"},    {"madd4", "madd11"},
    {"9sus", "9sus4"},      {"aug9", "9#5"},       {"+9", "9#5"},        {"9+", "9#5"},
    {"7alt", "7#5#9"},      {"alt", "7#5#9"},      {"7#9#5", "7#5#9"},   {"7+#9", "7#5#9"},
    {"7b9#5", "7#5b9"},     {"7+b9", "7#5b9"},     {"7#9b9", "7b9#9"},   {"maj7+5", "maj7#5"},
    {"+maj7", "maj7#5"},    {"augmaj7", "maj7#5"}, {"maj9+5", "maj9#5"}, {"7+11", "7#11"},
    {"maj7+11", "maj7#11"}, {"9+11", "9#11"},
}};

// Written at the start of a suffix, these stand for the vocabulary's own spelling: "Δ7#11" is
// maj7#11, "mM9" mMaj9, "min6/9" m6/9. A lone "Δ" is a major seventh, so "Δ#11" is maj7#11 too.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> OwnPrefixes {{
    {"minmaj", "mMaj"},
    {"mmaj", "mMaj"},
    {"mM", "mMaj"},
    {"mΔ", "mMaj"},
    {"m△", "mMaj"},
    {"Maj", "maj"},
    {"ma", "maj"},
    {"M", "maj"},
    {"Δ", "maj"},
    {"△", "maj"},
    {"min", "m"},
    {"mi", "m"},
}};

constexpr std::string_view Sharp = "\u266F";
constexpr std::string_view Flat = "\u266D";

std::string quoted(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

void fail(std::string *error, std::string message)
{
    if (error)
        *error = std::move(message);
}

// Reads a note name at the start of text and says how many characters it took: a letter with an
// optional accidental, or one of Notes' two-name texts ("A#/B-"). Nothing when text begins with
// no note name.
std::optional<std::pair<PitchClass, std::size_t>> leadingNote(std::string_view text)
{
    for (std::string_view note : Notes) {
        if (note.size() > 2 && text.starts_with(note))
            return std::pair {static_cast<PitchClass>(GetNoteIndex(note) - 1), note.size()};
    }
    if (text.empty())
        return std::nullopt;
    const auto natural = parseNoteName(text.substr(0, 1));
    if (!natural)
        return std::nullopt;
    int pitchClass = *natural;
    std::size_t length = 1;
    const std::string_view rest = text.substr(1);
    if (rest.starts_with('#') || rest.starts_with(Sharp)) {
        ++pitchClass;
        length += rest.starts_with('#') ? 1 : Sharp.size();
    } else if (rest.starts_with('b') || rest.starts_with(Flat)) {
        --pitchClass;
        length += rest.starts_with('b') ? 1 : Flat.size();
    }
    return std::pair {static_cast<PitchClass>((pitchClass + 12) % 12), length};
}

std::string normalizedSuffix(std::string_view suffix)
{
    std::string text;
    for (std::size_t i = 0; i < suffix.size();) {
        if (suffix.substr(i).starts_with(Sharp)) {
            text += '#';
            i += Sharp.size();
        } else if (suffix.substr(i).starts_with(Flat)) {
            text += 'b';
            i += Flat.size();
        } else {
            if (suffix[i] != '(' && suffix[i] != ')' && suffix[i] != ',')
                text += suffix[i];
            ++i;
        }
    }
    return text;
}

std::optional<uint8_t> typeOfWholeSuffix(std::string_view text)
{
    if (const auto type = chordTypeWithSuffix(text))
        return type;
    for (const auto &[alias, suffixInVocabulary] : Aliases) {
        if (alias == text)
            return chordTypeWithSuffix(suffixInVocabulary);
    }
    for (const auto &[alias, suffixInVocabulary] : JazzAliases) {
        if (alias == text)
            return chordTypeWithSuffix(suffixInVocabulary);
    }
    return std::nullopt;
}

std::optional<uint8_t> typeOfSuffix(std::string_view suffix)
{
    const std::string text = normalizedSuffix(suffix);
    if (const auto type = typeOfWholeSuffix(text))
        return type;
    // Only a prefix followed by a degree or an alteration is rewritten: "M" alone is major and
    // "mi" minor, which Aliases has read already.
    for (const auto &[prefix, own] : OwnPrefixes) {
        if (!text.starts_with(prefix) || text.size() == prefix.size())
            continue;
        const std::string_view rest = std::string_view(text).substr(prefix.size());
        const bool degree = rest[0] >= '0' && rest[0] <= '9';
        const bool triangle = prefix.ends_with("Δ") || prefix.ends_with("△");
        if (degree)
            return typeOfWholeSuffix(std::string(own) + std::string(rest));
        if (triangle && (rest[0] == '#' || rest[0] == 'b'))
            return typeOfWholeSuffix(std::string(own) + "7" + std::string(rest));
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<Reading> parseChordSymbol(std::string_view text, std::string *error)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        fail(error, "no chord name given");
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (text.size() > LongestSymbol) {
        fail(error, "the text is too long to be a chord name");
        return std::nullopt;
    }

    const auto root = leadingNote(text);
    if (!root) {
        fail(error, quoted(text) + " does not begin with a root note (a letter A to G)");
        return std::nullopt;
    }
    std::string_view suffix = text.substr(root->second);

    // The bass comes after the last slash, unless a digit follows it, as in 6/9; a bass written
    // as one of Notes' two-name texts holds a slash of its own.
    std::optional<PitchClass> bass;
    auto slash = suffix.rfind('/');
    for (std::string_view note : Notes) {
        if (note.size() > 2 && suffix.size() > note.size() && suffix.ends_with(note)
            && suffix[suffix.size() - note.size() - 1] == '/')
            slash = suffix.size() - note.size() - 1;
    }
    if (slash != std::string_view::npos
        && !(slash + 1 < suffix.size() && suffix[slash + 1] >= '0' && suffix[slash + 1] <= '9')) {
        const std::string_view bassText = suffix.substr(slash + 1);
        const auto note = leadingNote(bassText);
        if (!note || note->second != bassText.size()) {
            fail(error,
                 bassText.empty() ? "no bass note after \"/\" in " + quoted(text)
                                  : "the bass " + quoted(bassText) + " is not a note name");
            return std::nullopt;
        }
        bass = note->first;
        suffix = suffix.substr(0, slash);
    }

    const auto type = typeOfSuffix(suffix);
    if (!type) {
        fail(error, quoted(suffix) + " is not a chord type Velvane knows");
        return std::nullopt;
    }
    return Reading {root->first, *type, bass.value_or(root->first), 0};
}
