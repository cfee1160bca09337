#pragma once

// The options that every mode of velvane-chord shares — the instrument, the tuning, the top fret,
// the spelling of the readings and the output form — and what they do to a fingering text. Plain
// C++, so that the plain front (plainfront.cpp) reads them exactly as the Qt programs do: each
// program's parser collects the values as given into ChordOptionTexts, readChordOptions checks
// them into ChordOptions, and the modes take that.

#include "fingering.h"
#include "instrument.h"
#include "spelling.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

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

// An option's value as given, and the whole number the parser reads in it (none when it reads
// none): the parser decides what a number is, the reader what it may be.
struct NumberText
{
    std::string text;
    std::optional<int> number;
};

// An option's value as given, and the same in lower case as the parser writes it.
struct WordText
{
    std::string text;
    std::string lower;
};

// The shared options as given; unset for an option that is not.
struct ChordOptionTexts
{
    std::optional<std::string> instrument;
    std::optional<std::string> tuning;
    std::optional<NumberText> top;
    std::optional<WordText> spelling;
    bool json = false;
    bool readStdin = false;
};

// False with the reason, quoting the offending value, when an option's value is no good.
bool readChordOptions(const ChordOptionTexts &texts, ChordOptions &options, std::string &error);

// --list-instruments: one line per instrument, its --instrument name first.
int runListInstruments(std::ostream &out);

// The name a fingering is printed with: the classic name on the six-string guitar, the best
// chart name elsewhere (or with `chart`).
std::string printedName(const Fingering &fingering, const ChordOptions &options, bool chart);

// The box that a fingering text stands for under the options (absolute frets, or rows from the
// top fret), or nothing with the reason in error.
std::optional<Fingering> readFingering(const std::string &text, const ChordOptions &options,
                                       std::string &error);
