#pragma once

// What every fuzz target shares: libFuzzer hands each target bytes through
// LLVMFuzzerTestOneInput; a target reads them as text, and when a property it checks does not
// hold it calls fuzzCheck, which prints what went wrong and the values compared and aborts, so
// that libFuzzer keeps the input as a crash to reproduce.

#include <cstdio>
#include <cstdlib>
#include <string_view>

inline void fuzzCheck(bool holds, std::string_view what, std::string_view first = {},
                      std::string_view second = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "PROPERTY FAILED: %.*s\n", int(what.size()), what.data());
    if (!first.empty() || !second.empty())
        std::fprintf(stderr, "  first:  [%.*s]\n  second: [%.*s]\n", int(first.size()),
                     first.data(), int(second.size()), second.data());
    std::abort();
}

inline std::string_view fuzzText(const unsigned char *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}
