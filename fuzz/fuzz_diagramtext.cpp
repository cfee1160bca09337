// One diagram as text, as Paste and the sheet's {define} lines read it: the clipboard text
// reader, the {define} line reader, and the fret and finger fields. What each reads writes back
// in its own form and reads again to the same diagram.

#include "chordpro.h"
#include "diagramtext.h"
#include "fingeringtext.h"
#include "fingers.h"
#include "fuzzcheck.h"

#include <cstddef>
#include <cstdint>

namespace {

bool sameBox(const Fingering &a, const Fingering &b)
{
    return a.TopFret == b.TopFret
        && std::equal(a.Frets.begin() + 1, a.Frets.end(), b.Frets.begin() + 1);
}

void checkDiagramText(std::string_view text)
{
    const auto read = readDiagramText(text);
    if (!read)
        return;
    const std::string chart = formatChartText(read->fingering, read->name);
    const auto chartBack = readDiagramText(chart);
    fuzzCheck(chartBack && sameBox(chartBack->fingering, read->fingering)
                  && chartBack->name == read->name,
              "chart text does not read back to its diagram", text, chart);

    // ChordPro has no way to write a name with both kinds of quote that begins with a quote or
    // holds a blank: one kind changes into the other, once.
    const std::string &name = read->name;
    const bool quotable = name.find('"') == std::string::npos
        || name.find('\'') == std::string::npos
        || (name.find_first_of(" \t") == std::string::npos && name.front() != '"'
            && name.front() != '\'');
    const std::string chordPro = formatChordProText(read->fingering, read->name, read->fingers);
    // Paste takes no longer text: a name near that length fits the chart text only.
    if (chordPro.size() > MaxDiagramTextLength)
        return;
    const auto chordProBack = readDiagramText(chordPro);
    fuzzCheck(chordProBack && sameBox(chordProBack->fingering, read->fingering)
                  && (chordProBack->name == read->name || !quotable)
                  && chordProBack->fingers == read->fingers,
              "ChordPro text does not read back to its diagram", text, chordPro);
    const std::string again =
        formatChordProText(chordProBack->fingering, chordProBack->name, chordProBack->fingers);
    fuzzCheck(again == chordPro, "ChordPro text read back writes another text", chordPro, again);
}

void checkDefine(std::string_view text)
{
    const auto read = parseDefine(text);
    if (!read)
        return;
    const std::string line = formatDefine(*read);
    const auto back = parseDefine(line);
    fuzzCheck(back && sameBox(back->fingering, read->fingering) && back->name == read->name
                  && back->fingers == read->fingers,
              "a {define} line does not read back to its diagram", text, line);
}

void checkFields(std::string_view text)
{
    if (const auto frets = parseFrets(text)) {
        const std::string written = formatFrets(*frets);
        const auto back = parseFrets(written);
        fuzzCheck(back && *back == *frets, "frets do not read back", text, written);
    }
    if (const auto fingers = parseFingers(text)) {
        const std::string written = formatFingers(*fingers);
        const auto back = parseFingers(written);
        fuzzCheck(back && *back == *fingers, "fingers do not read back", text, written);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::string_view text = fuzzText(data, size);
    checkDiagramText(text);
    checkDefine(text);
    checkFields(text);
    return 0;
}
