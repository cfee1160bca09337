#pragma once

// velvane-chord's sheet mode: --sheet FILE -o OUT draws the {define} diagrams of a ChordPro file
// as one chord sheet, with the file's {title}, in a grid of --columns N: a PDF on A4 or Letter
// pages (--paper), an SVG drawing, or a PNG picture --scale N times the diagrams' 88 x 85 pixels,
// as OUT's extension says. A song that defines no diagram gives the diagrams of the chords it
// uses, as the sheet window shows them (songchords.h). Lines that look like diagrams but cannot be
// drawn are reported on standard error with their line numbers; the others are drawn. main.cpp adds
// the options and hands the parsed command line here when --sheet is given.

#include <QStringList>

#include <iosfwd>

class QCommandLineParser;

void addSheetOptions(QCommandLineParser &parser);

bool isSheetCommand(const QCommandLineParser &parser);

// Returns the exit status: 0 the sheet was drawn (even when some lines could not be read), 1 when
// FILE cannot be read or holds no diagram that can be drawn, or OUT cannot be written, 2 bad
// input on the command line. Every message goes to err.
int runSheetCommand(const QCommandLineParser &parser, const QStringList &positional,
                    std::ostream &err);
