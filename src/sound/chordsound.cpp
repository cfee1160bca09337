#include "chordsound.h"

#include "pluckedstring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double HighestPitch = 108.0; // C8: above it the loop gets too short to tune

bool sounds(const SoundString &string)
{
    return string.fret != SoundString::Muted && string.fret >= 0
        && string.openPitch + string.fret <= HighestPitch && string.openPitch + string.fret > 0.0;
}

// A two-pole band-pass with a peak gain of 1 at its centre.
class Resonance
{
public:
    Resonance(double frequency, double q, double gain, double sampleRate)
    {
        const double w = 2.0 * std::numbers::pi * frequency / sampleRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        m_b0 = static_cast<float>(gain * alpha / a0);
        m_a1 = static_cast<float>(-2.0 * std::cos(w) / a0);
        m_a2 = static_cast<float>((1.0 - alpha) / a0);
    }
    float step(float x)
    {
        const float y = m_b0 * (x - m_x2) - m_a1 * m_y1 - m_a2 * m_y2;
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    float m_b0 = 0, m_a1 = 0, m_a2 = 0;
    float m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// The air cavity, the top's main mode and a higher mode of a dreadnought, roughly.
void addBody(std::vector<float> &signal, double sampleRate)
{
    Resonance air(100.0, 8.0, 0.5, sampleRate);
    Resonance top(205.0, 10.0, 0.35, sampleRate);
    Resonance upper(420.0, 6.0, 0.2, sampleRate);
    for (float &x : signal)
        x += air.step(x) + top.step(x) + upper.step(x);
}

// A one-pole high-pass far below the lowest string.
void removeOffset(std::vector<float> &signal, double sampleRate)
{
    const auto r = static_cast<float>(std::exp(-2.0 * std::numbers::pi * 8.0 / sampleRate));
    float x1 = 0.0f, y1 = 0.0f;
    for (float &x : signal) {
        const float y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        x = y;
    }
}

void fadeOut(std::vector<float> &signal, double sampleRate)
{
    const std::size_t length = std::min(signal.size(), static_cast<std::size_t>(0.05 * sampleRate));
    const std::size_t start = signal.size() - length;
    for (std::size_t n = 0; n < length; ++n) {
        const double t = static_cast<double>(n + 1) / static_cast<double>(length);
        signal[start + n] *= static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * t));
    }
}

// Low strings ring longer than high ones: some 8 seconds for the low E, 4 for the high E.
double decayFor(double frequency)
{
    return std::clamp(7.0 * std::pow(110.0 / frequency, 0.5), 1.5, 10.0);
}

// A pluck is one period of noise, so a high string gets less of it; this evens out the strings.
float loudnessFor(double frequency)
{
    return static_cast<float>(std::clamp(std::sqrt(frequency / 82.4), 1.0, 3.0));
}

// Each string's own seed, from its place on the neck, so that muting one string changes nothing
// about the others.
uint32_t stringSeed(uint32_t seed, std::size_t place)
{
    uint32_t h = seed ^ (static_cast<uint32_t>(place) + 1u) * 0x85EBCA6Bu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    return h;
}

constexpr float StringGain = 0.16f; // six strings at their peaks together stay below full scale
constexpr float Headroom = 0.89f; // the highest peak the samples may reach

} // namespace

double usualGapSeconds(Strum strum)
{
    return strum == Strum::Arpeggio ? 0.150 : 0.020;
}

double noteFrequency(double midiNote)
{
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

bool hasSoundingString(const ChordSound &chord)
{
    return std::any_of(chord.strings.begin(), chord.strings.end(), sounds);
}

std::vector<long> stringOnsets(const ChordSound &chord)
{
    std::vector<std::size_t> order;
    for (std::size_t s = 0; s < chord.strings.size(); ++s)
        if (sounds(chord.strings[s]))
            order.push_back(s);
    if (chord.strum == Strum::Up)
        std::reverse(order.begin(), order.end());
    const double gap = chord.gapSeconds >= 0.0 ? chord.gapSeconds : usualGapSeconds(chord.strum);
    std::vector<long> onsets(chord.strings.size(), -1);
    for (std::size_t turn = 0; turn < order.size(); ++turn)
        onsets[order[turn]] = std::lround(static_cast<double>(turn) * gap * chord.sampleRate);
    return onsets;
}

std::vector<int16_t> renderChord(const ChordSound &chord)
{
    if (chord.sampleRate < 8000 || chord.sampleRate > 192000 || chord.channels < 1
        || chord.channels > 2 || !(chord.seconds >= 0.0) || chord.seconds > 60.0)
        return {};
    const auto frames = static_cast<std::size_t>(std::lround(chord.seconds * chord.sampleRate));
    const auto channels = static_cast<std::size_t>(chord.channels);
    std::vector<std::vector<float>> mix(channels, std::vector<float>(frames, 0.0f));

    const std::vector<long> onsets = stringOnsets(chord);
    const std::size_t count = chord.strings.size();
    std::vector<float> voice;
    for (std::size_t s = 0; s < count; ++s) {
        const SoundString &string = chord.strings[s];
        if (!sounds(string))
            continue;
        const auto start = static_cast<std::size_t>(onsets[s]);
        if (start >= frames)
            continue;
        Pluck pluck;
        pluck.frequency = noteFrequency(string.openPitch + string.fret);
        pluck.sampleRate = chord.sampleRate;
        pluck.seed = stringSeed(chord.seed, s);
        pluck.decaySeconds = decayFor(pluck.frequency);
        pluck.brightness = 0.45;
        voice.assign(frames - start, 0.0f);
        addPluck(pluck, voice.data(), voice.size(), StringGain * loudnessFor(pluck.frequency));
        // Low strings a little to the left, high ones to the right, by where they are on the neck.
        const double place =
            count > 1 ? static_cast<double>(s) / static_cast<double>(count - 1) : 0.5;
        const double angle = (0.5 + 0.6 * (place - 0.5)) * std::numbers::pi / 2.0;
        const float left =
            channels == 1 ? 1.0f : static_cast<float>(std::numbers::sqrt2 * std::cos(angle));
        const float right = static_cast<float>(std::numbers::sqrt2 * std::sin(angle));
        for (std::size_t n = 0; n < voice.size(); ++n)
            mix[0][start + n] += left * voice[n];
        if (channels == 2)
            for (std::size_t n = 0; n < voice.size(); ++n)
                mix[1][start + n] += right * voice[n];
    }

    float peak = 0.0f;
    for (std::vector<float> &signal : mix) {
        addBody(signal, chord.sampleRate);
        removeOffset(signal, chord.sampleRate);
        fadeOut(signal, chord.sampleRate);
        for (float x : signal)
            peak = std::max(peak, std::abs(x));
    }
    // Only a chord louder than the strings' gain allows for is turned down, as a whole.
    const float scale = peak > Headroom ? Headroom / peak : 1.0f;
    std::vector<int16_t> samples(frames * channels);
    for (std::size_t n = 0; n < frames; ++n)
        for (std::size_t c = 0; c < channels; ++c)
            samples[n * channels + c] = static_cast<int16_t>(
                std::lround(std::clamp(mix[c][n] * scale, -1.0f, 1.0f) * 32767.0f));
    return samples;
}
