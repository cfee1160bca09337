#include "chordprosheet.h"

#include "chordpro.h"
#include "chordsymbol.h"
#include "directives.h"
#include "spelling.h"
#include "textfields.h"
#include "voicings.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// UTF-8's byte order mark, which some editors put at the start of a file.
constexpr std::string_view Bom = "\xEF\xBB\xBF";
bool startsWithWord(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    return std::equal(word.begin(), word.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a))
            == std::tolower(static_cast<unsigned char>(b));
    });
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
    const DirectiveParts parts = splitDirective(line.substr(1, line.size() - 2));
    return Directive {lowered(parts.name), parts.value};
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

std::optional<std::string_view> instrumentComment(std::string_view line)
{
    return velvaneComment(line, InstrumentCommentKey);
}

// The instrument a define without an instrument comment is for, by its own count of frets:
// four are the ukulele's (what songbook programs mean by four frets), five the 5-string banjo's,
// seven and eight the 7- and 8-string guitar's, and six (or none given) the six-string guitar's.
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
    if (text.substr(0, Bom.size()) == Bom)
        text.remove_prefix(Bom.size());
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A carriage return at the end of a line is never part of it (CRLF, or a stray CR).
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// One line as ChordPro reads it: the file's lines [first, end), joined where a line ends in a
// backslash.
struct LogicalLine
{
    std::string text;
    std::size_t first = 0;
    std::size_t end = 0;
};

// ChordPro joins a line that ends in a backslash with the next, without that one's leading
// blanks. Each line of the file is looked at once, so long chains of such lines cost no more
// than their length.
std::vector<LogicalLine> joinLines(const std::vector<std::string_view> &lines)
{
    std::vector<LogicalLine> joined;
    for (std::size_t i = 0; i < lines.size();) {
        LogicalLine line {std::string(lines[i]), i, i + 1};
        while (!line.text.empty() && line.text.back() == '\\' && line.end < lines.size()) {
            line.text.pop_back();
            const std::string_view part = lines[line.end++];
            const auto start = part.find_first_not_of(" \t");
            if (start != std::string_view::npos)
                line.text += part.substr(start);
        }
        i = line.end;
        joined.push_back(std::move(line));
    }
    return joined;
}

bool isDefinitionLine(const LogicalLine &line)
{
    const auto directive = directiveOf(line.text);
    return directive && isDefinition(*directive);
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
        , m_joined(joinLines(m_lines))
        , m_plainAreGuitar(anyPlainSixFrets())
    {
    }

    SheetReading read()
    {
        for (std::size_t k = 0; k < m_joined.size();) {
            const std::size_t diagrams = m_reading.sheet.size();
            const bool titled = m_titleRead;
            std::size_t next = 0;
            if (const auto id = instrumentComment(m_joined[k].text))
                next = readForInstrument(k, *id);
            else if (const auto tuning = tuningComment(m_joined[k].text))
                next = readTuned(k, *tuning, nullptr);
            else
                next = readLine(k, nullptr, nullptr);
            // The title and the diagrams are written apart from the lines kept around them. A
            // comment kept right before them would then stand before the next line kept and take
            // that for its diagram: a blank line in their place keeps the two apart. (Before the
            // first diagram, the writer says the diagram's instrument and tuning instead.)
            const bool taken =
                m_titleRead != titled || (diagrams > 0 && m_reading.sheet.size() != diagrams);
            if (taken && k > 0
                && (instrumentComment(m_joined[k - 1].text) || tuningComment(m_joined[k - 1].text)))
                keptLines().emplace_back();
            k = next;
        }
        return std::move(m_reading);
    }

private:
    bool diagramAt(std::size_t k) const
    {
        return k < m_joined.size() && isDefinitionLine(m_joined[k]);
    }

    // A diagram that could not be read keeps its comment with it: the comment's lines go back
    // before those kept for the lines [k + 1, next).
    void keepBefore(std::size_t k, std::size_t next)
    {
        const std::size_t after = m_joined[next - 1].end - m_joined[k + 1].first;
        auto &kept = keptLines();
        kept.insert(kept.end() - static_cast<std::ptrdiff_t>(after),
                    m_lines.begin() + static_cast<std::ptrdiff_t>(m_joined[k].first),
                    m_lines.begin() + static_cast<std::ptrdiff_t>(m_joined[k].end));
    }

    // The instrument comment applies to the diagram right after it, or after its tuning comment;
    // before anything else it is a comment like any other.
    std::size_t readForInstrument(std::size_t k, std::string_view id)
    {
        const bool tuned = k + 1 < m_joined.size() && tuningComment(m_joined[k + 1].text);
        const std::size_t diagram = tuned ? k + 2 : k + 1;
        if (!diagramAt(diagram)) {
            keep(k);
            return k + 1;
        }
        const Instrument *instrument = findInstrument(id);
        if (!instrument) {
            report(k,
                   "\"" + std::string(id) + "\" is no instrument Velvane knows (" + instrumentIds()
                       + "), so the diagram on line " + std::to_string(m_joined[diagram].first + 1)
                       + " is left out");
            for (std::size_t i = k; i <= diagram; ++i)
                keep(i);
            return diagram + 1;
        }
        const std::size_t before = m_reading.sheet.size();
        const std::size_t next = tuned
            ? readTuned(k + 1, *tuningComment(m_joined[k + 1].text), instrument)
            : readLine(k + 1, nullptr, instrument);
        if (m_reading.sheet.size() == before)
            keepBefore(k, next);
        return next;
    }

    // The comment applies to a diagram on the line right after it; before anything else it is
    // a comment like any other.
    std::size_t readTuned(std::size_t k, std::string_view tuningText, const Instrument *instrument)
    {
        if (!diagramAt(k + 1)) {
            keep(k);
            return k + 1;
        }
        if (!instrument)
            instrument = &plainInstrument(k + 1);
        std::string error;
        const auto tuning = parseStringTuning(tuningText, *instrument, &error);
        if (!tuning) {
            report(k,
                   "the tuning cannot be read (" + error + "), so the diagram on line "
                       + std::to_string(m_joined[k + 1].first + 1) + " is left out");
            keep(k);
            keep(k + 1);
            return k + 2;
        }
        SheetTuning notes(instrument->strings(), std::string());
        for (std::size_t s = 0; s < notes.size(); ++s)
            notes[s] = std::string(noteText(pitchClassOf(tuning->open[s])));
        const std::size_t before = m_reading.sheet.size();
        const std::size_t next = readLine(k + 1, &notes, instrument);
        if (m_reading.sheet.size() == before)
            keepBefore(k, next);
        return next;
    }

    // A diagram line for `instrument` (the file's plain one when none is given), in `tuning` (the
    // instrument's own when none is given).
    std::size_t readLine(std::size_t k, const SheetTuning *tuning, const Instrument *instrument)
    {
        const std::string &line = m_joined[k].text;
        const auto directive = directiveOf(line);
        if (directive && isDefinition(*directive)) {
            std::string error;
            if (!instrument)
                instrument = &plainInstrument(k);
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
                // The name as the file can hold it again: on one line.
                diagram.name = oneLine(definition->name);
                diagram.fingers = definition->fingers;
                m_reading.sheet.add(std::move(diagram));
                return k + 1;
            }
            report(k, error);
        } else if (directive && (directive->name == "title" || directive->name == "t")
                   && !m_titleRead && !directive->value.empty()) {
            m_reading.sheet.setTitle(oneLine(directive->value));
            m_titleRead = true;
            return k + 1;
        }
        keep(k);
        return k + 1;
    }

    std::vector<std::string> &keptLines()
    {
        return m_reading.sheet.empty() ? m_reading.sheet.linesBefore : m_reading.sheet.linesAfter;
    }

    void keep(std::size_t k)
    {
        for (std::size_t i = m_joined[k].first; i < m_joined[k].end; ++i)
            keptLines().emplace_back(m_lines[i]);
    }

    void report(std::size_t k, std::string reason)
    {
        m_reading.problems.push_back({m_joined[k].first + 1, std::move(reason)});
    }

    // Whether a define that no instrument comment names has six frets: then every such define is
    // the six-string guitar's, and one of another count is reported as it always was.
    bool anyPlainSixFrets() const
    {
        for (std::size_t k = 0; k < m_joined.size(); ++k) {
            if (instrumentComment(m_joined[k].text)) {
                // Past the define it names (after its tuning comment, if any), as read() goes.
                const bool tuned = k + 1 < m_joined.size() && tuningComment(m_joined[k + 1].text);
                if (diagramAt(tuned ? k + 2 : k + 1))
                    k += tuned ? 2 : 1;
                continue;
            }
            if (isDefinitionLine(m_joined[k]) && fretsOf(k) == 6)
                return true;
        }
        return false;
    }

    // How many strings the define on line k gives frets for; 0 for none.
    int fretsOf(std::size_t k) const
    {
        // Read as the diagrams themselves are, so that the file written reads back alike.
        const auto definition =
            parseDefine(m_joined[k].text, AnyStrings, nullptr, DefineForms::OtherPrograms);
        return definition && definition->hasFrets ? definition->fingering.Strings : 0;
    }

    // The instrument of the define on line k, which no instrument comment names.
    const Instrument &plainInstrument(std::size_t k) const
    {
        return m_plainAreGuitar ? guitar() : instrumentForStrings(fretsOf(k));
    }

    std::vector<std::string_view> m_lines;
    std::vector<LogicalLine> m_joined;
    const bool m_plainAreGuitar;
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
    // A tuning comment kept from the file, written right before a diagram, would give that
    // diagram its tuning when the file is read again: the diagram says its own.
    // So does an instrument comment kept there: the diagram says its instrument. The kept line
    // that comes last is read as the file will be, joined with the lines before it where they
    // end in a backslash.
    std::string lastKept;
    if (!sheet.linesBefore.empty()) {
        const std::vector<std::string_view> kept(sheet.linesBefore.begin(),
                                                 sheet.linesBefore.end());
        lastKept = std::move(joinLines(kept).back().text);
    }
    bool afterTuningComment = tuningComment(lastKept).has_value();
    bool afterInstrumentComment = instrumentComment(lastKept).has_value();
    for (const SheetDiagram &diagram : sheet.diagrams()) {
        if (diagram.instrument != &guitar() || afterInstrumentComment)
            line("# " + std::string(InstrumentCommentKey) + ": "
                 + std::string(diagram.instrument->id));
        if (!diagram.hasStandardTuning() || afterTuningComment)
            line(tuningLine(diagram.tuning));
        afterTuningComment = afterInstrumentComment = false;
        ChordDefinition definition;
        definition.name = oneLine(diagram.name);
        definition.fingering = diagram.fingering;
        definition.fingers = diagram.fingers;
        line(formatDefine(definition));
    }
    for (const std::string &kept : sheet.linesAfter)
        line(kept);
    // A kept line that begins with a byte order mark would lose it as the file's own.
    if (text.starts_with(Bom))
        text.insert(0, Bom);
    return text;
}
