#pragma once

// velvane-chord's sound mode: --wav FILE renders one fingering, strummed in its tuning as the
// window's Play sounds it (down, or --strum up or arpeggio), and writes it to FILE as a 16-bit
// 44.1 kHz stereo WAV file through the safe writer. main.cpp adds the options and hands the
// parsed command line here.

#include "chordoptions.h"

#include <QStringList>

#include <iosfwd>

class QCommandLineParser;

void addWavOptions(QCommandLineParser &parser);

// Whether the parsed command line is the sound mode.
bool isWavCommand(const QCommandLineParser &parser);

// Why --strum is refused when --wav is not given: empty when it is.
QString withoutWav(const QCommandLineParser &parser);

// Returns the exit status: 0 written, 2 bad input (not one fingering, an unknown strum, a
// fingering with no sounding string, options of other modes), 1 when the file could not be
// written; the reason goes to err.
int runWavCommand(const QCommandLineParser &parser, const ChordOptions &options,
                  const QStringList &fingerings, std::ostream &err);
