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

PluckedString::PluckedString(const Pluck &pluck)
{
    if (!(pluck.frequency > 0.0) || !(pluck.sampleRate > 0.0))
        return;
    const Loop loop = loopFor(pluck);
    if (loop.length == 0)
        return;
    m_burst = excitation(pluck, pluck.sampleRate / pluck.frequency);

    // The loop's gain at the fundamental over one period sets the decay; the low-pass already
    // takes its share.
    const double w = 2.0 * std::numbers::pi * pluck.frequency / pluck.sampleRate;
    const double lowPassGain = (1.0 - 2.0 * Tap) + 2.0 * Tap * std::cos(w);
    const double perPeriod =
        std::pow(10.0, -3.0 / (std::max(0.05, pluck.decaySeconds) * pluck.frequency));
    m_loss = static_cast<float>(std::min(0.99995, perPeriod / lowPassGain));
    m_allPass = static_cast<float>(loop.allPass);
    m_line.assign(loop.length, 0.0f);
}

template<bool Stereo>
void PluckedString::run(float *out, std::size_t count, float gain, float *out2, float gain2)
{
    if (m_line.empty())
        return;
    constexpr auto a = static_cast<float>(Tap);
    constexpr auto b = static_cast<float>(1.0 - 2.0 * Tap);
    const float c = m_allPass;
    const float loss = m_loss;
    float *line = m_line.data();
    const std::size_t length = m_line.size();
    std::size_t head = m_head;
    float v1 = m_v1, v2 = m_v2, apIn = m_apIn, apOut = m_apOut;
    for (std::size_t n = 0; n < count; ++n) {
        const float input = m_time < m_burst.size() ? m_burst[m_time] : 0.0f;
        ++m_time;
        const float v = line[head];
        const float lowPassed = a * (v + v2) + b * v1;
        v2 = v1;
        v1 = v;
        const float allPassed = c * lowPassed + apIn - c * apOut;
        apIn = lowPassed;
        apOut = allPassed;
        const float y = input + loss * allPassed;
        line[head] = y;
        head = head + 1 == length ? 0 : head + 1;
        out[n] += gain * y;
        if constexpr (Stereo)
            out2[n] += gain2 * y;
    }
    m_head = head;
    m_v1 = v1;
    m_v2 = v2;
    m_apIn = apIn;
    m_apOut = apOut;
}

void PluckedString::addTo(float *out, std::size_t count, float gain, float *out2, float gain2)
{
    if (out2)
        run<true>(out, count, gain, out2, gain2);
    else
        run<false>(out, count, gain, nullptr, 0.0f);
}

void addPluck(const Pluck &pluck, float *out, std::size_t count, float gain, float *out2,
              float gain2)
{
    PluckedString(pluck).addTo(out, count, gain, out2, gain2);
}
