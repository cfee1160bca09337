#include "songcommand.h"

#include "rendercommand.h"
#include "sheetfile.h"
#include "songpage.h"
#include "toolmessages.h"

#include <QCommandLineParser>
#include <QGuiApplication>

namespace {

const QString SongOption = QStringLiteral("song");
const QString Output = QStringLiteral("output");
const QString PaperOption = QStringLiteral("paper");
const QString Transpose = QStringLiteral("transpose");
const QString Capo = QStringLiteral("capo");

// Options of the other modes that mean nothing for a song.
const QStringList Foreign = {
    QStringLiteral("sheet"),  QStringLiteral("columns"), QStringLiteral("scale"),
    QStringLiteral("render"), QStringLiteral("chart"),   QStringLiteral("json"),
    QStringLiteral("tuning"), QStringLiteral("top"),     QStringLiteral("spelling"),
    QStringLiteral("find"),   QStringLiteral("bass"),    QStringLiteral("limit"),
    QStringLiteral("fingers")};

int badInput(std::ostream &err, const QString &message)
{
    reportError(err, message.toStdString());
    return 2;
}

int failed(std::ostream &err, const QString &message)
{
    reportError(err, message.toStdString());
    return 1;
}

bool readNumber(const QCommandLineParser &parser, const QString &option, int lowest, int highest,
                int &value, QString *error)
{
    if (!parser.isSet(option))
        return true;
    const QString text = parser.value(option);
    bool number = false;
    value = text.toInt(&number);
    if (number && value >= lowest && value <= highest)
        return true;
    *error = QStringLiteral("--%1: \"%2\" is not a number from %3 to %4")
                 .arg(option, text)
                 .arg(lowest)
                 .arg(highest);
    return false;
}

} // namespace

void addSongOptions(QCommandLineParser &parser)
{
    parser.addOption({SongOption, QStringLiteral("Print a ChordPro song FILE with its diagrams."),
                      QStringLiteral("FILE")});
    parser.addOption({Transpose, QStringLiteral("With --song: move the song by N semitones."),
                      QStringLiteral("N")});
    parser.addOption(
        {Capo, QStringLiteral("With --song: a capo on fret N (0 to 12)."), QStringLiteral("N")});
}

bool isSongCommand(const QCommandLineParser &parser)
{
    return parser.isSet(SongOption) || parser.isSet(Transpose) || parser.isSet(Capo);
}

int runSongCommand(const QCommandLineParser &parser, const QStringList &positional,
                   std::ostream &err)
{
    if (!parser.isSet(SongOption))
        return badInput(err, QStringLiteral("--transpose and --capo go with --song"));
    for (const QString &option : Foreign) {
        if (parser.isSet(option))
            return badInput(err, QStringLiteral("--%1 does not go with --song").arg(option));
    }
    DiagramStyle style;
    QString error;
    if (!readDiagramStyle(parser, style, &error))
        return badInput(err, error);
    if (!positional.isEmpty()) {
        return badInput(
            err, QStringLiteral("--song takes no fingering: \"%1\"").arg(positional.constFirst()));
    }
    if (!parser.isSet(Output))
        return badInput(err, QStringLiteral("--song needs -o OUT, the PDF file to write"));
    const QString out = parser.value(Output);
    if (!out.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return badInput(err, QStringLiteral("-o: \"%1\" does not end in .pdf").arg(out));
    Paper paper = Paper::A4;
    if (parser.isSet(PaperOption)) {
        const QString text = parser.value(PaperOption);
        if (text.compare(QStringLiteral("letter"), Qt::CaseInsensitive) == 0)
            paper = Paper::Letter;
        else if (text.compare(QStringLiteral("a4"), Qt::CaseInsensitive) != 0)
            return badInput(err, QStringLiteral("--paper: \"%1\" is not a4 or letter").arg(text));
    }
    int semitones = 0;
    int capo = -1;
    if (!readNumber(parser, Transpose, -24, 24, semitones, &error)
        || !readNumber(parser, Capo, 0, 12, capo, &error))
        return badInput(err, error);

    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return failed(err, QStringLiteral("drawing needs the GUI application that --song starts"));

    const QString in = parser.value(SongOption);
    SheetReading reading;
    Song song;
    QString reason;
    if (!readSheetFile(in, reading, &reason, &song))
        return failed(err, QStringLiteral("could not read \"%1\": %2").arg(in, reason));
    transposeSong(song, semitones);
    if (capo < 0)
        capo = songCapo(song);
    const SongChords chords = songChords(song, {capo});
    for (const SongProblem &problem : chords.problems) {
        reportError(err,
                    QStringLiteral("%1:%2: %3")
                        .arg(in)
                        .arg(problem.line)
                        .arg(QString::fromStdString(problem.reason))
                        .toStdString());
    }
    if (!writeSongPdf(songDrawing(song, chords, capo, style), out, paper, &reason))
        return failed(err, QStringLiteral("could not write \"%1\": %2").arg(out, reason));
    return 0;
}
