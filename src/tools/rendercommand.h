#pragma once

// velvane-chord's drawing mode: --render FILE draws the diagram of one fingering, named as the
// window names it (the classic name, or with --chart the chart name in the chosen spelling), into
// FILE as PNG, SVG, PDF or BMP by its extension; --scale N makes PNG and BMP N times the 88 x 85
// picture; --style, --finger-numbers, --fingers and --left-handed choose the diagram's look as the
// window's View menu does and the fingers its song-sheet look shows. main.cpp starts its
// application through makeApplication, adds the options and hands the parsed command line here.

#include "chordoptions.h"
#include "diagramstyle.h"

#include <QStringList>

#include <iosfwd>
#include <memory>

class QCommandLineParser;
class QCoreApplication;

// The application for these arguments. Drawing needs fonts, which need a GUI application: when
// the arguments ask for a picture (--render or --sheet) it is one on the offscreen platform, so
// that no display is needed, and with Qt's own warnings kept off standard error, which holds the
// tool's messages. arguments receives the command line to parse, whatever the application takes
// for itself.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char *argv[], QStringList &arguments);

void addRenderOptions(QCommandLineParser &parser);

// Whether the parsed command line is the drawing mode.
bool isRenderCommand(const QCommandLineParser &parser);

// The diagram style that --style, --finger-numbers and --left-handed choose (for --render and
// --sheet); false with the reason, quoting the value, for a value that names none.
bool readDiagramStyle(const QCommandLineParser &parser, DiagramStyle &style, QString *error);

// Why the drawing options given are refused when --render is not: empty when it is given.
QString withoutRender(const QCommandLineParser &parser);

// Returns the exit status: 0 written, 2 bad input (not one fingering, a bad scale, style or
// fingers, an extension that names no format, options of the naming mode), 1 when the file could
// not be written; the reason goes to err.
int runRenderCommand(const QCommandLineParser &parser, const ChordOptions &options,
                     const QStringList &fingerings, std::ostream &err);
