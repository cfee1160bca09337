/*
 * Converts one diagram to and from a single line of text, as chart frets or as a ChordPro define.
 * A leading brace sends the text to parseDefine; anything else is read as chart frets, with a name
 * after the last tab. Both readers report failure through an optional error string. Chart frets
 * are parsed as absolute frets first and then placed in the box under a top fret, either written
 * or derived.
 */
#include "diagramtext.h"

#include "chordpro.h"
#include "fingeringtext.h"
#include "textfields.h"

#include <algorithm>

namespace {

// Returns false so that a caller can report and leave in one statement; a null error drops the
// message.
bool fail(std::string *error, std::string message)
{
    if (error)
        *error = std::move(message);
    return false;
}

// A name is written on the one line of its diagram.
std::string oneLine(std::string_view name)
{
    std::string line(name);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return line;
}

// Chart frets with an optional " @N"; the name, if any, is already cut off.
bool readChartFrets(std::string_view text, int strings, Fingering &fingering, std::string *error)
{
    // Stays empty when the text has no "@", which later selects the derived top fret and the span
    // check.
    std::optional<int16_t> topFret;
    if (const auto at = text.rfind('@'); at != std::string_view::npos) {
        const std::string_view number = trimmed(text.substr(at + 1));
        // At most two digits, so stoi cannot throw. A number such as 99 passes here and is left
        // for placeFrets to judge.
        const bool digits = !number.empty() && number.size() <= 2
            && std::all_of(number.begin(), number.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
        if (!digits)
            return fail(error, "\"@" + std::string(number) + "\" is not a top fret (@1 to @24)");
        topFret = static_cast<int16_t>(std::stoi(std::string(number)));
        text = trimmed(text.substr(0, at));
    }

    // Only this first attempt gets the error pointer, so a failure of all counts is explained in
    // terms of six strings, not of the last count tried.
    auto frets = parseFrets(text, strings == AnyStrings ? 6 : strings, error);
    // Any count: the first that reads, six before the others.
    for (int count = MinStrings; !frets && strings == AnyStrings && count <= MaxStrings; ++count)
        frets = parseFrets(text, count, nullptr);
    if (!frets)
        return false;

    if (!topFret) {
        // Only values from 1 up count towards the span. Frets 3 to 8 give 8 - 3 + 1 = 6 rows and
        // are refused, 3 to 7 give 5 and pass. With nothing fretted, the starting values make the
        // result negative, so the check passes.
        int lowest = MaxFret + 1, highest = 0;
        for (int16_t f : *frets) {
            if (f >= 1) {
                lowest = std::min<int>(lowest, f);
                highest = std::max<int>(highest, f);
            }
        }
        if (highest - lowest + 1 > Fingering::Rows)
            return fail(error,
                        "frets " + std::to_string(lowest) + " to " + std::to_string(highest)
                            + " span more than the five rows of the diagram");
        topFret = naturalTopFret(*frets);
    }

    const auto placed = placeFrets(*frets, *topFret, error);
    if (!placed)
        return false;
    // Written only on success, so a caller can try again with the same Fingering after a failed
    // attempt.
    fingering = *placed;
    return true;
}

} // namespace

std::string formatChartText(const Fingering &fingering, std::string_view name)
{
    const AbsoluteFrets frets = absoluteFrets(fingering);
    std::string text = formatFrets(frets);
    // The top fret is written only where reading the frets alone would give a different one, so
    // that the box survives a round trip.
    if (fingering.TopFret != naturalTopFret(frets))
        text += " @" + std::to_string(fingering.TopFret);
    if (!name.empty())
        text += '\t' + oneLine(name);
    return text;
}

std::string formatChordProText(const Fingering &fingering, std::string_view name,
                               const std::optional<Fingers> &fingers)
{
    ChordDefinition definition;
    definition.name = oneLine(name);
    definition.fingering = fingering;
    definition.fingers = fingers;
    return formatDefine(definition);
}

std::optional<DiagramText> readDiagramText(std::string_view text, std::string *error)
{
    return readDiagramText(text, 6, error);
}

std::optional<DiagramText> readDiagramText(std::string_view text, int strings, std::string *error)
{
    if (text.size() > MaxDiagramTextLength) {
        fail(error,
             "the text is too long to be a chord (more than " + std::to_string(MaxDiagramTextLength)
                 + " characters)");
        return std::nullopt;
    }
    text = trimmed(text);
    if (text.empty()) {
        fail(error, "the text is empty");
        return std::nullopt;
    }
    // Checked after trimming, so a line break at the end of copied text does no harm; only one
    // inside the text is refused.
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        fail(error, "the text holds more than one line; copy one chord at a time");
        return std::nullopt;
    }

    DiagramText result;
    if (text.front() == '{') {
        const auto definition = parseDefine(text, strings, error);
        if (!definition)
            return std::nullopt;
        result.fingering = definition->fingering;
        // The name as either form can write it again: on one line.
        result.name = oneLine(trimmed(definition->name));
        result.fingers = definition->fingers;
        return result;
    }

    // The name follows the last tab. Tabs may also separate the frets themselves, so text that
    // does not read as frets and a name is tried as frets alone.
    if (const auto tab = text.rfind('\t'); tab != std::string_view::npos) {
        // Held back until the second attempt, on the whole text, has failed too. The message then
        // concerns the frets before the last tab.
        std::string headError;
        if (readChartFrets(trimmed(text.substr(0, tab)), strings, result.fingering, &headError)) {
            result.name = std::string(trimmed(text.substr(tab + 1)));
            return result;
        }
        if (readChartFrets(text, strings, result.fingering, nullptr))
            return result;
        fail(error, headError);
        return std::nullopt;
    }
    if (!readChartFrets(text, strings, result.fingering, error))
        return std::nullopt;
    return result;
}
