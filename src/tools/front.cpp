// velvane-chord-core: velvane-chord's Qt Core tier, which the plain front (plainfront.cpp) becomes
// for the command lines it does not read itself. Naming fingerings (from the arguments or standard
// input), --find, --list-instruments, --help and --version need only Qt Core and the theory
// library, and are answered here, with QCommandLineParser reading what the plain front would not
// (arguments outside ASCII, numbers with signs or blanks). Every other command line — the drawing
// modes (--render, --sheet, --song) and --wav, Qt's own options, and anything this tier's parser
// cannot read — goes, exactly as given, to the whole tool (main.cpp, installed beside it as
// velvane-chord-draw), which this process then becomes: it gives those the answers and messages
// it always has, while naming never loads Qt Gui, Svg or a font library.

#include "commandline.h"
#include "namecommand.h"
#include "toolmessages.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace {

// Replaces this process with the whole tool, by its absolute path and with the same arguments;
// returns only when that cannot be done.
int runWholeTool(char *argv[])
{
    const QString path =
        QCoreApplication::applicationDirPath() + QStringLiteral("/" VELVANE_WHOLE_TOOL);
    const QByteArray file = path.toLocal8Bit();
    std::cout.flush();
    ::execv(file.constData(), argv);
    reportError(std::cerr,
                "cannot start " + path.toStdString() + ": " + std::string(std::strerror(errno)));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velvane-chord"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELVANE_VERSION));

    // The options of the modes answered here, as the whole tool declares them: a command line
    // that reads whole with these alone means the same to the whole tool.
    QCommandLineParser parser;
    addCommonOptions(parser);
    if (!qtOptionIn(arguments).isEmpty() || !parser.parse(arguments))
        return runWholeTool(argv);

    ChordOptions options;
    FindOptions find;
    if (const auto status = answerCommonOptions(parser, options, find, std::cout, std::cerr))
        return *status;
    const QStringList fingerings = parser.positionalArguments();
    if (const auto status =
            runFindOrNeedFingerings(options, find, fingerings, std::cout, std::cerr))
        return *status;
    std::ios::sync_with_stdio(false);
    return runNameCommand(options, stdStrings(fingerings), std::cin, std::cout, std::cerr);
}
