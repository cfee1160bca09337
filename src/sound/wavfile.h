#pragma once

// The WAV form of rendered samples: a RIFF file with one "fmt " chunk (16-bit PCM) and one "data"
// chunk, little-endian whatever the machine. The bytes go to disk through the safe writer; this
// unit only builds them.

#include <cstdint>
#include <string>
#include <vector>

// `samples` holds frames of `channels` interleaved samples. Empty when the data would not fit in
// a WAV file's 32-bit sizes or the rate or channels are not positive.
std::string wavBytes(const std::vector<int16_t> &samples, int sampleRate, int channels);
