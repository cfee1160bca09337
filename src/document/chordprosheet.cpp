#include "chordprosheet.h"

#include "chordpro.h"
#include "chordsymbol.h"
#include "spelling.h"
#include "voicings.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

constexpr std::string_view Blanks = " \t\r\n";

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

bool startsWithWord(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    return std::equal(word.begin(), word.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a))
            == std::tolower(static_cast<unsigned char>(b));
    });
}

std::string lowered(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string oneLine(std::string_view text)
{
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

// A directive line "{name: value}" or "{name value}": its name in lower case and its value.
struct Directive
{
    std::string name;
    std::string_view value;
};

std::optional<Directive> directiveOf(std::string_view line)
{
    line = trimmed(line);
    if (line.size() < 2 || line.front() != '{' || line.back() != '}')
        return std::nullopt;
    const std::string_view body = line.substr(1, line.size() - 2);
    std::size_t end = 0;
    while (end < body.size() && body[end] != ':'
           && Blanks.find(body[end]) == std::string_view::npos)
        ++end;
    std::string_view value = trimmed(body.substr(end));
    if (!value.empty() && value.front() == ':')
        value = trimmed(value.substr(1));
    return Directive {lowered(body.substr(0, end)), value};
}

bool isDefinition(const Directive &directive)
{
    return directive.name == "define" || directive.name == "chord"
        || directive.name == "define-guitar" || directive.name == "chord-guitar";
}

// The text after "# KEY:", when the line is such a comment.
std::optional<std::string_view> velvaneComment(std::string_view line, std::string_view key)
{
    line = trimmed(line);
    if (line.empty() || line.front() != '#')
        return std::nullopt;
    line = trimmed(line.substr(1));
    if (!startsWithWord(line, key))
        return std::nullopt;
    line = trimmed(line.substr(key.size()));
    if (line.empty() || line.front() != ':')
        return std::nullopt;
    return trimmed(line.substr(1));
}

std::optional<std::string_view> tuningComment(std::string_view line)
{
    return velvaneComment(line, TuningCommentKey);
}

// The instrument a define without an instrument comment is for, by its count of strings.
const Instrument &instrumentForStrings(int strings)
{
    static constexpr std::string_view ByCount[] = {
        "ukulele", "banjo", "guitar", "7-string-guitar", "8-string-guitar",
    };
    const Instrument *instrument = strings >= MinStrings && strings <= MaxStrings
        ? findInstrument(ByCount[strings - MinStrings])
        : nullptr;
    return instrument ? *instrument : guitar();
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (text.substr(0, Bom.size()) == Bom)
        text.remove_prefix(Bom.size());
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A define that names a chord without frets takes the finder's first voicing in the tuning.
bool voiceByName(const std::string &name, const StringTuning &tuning, Fingering &fingering,
                 std::string *error)
{
    std::string reason;
    const auto chord = parseChordSymbol(name, &reason);
    if (!chord) {
        *error = "no \"frets\" are given, and " + reason;
        return false;
    }
    const std::vector<Voicing> voicings = findVoicings(*chord, tuning);
    if (voicings.empty()) {
        *error = "no \"frets\" are given, and " + name + " has no fingering in the tuning";
        return false;
    }
    fingering = *placeFrets(voicings.front().frets, voicings.front().topFret);
    return true;
}

class Reader
{
public:
    explicit Reader(std::string_view text)
        : m_lines(splitLines(text))
        , m_plainInstrument(&plainInstrument())
    {
    }

    SheetReading read()
    {
        for (std::size_t i = 0; i < m_lines.size();) {
            if (const auto id = velvaneComment(m_lines[i], InstrumentCommentKey))
                i = readForInstrument(i, *id);
            else if (const auto tuning = tuningComment(m_lines[i]))
                i = readTuned(i, *tuning, nullptr);
            else
                i = readLine(i, nullptr, nullptr);
        }
        return std::move(m_reading);
    }

private:
    // ChordPro joins a line that ends in a backslash with the next, without that one's leading
    // blanks. Returns the joined line and the index past its last part.
    std::pair<std::string, std::size_t> logicalLine(std::size_t i) const
    {
        std::string line(m_lines[i]);
        std::size_t next = i + 1;
        while (!line.empty() && line.back() == '\\' && next < m_lines.size()) {
            line.pop_back();
            const std::string_view part = m_lines[next++];
            const auto start = part.find_first_not_of(" \t");
            if (start != std::string_view::npos)
                line += part.substr(start);
        }
        return {line, next};
    }

    bool diagramAt(std::size_t i) const
    {
        if (i >= m_lines.size())
            return false;
        const auto directive = directiveOf(logicalLine(i).first);
        return directive && isDefinition(*directive);
    }

    // The instrument comment applies to the diagram right after it, or after its tuning comment;
    // before anything else it is a comment like any other.
    std::size_t readForInstrument(std::size_t i, std::string_view id)
    {
        const bool tuned = i + 1 < m_lines.size() && tuningComment(m_lines[i + 1]);
        if (!diagramAt(tuned ? i + 2 : i + 1)) {
            keep(i, i + 1);
            return i + 1;
        }
        const Instrument *instrument = findInstrument(trimmed(id));
        if (!instrument) {
            const std::size_t next = logicalLine(tuned ? i + 2 : i + 1).second;
            report(i,
                   "\"" + std::string(id) + "\" is no instrument Velvane knows ("
                       + instrumentIds() + "), so the diagram on line "
                       + std::to_string((tuned ? i + 2 : i + 1) + 1) + " is left out");
            keep(i, next);
            return next;
        }
        const std::size_t before = m_reading.sheet.size();
        const std::size_t next = tuned ? readTuned(i + 1, *tuningComment(m_lines[i + 1]), instrument)
                                       : readLine(i + 1, nullptr, instrument);
        if (m_reading.sheet.size() == before)
            keptLines().insert(keptLines().end() - static_cast<std::ptrdiff_t>(next - i - 1),
                               std::string(m_lines[i]));
        return next;
    }

    // The comment applies to a diagram on the line right after it; before anything else it is
    // a comment like any other.
    std::size_t readTuned(std::size_t i, std::string_view tuningText, const Instrument *instrument)
    {
        if (!diagramAt(i + 1)) {
            keep(i, i + 1);
            return i + 1;
        }
        // Without an instrument comment, the define's count of strings says which one it is.
        if (!instrument)
            instrument = m_plainInstrument;
        std::string error;
        const auto tuning = parseStringTuning(tuningText, *instrument, &error);
        if (!tuning) {
            const std::size_t next = logicalLine(i + 1).second;
            report(i,
                   "the tuning cannot be read (" + error + "), so the diagram on line "
                       + std::to_string(i + 2) + " is left out");
            keep(i, next);
            return next;
        }
        SheetTuning notes(instrument->strings(), std::string());
        for (std::size_t s = 0; s < notes.size(); ++s)
            notes[s] = std::string(noteText(pitchClassOf(tuning->open[s])));
        const std::size_t before = m_reading.sheet.size();
        const std::size_t next = readLine(i + 1, &notes, instrument);
        // A diagram that could not be read keeps its comment with it.
        if (m_reading.sheet.size() == before)
            keptLines().insert(keptLines().end() - static_cast<std::ptrdiff_t>(next - i - 1),
                               std::string(m_lines[i]));
        return next;
    }

    // A diagram line for `instrument` (by its count of strings when none is given), in `tuning`
    // (the instrument's own when none is given).
    std::size_t readLine(std::size_t i, const SheetTuning *tuning, const Instrument *instrument)
    {
        const auto [line, next] = logicalLine(i);
        const auto directive = directiveOf(line);
        if (directive && isDefinition(*directive)) {
            std::string error;
            if (!instrument)
                instrument = m_plainInstrument;
            const SheetTuning notes = tuning ? *tuning : instrumentSheetTuning(*instrument);
            auto definition =
                parseDefine(line, instrument->strings(), &error, DefineForms::OtherPrograms);
            if (definition && !definition->hasFrets
                && !voiceByName(definition->name, stringTuningOf(*instrument, notes),
                                definition->fingering, &error))
                definition.reset();
            if (definition) {
                SheetDiagram diagram;
                diagram.instrument = instrument;
                diagram.fingering = definition->fingering;
                diagram.fingering.Frets[0] = 0;
                diagram.tuning = notes;
                diagram.name = definition->name;
                diagram.fingers = definition->fingers;
                m_reading.sheet.add(std::move(diagram));
                return next;
            }
            report(i, error);
        } else if (directive && (directive->name == "title" || directive->name == "t")
                   && !m_titleRead) {
            m_reading.sheet.setTitle(std::string(directive->value));
            m_titleRead = true;
            return next;
        }
        keep(i, next);
        return next;
    }

    std::vector<std::string> &keptLines()
    {
        return m_reading.sheet.empty() ? m_reading.sheet.linesBefore : m_reading.sheet.linesAfter;
    }

    void keep(std::size_t first, std::size_t end)
    {
        for (std::size_t i = first; i < end; ++i)
            keptLines().emplace_back(m_lines[i]);
    }

    void report(std::size_t i, std::string reason)
    {
        m_reading.problems.push_back({i + 1, std::move(reason)});
    }

    // The instrument of the diagrams that no instrument comment names. A file that names none
    // and whose diagrams all have the same count of strings is for the instrument of that count
    // (other programs write ukulele songs with four frets); otherwise they are the six-string
    // guitar's, and a diagram of another count is reported as it always was.
    const Instrument &plainInstrument() const
    {
        int strings = 0;
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            if (velvaneComment(m_lines[i], InstrumentCommentKey))
                return guitar();
            const auto directive = directiveOf(m_lines[i]);
            if (!directive || !isDefinition(*directive))
                continue;
            const auto definition = parseDefine(m_lines[i], AnyStrings, nullptr);
            if (!definition)
                continue;
            if (strings != 0 && definition->fingering.Strings != strings)
                return guitar();
            strings = definition->fingering.Strings;
        }
        return instrumentForStrings(strings);
    }

    std::vector<std::string_view> m_lines;
    const Instrument *m_plainInstrument;
    SheetReading m_reading;
    bool m_titleRead = false;
};

std::string tuningLine(const SheetTuning &tuning)
{
    std::string line = "# " + std::string(TuningCommentKey) + ":";
    for (const std::string &note : tuning) {
        const auto pitchClass = parseNoteName(note);
        line += ' ';
        line += pitchClass ? std::string(noteName(*pitchClass, Spelling::Charts)) : note;
    }
    return line;
}

} // namespace

SheetReading readChordProSheet(std::string_view text)
{
    return Reader(text).read();
}

std::string writeChordProSheet(const ChordSheet &sheet)
{
    std::string text;
    auto line = [&text](std::string_view content) {
        text += content;
        text += '\n';
    };
    if (!sheet.title().empty())
        line("{title: " + oneLine(sheet.title()) + "}");
    for (const std::string &kept : sheet.linesBefore)
        line(kept);
    for (const SheetDiagram &diagram : sheet.diagrams()) {
        if (diagram.instrument != &guitar())
            line("# " + std::string(InstrumentCommentKey) + ": "
                 + std::string(diagram.instrument->id));
        if (!diagram.hasStandardTuning())
            line(tuningLine(diagram.tuning));
        ChordDefinition definition;
        definition.name = oneLine(diagram.name);
        definition.fingering = diagram.fingering;
        definition.fingers = diagram.fingers;
        line(formatDefine(definition));
    }
    for (const std::string &kept : sheet.linesAfter)
        line(kept);
    return text;
}
