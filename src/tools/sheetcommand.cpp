/*
 * Turns a ChordPro file into one sheet of chord diagrams. runSheetCommand first settles the
 * command line (style, output format, columns, paper, scale), then reads the file into a
 * SheetReading and a Song, and writes the sheet. The diagrams come from the reading; a song
 * without define lines gets them from the chords in its text instead. Problems found in the file
 * are reported with their lines and do not stop the run as long as one diagram remains. --scale is
 * queried here but declared by addRenderOptions, which must have filled the same parser.
 */
#include "sheetcommand.h"

#include "modechecks.h"
#include "rendercommand.h"
#include "sheetexport.h"
#include "sheetfile.h"
#include "songchords.h"
#include "toolmessages.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cmath>

namespace {

const QString Sheet = QStringLiteral("sheet");
const QString Output = QStringLiteral("output");
const QString Columns = QStringLiteral("columns");
const QString PaperOption = QStringLiteral("paper");
const QString Scale = QStringLiteral("scale");

// Options of the other modes that mean nothing for a sheet.
const QStringList Foreign = {QStringLiteral("render"), QStringLiteral("chart"),
                             QStringLiteral("json"),   QStringLiteral("tuning"),
                             QStringLiteral("top"),    QStringLiteral("spelling"),
                             QStringLiteral("find"),   QStringLiteral("bass"),
                             QStringLiteral("limit"),  QStringLiteral("fingers")};

} // namespace

// --output and --paper serve the song mode as well and are declared here alone, so this must run
// on the parser even when a song is printed.
void addSheetOptions(QCommandLineParser &parser)
{
    parser.addOption({Sheet, QStringLiteral("Draw the diagrams of a ChordPro FILE as a sheet."),
                      QStringLiteral("FILE")});
    parser.addOption({{QStringLiteral("o"), Output},
                      QStringLiteral("With --sheet: the sheet's file (.pdf, .svg, .png)."),
                      QStringLiteral("OUT")});
    parser.addOption({Columns, QStringLiteral("With --sheet: N columns (1 to 12, 4 unless given)."),
                      QStringLiteral("N")});
    parser.addOption({PaperOption, QStringLiteral("With --sheet: a4 or letter pages for PDF."),
                      QStringLiteral("PAPER")});
}

// True without --sheet too, so that a lone --columns is answered by this mode. A song command with
// -o or --paper also makes it true; asking isSongCommand first tells the two apart.
bool isSheetCommand(const QCommandLineParser &parser)
{
    return parser.isSet(Sheet) || parser.isSet(Output) || parser.isSet(Columns)
        || parser.isSet(PaperOption);
}

int runSheetCommand(const QCommandLineParser &parser, const QStringList &positional,
                    std::ostream &err)
{
    const FileMode mode {Sheet, QStringLiteral("-o, --columns and --paper"), Foreign,
                         QStringLiteral("the file to write")};
    DiagramStyle style;
    // A status here means the run is over; otherwise style goes on to the drawing at the end.
    if (const std::optional<int> status = checkFileMode(parser, mode, positional, style, err))
        return *status;

    SheetExportChoice choice;
    const QString out = parser.value(Output);
    const auto format = formatFromFileName(out);
    // BMP is a format that formatFromFileName knows and --render accepts, but a sheet is not
    // written as one, so it is refused along with unknown extensions.
    if (!format || *format == ImageFormat::Bmp) {
        return badInput(err,
                        QStringLiteral("-o: \"%1\" does not end in .pdf, .svg or .png").arg(out));
    }
    choice.format = *format;

    QString error;
    if (!readNumber(parser, Columns, MinSheetColumns, MaxSheetColumns, choice.columns, &error))
        return badInput(err, error);
    // Tested before the value is read, so --paper with a .png file gets this message whatever
    // paper it names.
    if (parser.isSet(PaperOption) && choice.format != ImageFormat::Pdf)
        return badInput(err, QStringLiteral("--paper is for PDF only"));
    if (!readPaper(parser, choice.paper, &error))
        return badInput(err, error);
    choice.scale = 1;
    if (parser.isSet(Scale)) {
        const QString text = parser.value(Scale);
        if (choice.format != ImageFormat::Png)
            return badInput(err, QStringLiteral("--scale is for PNG only with --sheet"));
        bool number = false;
        choice.scale = text.toDouble(&number);
        // NaN would slip through the two comparisons, so the finite test has to stay beside them.
        if (!number || !std::isfinite(choice.scale) || choice.scale < MinSheetScale
            || choice.scale > MaxSheetScale) {
            return badInput(err,
                            QStringLiteral("--scale: \"%1\" is not a scale from %2 to %3")
                                .arg(text)
                                .arg(MinSheetScale)
                                .arg(MaxSheetScale));
        }
    }

    const QString in = parser.value(Sheet);
    SheetReading reading;
    Song song;
    // The file is opened only now, after the whole command line has been accepted.
    if (const std::optional<int> status = readModeFile(Sheet, in, reading, song, err))
        return *status;
    for (const SheetProblem &problem : reading.problems)
        reportLine(err, in, problem.line, problem.reason);
    // A song without a single define: the diagrams of the chords it uses.
    const bool defines = std::any_of(song.lines.begin(), song.lines.end(), [](const SongLine &l) {
        return l.kind == SongLine::Kind::Directive && (l.name == "define" || l.name == "chord");
    });
    // A define that could not be drawn still counts as one: if a song's single define is faulty,
    // the chords of its lyrics are not drawn in its place, and the run ends with the "no chord
    // diagram" failure below.
    if (!defines && song.hasLyrics()) {
        // This mode has no --capo, so the capo is the one the song itself gives.
        const SongChords chords = songChords(song, {songCapo(song)});
        for (const SongProblem &problem : chords.problems) {
            // The defines that cannot be drawn are reported above.
            if (std::any_of(reading.problems.begin(), reading.problems.end(),
                            [&](const SheetProblem &p) { return p.line == problem.line; }))
                continue;
            reportLine(err, in, problem.line, problem.reason);
        }
        reading.sheet.setTitle(song.value("title"));
        for (const SongChord &chord : chords.chords) {
            // Chords without a diagram are left out of the sheet.
            if (chord.diagram)
                reading.sheet.add(*chord.diagram);
        }
    }
    // Covers both sources, the defines and the chords used, so it must come after the fallback has
    // had its chance to add diagrams.
    if (reading.sheet.empty())
        return failed(err,
                      QStringLiteral("\"%1\" holds no chord diagram that can be drawn").arg(in));
    QString reason;
    if (!writeSheet(sheetDrawing(reading.sheet, style), out, choice, &reason))
        return failed(err, QStringLiteral("could not write \"%1\": %2").arg(out, reason));
    return 0;
}
