#pragma once

// Every diagram of a sheet in a file of its own, in one folder: the sheet window's Export
// Diagrams.... The names come from a template in which "%name%" stands for the diagram's printed
// name: "Chord%name%.png" gives "ChordAm7.png". A "/" in a name would reach into a folder that
// does not exist, so it becomes "_", as do control characters; a name that comes out the same as
// an earlier one, in any case (some file systems do not tell "Cm" from "CM"), gets "_2", "_3"...
// before its extension. The template's extension chooses the format (.png, .svg, .pdf, .bmp).
// Each file is written through writeFileSafely, one after the other.

#include "diagrampainter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

inline const QString DefaultNameTemplate = QStringLiteral("Chord%name%.png");

// The file names for diagrams printed with these names, in their order. Nothing, with the reason,
// for a template that holds a folder ("/") or whose extension names no format.
std::optional<QStringList> diagramFileNames(const QString &nameTemplate, const QStringList &names,
                                            QString *errorText = nullptr);

struct DiagramFilesResult
{
    int written = 0; // files written whole, from the first
    QString failedPath; // the file that could not be written; empty when all were
    QString reason;
};

// Writes diagrams[i] to folder/fileNames[i], PNG and BMP `width` pixels wide, and stops at the
// first file that fails; the files written before it stay as they are.
bool writeDiagramFiles(const QList<ChordDiagram> &diagrams, const QString &folder,
                       const QStringList &fileNames, int width, DiagramFilesResult &result);
