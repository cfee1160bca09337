/*
 * Decides, step by step, whether a command line is already answered or goes on to naming. A
 * returned number is the exit status to end with; an empty optional means carry on.
 * answerCommonOptions runs first, since it fills the options and find that runFindOrNeedFingerings
 * then reads.
 */
#include "commonanswers.h"

#include "help.h"
#include "toolmessages.h"

#include <ostream>

std::optional<int> answerCommonOptions(const CommonTexts &texts, ChordOptions &options,
                                       FindOptions &find, std::ostream &out, std::ostream &err)
{
    // The three printing options come before any value is checked, and help before version before
    // the instrument list: "--help --top 99" prints the manual and gives 0.
    if (texts.help) {
        out << helpText() << std::flush;
        return out ? 0 : 1;
    }
    if (texts.version) {
        out << "velvane-chord " << VELVANE_VERSION << std::endl;
        return out ? 0 : 1;
    }
    if (texts.listInstruments)
        return runListInstruments(out);
    std::string error;
    // The || reports one error at a time: when a shared option is bad, the --find options are not
    // read at all.
    if (!readChordOptions(texts.chord, options, error) || !readFindOptions(texts.find, find, error))
        return reportUsageError(err, error);
    return std::nullopt;
}

std::optional<int> runFindOrNeedFingerings(const ChordOptions &options, const FindOptions &find,
                                           const std::vector<std::string> &fingerings,
                                           std::ostream &out, std::ostream &err)
{
    // Tests that --find was given, not that its text is non-empty, so an empty NAME still enters
    // this mode and is left to the symbol parser.
    if (find.chord) {
        if (!fingerings.empty() || options.readStdin)
            return reportUsageError(err, "--find takes no fingerings");
        if (options.topFret)
            return reportUsageError(err, "--top reads fingerings; --find gives top frets");
        return runFindCommand(options, find, out, err);
    }
    // A "-" argument counts as a fingering here, and --stdin alone is enough to go on, even though
    // the input may turn out to hold no lines.
    if (fingerings.empty() && !options.readStdin)
        return reportUsageError(err, "no fingering given");
    return std::nullopt;
}
