/*
 * Declares the options of the drawing mode, starts the application that drawing needs and turns
 * one fingering into a picture file. makeApplication works on the raw arguments, before anything
 * is parsed. addRenderOptions then fills the parser, and the other functions query the parsed
 * result by the option names held as constants below. runRenderCommand settles the command line
 * first, then reads the fingering, fills a ChordDiagram and hands it to writeDiagram. The sheet
 * mode reads --scale too but leaves its declaration to addRenderOptions, so both need the same
 * parser.
 */
#include "rendercommand.h"

#include "diagramexport.h"
#include "fingers.h"
#include "modechecks.h"
#include "naming.h"
#include "readings.h"
#include "toolmessages.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <ostream>
#include <utility>

namespace {

const QString Render = QStringLiteral("render");
const QString Scale = QStringLiteral("scale");
const QString Chart = QStringLiteral("chart");
const QString Style = QStringLiteral("style");
const QString LeftHanded = QStringLiteral("left-handed");
const QString FingersOption = QStringLiteral("fingers");
const QString FingerNumbers = QStringLiteral("finger-numbers");
const QString LabelsOption = QStringLiteral("labels");
const QString MarkRoot = QStringLiteral("mark-root");

} // namespace

// An option with a value name as its last string takes a value; --chart, --left-handed and
// --mark-root have none and are read with isSet alone. The defaults in the help texts are not
// given to the parser, so the code that reads a value tests isSet first and supplies the default
// itself.
void addRenderOptions(QCommandLineParser &parser)
{
    parser.addOption({Render,
                      QStringLiteral("Draw the diagram into FILE (.png, .svg, .pdf, .bmp)."),
                      QStringLiteral("FILE")});
    parser.addOption(
        {Scale, QStringLiteral("PNG and BMP N times 88 x 85 pixels."), QStringLiteral("N")});
    parser.addOption({Chart, QStringLiteral("Print the chart name on the diagram.")});
    parser.addOption(
        {Style, QStringLiteral("classic (the default) or sheet."), QStringLiteral("STYLE")});
    parser.addOption({LeftHanded, QStringLiteral("Mirror the strings: string 6 on the left.")});
    parser.addOption({FingersOption, QStringLiteral("Fingers of strings 1 to 6, such as 132000."),
                      QStringLiteral("FINGERS")});
    parser.addOption({FingerNumbers,
                      QStringLiteral("Song sheet fingers in the dots (the default) or under the "
                                     "strings."),
                      QStringLiteral("dots|under")});
    parser.addOption(
        {LabelsOption,
         QStringLiteral("In the dots: fingers (the default), notes, intervals or none."),
         QStringLiteral("fingers|notes|intervals|none")});
    parser.addOption({MarkRoot, QStringLiteral("Draw the root's dots as rings.")});
}

// Chooses the application class by a plain text scan, because no parser has run yet. In the plain
// case Qt gets argc by reference, so the caller's argc and argv must outlive the returned object.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char *argv[], QStringList &arguments)
{
    // Copied before an application exists, since Qt may remove the arguments it recognizes from
    // argv.
    arguments.clear();
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    // Matches the bare option or the option with "=value": for "--sheet=a.cho" the seven
    // characters of "--sheet" agree and the next one is '='. A longer name such as "--sheets"
    // fails on that next character. Equal prefixes mean the argument has at least that many
    // characters, so reading argument[length] stays within its terminator.
    auto isOption = [](const char *argument, const char *option) {
        const std::size_t length = std::strlen(option);
        return std::strncmp(argument, option, length) == 0
            && (argument[length] == '\0' || argument[length] == '=');
    };
    bool draws = false;
    // Everything after "--" is positional, so a "--render" there asks for no picture.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        draws = draws || isOption(argv[i], "--render") || isOption(argv[i], "--sheet")
            || isOption(argv[i], "--song");
    if (!draws)
        return std::make_unique<QCoreApplication>(argc, argv);

    // A GUI application takes Qt's own options (-platform, -display, -style...) out of the
    // arguments it is given and obeys them, and -platform would override the offscreen platform:
    // it is given none, and main refuses them with the tool's other usage errors.
    static int guiCount = 1;
    // Static, like the count, because Qt refers to both for as long as the application lives,
    // which is longer than this call.
    static char *guiArguments[] = {argv[0], nullptr};

    // The lambda must convert to a plain function pointer and so cannot capture; the previous
    // handler is kept in a static for it to call.
    static QtMessageHandler qtHandler = nullptr;
    qtHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            // Debug, info and warning messages are dropped here; critical and fatal ones still
            // reach the previous handler.
            if (type == QtCriticalMsg || type == QtFatalMsg)
                qtHandler(type, context, message);
        });
    // Qt picks its platform while the GUI application is constructed, so the variable has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(guiCount, guiArguments);
}

// True for a drawing option even without --render, so that runRenderCommand can refuse it with a
// reason. --scale also belongs to the sheet mode, so a sheet command can make this true as well; a
// caller telling the modes apart has to ask isSheetCommand first.
bool isRenderCommand(const QCommandLineParser &parser)
{
    for (const QString &name : {Render, Scale, Chart, Style, LeftHanded, FingersOption,
                                FingerNumbers, LabelsOption, MarkRoot}) {
        if (parser.isSet(name))
            return true;
    }
    return false;
}

// Starts from a default DiagramStyle and changes it only for values that differ: "classic" and
// "dots" are accepted but assign nothing. On false, style may already hold the earlier options, so
// it is not to be used, and error must not be null because it is written without a test.
bool readDiagramStyle(const QCommandLineParser &parser, DiagramStyle &style, QString *error)
{
    style = DiagramStyle();
    if (parser.isSet(Style)) {
        const QString look = parser.value(Style);
        if (look == QLatin1String("sheet")) {
            style.look = DiagramStyle::Look::SongSheet;
        } else if (look != QLatin1String("classic")) {
            *error = QStringLiteral("--style: \"%1\" is not classic or sheet").arg(look);
            return false;
        }
    }
    if (parser.isSet(FingerNumbers)) {
        const QString where = parser.value(FingerNumbers);
        if (where == QLatin1String("under")) {
            style.fingerNumbers = DiagramStyle::FingerNumbers::UnderStrings;
        } else if (where != QLatin1String("dots")) {
            *error = QStringLiteral("--finger-numbers: \"%1\" is not dots or under").arg(where);
            return false;
        }
    }
    if (parser.isSet(LabelsOption)) {
        static const std::pair<QLatin1String, DotLabels> kinds[] {
            {QLatin1String("fingers"), DotLabels::Fingers},
            {QLatin1String("notes"), DotLabels::Notes},
            {QLatin1String("intervals"), DotLabels::Intervals},
            {QLatin1String("none"), DotLabels::None},
        };
        const QString kind = parser.value(LabelsOption);
        // The table holds every accepted word, so a new kind of label needs a row here and its
        // word in the message below and in the help text.
        const auto found = std::find_if(std::begin(kinds), std::end(kinds),
                                        [&kind](const auto &entry) { return kind == entry.first; });
        if (found == std::end(kinds)) {
            *error = QStringLiteral("--labels: \"%1\" is not fingers, notes, intervals or none")
                         .arg(kind);
            return false;
        }
        style.dotLabels = found->second;
    }
    style.markRoot = parser.isSet(MarkRoot);
    style.leftHanded = parser.isSet(LeftHanded);
    return true;
}

// Tests the options in groups and names the first group that has one set: --scale with --style
// gives the --scale message. The last message is reached by elimination, so it fits only when
// isRenderCommand was true.
QString withoutRender(const QCommandLineParser &parser)
{
    if (parser.isSet(Render))
        return QString();
    if (parser.isSet(Scale) || parser.isSet(Chart))
        return QStringLiteral("--scale and --chart go with --render");
    for (const QString &name : {Style, FingerNumbers, FingersOption, LeftHanded}) {
        if (parser.isSet(name))
            return QStringLiteral(
                "--style, --finger-numbers, --fingers and --left-handed go with --render");
    }
    return QStringLiteral("--labels and --mark-root go with --render");
}

// Each check returns at the first failure, so one reason is printed and nothing is written until
// all of them have passed.
int runRenderCommand(const QCommandLineParser &parser, const ChordOptions &options,
                     const QStringList &fingerings, std::ostream &err)
{
    if (!parser.isSet(Render))
        return badInput(err, withoutRender(parser));
    if (options.json)
        return badInput(err, QStringLiteral("--json does not go with --render"));
    const QString path = parser.value(Render);
    if (!formatFromFileName(path)) {
        return badInput(err,
                        QStringLiteral("--render: \"%1\" does not end in .png, .svg, .pdf "
                                       "or .bmp")
                            .arg(path));
    }
    if (fingerings.size() != 1) {
        return badInput(
            err, QStringLiteral("--render draws one fingering, not %1").arg(fingerings.size()));
    }

    double scale = 1;
    if (parser.isSet(Scale)) {
        const QString text = parser.value(Scale);
        bool number = false;
        scale = text.toDouble(&number);
        // Dividing as doubles keeps the fraction of the limit, so the largest scale leads to
        // MaxPictureWidth itself.
        const double largest = double(MaxPictureWidth) / MinPictureWidth;
        if (!number || !std::isfinite(scale) || scale < 1 || scale > largest) {
            return badInput(err,
                            QStringLiteral("--scale: \"%1\" is not a scale from 1 to %2")
                                .arg(text)
                                .arg(largest));
        }
    }

    DiagramStyle style;
    QString styleError;
    if (!readDiagramStyle(parser, style, &styleError))
        return badInput(err, styleError);
    std::optional<Fingers> fingers;
    if (parser.isSet(FingersOption)) {
        std::string fingersError;
        // The instrument's string count is passed along so that the fingers are read for that
        // instrument; options.instrument must therefore be set.
        fingers = parseFingers(parser.value(FingersOption).toStdString(),
                               options.instrument->strings(), &fingersError);
        if (!fingers)
            return badInput(
                err, QStringLiteral("--fingers: %1").arg(QString::fromStdString(fingersError)));
    }

    const std::string text = fingerings.constFirst().toStdString();
    std::string error;
    const auto fingering = readFingering(text, options, error);
    if (!fingering) {
        reportBadFingering(err, text, error);
        return 2;
    }

    // Text cannot be drawn under a plain QCoreApplication. The cast also gives null when there is
    // no application at all, so both cases end here with status 1.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        reportError(err, "drawing needs the GUI application that --render starts");
        return 1;
    }
    const std::string name = printedName(*fingering, options, parser.isSet(Chart));
    ChordDiagram diagram {*fingering, QString::fromStdString(name),
                          StandardGeometry(fingering->Strings)};
    diagram.instrument = options.instrument;
    diagram.style = style;
    diagram.tuning = openClassesOf(options.strings.open);
    // Without --fingers the diagram keeps the fingers it was built with.
    if (fingers)
        diagram.fingers = chosenFingers(*fingering, *fingers);
    // Rounds to the nearest pixel: 88 pixels at scale 1.01 are 88.88 and give 89, where a plain
    // cast would give 88. The range check above keeps the product between the smallest and the
    // largest width.
    const int width = int(std::lround(MinPictureWidth * scale));
    QString reason;
    if (!writeDiagram(diagram, path, width, &reason)) {
        // Both texts go into one arg() call, so a "%2" inside the path is printed as typed and not
        // replaced by the reason.
        reportError(err,
                    QStringLiteral("could not write \"%1\": %2").arg(path, reason).toStdString());
        return 1;
    }
    return 0;
}
