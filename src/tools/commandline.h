#pragma once

// The part of velvane-chord's command line that the front (front.cpp) and the whole tool
// (main.cpp) read alike: --help, --version, --list-instruments, the options every mode shares,
// --find and its options, and the fingerings. Each program declares these on its parser
// (addCommonOptions), adds its own, parses, and then hands the parser here: answerCommonOptions
// answers the options that print and exit and reads the shared ones; runFindOrNeedFingerings
// runs --find or makes sure there is something to name. Qt Core only, as the front loads no more.

#include "chordoptions.h"
#include "findcommand.h"

#include <QStringList>

#include <iosfwd>
#include <optional>

class QCommandLineParser;

// -h/--help, -v/--version, the shared options, --find's and the FINGERING positional argument.
void addCommonOptions(QCommandLineParser &parser);

// --help prints the manual, --version the version and --list-instruments the instruments, and
// each gives the exit status; otherwise the shared and --find options are read into options and
// find, and a bad value gives 2 with the reason on err. Nothing: the command line goes on.
std::optional<int> answerCommonOptions(const QCommandLineParser &parser, ChordOptions &options,
                                       FindOptions &find, std::ostream &out, std::ostream &err);

// With --find: the voicings, or 2 for fingerings, --stdin or --top beside it. Without: 2 when
// there is nothing to name, nothing when there is.
std::optional<int> runFindOrNeedFingerings(const ChordOptions &options, const FindOptions &find,
                                           const QStringList &fingerings, std::ostream &out,
                                           std::ostream &err);
