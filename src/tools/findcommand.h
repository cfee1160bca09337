#pragma once

// velvane-chord's finding mode (--find NAME): the voicings of a chord symbol in the tuning, best
// first, one per line as chart text ("x32010", "x57765 @5") or as a JSON object. Each program's
// parser collects --find and its options as given into FindOptionTexts, readFindOptions checks
// them into FindOptions, and runFindCommand takes those with the options every mode shares.
// Plain C++, as the plain front runs it too.

#include "chordsettings.h"
#include "voicings.h"

#include <iosfwd>
#include <optional>
#include <string>

struct FindOptions
{
    std::optional<std::string> chord; // set: this mode runs
    std::optional<PitchClass> bass;
    std::optional<int> limit; // at most this many voicings; all when unset
    VoicingFilter filter; // --near, --movable, --max-difficulty
};

// --find and its options as given; unset for an option that is not.
struct FindOptionTexts
{
    std::optional<std::string> chord;
    std::optional<std::string> bass;
    std::optional<NumberText> limit;
    std::optional<NumberText> near;
    bool movable = false;
    std::optional<std::string> maxDifficulty;
};

// False with the reason, quoting the offending value, when an option's value is no good or
// --bass, --limit, --near, --movable or --max-difficulty comes without --find.
bool readFindOptions(const FindOptionTexts &texts, FindOptions &options, std::string &error);

// Lists the voicings on out. Returns the exit status: 0 listed (an empty list says why on err),
// 2 when the chord symbol cannot be read, 1 when out could not be written.
int runFindCommand(const ChordOptions &options, const FindOptions &find, std::ostream &out,
                   std::ostream &err);
