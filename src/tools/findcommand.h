#pragma once

// velvane-chord's finding mode (--find NAME): the voicings of a chord symbol in the tuning, best
// first, one per line as chart text ("x32010", "x57765 @5") or as a JSON object. main.cpp adds
// its options to the parser (addFindOptions), reads them into FindOptions, and hands them here
// with the options every mode shares.

#include "chordoptions.h"
#include "voicings.h"

#include <QString>

#include <iosfwd>
#include <optional>

class QCommandLineParser;

struct FindOptions
{
    std::optional<QString> chord; // set: this mode runs
    std::optional<PitchClass> bass;
    std::optional<int> limit; // at most this many voicings; all when unset
    VoicingFilter filter; // --near, --movable, --max-difficulty
};

void addFindOptions(QCommandLineParser &parser);

// False with the reason, quoting the offending value, when an option's value is no good or
// --bass, --limit, --near, --movable or --max-difficulty comes without --find.
bool readFindOptions(const QCommandLineParser &parser, FindOptions &options, QString *error);

// Lists the voicings on out. Returns the exit status: 0 listed (an empty list says why on err),
// 2 when the chord symbol cannot be read, 1 when out could not be written.
int runFindCommand(const ChordOptions &options, const FindOptions &find, std::ostream &out,
                   std::ostream &err);
