#pragma once

// What a song (song.h) asks of a guitarist: the diagram of every chord it uses, in the order the
// chords first come, the names the player reads over the lyrics, and the song moved to another
// key. A chord takes its diagram from the song's {define} of that name when there is one, and
// otherwise from the chord finder (voicings.h), whose first voicing in the sheet's tuning is
// marked as Velvane's choice; the user may choose another, which the song then keeps as a
// {define}.
//
// What is shown follows two numbers. The file's {transpose: N} moves every chord it shows by N
// semitones, as ChordPro programs do, and is kept in the file. A capo on fret N means the player
// plays shapes N semitones lower than what sounds: the names shown are the shapes' names, and
// the diagrams are those shapes. Names are spelled for the key they are shown in (songKey).

#include "chordsheet.h"
#include "song.h"
#include "transpose.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct SongChord
{
    std::string name; // as shown over the lyrics
    std::size_t line = 0; // the line of its first use, from 1
    // The box, with the name; nothing when the chord cannot be read or has no voicing.
    std::optional<SheetDiagram> diagram;
    bool chosenByVelvane = false; // the finder's first voicing, no {define}

    friend bool operator==(const SongChord &, const SongChord &) = default;
};

struct SongProblem
{
    std::size_t line = 0; // from 1
    std::string reason;
};

struct SongChords
{
    std::vector<SongChord> chords;
    // Chords the readings cannot parse, and {define} lines that cannot be drawn.
    std::vector<SongProblem> problems;
};

// How the song is shown: the capo fret (0..12) and the tuning the diagrams are found in (on an
// instrument of another count of strings, its own tuning instead).
struct SongSetting
{
    int capo = 0;
    SheetTuning tuning = StandardSheetTuning;
};

// "{x_velvane_instrument: ukulele}": the instrument a song's chords are for, in ChordPro's form
// for a program's own directive, which other programs pass over.
inline constexpr std::string_view InstrumentDirective = "x_velvane_instrument";

// The instrument of the song's chords: the one its x_velvane_instrument directive names, or else
// the one its defines' frets give as a sheet file's plain defines do (4 ukulele, 5 banjo, 7 and
// 8 the 7- and 8-string guitars; six-string guitar when any gives six, or none gives frets).
// Its diagrams are for that instrument, its missing voicings found on it.
const Instrument &songInstrument(const Song &song);

// The song's {key} as it sounds ({transpose} applied); nothing without a readable {key}.
std::optional<MusicalKey> songKey(const Song &song);

// The semitones from what is written to what is shown, and the spelling of what is shown.
int shownShift(const Song &song, int capo);
Spelling shownSpelling(const Song &song, int capo);

// A written chord as shown; a symbol the readings cannot parse stays as written.
std::string shownSymbol(const std::string &written, int shift, Spelling spelling);

SongChords songChords(const Song &song, const SongSetting &setting = {});

// "Key: Eb", "Capo 3 (sounds in Eb)", "Key: Eb · Capo 3"...; empty when the song gives neither.
std::string keyAndCapoLine(const Song &song, int capo);

// Moves the written chords, the {define} and {chord} names and the {key} by semitones, spelled
// for the new key. A defined shape without open strings moves up or down the neck with the
// chord; one with open strings cannot, and its {define} is dropped for the finder's voicing.
// Names the readings cannot parse stay as they are. {transpose} is kept as it is.
void transposeSong(Song &song, int semitones);

// Keeps the voicing the user chose for the chord shown as `name` as a {define} of that name:
// the song's define of it is replaced, or a new one added after the song's last define, or
// after the directives that head it.
void chooseVoicing(Song &song, const std::string &name, const Fingering &fingering);
