#pragma once

// Chord sheets and songs on disk, as ChordPro text (chordprosheet.h, song.h) in UTF-8. The sheet
// window's Open... and velvane-chord --sheet read a file here, the sheet window's Save writes one
// through writeFileSafely. Nothing here talks to the user; failures come back as text.

#include "chordprosheet.h"
#include "song.h"

#include <QString>

// No sheet comes near this size; a larger file is refused before it is read.
inline constexpr qint64 MaxSheetFileSize = 1024 * 1024;

// False, with the reason, for a file that cannot be read, a folder, a file larger than
// MaxSheetFileSize, or one that holds a zero byte, which no text file does.
// With song given, the same text is read as a song there too (song.h).
bool readSheetFile(const QString &path, SheetReading &reading, QString *errorText = nullptr,
                   Song *song = nullptr);

bool writeSheetFile(const QString &path, const ChordSheet &sheet, QString *errorText = nullptr);
bool writeSongFile(const QString &path, const Song &song, QString *errorText = nullptr);

// "line 7: ...", one line per problem.
QString describeProblem(const SheetProblem &problem);
