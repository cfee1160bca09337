/*
 * Connects QCommandLineParser to the answers that work on standard C++ types. addCommonOptions
 * declares the options before the parse; afterwards answerCommonOptions copies the parser's state
 * into CommonTexts, and runFindOrNeedFingerings converts the fingerings. Each then calls its
 * namesake for plain types, so no decision about precedence or errors is made here.
 */
#include "commandline.h"

#include "findoptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

const QString Help = QStringLiteral("help");
const QString Version = QStringLiteral("version");

} // namespace

void addCommonOptions(QCommandLineParser &parser)
{
    // Declared as an ordinary option, so parsing prints nothing and the answer can go to the
    // streams the caller passes. Both names belong to one option: isSet(Help) is true for -h as
    // well.
    parser.addOption({{QStringLiteral("h"), Help}, QStringLiteral("Print the manual and exit.")});
    parser.addOption(
        {{QStringLiteral("v"), Version}, QStringLiteral("Print the version and exit.")});
    addChordOptions(parser);
    addFindOptions(parser);
    // This only describes the argument in the parser's own help text; the parser does not enforce
    // it. Whether fingerings are missing or unwanted is checked in runFindOrNeedFingerings.
    parser.addPositionalArgument(QStringLiteral("FINGERING"),
                                 QStringLiteral("Frets from string 1 to 6, such as x32010."));
}

std::optional<int> answerCommonOptions(const QCommandLineParser &parser, ChordOptions &options,
                                       FindOptions &find, std::ostream &out, std::ostream &err)
{
    CommonTexts texts;
    texts.help = parser.isSet(Help);
    texts.version = parser.isSet(Version);
    texts.listInstruments = isListInstruments(parser);
    texts.chord = chordOptionTexts(parser);
    texts.find = findOptionTexts(parser);
    // The CommonTexts argument selects the overload from commonanswers.h, so this is no recursion.
    // Everything is collected first, even beside --help; that function decides which answer wins.
    return answerCommonOptions(texts, options, find, out, err);
}

std::optional<int> runFindOrNeedFingerings(const ChordOptions &options, const FindOptions &find,
                                           const QStringList &fingerings, std::ostream &out,
                                           std::ostream &err)
{
    // The converted vector selects the other overload; passing the QStringList on would call this
    // function again.
    return runFindOrNeedFingerings(options, find, stdStrings(fingerings), out, err);
}

// Order and count are kept, and an empty list gives an empty vector, which is what the check for
// missing fingerings looks at.
std::vector<std::string> stdStrings(const QStringList &arguments)
{
    std::vector<std::string> strings;
    strings.reserve(static_cast<std::size_t>(arguments.size()));
    for (const QString &argument : arguments)
        strings.push_back(argument.toStdString());
    return strings;
}
