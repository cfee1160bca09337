#include "commandline.h"

#include "help.h"
#include "toolmessages.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <ostream>

namespace {

const QString Help = QStringLiteral("help");
const QString Version = QStringLiteral("version");

int usageError(std::ostream &err, const QString &message)
{
    return reportUsageError(err, message.toStdString());
}

} // namespace

void addCommonOptions(QCommandLineParser &parser)
{
    parser.addOption({{QStringLiteral("h"), Help}, QStringLiteral("Print the manual and exit.")});
    parser.addOption(
        {{QStringLiteral("v"), Version}, QStringLiteral("Print the version and exit.")});
    addChordOptions(parser);
    addFindOptions(parser);
    parser.addPositionalArgument(QStringLiteral("FINGERING"),
                                 QStringLiteral("Frets from string 1 to 6, such as x32010."));
}

std::optional<int> answerCommonOptions(const QCommandLineParser &parser, ChordOptions &options,
                                       FindOptions &find, std::ostream &out, std::ostream &err)
{
    if (parser.isSet(Help)) {
        out << helpText() << std::flush;
        return out ? 0 : 1;
    }
    if (parser.isSet(Version)) {
        out << "velvane-chord " << VELVANE_VERSION << std::endl;
        return out ? 0 : 1;
    }
    if (isListInstruments(parser))
        return runListInstruments(out);
    QString error;
    if (!readChordOptions(parser, options, &error) || !readFindOptions(parser, find, &error))
        return usageError(err, error);
    return std::nullopt;
}

std::optional<int> runFindOrNeedFingerings(const ChordOptions &options, const FindOptions &find,
                                           const QStringList &fingerings, std::ostream &out,
                                           std::ostream &err)
{
    if (find.chord) {
        if (!fingerings.isEmpty() || options.readStdin)
            return usageError(err, QStringLiteral("--find takes no fingerings"));
        if (options.topFret)
            return usageError(err,
                              QStringLiteral("--top reads fingerings; --find gives top frets"));
        return runFindCommand(options, find, out, err);
    }
    if (fingerings.isEmpty() && !options.readStdin)
        return usageError(err, QStringLiteral("no fingering given"));
    return std::nullopt;
}
