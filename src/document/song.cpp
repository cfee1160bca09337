/*
 * Reads a ChordPro song into a list of typed lines, writes it back, and looks up or changes its
 * directives. readSong splits the text into physical lines, joins continued directives and sorts
 * each result into blank, comment, directive or lyrics. writeSong rebuilds lyrics from their text
 * and chord marks but copies the stored text for every other kind. A change to a directive's name
 * or value therefore reaches the output only if its text is changed as well, as setDirective does.
 */
#include "song.h"

#include "directives.h"
#include "textfields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace {

// The short names are in lower case because directiveName lowers its input before comparing.
// Lookups elsewhere compare long names only, so a new alias needs just an entry here and the
// array's count raised.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> ShortNames {{
    {"t", "title"},
    {"st", "subtitle"},
    {"c", "comment"},
    {"ci", "comment_italic"},
    {"cb", "comment_box"},
    {"soc", "start_of_chorus"},
    {"eoc", "end_of_chorus"},
    {"sov", "start_of_verse"},
    {"eov", "end_of_verse"},
    {"sob", "start_of_bridge"},
    {"eob", "end_of_bridge"},
    {"sot", "start_of_tab"},
    {"eot", "end_of_tab"},
    {"define-guitar", "define"},
    {"chord-guitar", "chord"},
    {"ns", "new_song"},
}};

void readDirective(SongLine &line, std::string_view logical)
{
    const std::string_view text = trimmed(logical);
    // Cuts off both braces; the caller has made sure that they are there and that the text has at
    // least two characters.
    const DirectiveParts parts = splitDirective(text.substr(1, text.size() - 2));
    line.name = directiveName(parts.name);
    line.value = std::string(parts.value);
}

// Offsets count bytes of the lyrics gathered so far, without brackets. "[Am]Hello [F]dark" gives
// the lyrics "Hello dark", with Am at 0 and F at 6.
void readLyrics(SongLine &line, std::string_view text)
{
    line.lyrics.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto open = text.find('[', i);
        if (open == std::string_view::npos) {
            line.lyrics += text.substr(i);
            break;
        }
        // Stopping at either bracket lets a later "[" start afresh: in "[a[b]" the first bracket
        // and the a go to the lyrics, and b becomes a chord at offset 2.
        const auto close = text.find_first_of("[]", open + 1);
        // "[" without its "]", "[]" and "[a[b]" are text.
        if (close == std::string_view::npos || text[close] != ']' || close == open + 1) {
            line.lyrics += text.substr(i, open + 1 - i);
            i = open + 1;
            continue;
        }
        line.lyrics += text.substr(i, open - i);
        line.chords.push_back(
            {line.lyrics.size(), std::string(text.substr(open + 1, close - open - 1))});
        i = close + 1;
    }
}

std::optional<int> number(std::string_view text)
{
    text = trimmed(text);
    // from_chars takes a minus sign but no plus, so "+2" needs its sign removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "3rd" stops before the end and gives nothing.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

std::string directiveName(std::string_view written)
{
    std::string name = lowered(written);
    for (const auto &[shortName, longName] : ShortNames) {
        if (name == shortName)
            return std::string(longName);
    }
    return name;
}

const SongLine *Song::directive(std::string_view name) const
{
    for (const SongLine &line : lines) {
        if (line.kind == SongLine::Kind::Directive && line.name == name)
            return &line;
    }
    return nullptr;
}

std::string Song::value(std::string_view name) const
{
    // An absent directive and one without a value both give "", so a caller that must tell them
    // apart uses directive().
    const SongLine *line = directive(name);
    return line ? line->value : std::string();
}

bool Song::hasLyrics() const
{
    return std::any_of(lines.begin(), lines.end(),
                       [](const SongLine &line) { return line.kind == SongLine::Kind::Lyrics; });
}

Song readSong(std::string_view text)
{
    Song song;
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (text.substr(0, Bom.size()) == Bom) {
        text.remove_prefix(Bom.size());
        song.byteOrderMark = true;
    }
    std::vector<std::string_view> physical;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            if (physical.empty())
                song.crlf = true;
        }
        physical.push_back(line);
        // Text that ends in a line break leaves the loop through its condition instead, so
        // finalLineEnd stays true and no extra empty line is added.
        if (end == std::string_view::npos) {
            song.finalLineEnd = false;
            break;
        }
        text.remove_prefix(end + 1);
    }

    song.lines.reserve(physical.size());
    for (std::size_t i = 0; i < physical.size();) {
        SongLine line;
        line.number = i + 1;
        const std::string_view first = trimmed(physical[i]);
        // logical is the joined text that gets interpreted, raw the same lines with backslashes
        // and breaks kept for writing back. "{title: My \" followed by "  Song}" is read as
        // "{title: My Song}".
        std::string logical(physical[i]);
        std::string raw(physical[i]);
        std::size_t next = i + 1;
        if (first.starts_with('{')) {
            // ChordPro joins a directive that ends in a backslash with the next line, without
            // that one's leading blanks.
            while (!logical.empty() && logical.back() == '\\' && next < physical.size()) {
                logical.pop_back();
                const std::string_view part = physical[next++];
                raw += '\n';
                raw += part;
                const auto start = part.find_first_not_of(" \t");
                if (start != std::string_view::npos)
                    logical += part.substr(start);
            }
        }
        const std::string_view content = trimmed(logical);
        if (content.empty()) {
            line.kind = SongLine::Kind::Blank;
            line.text = std::move(raw);
        } else if (content.front() == '#') {
            line.kind = SongLine::Kind::Comment;
            line.text = std::move(raw);
        } else if (content.size() >= 2 && content.front() == '{' && content.back() == '}') {
            line.kind = SongLine::Kind::Directive;
            readDirective(line, content);
            line.text = std::move(raw);
        } else {
            line.kind = SongLine::Kind::Lyrics;
            // Takes the first physical line only. If lines were joined but no closing brace came,
            // next goes back so that the following lines are each read on their own.
            readLyrics(line, physical[i]);
            next = i + 1;
        }
        song.lines.push_back(std::move(line));
        i = next;
    }
    return song;
}

std::string logicalText(const SongLine &line)
{
    std::string text;
    std::string_view rest = line.text;
    bool first = true;
    while (true) {
        const auto end = rest.find('\n');
        std::string_view part = rest.substr(0, end);
        // A part with nothing but blanks gives npos, which min turns into the part's size, leaving
        // it empty instead of making substr throw.
        if (!first)
            part = part.substr(std::min(part.size(), part.find_first_not_of(" \t")));
        // Only a backslash before a line break marks a continuation; one at the very end of the
        // text stays.
        if (end != std::string_view::npos && part.ends_with('\\'))
            part.remove_suffix(1);
        text += part;
        first = false;
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return text;
}

std::string lyricsLine(const SongLine &line)
{
    std::string text;
    text.reserve(line.lyrics.size() + 8 * line.chords.size());
    std::size_t at = 0;
    for (const ChordMark &chord : line.chords) {
        // Offsets past the end are pulled back to it, so such chords are written after the last of
        // the lyrics.
        const std::size_t offset = std::min(chord.offset, line.lyrics.size());
        // The inner min keeps the unsigned length from wrapping when a chord's offset lies before
        // the previous one's. That chord is then written at the current position, and no lyrics
        // are repeated.
        text.append(line.lyrics, at, offset - std::min(at, offset));
        at = std::max(at, offset);
        text += '[';
        text += chord.symbol;
        text += ']';
    }
    if (at < line.lyrics.size())
        text.append(line.lyrics, at);
    return text;
}

std::string writeSong(const Song &song)
{
    const std::string_view end = song.crlf ? "\r\n" : "\n";
    std::string text;
    if (song.byteOrderMark)
        text += "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < song.lines.size(); ++i) {
        const SongLine &line = song.lines[i];
        if (line.kind == SongLine::Kind::Lyrics) {
            text += lyricsLine(line);
        } else if (song.crlf && line.text.find('\n') != std::string::npos) {
            // Continued directives are stored with "\n" between their parts, so each inner break
            // has to be widened to CRLF here.
            for (char c : line.text) {
                if (c == '\n')
                    text += end;
                else
                    text += c;
            }
        } else {
            text += line.text;
        }
        if (i + 1 < song.lines.size() || song.finalLineEnd)
            text += end;
    }
    return text;
}

void setDirective(Song &song, std::string_view name, const std::string &value)
{
    // Names are compared as they stand, so name has to be the long form in lower case.
    auto found = std::find_if(song.lines.begin(), song.lines.end(), [&](const SongLine &line) {
        return line.kind == SongLine::Kind::Directive && line.name == name;
    });
    if (value.empty()) {
        if (found != song.lines.end())
            song.lines.erase(found);
        return;
    }
    if (found == song.lines.end()) {
        // After the title and the other directives that head the song.
        found = std::find_if(song.lines.begin(), song.lines.end(), [](const SongLine &line) {
            return line.kind != SongLine::Kind::Directive || line.name.starts_with("start_of_")
                || line.name == "define" || line.name == "chord"
                || line.name.starts_with("comment");
        });
        SongLine line;
        line.kind = SongLine::Kind::Directive;
        line.name = std::string(name);
        // The insertion may move the vector's storage, so found is taken anew from its result.
        found = song.lines.insert(found, std::move(line));
    }
    std::string text;
    text.reserve(name.size() + value.size() + 4);
    text.append("{").append(name).append(": ").append(value).append("}");
    found->value = value;
    found->text = std::move(text);
}

int songCapo(const Song &song)
{
    const auto capo = number(song.value("capo"));
    // A value out of range counts as no capo and is not clamped: 13 gives 0, not 12.
    return capo && *capo >= 0 && *capo <= 12 ? *capo : 0;
}

int songTranspose(const Song &song)
{
    const auto steps = number(song.value("transpose"));
    return steps && *steps >= -24 && *steps <= 24 ? *steps : 0;
}
