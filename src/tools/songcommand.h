#pragma once

// velvane-chord's song mode: --song FILE -o OUT.pdf prints a ChordPro song as the sheet window's
// Export Song... does: title, artist, the key and capo line, the diagram of every chord the song
// uses, then the lyrics with the chords above them, on A4 or Letter pages (--paper).
// --transpose N moves the song by N semitones first, --capo N puts a capo on fret N (the names
// and diagrams are then the shapes played behind it); --style, --finger-numbers and
// --left-handed choose the diagrams' look. Chords that cannot be read are reported on standard
// error with their line numbers and printed as written, without a diagram. main.cpp adds the
// options and hands the parsed command line here when --song is given.

#include <QStringList>

#include <iosfwd>

class QCommandLineParser;

void addSongOptions(QCommandLineParser &parser);

bool isSongCommand(const QCommandLineParser &parser);

// Returns the exit status: 0 the song was printed (even with chords reported), 1 when FILE
// cannot be read or OUT cannot be written, 2 bad input on the command line.
int runSongCommand(const QCommandLineParser &parser, const QStringList &positional,
                   std::ostream &err);
