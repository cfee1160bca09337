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

// The text after "# velvane-tuning:", when the line is such a comment.
std::optional<std::string_view> tuningComment(std::string_view line)
{
    line = trimmed(line);
    if (line.empty() || line.front() != '#')
        return std::nullopt;
    line = trimmed(line.substr(1));
    if (!startsWithWord(line, TuningCommentKey))
        return std::nullopt;
    line = trimmed(line.substr(TuningCommentKey.size()));
    if (line.empty() || line.front() != ':')
        return std::nullopt;
    return trimmed(line.substr(1));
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
bool voiceByName(const std::string &name, const SheetTuning &tuning, Fingering &fingering,
                 std::string *error)
{
    std::string reason;
    const auto chord = parseChordSymbol(name, &reason);
    if (!chord) {
        *error = "no \"frets\" are given, and " + reason;
        return false;
    }
    OpenStrings openNotes;
    std::copy(tuning.begin(), tuning.end(), openNotes.begin());
    const auto pitchClasses = openPitchClasses(openNotes);
    const std::vector<Voicing> voicings =
        pitchClasses ? findVoicings(*chord, *pitchClasses) : std::vector<Voicing> {};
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
    {
    }

    SheetReading read()
    {
        for (std::size_t i = 0; i < m_lines.size();) {
            if (const auto tuning = tuningComment(m_lines[i]))
                i = readTuned(i, *tuning);
            else
                i = readLine(i, StandardSheetTuning);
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

    // The comment applies to a diagram on the line right after it; before anything else it is
    // a comment like any other.
    std::size_t readTuned(std::size_t i, std::string_view tuningText)
    {
        const bool diagramFollows = i + 1 < m_lines.size() && [&] {
            const auto directive = directiveOf(logicalLine(i + 1).first);
            return directive && isDefinition(*directive);
        }();
        if (!diagramFollows) {
            keep(i, i + 1);
            return i + 1;
        }
        std::string error;
        const auto tuning = parseTuning(tuningText, &error);
        if (!tuning) {
            const std::size_t next = logicalLine(i + 1).second;
            report(i,
                   "the tuning cannot be read (" + error + "), so the diagram on line "
                       + std::to_string(i + 2) + " is left out");
            keep(i, next);
            return next;
        }
        SheetTuning notes;
        std::copy(tuning->begin(), tuning->end(), notes.begin());
        const std::size_t before = m_reading.sheet.size();
        const std::size_t next = readLine(i + 1, notes);
        // A diagram that could not be read keeps its comment with it.
        if (m_reading.sheet.size() == before)
            keptLines().insert(keptLines().end() - static_cast<std::ptrdiff_t>(next - i - 1),
                               std::string(m_lines[i]));
        return next;
    }

    std::size_t readLine(std::size_t i, const SheetTuning &tuning)
    {
        const auto [line, next] = logicalLine(i);
        const auto directive = directiveOf(line);
        if (directive && isDefinition(*directive)) {
            std::string error;
            auto definition = parseDefine(line, &error, DefineForms::OtherPrograms);
            if (definition && !definition->hasFrets
                && !voiceByName(definition->name, tuning, definition->fingering, &error))
                definition.reset();
            if (definition) {
                SheetDiagram diagram;
                diagram.fingering = definition->fingering;
                diagram.fingering.Frets[0] = 0;
                diagram.tuning = tuning;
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

    std::vector<std::string_view> m_lines;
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
