#include "findcommand.h"

#include "chordsymbol.h"
#include "toolmessages.h"
#include "voicings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

const QString Find = QStringLiteral("find");
const QString Bass = QStringLiteral("bass");
const QString Limit = QStringLiteral("limit");
const QString Near = QStringLiteral("near");
const QString Movable = QStringLiteral("movable");
const QString MaxDifficulty = QStringLiteral("max-difficulty");

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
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

void addFindOptions(QCommandLineParser &parser)
{
    parser.addOption(
        {Find, QStringLiteral("List the fingerings of chord NAME."), QStringLiteral("NAME")});
    parser.addOption(
        {Bass, QStringLiteral("With --find: the lowest note."), QStringLiteral("NOTE")});
    parser.addOption({Limit, QStringLiteral("With --find: list at most N."), QStringLiteral("N")});
    parser.addOption({Near,
                      QStringLiteral("With --find: only fingerings whose lowest fret is within two "
                                     "of fret N."),
                      QStringLiteral("N")});
    parser.addOption(
        {Movable, QStringLiteral("With --find: only fingerings without open strings.")});
    parser.addOption({MaxDifficulty,
                      QStringLiteral("With --find: only fingerings no harder than WORD (easy, "
                                     "medium or hard)."),
                      QStringLiteral("WORD")});
}

bool readFindOptions(const QCommandLineParser &parser, FindOptions &options, QString *error)
{
    if (parser.isSet(Find))
        options.chord = parser.value(Find);
    if (parser.isSet(Bass)) {
        const QString text = parser.value(Bass);
        const auto bass = parseNoteName(text.toStdString());
        if (!bass) {
            *error = QStringLiteral("--bass: %1 is not a note name").arg(quoted(text));
            return false;
        }
        options.bass = *bass;
    }
    if (parser.isSet(Limit)) {
        const QString text = parser.value(Limit);
        bool number = false;
        const int limit = text.toInt(&number);
        if (!number || limit < 1) {
            *error = QStringLiteral("--limit: %1 is not a number from 1 up").arg(quoted(text));
            return false;
        }
        options.limit = limit;
    }
    if (parser.isSet(Near)) {
        const QString text = parser.value(Near);
        bool number = false;
        const int fret = text.toInt(&number);
        if (!number || fret < 0 || fret > MaxFret) {
            *error = QStringLiteral("--near: %1 is not a fret from 0 to %2")
                         .arg(quoted(text))
                         .arg(MaxFret);
            return false;
        }
        options.filter.nearFret = fret;
    }
    options.filter.movableOnly = parser.isSet(Movable);
    if (parser.isSet(MaxDifficulty)) {
        const QString text = parser.value(MaxDifficulty);
        const auto hardest = parseDifficulty(text.toStdString());
        if (!hardest) {
            *error = QStringLiteral("--max-difficulty: %1 is not easy, medium or hard")
                         .arg(quoted(text));
            return false;
        }
        options.filter.hardest = *hardest;
    }
    if (!options.chord && (options.bass || options.limit)) {
        *error = QStringLiteral("--bass and --limit go with --find");
        return false;
    }
    if (!options.chord
        && (options.filter.nearFret || options.filter.movableOnly || options.filter.hardest)) {
        *error = QStringLiteral("--near, --movable and --max-difficulty go with --find");
        return false;
    }
    return true;
}

int runFindCommand(const ChordOptions &options, const FindOptions &find, std::ostream &out,
                   std::ostream &err)
{
    const std::string text = find.chord.value_or(QString()).toStdString();
    std::string error;
    auto chord = parseChordSymbol(text, &error);
    if (!chord) {
        const std::string what = quotedArgument(text);
        reportError(err, (error.find(what) != std::string::npos ? "" : what + ": ") + error);
        return 2;
    }
    if (find.bass) {
        if (chord->isSlash() && chord->bass != *find.bass) {
            reportError(err,
                        quotedArgument(text) + " has a bass of its own; --bass "
                            + std::string(noteName(*find.bass, options.spelling))
                            + " cannot change it");
            return 2;
        }
        chord->bass = *find.bass;
    }

    const std::vector<Voicing> all = findVoicings(*chord, options.strings);
    const std::vector<Voicing> voicings = filterVoicings(all, find.filter);
    if (all.empty())
        reportError(err, noVoicingsReason(*chord, options.spelling));
    else if (voicings.empty())
        reportError(err,
                    "No fingering of " + symbol(*chord, options.spelling)
                        + " is left by --near, --movable and --max-difficulty.");
    const std::string name = symbol(*chord, options.spelling);
    const std::size_t count = find.limit
        ? std::min(voicings.size(), static_cast<std::size_t>(*find.limit))
        : voicings.size();
    for (std::size_t i = 0; i < count && out; ++i) {
        const Voicing &v = voicings[i];
        if (options.json) {
            out << "{";
            if (options.instrument != &guitar())
                out << "\"instrument\":" << jsonString(std::string(options.instrument->id)) << ",";
            out << "\"fingering\":" << jsonString(formatFrets(v.frets))
                << ",\"topFret\":" << v.topFret << ",\"name\":" << jsonString(name) << "}\n";
        } else {
            out << chartText(v) << '\n';
        }
    }
    out.flush();
    if (!out) {
        reportError(err, "the output could not be written");
        return 1;
    }
    return 0;
}
