#include "chordoptions.h"

#include "fingeringtext.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <string>

namespace {

const QString Tuning = QStringLiteral("tuning");
const QString Top = QStringLiteral("top");
const QString SpellingName = QStringLiteral("spelling");
const QString Json = QStringLiteral("json");

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

void addChordOptions(QCommandLineParser &parser)
{
    parser.addOption(
        {Tuning, QStringLiteral("Open notes of strings 1 to 6."), QStringLiteral("NOTES")});
    parser.addOption(
        {Top, QStringLiteral("Read frets as rows from top fret N."), QStringLiteral("N")});
    parser.addOption(
        {SpellingName, QStringLiteral("charts, sharps or flats."), QStringLiteral("SPELLING")});
    parser.addOption({Json, QStringLiteral("One JSON object per line.")});
}

bool readChordOptions(const QCommandLineParser &parser, ChordOptions &options, QString *error)
{
    if (parser.isSet(Tuning)) {
        std::string reason;
        const auto tuning = parseTuning(parser.value(Tuning).toStdString(), &reason);
        if (!tuning) {
            *error = QStringLiteral("--tuning: ") + QString::fromStdString(reason);
            return false;
        }
        options.tuning = *tuning;
    }

    if (parser.isSet(Top)) {
        const QString text = parser.value(Top);
        bool number = false;
        const int top = text.toInt(&number);
        if (!number || top < Fingering::MinTopFret || top > Fingering::MaxTopFret) {
            *error = QStringLiteral("--top: %1 is not a top fret from 1 to 24").arg(quoted(text));
            return false;
        }
        options.topFret = static_cast<int16_t>(top);
    }

    if (parser.isSet(SpellingName)) {
        const QString text = parser.value(SpellingName);
        const QString name = text.toLower();
        if (name == QLatin1String("charts")) {
            options.spelling = Spelling::Charts;
        } else if (name == QLatin1String("sharps")) {
            options.spelling = Spelling::Sharps;
        } else if (name == QLatin1String("flats")) {
            options.spelling = Spelling::Flats;
        } else {
            *error =
                QStringLiteral("--spelling: %1 is none of charts, sharps, flats").arg(quoted(text));
            return false;
        }
    }

    options.json = parser.isSet(Json);
    return true;
}

std::optional<Fingering> readFingering(const std::string &text, const ChordOptions &options,
                                       std::string &error)
{
    auto frets = parseFrets(text, &error);
    if (!frets)
        return std::nullopt;
    if (!options.topFret)
        return placeFrets(*frets, naturalTopFret(*frets), &error);

    // Rows as the window shows them, counted from the top fret.
    for (int16_t &row : *frets) {
        if (row > Fingering::Rows) {
            error = "with --top the frets are rows 1 to 5, not " + std::to_string(row);
            return std::nullopt;
        }
        if (row >= 1)
            row = static_cast<int16_t>(*options.topFret + row - 1);
    }
    return placeFrets(*frets, *options.topFret, &error);
}
