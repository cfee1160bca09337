/*
 * Both soundStrings overloads walk the strings in order and push one SoundString for each, silent
 * ones included, so an index still means the same string. They differ in where the open pitch
 * comes from: openStringPitch works it out from a note name, or the StringTuning gives it.
 */
#include "fingeringsound.h"

#include <algorithm>
#include <array>

namespace {

// E2 A2 D3 G3 B3 E4.
constexpr std::array<int, 6> StandardPitches {40, 45, 50, 55, 59, 64};

} // namespace

std::optional<int> openStringPitch(int noteIndex, std::size_t place)
{
    if (noteIndex < 1 || noteIndex > 12)
        return std::nullopt;
    // Places past the sixth reuse the last standard pitch.
    const int standard = StandardPitches[std::min(place, StandardPitches.size() - 1)];
    // Notes counts from A (index 1), MIDI from C: A is 9.
    const int pitchClass = (noteIndex + 8) % 12;
    // For D (index 6) at place 0, pitchClass is 2 and standard 40, so up is 10 and the result is
    // 40 + 10 - 12 = 38.
    int up = (pitchClass - standard % 12 + 12) % 12; // semitones up to the note
    return up <= 5 ? standard + up : standard + up - 12;
}

std::vector<SoundString> soundStrings(const Fingering &fingering, const OpenStrings &tuning)
{
    std::vector<SoundString> strings;
    strings.reserve(tuning.size());
    for (std::size_t place = 0; place < tuning.size(); ++place) {
        SoundString string;
        const int16_t row = fingering.Frets[place + 1];
        const std::optional<int> open = openStringPitch(GetNoteIndex(tuning[place]), place);
        if (open && row != Fingering::Muted) {
            string.openPitch = *open;
            // Row 1 lies at TopFret, so TopFret 5 and row 3 give fret 7.
            string.fret = row == Fingering::Open ? 0 : fingering.TopFret - 1 + row;
        }
        strings.push_back(string);
    }
    return strings;
}

std::vector<SoundString> soundStrings(const Fingering &fingering, const StringTuning &tuning)
{
    std::vector<SoundString> strings;
    const int count = std::min<int>(fingering.Strings, tuning.strings());
    strings.reserve(static_cast<std::size_t>(count));
    for (int s = 0; s < count; ++s) {
        SoundString string;
        const int16_t row = fingering.Frets[s + 1];
        const int fret = row == Fingering::Open ? 0 : fingering.TopFret - 1 + row;
        const std::optional<int> pitch =
            row == Fingering::Muted ? std::nullopt : soundingPitch(tuning, s, fret);
        if (pitch) {
            string.openPitch = tuning.open[static_cast<std::size_t>(s)];
            // The fret is stored as semitones above the open pitch, not as the fret pressed, which
            // differs on a short string.
            string.fret = *pitch - tuning.open[static_cast<std::size_t>(s)];
        }
        strings.push_back(string);
    }
    return strings;
}
