// Tunings and note names as the tuning comment of a sheet file and velvane-chord --tuning read
// them: a tuning that reads writes back, spaced and run together, and reads again to the same
// six notes; on every instrument, a tuning with or without octaves reads to pitches that exist
// and, written with their octaves, reads again to the same pitches; a note name reads back in
// every spelling.

#include "fuzzcheck.h"
#include "instrument.h"
#include "spelling.h"

#include <cstddef>
#include <cstdint>

namespace {

void checkTuning(std::string_view text)
{
    const auto tuning = parseTuning(text);
    if (!tuning)
        return;
    for (const Spelling spelling : {Spelling::Charts, Spelling::Sharps, Spelling::Flats}) {
        std::string spaced, together;
        for (const std::string_view note : *tuning) {
            const auto pitchClass = parseNoteName(note);
            fuzzCheck(pitchClass.has_value(), "a tuning holds a text that is no note", text, note);
            const std::string_view name = noteName(*pitchClass, spelling);
            spaced += (spaced.empty() ? "" : " ") + std::string(name);
            together += name;
        }
        for (const std::string &written : {spaced, together}) {
            const auto back = parseTuning(written);
            fuzzCheck(back && *back == *tuning, "a tuning does not read back", text, written);
        }
    }
}

void checkStringTuning(std::string_view text)
{
    for (const Instrument &instrument : instruments()) {
        const auto tuning = parseStringTuning(text, instrument);
        if (!tuning)
            continue;
        fuzzCheck(tuning->instrument == &instrument
                      && tuning->open.size() == static_cast<std::size_t>(instrument.strings()),
                  "a tuning reads for another instrument or count of strings", text);
        std::string written;
        for (const Pitch pitch : tuning->open) {
            fuzzCheck(pitch >= 0, "a tuning reads a pitch below the lowest", text);
            written += (written.empty() ? "" : " ") + pitchName(pitch, Spelling::Sharps);
        }
        const auto back = parseStringTuning(written, instrument);
        fuzzCheck(back && back->open == tuning->open, "a tuning with octaves does not read back",
                  text, written);
    }
}

void checkNoteName(std::string_view text)
{
    const auto pitchClass = parseNoteName(text);
    if (!pitchClass)
        return;
    fuzzCheck(*pitchClass >= 0 && *pitchClass < 12, "a note name reads out of range", text);
    for (const Spelling spelling : {Spelling::Charts, Spelling::Sharps, Spelling::Flats}) {
        const std::string_view written = noteName(*pitchClass, spelling);
        fuzzCheck(parseNoteName(written) == pitchClass, "a note name does not read back", text,
                  written);
    }
    fuzzCheck(parseNoteName(noteText(*pitchClass)) == pitchClass,
              "a note's own text does not read back", text, noteText(*pitchClass));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::string_view text = fuzzText(data, size);
    checkTuning(text);
    checkStringTuning(text);
    checkNoteName(text);
    return 0;
}
