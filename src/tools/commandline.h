#pragma once

// The part of velvane-chord's command line that the Qt programs — the core tier (front.cpp) and
// the whole tool (main.cpp) — read alike: --help, --version, --list-instruments, the options
// every mode shares, --find and its options, and the fingerings. Each program declares these on
// its parser (addCommonOptions), adds its own, parses, and then hands the parser here; the
// answers themselves are commonanswers.h's, which the plain front gives too. Qt Core only.

#include "chordoptions.h"
#include "commonanswers.h"
#include "findcommand.h"

#include <QStringList>

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class QCommandLineParser;

// -h/--help, -v/--version, the shared options, --find's and the FINGERING positional argument.
void addCommonOptions(QCommandLineParser &parser);

// answerCommonOptions (commonanswers.h) on what the parser holds.
std::optional<int> answerCommonOptions(const QCommandLineParser &parser, ChordOptions &options,
                                       FindOptions &find, std::ostream &out, std::ostream &err);

// runFindOrNeedFingerings (commonanswers.h) on the parser's fingerings.
std::optional<int> runFindOrNeedFingerings(const ChordOptions &options, const FindOptions &find,
                                           const QStringList &fingerings, std::ostream &out,
                                           std::ostream &err);

// The arguments as the modes take them, in UTF-8.
std::vector<std::string> stdStrings(const QStringList &arguments);
