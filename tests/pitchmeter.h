#pragma once

// Test helper: measures from samples the frequency of the partial nearest an expected pitch, and
// the level there, with a Hann-windowed Fourier sum evaluated at any frequency (not only at
// bins): a grid of 1-cent steps 10 cents either side (a peak at the grid's edge is reported
// there, so a pitch further off fails), then a golden-section search around the best step. Over
// a second or more of a ringing string that finds the peak to a fraction of a cent, where the
// bins of an FFT of the same length are tens of cents apart at guitar pitches.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

struct SpectralPeak
{
    double frequency = 0.0;
    double level = 0.0; // the windowed sum's magnitude, over the window's length
};

// The samples of one channel of interleaved frames, as floats in -1..1.
inline std::vector<double> channelOf(const std::vector<int16_t> &samples, int channels,
                                     int channel = 0)
{
    std::vector<double> out;
    out.reserve(samples.size() / static_cast<std::size_t>(channels));
    for (std::size_t n = static_cast<std::size_t>(channel); n < samples.size();
         n += static_cast<std::size_t>(channels))
        out.push_back(samples[n] / 32768.0);
    return out;
}

inline double windowedLevel(const std::vector<double> &x, std::size_t from, std::size_t length,
                            double frequency, double sampleRate)
{
    const double w = 2.0 * std::numbers::pi * frequency / sampleRate;
    // A rotating phasor, renormalised now and then, instead of a sine and cosine per sample.
    double c = 1.0, s = 0.0;
    const double dc = std::cos(w), ds = std::sin(w);
    double re = 0.0, im = 0.0;
    for (std::size_t n = 0; n < length; ++n) {
        const double hann =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(n) / length);
        const double v = x[from + n] * hann;
        re += v * c;
        im -= v * s;
        const double nc = c * dc - s * ds;
        s = s * dc + c * ds;
        c = nc;
        if ((n & 1023) == 1023) {
            const double r = std::hypot(c, s);
            c /= r;
            s /= r;
        }
    }
    return std::hypot(re, im) / static_cast<double>(length);
}

inline SpectralPeak peakNear(const std::vector<double> &x, double sampleRate, double expected,
                             std::size_t from, std::size_t length, double searchCents = 10.0)
{
    length = std::min(length, x.size() > from ? x.size() - from : 0);
    const auto at = [&](double cents) {
        return windowedLevel(x, from, length, expected * std::pow(2.0, cents / 1200.0), sampleRate);
    };
    double bestCents = -searchCents, best = -1.0;
    for (double cents = -searchCents; cents <= searchCents; cents += 1.0) {
        const double level = at(cents);
        if (level > best) {
            best = level;
            bestCents = cents;
        }
    }
    double lo = bestCents - 1.0, hi = bestCents + 1.0;
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    double fa = at(a), fb = at(b);
    for (int i = 0; i < 24; ++i) {
        if (fa > fb) {
            hi = b;
            b = a;
            fb = fa;
            a = hi - g * (hi - lo);
            fa = at(a);
        } else {
            lo = a;
            a = b;
            fa = fb;
            b = lo + g * (hi - lo);
            fb = at(b);
        }
    }
    const double cents = (a + b) / 2.0;
    return {expected * std::pow(2.0, cents / 1200.0), std::max(fa, fb)};
}

inline double centsBetween(double frequency, double reference)
{
    return 1200.0 * std::log2(frequency / reference);
}
