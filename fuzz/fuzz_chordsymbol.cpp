// Chord symbols as Find Chord... and velvane-chord --find read them: a symbol that reads writes
// back in every spelling and reads again to the same chord.

#include "chordsymbol.h"
#include "fuzzcheck.h"
#include "readings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::string_view text = fuzzText(data, size);
    const auto reading = parseChordSymbol(text);
    if (!reading)
        return 0;
    for (const Spelling spelling : {Spelling::Charts, Spelling::Sharps, Spelling::Flats}) {
        const std::string written = symbol(*reading, spelling);
        const auto back = parseChordSymbol(written);
        fuzzCheck(back && *back == *reading, "a chord symbol does not read back", text, written);
    }
    return 0;
}
