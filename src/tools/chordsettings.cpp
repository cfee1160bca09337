/*
 * Turns option texts into checked ChordOptions and then applies them to reading and naming
 * fingerings. readChordOptions comes first: it settles the instrument, the open strings and the
 * top fret that readFingering and printedName rely on. Failures come back as false or an empty
 * optional with the reason in error, and the caller does the printing. runListInstruments needs no
 * options and can run before them.
 */
#include "chordsettings.h"

#include "fingeringtext.h"
#include "naming.h"
#include "readings.h"

namespace {

// Only puts quote marks around the text; a quote mark inside it is left as it is.
std::string quoted(const std::string &text)
{
    return '"' + text + '"';
}

} // namespace

// Checks stop at the first bad value, and what was stored before it stays in options, so options
// must not be used after false. Options that were not given keep the defaults that ChordOptions
// starts with. The instrument goes first because the default tuning and the reading of --tuning
// both depend on it.
bool readChordOptions(const ChordOptionTexts &texts, ChordOptions &options, std::string &error)
{
    if (texts.instrument) {
        // An unknown name leaves options.instrument null, which is why the function has to return
        // here, before the pointer is dereferenced below.
        options.instrument = findInstrument(*texts.instrument);
        if (!options.instrument) {
            error = "--instrument: " + quoted(*texts.instrument) + " is none of " + instrumentIds();
            return false;
        }
    }
    // The instrument's default is set first, so that --tuning has only to replace it.
    options.strings = defaultTuning(*options.instrument);
    if (texts.tuning) {
        std::string reason;
        const auto tuning = parseStringTuning(*texts.tuning, *options.instrument, &reason);
        if (!tuning) {
            error = "--tuning: " + reason;
            return false;
        }
        options.strings = *tuning;
    }
    // Rebuilt because the default holds six guitar notes, while the instrument may have another
    // number of strings. The notes are taken from options.strings after --tuning has been applied,
    // which keeps both forms of the tuning in agreement; strings.open needs an entry for each one
    // filled here.
    options.tuning = OpenStrings(options.instrument->strings(), std::string_view());
    for (std::size_t s = 0; s < options.tuning.size(); ++s)
        options.tuning[s] = noteText(pitchClassOf(options.strings.open[s]));

    if (texts.top) {
        const auto top = texts.top->number;
        // A missing number is tested first, as the comparisons dereference it. The message below
        // spells out 1 to 24, so it has to change along with these constants.
        if (!top || *top < Fingering::MinTopFret || *top > Fingering::MaxTopFret) {
            error = "--top: " + quoted(texts.top->text) + " is not a top fret from 1 to 24";
            return false;
        }
        // The range check above is what lets the value narrow to int16_t without loss.
        options.topFret = static_cast<int16_t>(*top);
    }

    if (texts.spelling) {
        const std::string &name = texts.spelling->lower;
        if (name == "charts") {
            options.spelling = Spelling::Charts;
        } else if (name == "sharps") {
            options.spelling = Spelling::Sharps;
        } else if (name == "flats") {
            options.spelling = Spelling::Flats;
        } else {
            error =
                "--spelling: " + quoted(texts.spelling->text) + " is none of charts, sharps, flats";
            return false;
        }
    }

    options.json = texts.json;
    options.readStdin = texts.readStdin;
    return true;
}

// Each line is the id, the open strings from the standard pitches with spaces between them, and
// the full name, separated by tabs. Pitches are spelled with sharps whatever --spelling says,
// since this runs before the options are read.
int runListInstruments(std::ostream &out)
{
    for (const Instrument &instrument : instruments()) {
        out << instrument.id << '\t';
        const StringPitches &pitches = instrument.standardPitches();
        for (std::size_t s = 0; s < pitches.size(); ++s)
            out << (s ? " " : "") << pitchName(pitches[s], Spelling::Sharps);
        out << '\t' << instrument.name << '\n';
    }
    // Flushed before the test, so that a write that fails only when the buffer is emptied still
    // gives status 1.
    out.flush();
    return out ? 0 : 1;
}

// The guitar is recognised by address, not by id, so findInstrument has to hand out the same
// object as guitar(). The chart name is worked out from options.strings and the classic one from
// the note texts in options.tuning, so both must describe the same tuning.
std::string printedName(const Fingering &fingering, const ChordOptions &options, bool chart)
{
    if (chart || options.instrument != &guitar())
        return chartName(soundingOf(fingering, options.strings), options.spelling);
    return NameChord(fingering, options.tuning);
}

std::optional<Fingering> readFingering(const std::string &text, const ChordOptions &options,
                                       std::string &error)
{
    auto frets = parseFrets(text, options.instrument->strings(), &error);
    if (!frets)
        return std::nullopt;
    // Without --top the frets are absolute already, and naturalTopFret picks the box from them.
    if (!options.topFret)
        return placeFrets(*frets, naturalTopFret(*frets), &error);

    // Rows as the window shows them, counted from the top fret.
    for (int16_t &row : *frets) {
        // Tested before the shift, because a row beyond the box would otherwise turn into a
        // plausible absolute fret.
        if (row > Fingering::Rows) {
            error = "with --top the frets are rows 1 to 5, not " + std::to_string(row);
            return std::nullopt;
        }
        // Row 1 is the top fret itself, hence the minus one: with --top 7, rows 1 and 3 become
        // frets 7 and 9. Values below 1 are not pressed rows and must not move; an open string
        // stays 0.
        if (row >= 1)
            row = static_cast<int16_t>(*options.topFret + row - 1);
    }
    return placeFrets(*frets, *options.topFret, &error);
}
