// velvane-chord's whole tool: names guitar chords from fingerings given on the command line, with
// the same theory library as the Velvane window, draws one as a picture file with the window's
// diagram library, finds the fingerings of a chord name, or draws a ChordPro file's diagrams as a
// sheet. The velvane-chord command itself is a plain front (plainfront.cpp) and a Qt Core tier
// (front.cpp) that name and find without Qt Gui and start this program, installed beside them,
// for every other command line.
// This file parses the arguments and hands them to a mode; each mode lives in a file of its own
// (namecommand.cpp names fingerings, rendercommand.cpp draws one, findcommand.cpp finds them,
// sheetcommand.cpp draws a sheet, songcommand.cpp prints a song, wavcommand.cpp writes a chord's
// sound).

#include "commandline.h"
#include "namecommand.h"
#include "rendercommand.h"
#include "sheetcommand.h"
#include "songcommand.h"
#include "toolmessages.h"
#include "wavcommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <iostream>
#include <memory>

namespace {

int usageError(const QString &message)
{
    return reportUsageError(std::cerr, message.toStdString());
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv, arguments);
    QCoreApplication::setApplicationName(QStringLiteral("velvane-chord"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELVANE_VERSION));

    QCommandLineParser parser;
    addCommonOptions(parser);
    addRenderOptions(parser);
    addSheetOptions(parser);
    addSongOptions(parser);
    addWavOptions(parser);

    if (const QString qtOption = qtOptionIn(arguments); !qtOption.isEmpty())
        return usageError(
            QStringLiteral("%1 is an option of Qt's, which velvane-chord does not take")
                .arg(qtOption));
    if (!parser.parse(arguments))
        return usageError(parser.errorText());

    ChordOptions options;
    FindOptions find;
    if (const auto status = answerCommonOptions(parser, options, find, std::cout, std::cerr))
        return *status;
    const QStringList fingerings = parser.positionalArguments();
    if (isSongCommand(parser))
        return runSongCommand(parser, fingerings, std::cerr);
    if (isSheetCommand(parser))
        return runSheetCommand(parser, fingerings, std::cerr);
    if (isWavCommand(parser)) {
        if (find.chord || isRenderCommand(parser))
            return usageError(QStringLiteral("--wav goes with neither --find nor --render"));
        if (fingerings.isEmpty())
            return usageError(QStringLiteral("no fingering given"));
        return runWavCommand(parser, options, fingerings, std::cerr);
    }
    if (const QString alone = withoutWav(parser); !alone.isEmpty())
        return usageError(alone);
    if (find.chord && isRenderCommand(parser)) {
        const QString alone = withoutRender(parser);
        return usageError(alone.isEmpty() ? QStringLiteral("--find and --render do not go together")
                                          : alone);
    }
    if (const auto status =
            runFindOrNeedFingerings(options, find, fingerings, std::cout, std::cerr))
        return *status;
    if (isRenderCommand(parser))
        return runRenderCommand(parser, options, fingerings, std::cerr);
    return runNameCommand(options, stdStrings(fingerings), std::cin, std::cout, std::cerr);
}
