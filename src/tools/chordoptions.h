#pragma once

// The options that every mode of velvane-chord shares: the tuning, the top fret, the spelling of
// the readings and the output form. main.cpp adds them to its parser (addChordOptions) and, once
// the command line is parsed, reads them into ChordOptions, which the modes take.

#include "fingering.h"
#include "instrument.h"
#include "spelling.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

class QCommandLineParser;

struct ChordOptions
{
    // The instrument and its tuning (--instrument, --tuning); `tuning` holds the same notes as
    // the window's tuning boxes would, for the six-string guitar's classic name.
    const Instrument *instrument = &guitar();
    StringTuning strings;
    OpenStrings tuning {"E", "A", "D", "G", "B", "E"};
    // Set: fingerings give rows of a box from this fret, as the window shows them.
    // Unset: they give absolute frets and the box starts where they fit.
    std::optional<int16_t> topFret;
    Spelling spelling = Spelling::Charts;
    bool json = false;
    // --stdin: after the fingerings given, name those on standard input, one per line.
    bool readStdin = false;
};

void addChordOptions(QCommandLineParser &parser);

// The first of Qt's own command-line options (-platform xcb, -display :0, --reverse, -style ...)
// in the arguments before "--", as given; empty when there is none. velvane-chord takes none of
// them in any mode. The tool's own --style is no Qt option.
QString qtOptionIn(const QStringList &arguments);

// --list-instruments was given: one line per instrument, its --instrument name first.
bool isListInstruments(const QCommandLineParser &parser);
int runListInstruments(std::ostream &out);

// The name a fingering is printed with: the classic name on the six-string guitar, the best
// chart name elsewhere (or with `chart`).
std::string printedName(const Fingering &fingering, const ChordOptions &options, bool chart);

// False with the reason, quoting the offending value, when an option's value is no good.
bool readChordOptions(const QCommandLineParser &parser, ChordOptions &options, QString *error);

// The box that a fingering text stands for under the options (absolute frets, or rows from the
// top fret), or nothing with the reason in error.
std::optional<Fingering> readFingering(const std::string &text, const ChordOptions &options,
                                       std::string &error);
