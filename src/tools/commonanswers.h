#pragma once

// What velvane-chord does with the part of its command line that every program of it reads
// alike: --help, --version, --list-instruments, the options every mode shares, --find and its
// options, and the fingerings. A parser — QCommandLineParser in the Qt programs (commandline.cpp),
// the plain front's own (plainfront.cpp) — collects them as given into CommonTexts; the answers
// here are the same whichever parser read them. Plain C++.

#include "chordsettings.h"
#include "findcommand.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct CommonTexts
{
    bool help = false;
    bool version = false;
    bool listInstruments = false;
    ChordOptionTexts chord;
    FindOptionTexts find;
};

// --help prints the manual, --version the version and --list-instruments the instruments, and
// each gives the exit status; otherwise the shared and --find options are read into options and
// find, and a bad value gives 2 with the reason on err. Nothing: the command line goes on.
std::optional<int> answerCommonOptions(const CommonTexts &texts, ChordOptions &options,
                                       FindOptions &find, std::ostream &out, std::ostream &err);

// With --find: the voicings, or 2 for fingerings, --stdin or --top beside it. Without: 2 when
// there is nothing to name, nothing when there is.
std::optional<int> runFindOrNeedFingerings(const ChordOptions &options, const FindOptions &find,
                                           const std::vector<std::string> &fingerings,
                                           std::ostream &out, std::ostream &err);
