#pragma once

// A strummed chord as samples. The input is plain data: each string's open pitch (a MIDI note
// number, fractions allowed) and the fret it is stopped at or muted, lowest string first, with
// the kind of strum, the time between strings, the length, the sample rate, the channels and
// the seed of the noise. Each sounding string is a plucked string (pluckedstring.h) that starts
// `gap` after the one before it in strum order; the sum goes through a small body (three
// resonances of a guitar's top and air), loses any constant offset, fades out over its last
// moments and becomes 16-bit samples, channels interleaved. Muted strings take no turn in the
// strum. The same input always gives the same samples. The window, the finder, the sheet and
// velvane-chord build the input from a diagram (fingeringsound.h); wavfile.h writes the result.

#include <cstdint>
#include <vector>

enum class Strum {
    Down, // from the lowest string up
    Up, // from the highest string down
    Arpeggio, // from the lowest, each string heard alone before the next
};

struct SoundString
{
    static constexpr int Muted = -1;

    double openPitch = 40.0; // MIDI note number of the open string: 40 is E2
    int fret = Muted; // 0 open, 1 and up the fret pressed, Muted
};

struct ChordSound
{
    std::vector<SoundString> strings; // string 1 (the lowest) first
    Strum strum = Strum::Down;
    double gapSeconds = -1.0; // between strings in strum order; below 0: the strum's usual gap
    double seconds = 3.0;
    int sampleRate = 44100;
    int channels = 2; // 1 or 2
    uint32_t seed = 1;
};

// 20 ms for a strum, 150 ms for an arpeggio.
double usualGapSeconds(Strum strum);

// The frequency in Hz of a MIDI note number, A4 (69) at 440 Hz.
double noteFrequency(double midiNote);

// seconds x sampleRate frames of `channels` interleaved samples; nothing for a sample rate below
// 8000 or above 192000, channels other than 1 or 2 or a length outside 0 to 60 seconds. A chord
// with no sounding string is silence.
std::vector<int16_t> renderChord(const ChordSound &chord);

// The first frame of each string's sound, in the order of `strings`; -1 for a muted one.
std::vector<long> stringOnsets(const ChordSound &chord);

// True when at least one string sounds.
bool hasSoundingString(const ChordSound &chord);
