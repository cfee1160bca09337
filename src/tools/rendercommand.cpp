#include "rendercommand.h"

#include "diagramexport.h"
#include "naming.h"
#include "readings.h"
#include "toolmessages.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cmath>
#include <cstring>
#include <ostream>

namespace {

const QString Render = QStringLiteral("render");
const QString Scale = QStringLiteral("scale");
const QString Chart = QStringLiteral("chart");

int badInput(std::ostream &err, const QString &message)
{
    reportError(err, message.toStdString());
    return 2;
}

} // namespace

void addRenderOptions(QCommandLineParser &parser)
{
    parser.addOption({Render,
                      QStringLiteral("Draw the diagram into FILE (.png, .svg, .pdf, .bmp)."),
                      QStringLiteral("FILE")});
    parser.addOption(
        {Scale, QStringLiteral("PNG and BMP N times 88 x 85 pixels."), QStringLiteral("N")});
    parser.addOption({Chart, QStringLiteral("Print the chart name on the diagram.")});
}

std::unique_ptr<QCoreApplication> makeApplication(int &argc, char *argv[])
{
    auto isOption = [](const char *argument, const char *option) {
        const std::size_t length = std::strlen(option);
        return std::strncmp(argument, option, length) == 0
            && (argument[length] == '\0' || argument[length] == '=');
    };
    bool draws = false;
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        draws = draws || isOption(argv[i], "--render") || isOption(argv[i], "--sheet");
    if (!draws)
        return std::make_unique<QCoreApplication>(argc, argv);

    static QtMessageHandler qtHandler = nullptr;
    qtHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                qtHandler(type, context, message);
        });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

bool isRenderCommand(const QCommandLineParser &parser)
{
    return parser.isSet(Render) || parser.isSet(Scale) || parser.isSet(Chart);
}

int runRenderCommand(const QCommandLineParser &parser, const ChordOptions &options,
                     const QStringList &fingerings, std::ostream &err)
{
    if (!parser.isSet(Render))
        return badInput(err, QStringLiteral("--scale and --chart go with --render"));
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
        const double largest = double(MaxPictureWidth) / MinPictureWidth;
        if (!number || !std::isfinite(scale) || scale < 1 || scale > largest) {
            return badInput(err,
                            QStringLiteral("--scale: \"%1\" is not a scale from 1 to %2")
                                .arg(text)
                                .arg(largest));
        }
    }

    const std::string text = fingerings.constFirst().toStdString();
    std::string error;
    const auto fingering = readFingering(text, options, error);
    if (!fingering) {
        reportBadFingering(err, text, error);
        return 2;
    }

    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        reportError(err, "drawing needs the GUI application that --render starts");
        return 1;
    }
    const std::string name = parser.isSet(Chart)
        ? chartName(soundingOf(*fingering, options.tuning), options.spelling)
        : NameChord(*fingering, options.tuning);
    const ChordDiagram diagram {*fingering, QString::fromStdString(name)};
    const int width = int(std::lround(MinPictureWidth * scale));
    QString reason;
    if (!writeDiagram(diagram, path, width, &reason)) {
        reportError(err,
                    QStringLiteral("could not write \"%1\": %2").arg(path, reason).toStdString());
        return 1;
    }
    return 0;
}
