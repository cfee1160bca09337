/*
 * Checks the --find options and lists the voicings of a chord. readFindOptions turns texts into
 * FindOptions; runFindCommand then parses the symbol, merges in --bass, searches in the tuning,
 * filters, cuts to the limit and prints. The listing goes to out and explanations to err, so an
 * empty result leaves out empty and still counts as success. Options must have passed their checks
 * before the run, which relies on a limit of at least 1.
 */
#include "findcommand.h"

#include "chordsymbol.h"
#include "toolmessages.h"
#include "voicings.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

std::string quoted(const std::string &text)
{
    return '"' + text + '"';
}

// "x32010" for a box from fret 1, "x57765 @5" with the top fret when it starts higher.
std::string chartText(const Voicing &voicing)
{
    std::string text = formatFrets(voicing.frets);
    if (voicing.topFret > 1)
        text += " @" + std::to_string(voicing.topFret);
    return text;
}

} // namespace

// Values are checked before the test that --find is there, so "--limit 0" alone complains about
// the value and "--limit 3" alone about the missing --find. As with readChordOptions, options may
// be partly filled when this returns false.
bool readFindOptions(const FindOptionTexts &texts, FindOptions &options, std::string &error)
{
    options.chord = texts.chord;
    if (texts.bass) {
        const auto bass = parseNoteName(*texts.bass);
        if (!bass) {
            error = "--bass: " + quoted(*texts.bass) + " is not a note name";
            return false;
        }
        options.bass = *bass;
    }
    if (texts.limit) {
        const auto limit = texts.limit->number;
        // Rejects 0 and negative numbers as well as texts that are no number; the conversion to
        // size_t in runFindCommand depends on that.
        if (!limit || *limit < 1) {
            error = "--limit: " + quoted(texts.limit->text) + " is not a number from 1 up";
            return false;
        }
        options.limit = *limit;
    }
    if (texts.near) {
        const auto fret = texts.near->number;
        // Fret 0 is accepted here. The upper bound in the message is built from MaxFret, so it
        // follows the constant.
        if (!fret || *fret < 0 || *fret > MaxFret) {
            error = "--near: " + quoted(texts.near->text) + " is not a fret from 0 to "
                + std::to_string(MaxFret);
            return false;
        }
        options.filter.nearFret = *fret;
    }
    options.filter.movableOnly = texts.movable;
    if (texts.maxDifficulty) {
        const auto hardest = parseDifficulty(*texts.maxDifficulty);
        if (!hardest) {
            error = "--max-difficulty: " + quoted(*texts.maxDifficulty)
                + " is not easy, medium or hard";
            return false;
        }
        options.filter.hardest = *hardest;
    }
    // The flags are tested late, on the stored values, so one check covers options that were
    // parsed above in different ways.
    if (!options.chord && (options.bass || options.limit)) {
        error = "--bass and --limit go with --find";
        return false;
    }
    if (!options.chord
        && (options.filter.nearFret || options.filter.movableOnly || options.filter.hardest)) {
        error = "--near, --movable and --max-difficulty go with --find";
        return false;
    }
    return true;
}

int runFindCommand(const ChordOptions &options, const FindOptions &find, std::ostream &out,
                   std::ostream &err)
{
    const std::string text = find.chord.value_or(std::string());
    std::string error;
    auto chord = parseChordSymbol(text, &error);
    if (!chord) {
        const std::string what = quotedArgument(text);
        // The parser's message may quote the symbol already; the argument is put in front only
        // when it does not, so that the user sees it once.
        reportError(err, (error.find(what) != std::string::npos ? "" : what + ": ") + error);
        return 2;
    }
    if (find.bass) {
        // A bass that agrees with the symbol is accepted: "C/E" with --bass E goes on, while "C/E"
        // with --bass G is refused. For a symbol without a slash, --bass simply sets the bass
        // below.
        if (chord->isSlash() && chord->bass != *find.bass) {
            reportError(err,
                        quotedArgument(text) + " has a bass of its own; --bass "
                            + std::string(noteName(*find.bass, options.spelling))
                            + " cannot change it");
            return 2;
        }
        chord->bass = *find.bass;
    }

    // The unfiltered list is kept so that the two empty cases can be told apart: the tuning gives
    // no voicing at all, or the filters removed those it gave. Either way the code goes on with
    // nothing to list and ends with 0 if out is still good.
    const std::vector<Voicing> all = findVoicings(*chord, options.strings);
    const std::vector<Voicing> voicings = filterVoicings(all, find.filter);
    if (all.empty())
        reportError(err, noVoicingsReason(*chord, options.spelling));
    else if (voicings.empty())
        reportError(err,
                    "No fingering of " + symbol(*chord, options.spelling)
                        + " is left by --near, --movable and --max-difficulty.");
    // Made after --bass has been merged in, so the name shown in JSON is that of the chord
    // actually searched for.
    const std::string name = symbol(*chord, options.spelling);
    // The limit is a ceiling: with 10 voicings, a limit of 3 lists 3 and a limit of 50 lists 10.
    // The cut comes after filtering, so filtered voicings do not use it up.
    const std::size_t count = find.limit
        ? std::min(voicings.size(), static_cast<std::size_t>(*find.limit))
        : voicings.size();
    // Testing out as well ends the loop at the first failed write, for instance when a reader has
    // closed the pipe.
    for (std::size_t i = 0; i < count && out; ++i) {
        const Voicing &v = voicings[i];
        if (options.json) {
            out << "{";
            // The instrument is named only when it is not the six-string guitar, so a reader of
            // these lines should take a missing key to mean the guitar.
            if (options.instrument != &guitar())
                out << "\"instrument\":" << jsonString(std::string(options.instrument->id)) << ",";
            out << "\"fingering\":" << jsonString(formatFrets(v.frets))
                << ",\"topFret\":" << v.topFret << ",\"name\":" << jsonString(name) << "}\n";
        } else {
            out << chartText(v) << '\n';
        }
    }
    // The flush brings out errors still hidden in the buffer; without it, a full disk could go
    // unnoticed and the status would be 0.
    out.flush();
    if (!out) {
        reportError(err, "the output could not be written");
        return 1;
    }
    return 0;
}
