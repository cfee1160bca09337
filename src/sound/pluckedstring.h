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

struct Pluck
{
    double frequency = 110.0; // the fundamental, Hz
    double sampleRate = 44100.0;
    uint32_t seed = 1; // the noise of the pluck: the same seed gives the same samples
    double pickPosition = 0.13; // the fraction of the string's length from the bridge
    double decaySeconds = 3.0; // the time the fundamental takes to fall by 60 dB
    double brightness = 0.6; // 0 a soft thumb, 1 a hard pick
};

// Adds `gain` times the string's sound to out[0..count). Frequencies outside what the sample rate
// can carry in a loop of at least a few samples add nothing.
void addPluck(const Pluck &pluck, float *out, std::size_t count, float gain);

// The loop's delay in samples at the fundamental, as built: the delay line, the low-pass and the
// all-pass together. Equal to sampleRate / frequency up to rounding.
double pluckLoopDelay(const Pluck &pluck);
