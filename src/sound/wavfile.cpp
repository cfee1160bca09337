/*
 * Builds a whole WAV image in one string, a 44-byte header and then the samples in the order
 * given. The order of the put16 and put32 calls in wavBytes is the file's layout.
 */
#include "wavfile.h"

#include <cstddef>
#include <limits>

namespace {

// Appends the low byte first by shifting, so 0x1234 goes out as 34 12; bits above the low 16 are
// dropped.
void put16(std::string &out, uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string &out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

} // namespace

std::string wavBytes(const std::vector<int16_t> &samples, int sampleRate, int channels)
{
    constexpr std::size_t Header = 44;
    const std::size_t dataBytes = samples.size() * 2;
    if (sampleRate <= 0 || channels <= 0 || channels > 16
        || dataBytes > std::numeric_limits<uint32_t>::max() - Header)
        return {};
    const auto rate = static_cast<uint32_t>(sampleRate);
    const auto blockAlign = static_cast<uint32_t>(channels) * 2;
    std::string out;
    out.reserve(Header + dataBytes);
    out += "RIFF";
    // The RIFF size excludes its own tag and size field: two samples give 44 - 8 + 4 = 40.
    put32(out, static_cast<uint32_t>(Header - 8 + dataBytes));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, static_cast<uint32_t>(channels));
    put32(out, rate);
    put32(out, rate * blockAlign);
    put16(out, blockAlign);
    put16(out, 16);
    out += "data";
    put32(out, static_cast<uint32_t>(dataBytes));
    for (int16_t sample : samples)
        put16(out, static_cast<uint16_t>(sample));
    return out;
}
