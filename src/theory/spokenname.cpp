#include "spokenname.h"

#include "fingeringtext.h"
#include "tables.h"

#include <array>

namespace {

// Row p is how ChordTypes[p] is said.
constexpr std::array<std::string_view, 14> SpokenTypes {
    "",
    "major",
    "minor",
    "augmented",
    "diminished",
    "suspended fourth",
    "seventh",
    "minor seventh",
    "seventh augmented fifth",
    "seventh diminished fifth",
    "diminished seventh",
    "seventh suspended fourth",
    "sixth",
    "minor sixth",
};
static_assert(SpokenTypes.size() == ChordTypes.size());

// "C" -> "C", "C#" -> "C sharp", "D-" -> "D flat".
std::string spokenNote(std::string_view note)
{
    std::string text(note.substr(0, 1));
    if (note.size() > 1)
        text += note[1] == '#' ? " sharp" : " flat";
    return text;
}

} // namespace

std::string spokenChordName(std::string_view name)
{
    // The longest note name that starts the text: "A#/B-Maj" begins with "A#/B-", not "A".
    std::string_view note;
    for (std::size_t n = 1; n < Notes.size(); ++n) {
        if (name.substr(0, Notes[n].size()) == Notes[n] && Notes[n].size() > note.size())
            note = Notes[n];
    }
    if (note.empty())
        return std::string(name);

    const std::string_view suffix = name.substr(note.size());
    std::string_view type;
    if (!suffix.empty()) {
        for (std::size_t p = 1; p < ChordTypes.size(); ++p) {
            if (suffix == ChordTypes[p])
                type = SpokenTypes[p];
        }
        if (type.empty())
            return std::string(name);
    }

    std::string spoken;
    if (const auto slash = note.find('/'); slash != std::string_view::npos)
        spoken = spokenNote(note.substr(0, slash)) + " or " + spokenNote(note.substr(slash + 1));
    else
        spoken = spokenNote(note);
    if (!type.empty())
        spoken += ' ' + std::string(type);
    return spoken;
}

std::string describeDiagram(const Fingering &fingering, std::string_view printedName)
{
    std::string text = printedName.empty() ? "No chord name" : spokenChordName(printedName);
    text += ':';
    for (int16_t fret : absoluteFrets(fingering))
        text += fret < 0 ? std::string(" x") : ' ' + std::to_string(fret);
    return text + ", top fret " + std::to_string(fingering.TopFret);
}
