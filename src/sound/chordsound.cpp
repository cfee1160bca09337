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

// The air cavity, the top's main mode and a higher mode of a dreadnought, roughly: what the body
// adds, sample by sample, to the strings' sound.
class Body
{
public:
    explicit Body(double sampleRate)
        : m_air(100.0, 8.0, 0.5, sampleRate)
        , m_top(205.0, 10.0, 0.35, sampleRate)
        , m_upper(420.0, 6.0, 0.2, sampleRate)
    {
    }
    float step(float x) { return m_air.step(x) + m_top.step(x) + m_upper.step(x); }

private:
    Resonance m_air, m_top, m_upper;
};

// A one-pole high-pass far below the lowest string.
class OffsetRemover
{
public:
    explicit OffsetRemover(double sampleRate)
        : m_r(static_cast<float>(std::exp(-2.0 * std::numbers::pi * 8.0 / sampleRate)))
    {
    }
    float step(float x)
    {
        const float y = x - m_x1 + m_r * m_y1;
        m_x1 = x;
        m_y1 = y;
        return y;
    }

private:
    float m_r;
    float m_x1 = 0.0f, m_y1 = 0.0f;
};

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

namespace {

struct Voice
{
    std::size_t start;
    PluckedString string;
    float left, right;
};

// The chord, block by block, into `samples`, with `scale` from a float sample to a 16-bit one;
// returns the highest peak before scaling.
float renderInto(const ChordSound &chord, std::vector<Voice> &voices, float scale,
                 std::vector<int16_t> &samples)
{
    constexpr std::size_t Block = 512;
    const std::size_t channels = static_cast<std::size_t>(chord.channels);
    const std::size_t frames = samples.size() / channels;
    Body body(chord.sampleRate);
    OffsetRemover offsetLeft(chord.sampleRate), offsetRight(chord.sampleRate);
    const std::size_t fade = std::min(frames, static_cast<std::size_t>(0.05 * chord.sampleRate));
    const auto toSample = [scale](float x) {
        const float v = std::clamp(x * scale, -32767.0f, 32767.0f);
        return static_cast<int16_t>(v >= 0.0f ? v + 0.5f : v - 0.5f);
    };
    float peak = 0.0f;
    float left[Block], right[Block];
    for (std::size_t from = 0; from < frames; from += Block) {
        const std::size_t length = std::min(Block, frames - from);
        std::fill_n(left, length, 0.0f);
        std::fill_n(right, length, 0.0f);
        for (Voice &voice : voices) {
            if (voice.start >= from + length)
                continue;
            const std::size_t skip = voice.start > from ? voice.start - from : 0;
            if (channels == 1)
                voice.string.addTo(left + skip, length - skip, voice.left);
            else
                voice.string.addTo(left + skip, length - skip, voice.left, right + skip,
                                   voice.right);
        }
        // The body sounds from the middle, from both sides' mean; then each side loses any
        // constant offset and fades out over the last 50 ms.
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t n = from + i;
            float fadeGain = 1.0f;
            if (n + fade >= frames) {
                const double t =
                    static_cast<double>(n + fade + 1 - frames) / static_cast<double>(fade);
                fadeGain = static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * t));
            }
            if (channels == 1) {
                const float x = left[i];
                const float y = fadeGain * offsetLeft.step(x + body.step(x));
                peak = std::max(peak, std::abs(y));
                samples[n] = toSample(y);
            } else {
                const float b = body.step(0.5f * (left[i] + right[i]));
                const float l = fadeGain * offsetLeft.step(left[i] + b);
                const float r = fadeGain * offsetRight.step(right[i] + b);
                peak = std::max(peak, std::max(std::abs(l), std::abs(r)));
                samples[2 * n] = toSample(l);
                samples[2 * n + 1] = toSample(r);
            }
        }
    }
    return peak;
}

std::vector<Voice> voicesOf(const ChordSound &chord, std::size_t frames)
{
    std::vector<Voice> voices;
    const std::vector<long> onsets = stringOnsets(chord);
    const std::size_t count = chord.strings.size();
    for (std::size_t s = 0; s < count; ++s) {
        const SoundString &string = chord.strings[s];
        if (!sounds(string) || static_cast<std::size_t>(onsets[s]) >= frames)
            continue;
        Pluck pluck;
        pluck.frequency = noteFrequency(string.openPitch + string.fret);
        pluck.sampleRate = chord.sampleRate;
        pluck.seed = stringSeed(chord.seed, s);
        pluck.decaySeconds = decayFor(pluck.frequency);
        pluck.brightness = 0.45;
        const float gain = StringGain * loudnessFor(pluck.frequency);
        // Low strings a little to the left, high ones to the right, by where they are on the neck.
        const double place =
            count > 1 ? static_cast<double>(s) / static_cast<double>(count - 1) : 0.5;
        const double angle = (0.5 + 0.6 * (place - 0.5)) * std::numbers::pi / 2.0;
        const bool mono = chord.channels == 1;
        voices.push_back(
            {static_cast<std::size_t>(onsets[s]), PluckedString(pluck),
             mono ? gain : gain * static_cast<float>(std::numbers::sqrt2 * std::cos(angle)),
             mono ? 0.0f : gain * static_cast<float>(std::numbers::sqrt2 * std::sin(angle))});
    }
    return voices;
}

} // namespace

std::vector<int16_t> renderChord(const ChordSound &chord)
{
    if (chord.sampleRate < 8000 || chord.sampleRate > 192000 || chord.channels < 1
        || chord.channels > 2 || !(chord.seconds >= 0.0) || chord.seconds > 60.0)
        return {};
    const auto frames = static_cast<std::size_t>(std::lround(chord.seconds * chord.sampleRate));
    std::vector<int16_t> samples(frames * static_cast<std::size_t>(chord.channels));
    std::vector<Voice> voices = voicesOf(chord, frames);
    const float peak = renderInto(chord, voices, 32767.0f, samples);
    // Only a chord louder than the strings' gain allows for is turned down, as a whole: rendered
    // again, as the first pass could not know by how much.
    if (peak > Headroom) {
        voices = voicesOf(chord, frames);
        renderInto(chord, voices, Headroom / peak * 32767.0f, samples);
    }
    return samples;
}
