#pragma once

// One plucked string, by the extended Karplus-Strong method: a short burst of noise (the pluck)
// shaped by a one-pole low-pass (how hard it is picked) and a comb (where along the string it is
// picked) runs around a loop of a delay line, a symmetric three-tap low-pass (the string losing its
// high partials faster than its low ones) and a first-order all-pass that supplies the fraction
// of a sample the delay line cannot. The all-pass coefficient is solved for the exact phase delay
// at the fundamental, so the loop's period is the string's period to well within a cent. The chord
// renderer (chordsound.h) calls addPluck once per sounding string.

#include <cstddef>
#include <cstdint>
#include <vector>

struct Pluck
{
    double frequency = 110.0; // the fundamental, Hz
    double sampleRate = 44100.0;
    uint32_t seed = 1; // the noise of the pluck: the same seed gives the same samples
    double pickPosition = 0.13; // the fraction of the string's length from the bridge
    double decaySeconds = 3.0; // the time the fundamental takes to fall by 60 dB
    double brightness = 0.6; // 0 a soft thumb, 1 a hard pick
};

// One string from its pluck on, rendered a block at a time: each addTo continues where the last
// one ended.
class PluckedString
{
public:
    explicit PluckedString(const Pluck &pluck);

    // Adds `gain` times the next `count` samples to out, and `gain2` times them to out2 when that
    // is given (the other channel).
    void addTo(float *out, std::size_t count, float gain, float *out2 = nullptr,
               float gain2 = 0.0f);

private:
    template<bool Stereo>
    void run(float *out, std::size_t count, float gain, float *out2, float gain2);

    std::vector<float> m_burst;
    std::vector<float> m_line;
    std::size_t m_head = 0; // m_line[m_head] holds the output of one line length ago
    std::size_t m_time = 0;
    float m_loss = 0.0f;
    float m_allPass = 0.0f;
    float m_v1 = 0.0f, m_v2 = 0.0f; // the low-pass's last two inputs
    float m_apIn = 0.0f, m_apOut = 0.0f; // the all-pass's last input and output
};

// The whole sound at once: adds `gain` times the string's sound to out[0..count), and `gain2` times
// it to out2 when that is given (the other channel). Frequencies outside what the sample rate can
// carry in a loop of at least a few samples add nothing.
void addPluck(const Pluck &pluck, float *out, std::size_t count, float gain, float *out2 = nullptr,
              float gain2 = 0.0f);

// The loop's delay in samples at the fundamental, as built: the delay line, the low-pass and the
// all-pass together. Equal to sampleRate / frequency up to rounding.
double pluckLoopDelay(const Pluck &pluck);
