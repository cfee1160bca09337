#pragma once

// A song as ChordPro text: lyrics with the chords inline where they are played
//   [Am]Hello [F]darkness my old [C]friend
// and directives on lines of their own ({title}, {key: Am}, {capo: 3}, {start_of_chorus}...,
// {define}). The song is the file's lines in order, each read into what it holds, so that
// writing it gives back the very bytes that were read (byte order mark, CRLF line ends and a
// missing last line end included) while nothing has changed. The sheet window's song page,
// velvane-chord --song and --sheet read songs here; songchords.h finds the chords a song uses
// and transposes it; the diagram library lays the song out on pages.
//
// Directives are known by their long and short names ({t} is {title}, {soc} {start_of_chorus}),
// any other is kept as it is and passed over. Lines continued with a backslash are one line.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A chord written into the lyrics: it is played on the text from `offset` (bytes into the
// lyrics without the chords) on.
struct ChordMark
{
    std::size_t offset = 0;
    std::string symbol;

    friend bool operator==(const ChordMark &, const ChordMark &) = default;
};

struct SongLine
{
    enum class Kind {
        Lyrics, // text, with or without chords
        Directive,
        Comment, // "# ..."
        Blank,
    };
    Kind kind = Kind::Lyrics;
    // As read, for every kind but Lyrics: the physical lines joined with "\n" where a backslash
    // continued them. Lyrics are written back from lyrics and chords.
    std::string text;
    std::string lyrics;
    std::vector<ChordMark> chords;
    // Directives: the name in lower case with short forms written out ("title"), and the value,
    // trimmed, after the colon (or the first blank).
    std::string name;
    std::string value;
    // Where the line starts in the file, from 1; 0 for a line added since.
    std::size_t number = 0;

    friend bool operator==(const SongLine &, const SongLine &) = default;
};

struct Song
{
    std::vector<SongLine> lines;
    bool byteOrderMark = false;
    bool crlf = false; // the first line ended in CRLF: every line is written so
    bool finalLineEnd = true;

    // The first directive of that (long) name, or nothing.
    const SongLine *directive(std::string_view name) const;
    // Its value, or "".
    std::string value(std::string_view name) const;
    // Whether any line holds lyrics or chords, which makes the file a song and not only a sheet.
    bool hasLyrics() const;

    friend bool operator==(const Song &, const Song &) = default;
};

// The long name of a directive name as written ("t" -> "title", "SOC" -> "start_of_chorus").
std::string directiveName(std::string_view written);

// Reads UTF-8 text, with or without a byte order mark, with LF or CRLF line ends.
Song readSong(std::string_view text);

std::string writeSong(const Song &song);

// A directive as one line: the parts of a continued one joined, as ChordPro reads them.
std::string logicalText(const SongLine &line);

// A lyrics line as written: the chords in brackets before the text they stand over.
std::string lyricsLine(const SongLine &line);

// Sets the value of the first directive of that long name, written as "{name: value}"; adds
// the directive after the song's leading directives when there is none. An empty value removes
// the directive.
void setDirective(Song &song, std::string_view name, const std::string &value);

// The {capo} (0..12) and {transpose} (-24..24) values; 0 when absent or unreadable.
int songCapo(const Song &song);
int songTranspose(const Song &song);
