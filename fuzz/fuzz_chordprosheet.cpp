// The ChordPro sheet reader, as Open... and velvane-chord --sheet use it on any file: whatever
// the text, the sheet read writes out and reads back to the same sheet, and writing that again
// gives the same text.

#include "chordprosheet.h"
#include "fuzzcheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const SheetReading first = readChordProSheet(fuzzText(data, size));
    const std::string written = writeChordProSheet(first.sheet);
    const SheetReading second = readChordProSheet(written);
    fuzzCheck(second.sheet == first.sheet, "the sheet written reads back as another sheet", written,
              writeChordProSheet(second.sheet));
    const std::string again = writeChordProSheet(second.sheet);
    fuzzCheck(again == written, "the sheet read back writes another text", written, again);
    return 0;
}
