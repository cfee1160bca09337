#include "transpose.h"

#include "chordsymbol.h"
#include "tables.h"

#include <algorithm>
#include <array>

namespace {

// By pitch class, counted from A.
constexpr std::array<std::string_view, 12> MajorKeys {
    "A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab",
};
constexpr std::array<std::string_view, 12> MinorKeys {
    "Am", "Bbm", "Bm", "Cm", "C#m", "Dm", "Ebm", "Em", "Fm", "F#m", "Gm", "G#m",
};

constexpr std::string_view SharpSign = "\u266F";
constexpr std::string_view FlatSign = "\u266D";

PitchClass moved(PitchClass pitchClass, int semitones)
{
    return static_cast<PitchClass>(((pitchClass + semitones) % 12 + 12) % 12);
}

// The length of the note name at the start of text: one of Notes' two-name texts, or a letter
// with an optional accidental. 0 when none begins there.
std::size_t noteLength(std::string_view text)
{
    for (std::string_view note : Notes) {
        if (note.size() > 2 && text.starts_with(note))
            return note.size();
    }
    if (text.empty() || !parseNoteName(text.substr(0, 1)))
        return 0;
    const std::string_view rest = text.substr(1);
    if (rest.starts_with('#') || rest.starts_with('b'))
        return 2;
    if (rest.starts_with(SharpSign))
        return 1 + SharpSign.size();
    if (rest.starts_with(FlatSign))
        return 1 + FlatSign.size();
    return 1;
}

} // namespace

std::optional<MusicalKey> parseKey(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const std::size_t length = noteLength(text);
    if (length == 0)
        return std::nullopt;
    std::string tonicText(text.substr(0, length));
    // A key may be written in lower case ("am"); a chord root may not.
    if (tonicText[0] >= 'a' && tonicText[0] <= 'g')
        tonicText[0] = static_cast<char>(tonicText[0] - 'a' + 'A');
    const auto chord = parseChordSymbol(tonicText);
    if (!chord)
        return std::nullopt;
    const std::string_view mode = text.substr(tonicText.size());
    MusicalKey key {chord->root, false};
    if (mode == "m" || mode == "min" || mode == "minor" || mode == " minor")
        key.minor = true;
    else if (!(mode.empty() || mode == "maj" || mode == "major" || mode == " major"))
        return std::nullopt;
    return key;
}

std::string keyName(const MusicalKey &key)
{
    return std::string(key.minor ? MinorKeys[std::size_t(key.tonic)]
                                 : MajorKeys[std::size_t(key.tonic)]);
}

MusicalKey transposeKey(const MusicalKey &key, int semitones)
{
    return {moved(key.tonic, semitones), key.minor};
}

Spelling keySpelling(const std::optional<MusicalKey> &key)
{
    if (!key)
        return Spelling::Charts;
    const std::string name = keyName(*key);
    if (name.size() > 1 && name[1] == 'b')
        return Spelling::Flats;
    if (name.size() > 1 && name[1] == '#')
        return Spelling::Sharps;
    // The keys on natural notes: C and Am have no signature; F, and the minor keys whose
    // relative major has flats, take flats.
    constexpr std::string_view FlatNaturals[] = {"F", "Dm", "Gm", "Cm", "Fm"};
    if (name == "C" || name == "Am")
        return Spelling::Charts;
    if (std::find(std::begin(FlatNaturals), std::end(FlatNaturals), name) != std::end(FlatNaturals))
        return Spelling::Flats;
    return Spelling::Sharps;
}

std::optional<std::string> transposeSymbol(std::string_view symbol, int semitones,
                                           Spelling spelling)
{
    const auto chord = parseChordSymbol(symbol);
    if (!chord)
        return std::nullopt;
    const auto first = symbol.find_first_not_of(" \t\r\n");
    symbol = symbol.substr(first, symbol.find_last_not_of(" \t\r\n") - first + 1);
    const std::size_t rootLength = noteLength(symbol);
    std::string_view suffix = symbol.substr(rootLength);
    const PitchClass root = moved(chord->root, semitones);
    std::string text(noteName(root, spelling));
    // The bass is the note name after the last slash, as parseChordSymbol reads it; "6/9" has
    // none, and a bass written as one of Notes' texts holds a slash of its own.
    std::size_t slash = suffix.rfind('/');
    for (std::string_view note : Notes) {
        if (note.size() > 2 && suffix.size() > note.size() && suffix.ends_with(note)
            && suffix[suffix.size() - note.size() - 1] == '/')
            slash = suffix.size() - note.size() - 1;
    }
    if (slash != std::string_view::npos && noteLength(suffix.substr(slash + 1)) > 0
        && noteLength(suffix.substr(slash + 1)) == suffix.size() - slash - 1) {
        text += suffix.substr(0, slash + 1);
        text += bassName(root, moved(chord->bass, semitones), spelling);
    } else {
        text += suffix;
    }
    return text;
}
