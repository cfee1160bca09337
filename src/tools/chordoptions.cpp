#include "chordoptions.h"

#include "fingeringtext.h"
#include "naming.h"
#include "readings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <string>

namespace {

const QString Tuning = QStringLiteral("tuning");
const QString InstrumentOption = QStringLiteral("instrument");
const QString ListInstruments = QStringLiteral("list-instruments");
const QString Top = QStringLiteral("top");
const QString SpellingName = QStringLiteral("spelling");
const QString Json = QStringLiteral("json");
const QString Stdin = QStringLiteral("stdin");

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

void addChordOptions(QCommandLineParser &parser)
{
    parser.addOption(
        {Tuning, QStringLiteral("Open notes of strings 1 to 6."), QStringLiteral("NOTES")});
    parser.addOption({InstrumentOption, QStringLiteral("The instrument (--list-instruments)."),
                      QStringLiteral("NAME")});
    parser.addOption({ListInstruments, QStringLiteral("List the instruments and exit.")});
    parser.addOption(
        {Top, QStringLiteral("Read frets as rows from top fret N."), QStringLiteral("N")});
    parser.addOption(
        {SpellingName, QStringLiteral("charts, sharps or flats."), QStringLiteral("SPELLING")});
    parser.addOption({Json, QStringLiteral("One JSON object per line.")});
    parser.addOption({Stdin, QStringLiteral("Name the fingerings on standard input too.")});
}

QString qtOptionIn(const QStringList &arguments)
{
    // QGuiApplication's and QApplication's options, and those of X11, as Qt's manual lists them.
    static const QStringList QtOptions =
        QStringLiteral("platform platformpluginpath platformtheme plugin qmljsdebugger "
                       "qwindowgeometry qwindowicon qwindowtitle reverse session display geometry "
                       "stylesheet widgetcount name title visual ncols cmap nograb dograb sync fn "
                       "font bg background fg foreground btn button im inputstyle")
            .split(QLatin1Char(' '));
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        // Qt takes each with one dash or two, and a value after "=" for some.
        QString name = argument.section(QLatin1Char('='), 0, 0);
        if (!name.startsWith(QLatin1Char('-')))
            continue;
        name.remove(0, name.startsWith(QLatin1String("--")) ? 2 : 1);
        if (QtOptions.contains(name)
            || (name == QLatin1String("style") && !argument.startsWith(QLatin1String("--"))))
            return argument.section(QLatin1Char('='), 0, 0);
    }
    return {};
}

bool isListInstruments(const QCommandLineParser &parser)
{
    return parser.isSet(ListInstruments);
}

int runListInstruments(std::ostream &out)
{
    for (const Instrument &instrument : instruments()) {
        out << instrument.id << '\t';
        const StringPitches &pitches = instrument.standardPitches();
        for (std::size_t s = 0; s < pitches.size(); ++s)
            out << (s ? " " : "") << pitchName(pitches[s], Spelling::Sharps);
        out << '\t' << instrument.name << '\n';
    }
    out.flush();
    return out ? 0 : 1;
}

std::string printedName(const Fingering &fingering, const ChordOptions &options, bool chart)
{
    if (chart || options.instrument != &guitar())
        return chartName(soundingOf(fingering, options.strings), options.spelling);
    return NameChord(fingering, options.tuning);
}

bool readChordOptions(const QCommandLineParser &parser, ChordOptions &options, QString *error)
{
    if (parser.isSet(InstrumentOption)) {
        const QString id = parser.value(InstrumentOption);
        options.instrument = findInstrument(id.toStdString());
        if (!options.instrument) {
            *error = QStringLiteral("--instrument: %1 is none of %2")
                         .arg(quoted(id), QString::fromStdString(instrumentIds()));
            return false;
        }
    }
    options.strings = defaultTuning(*options.instrument);
    if (parser.isSet(Tuning)) {
        std::string reason;
        const auto tuning =
            parseStringTuning(parser.value(Tuning).toStdString(), *options.instrument, &reason);
        if (!tuning) {
            *error = QStringLiteral("--tuning: ") + QString::fromStdString(reason);
            return false;
        }
        options.strings = *tuning;
    }
    options.tuning = OpenStrings(options.instrument->strings(), std::string_view());
    for (std::size_t s = 0; s < options.tuning.size(); ++s)
        options.tuning[s] = noteText(pitchClassOf(options.strings.open[s]));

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
    options.readStdin = parser.isSet(Stdin);
    return true;
}

std::optional<Fingering> readFingering(const std::string &text, const ChordOptions &options,
                                       std::string &error)
{
    auto frets = parseFrets(text, options.instrument->strings(), &error);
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
