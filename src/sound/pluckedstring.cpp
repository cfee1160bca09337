#include "pluckedstring.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The low-pass in the loop: taps Tap, 1 - 2 Tap, Tap. Symmetric, so its delay is exactly one
// sample at every frequency and the tuning only has the all-pass to solve.
constexpr double Tap = 0.2;
constexpr double LowPassDelay = 1.0;

struct Loop
{
    std::size_t length = 0; // whole samples of the delay line
    double allPass = 0.0; // the all-pass coefficient
    double fraction = 0.0; // the all-pass's delay at the fundamental
};

// The all-pass works best with a delay between half a sample and one and a half: near zero its
// pole comes close to the unit circle.
Loop loopFor(const Pluck &pluck)
{
    const double period = pluck.sampleRate / pluck.frequency;
    Loop loop;
    const double whole = std::floor(period - LowPassDelay - 0.5);
    if (whole < 2.0)
        return loop;
    loop.length = static_cast<std::size_t>(whole);
    loop.fraction = period - LowPassDelay - whole;
    const double w = 2.0 * std::numbers::pi * pluck.frequency / pluck.sampleRate;
    // The coefficient whose phase delay at w is exactly `fraction`.
    loop.allPass =
        std::sin(w * (1.0 - loop.fraction) / 2.0) / std::sin(w * (1.0 + loop.fraction) / 2.0);
    return loop;
}

// A small, fast generator whose sequence is fixed by its seed on every platform.
class Noise
{
public:
    explicit Noise(uint32_t seed)
        : m_state(seed * 2654435761u + 0x9E3779B9u)
    {
        if (m_state == 0)
            m_state = 1;
    }
    // Uniform in [-1, 1).
    float next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(static_cast<double>(m_state) / 2147483648.0 - 1.0);
    }

private:
    uint32_t m_state;
};

// One period of noise, softened and combed, without a constant part (which the loop would keep
// for seconds) and with its peak at 1.
std::vector<float> excitation(const Pluck &pluck, double period)
{
    const auto length = static_cast<std::size_t>(std::ceil(period));
    const auto notch =
        static_cast<std::size_t>(std::max(1.0, std::round(pluck.pickPosition * period)));
    std::vector<float> burst(length + notch, 0.0f);
    Noise noise(pluck.seed);
    // The softer the pluck, the lower the corner of the low-pass.
    const float smooth = static_cast<float>(std::clamp(1.0 - pluck.brightness, 0.0, 0.95));
    float state = 0.0f;
    for (std::size_t n = 0; n < length; ++n) {
        state = (1.0f - smooth) * noise.next() + smooth * state;
        burst[n] = state;
    }
    // The pick position: the wave reflected from the near end, inverted, follows `notch` later.
    for (std::size_t n = burst.size(); n-- > notch;)
        burst[n] -= burst[n - notch];
    double mean = 0.0;
    for (float v : burst)
        mean += v;
    mean /= static_cast<double>(burst.size());
    float peak = 0.0f;
    for (float &v : burst) {
        v -= static_cast<float>(mean);
        peak = std::max(peak, std::abs(v));
    }
    if (peak > 0.0f)
        for (float &v : burst)
            v /= peak;
    return burst;
}

} // namespace

double pluckLoopDelay(const Pluck &pluck)
{
    const Loop loop = loopFor(pluck);
    return static_cast<double>(loop.length) + LowPassDelay + loop.fraction;
}

void addPluck(const Pluck &pluck, float *out, std::size_t count, float gain)
{
    if (!(pluck.frequency > 0.0) || !(pluck.sampleRate > 0.0) || count == 0)
        return;
    const Loop loop = loopFor(pluck);
    if (loop.length == 0)
        return;
    const double period = pluck.sampleRate / pluck.frequency;
    const std::vector<float> burst = excitation(pluck, period);

    // The loop's gain at the fundamental over one period sets the decay; the low-pass already
    // takes its share.
    const double w = 2.0 * std::numbers::pi * pluck.frequency / pluck.sampleRate;
    const double lowPassGain = (1.0 - 2.0 * Tap) + 2.0 * Tap * std::cos(w);
    const double perPeriod =
        std::pow(10.0, -3.0 / (std::max(0.05, pluck.decaySeconds) * pluck.frequency));
    const auto loss = static_cast<float>(std::min(0.99995, perPeriod / lowPassGain));

    const auto a = static_cast<float>(Tap);
    const auto b = static_cast<float>(1.0 - 2.0 * Tap);
    const auto c = static_cast<float>(loop.allPass);
    std::vector<float> line(loop.length, 0.0f);
    std::size_t head = 0; // line[head] holds the output of `length` samples ago
    float v1 = 0.0f, v2 = 0.0f; // the low-pass's last two inputs
    float apIn = 0.0f, apOut = 0.0f; // the all-pass's last input and output
    for (std::size_t n = 0; n < count; ++n) {
        const float v = line[head];
        const float lowPassed = a * (v + v2) + b * v1;
        v2 = v1;
        v1 = v;
        const float allPassed = c * lowPassed + apIn - c * apOut;
        apIn = lowPassed;
        apOut = allPassed;
        const float y = (n < burst.size() ? burst[n] : 0.0f) + loss * allPassed;
        line[head] = y;
        head = head + 1 == loop.length ? 0 : head + 1;
        out[n] += gain * y;
    }
}
