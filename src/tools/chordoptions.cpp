/*
 * Declares the shared chord options on a QCommandLineParser and, once the command line is parsed,
 * copies their values out as plain standard C++ data. Declaring and reading go through the same
 * name constants, so addChordOptions has to run before the parse, and chordOptionTexts and
 * isListInstruments after it. Nothing here judges whether a value is acceptable: texts go on as
 * typed, numbers as text plus what could be read, and readChordOptions decides. qtOptionIn stands
 * apart from the parser and scans the raw argument list.
 */
#include "chordoptions.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

// The same constant declares an option and looks it up, because the parser finds options by name
// at run time: a name that differed between the two places would still compile, but isSet would
// answer false.
const QString Tuning = QStringLiteral("tuning");
const QString InstrumentOption = QStringLiteral("instrument");
const QString ListInstruments = QStringLiteral("list-instruments");
const QString Top = QStringLiteral("top");
const QString SpellingName = QStringLiteral("spelling");
const QString Json = QStringLiteral("json");
const QString Stdin = QStringLiteral("stdin");

} // namespace

// A value name such as NOTES is what makes the parser require a value; the options declared
// without one are plain flags. addCommonOptions puts the --find options on the same parser, and
// the parser refuses a name it already has, so the two sets must stay distinct.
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
    // Starts at 1 because the first entry is the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--"))
            break;
        // Qt takes each with one dash or two, and a value after "=" for some.
        QString name = argument.section(QLatin1Char('='), 0, 0);
        // Fingerings such as x32010 are passed over here. A lone "-" goes on, but its name becomes
        // empty below and matches no entry of the list.
        if (!name.startsWith(QLatin1Char('-')))
            continue;
        // Strips one dash or two, so that -display and --display compare alike: "--display=:0" is
        // first cut to "--display", then to "display".
        name.remove(0, name.startsWith(QLatin1String("--")) ? 2 : 1);
        // The one name whose dashes matter is style: "-style=fusion" is returned as "-style",
        // while "--style" is left for the tool. Names must match whole and in the same case.
        if (QtOptions.contains(name)
            || (name == QLatin1String("style") && !argument.startsWith(QLatin1String("--"))))
            return argument.section(QLatin1Char('='), 0, 0);
    }
    return {};
}

// Kept out of ChordOptionTexts because it asks for an answer of its own, which is given before any
// option value is checked.
bool isListInstruments(const QCommandLineParser &parser)
{
    return parser.isSet(ListInstruments);
}

NumberText numberText(const QString &text)
{
    // toInt returns 0 on failure, so this flag alone tells "0" (number 0) from "5x" or a value too
    // large for int (no number). The text is kept either way for the error message.
    bool number = false;
    const int value = text.toInt(&number);
    return {text.toStdString(), number ? std::optional<int>(value) : std::nullopt};
}

// value() gives an empty string for an option that was not given, so each isSet test is needed to
// keep "not given" (unset) apart from "given with an empty value" (set, and then checked). When an
// option is repeated, value() gives its last value.
ChordOptionTexts chordOptionTexts(const QCommandLineParser &parser)
{
    ChordOptionTexts texts;
    if (parser.isSet(InstrumentOption))
        texts.instrument = parser.value(InstrumentOption).toStdString();
    if (parser.isSet(Tuning))
        texts.tuning = parser.value(Tuning).toStdString();
    if (parser.isSet(Top))
        texts.top = numberText(parser.value(Top));
    if (parser.isSet(SpellingName)) {
        const QString text = parser.value(SpellingName);
        // Both forms are needed: with --spelling FLATS the lower-case copy matches "flats", while
        // an error message quotes the word as it was typed.
        texts.spelling = WordText {text.toStdString(), text.toLower().toStdString()};
    }
    texts.json = parser.isSet(Json);
    texts.readStdin = parser.isSet(Stdin);
    return texts;
}
