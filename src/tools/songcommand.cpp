/*
 * Prints a ChordPro song with its chord diagrams as a PDF. runSongCommand checks the options,
 * reads the file, moves the song, settles the capo, works out the chords and then draws and writes
 * the page, in that order, because each step uses the result of the one before. --output and
 * --paper are read here but declared by addSheetOptions, so the parser must have been through that
 * function too.
 */
#include "songcommand.h"

#include "modechecks.h"
#include "rendercommand.h"
#include "sheetfile.h"
#include "songpage.h"
#include "toolmessages.h"

#include <QCommandLineParser>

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

// --transpose or --capo alone also selects this mode, so that its checks answer for the absent
// --song. -o and --paper are not tested, since the sheet mode shares them.
bool isSongCommand(const QCommandLineParser &parser)
{
    return parser.isSet(SongOption) || parser.isSet(Transpose) || parser.isSet(Capo);
}

int runSongCommand(const QCommandLineParser &parser, const QStringList &positional,
                   std::ostream &err)
{
    const FileMode mode {SongOption, QStringLiteral("--transpose and --capo"), Foreign,
                         QStringLiteral("the PDF file to write")};
    DiagramStyle style;
    if (const std::optional<int> status = checkFileMode(parser, mode, positional, style, err))
        return *status;
    const QString out = parser.value(Output);
    // Ignores case, so "Song.PDF" is accepted.
    if (!out.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return badInput(err, QStringLiteral("-o: \"%1\" does not end in .pdf").arg(out));
    Paper paper = Paper::A4;
    QString error;
    if (!readPaper(parser, paper, &error))
        return badInput(err, error);
    int semitones = 0;
    // Lies outside the accepted 0 to 12, so a negative value after the reading below means that
    // --capo was not given; a given 0 stays distinct from that.
    int capo = -1;
    // The second number is not read when the first fails, so error holds the message of the first
    // bad one.
    if (!readNumber(parser, Transpose, -24, 24, semitones, &error)
        || !readNumber(parser, Capo, 0, 12, capo, &error))
        return badInput(err, error);

    const QString in = parser.value(SongOption);
    SheetReading reading;
    Song song;
    if (const std::optional<int> status = readModeFile(SongOption, in, reading, song, err))
        return *status;
    // Must precede songChords, whose names and diagrams are to be those of the moved song.
    transposeSong(song, semitones);
    if (capo < 0)
        capo = songCapo(song);
    // The same capo goes to songChords and songDrawing, so that the diagrams and the printed page
    // agree.
    const SongChords chords = songChords(song, {capo});
    for (const SongProblem &problem : chords.problems)
        reportLine(err, in, problem.line, problem.reason);
    QString reason;
    if (!writeSongPdf(songDrawing(song, chords, capo, style), out, paper, &reason))
        return failed(err, QStringLiteral("could not write \"%1\": %2").arg(out, reason));
    return 0;
}
