// velvane-chord --render run as a process, as a song-sheet script would run it: the file holds the
// diagram the window would show for the fingering, with the window's name, in the format the
// extension names, and no display is needed. --sheet likewise: a ChordPro file's diagrams as one
// PDF, SVG or PNG, its unreadable lines reported by number, and its exit status.

#include "chordtext.h"
#include "diagramexport.h"
#include "externaltool.h"
#include "fingers.h"
#include "imageexport.h"
#include "renderer.h"
#include "toolrun.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

using Run = ToolRun;

// Every rendering runs headlessly.
Run run(const QStringList &arguments)
{
    // Set here for the whole file, so a test that calls run() cannot lean on the display of the
    // session it runs in.
    ToolRunOptions options;
    options.withoutDisplay = true;
    // This overload starts the chord tool and gives its status, output and errors. The one called
    // with a program's name further down gives that program's output.
    return runTool(arguments, options);
}

// A file that cannot be opened reads as empty. The failure then shows in the caller's comparison,
// not here.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Runs the tool and compares the files it leaves with what the drawing functions linked into this
// test give for a ChordDiagram built by hand. A change to the drawing itself therefore alters both
// sides; what is pinned here is how the command line becomes a diagram. Programs such as pdfinfo
// and rsvg-convert check that files can be read outside Qt.
class tst_ChordRender : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void draws_data();
    void draws();
    void drawsInStyle_data();
    void drawsInStyle();
    void drawsLabels();
    void pdfPage();
    void refused_data();
    void refused();
    void sheetDraws_data();
    void sheetDraws();
    void sheetReportsLines();
    void sheetInStyle();
    void sheetRefused_data();
    void sheetRefused();
    void sheetWithControlCharacters();

private:
    // Holds the files of one test row. Destroying the object removes the folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each row, not just once for a test function, so a row starts with an
// empty folder. refused() and sheetRefused() depend on that when they check what is left behind.
void tst_ChordRender::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_ChordRender::draws_data()
{
    // The fingering is what the user types, while diagram and topFret are what the box has to show
    // for it. The two differ when the frets lie high up the neck.
    QTest::addColumn<QStringList>("options"); // before the file and the fingering
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fingering");
    QTest::addColumn<QString>("diagram"); // as the window's box shows it
    QTest::addColumn<int>("topFret");
    QTest::addColumn<QString>("name");
    // In pixels, 88 times the scale: 352 for 4 and 220 for 2.5. It is compared for PNG and BMP;
    // the SVG rows carry it without its being used.
    QTest::addColumn<int>("width");
    QTest::newRow("PNG, the window's size") << QStringList() << "c.png"
                                            << "x32010"
                                            << "x32010" << 1 << "CMaj" << 88;
    // The extension is in capitals here, and the format has to be recognised all the same.
    QTest::newRow("PNG, four times") << QStringList {"--scale", "4"} << "c.PNG"
                                     << "x32010"
                                     << "x32010" << 1 << "CMaj" << 352;
    QTest::newRow("BMP, 2.5 times") << QStringList {"--scale=2.5"} << "c.bmp"
                                    << "x32010"
                                    << "x32010" << 1 << "CMaj" << 220;
    QTest::newRow("SVG, chart name") << QStringList {"--chart"} << "c.svg"
                                     << "032010"
                                     << "032010" << 1 << "C/E" << 88;
    // The same chord could be written with A# as its root, so this row shows that --spelling
    // reaches the name.
    QTest::newRow("SVG, chart name in flats")
        << QStringList {"--chart", "--spelling", "flats"} << "b.svg"
        << "x13331"
        << "x13331" << 1 << "Bb" << 88;
    // Blanks separate the frets because they have two digits. The lowest, 12, becomes row 1 and so
    // 14 becomes row 3, which gives x13331 with top fret 12.
    QTest::newRow("frets high up: the box starts at the lowest")
        << QStringList {"--scale", "2"} << "a.png"
        << "x 12 14 14 14 12"
        << "x13331" << 12 << "AMaj" << 176;
    // With --top the digits are rows already: 1 and 3 from top fret 5 are frets 5 and 7, a D major
    // chord. The sixth string, the one tuned down, is muted.
    QTest::newRow("rows from a top fret, in another tuning")
        << QStringList {"--top", "5", "--tuning", "DADGBE"} << "d.png"
        << "x13331"
        << "x13331" << 5 << "DMaj" << 88;
}

void tst_ChordRender::draws()
{
    QFETCH(QStringList, options);
    QFETCH(QString, file);
    QFETCH(QString, fingering);
    QFETCH(QString, diagram);
    QFETCH(int, topFret);
    QFETCH(QString, name);
    QFETCH(int, width);
    const QString path = m_dir->filePath(file);
    // The "--" ends the options, so what follows is taken as the fingering whatever it starts
    // with.
    const Run r = run(QStringList {"--render", path} + options + QStringList {"--", fingering});
    // Compared before the status, so that a failing run puts the tool's own message into the log.
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, QString());
    QCOMPARE(r.status, 0);

    // The style and fingers stay at their defaults, as these rows ask for neither.
    const ChordDiagram expected {
        fingeringFrom(diagram.toLatin1().constData(), static_cast<int16_t>(topFret)), name};
    const QByteArray written = contents(path);
    // The format is taken from the name unchecked, so a new row needs a file name with an
    // extension that formatFromFileName() knows.
    switch (*formatFromFileName(file)) {
    case ImageFormat::Png:
    case ImageFormat::Bmp: {
        // Read back through ImageMagick, so that a picture only Qt could open would not pass.
        const QImage read = readByImageMagick(path);
        QCOMPARE(read.width(), width);
        QCOMPARE(read, diagramPicture(expected, width));
        break;
    }
    case ImageFormat::Svg:
        // Compared byte for byte, which also covers the name and the size written into the SVG.
        QCOMPARE(written, diagramSvg(expected));
        break;
    // No row here writes a PDF; pdfPage() examines one with pdfinfo.
    case ImageFormat::Pdf:
        break;
    }
}

void tst_ChordRender::drawsInStyle_data()
{
    // The three flags and the fingers describe the expected diagram, set by hand beside the
    // options, so that a misread option shows up as a difference.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<bool>("under");
    QTest::addColumn<bool>("leftHanded");
    QTest::addColumn<QString>("fingers"); // chosen; empty: suggested
    QTest::newRow("sheet") << QStringList {"--style", "sheet"} << true << false << false << "";
    // Gives the style in its "=" form and combines three options, so one of them overriding
    // another would be noticed.
    QTest::newRow("sheet, = form, fingers under, left-handed")
        << QStringList {"--style=sheet", "--finger-numbers", "under", "--left-handed"} << true
        << true << true << "";
    QTest::newRow("classic left-handed")
        << QStringList {"--style", "classic", "--left-handed"} << false << false << true << "";
    // Blanks between the fingers are allowed: "0 4 3 0 1 0" is the same as 043010. Fingers 4 and 3
    // are given where the next row has 3 and 2.
    QTest::newRow("fingers given") << QStringList {"--style", "sheet", "--fingers", "0 4 3 0 1 0"}
                                   << true << false << false << "043010";
    // String 1 is muted in x32010, so its T is dropped and 032010 remains, without an error.
    QTest::newRow("a finger on a muted string is left out")
        << QStringList {"--style", "sheet", "--fingers", "T32010"} << true << false << false
        << "032010";
}

void tst_ChordRender::drawsInStyle()
{
    QFETCH(QStringList, options);
    QFETCH(bool, sheet);
    QFETCH(bool, under);
    QFETCH(bool, leftHanded);
    QFETCH(QString, fingers);
    ChordDiagram expected {fingeringFrom("x32010"), QStringLiteral("CMaj")};
    expected.style.look = sheet ? DiagramStyle::Look::SongSheet : DiagramStyle::Look::Classic;
    expected.style.fingerNumbers =
        under ? DiagramStyle::FingerNumbers::UnderStrings : DiagramStyle::FingerNumbers::InDots;
    expected.style.leftHanded = leftHanded;
    // Left unset when the row gives no fingers, so that the drawing falls back on the suggested
    // ones just as the tool does.
    if (!fingers.isEmpty())
        expected.fingers = chosenFingers(expected.chord, *parseFingers(fingers.toStdString()));
    // Guards the test itself: if the expected diagram looked like the default one, a tool that
    // ignored the options would pass.
    QVERIFY(renderDiagram(expected) != renderDiagram({expected.chord, expected.name}));

    const QString png = m_dir->filePath(QStringLiteral("c.png"));
    const QString svg = m_dir->filePath(QStringLiteral("c.svg"));
    for (const QString &path : {png, svg}) {
        // The SVG gets --scale 2 as well, yet below it is compared with the unscaled drawing: the
        // scale applies to the PNG, where 2 x 88 gives 176 pixels.
        const Run r =
            run(QStringList {"--render", path, "--scale", "2"} + options + QStringList {"x32010"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
    }
    QCOMPARE(readByImageMagick(png), diagramPicture(expected, 176));
    QCOMPARE(contents(svg), diagramSvg(expected));
}

// What the dots say is part of the style: the file is the diagram drawn with it.
void tst_ChordRender::drawsLabels()
{
    // One file serves the whole test; each run overwrites it, and the checks after the loop rely
    // on what the last run left.
    const QString svg = m_dir->filePath(QStringLiteral("labels.svg"));
    // The order matters: None has to come last, because the text read after the loop must be that
    // of a diagram without labels.
    for (const auto &[labels, option] :
         {std::pair {DotLabels::Notes, "notes"}, std::pair {DotLabels::Intervals, "intervals"},
          std::pair {DotLabels::None, "none"}}) {
        ChordDiagram expected {fingeringFrom("133211"), QStringLiteral("FMaj")};
        expected.style.look = DiagramStyle::Look::SongSheet;
        expected.style.dotLabels = labels;
        // Set together with --mark-root in the command below. The mark has to be drawn for all
        // three kinds of label, even when the dots say nothing.
        expected.style.markRoot = true;
        const Run r =
            run({"--render", svg, "--style", "sheet", "--labels", option, "--mark-root", "133211"});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(contents(svg), diagramSvg(expected));
    }
    const QString text = QString::fromUtf8(contents(svg));
    // "R" is the label of the root among the intervals. With --labels none it must be missing
    // although the root is marked.
    QVERIFY(!text.contains(QStringLiteral(">R<")));
    // No --style this time: interval labels have to work in the default look too.
    QVERIFY(run({"--render", svg, "--labels", "intervals", "133211"}).status == 0);
    QVERIFY(QString::fromUtf8(contents(svg)).contains(QStringLiteral(">R<")));
}

void tst_ChordRender::pdfPage()
{
    const QString path = m_dir->filePath(QStringLiteral("g.pdf"));
    const Run r = run({"--render", path, "320003"});
    QCOMPARE(r.status, 0);
    // pdfinfo prints the document's properties and page size, not the text on the page, so finding
    // GMaj there means the name was stored as a property as well.
    const QString info = QString::fromLatin1(runTool(QStringLiteral("pdfinfo"), {path}));
    // Without a scale, a pixel of the 88 x 85 picture becomes one point.
    QVERIFY2(info.contains(QStringLiteral("88 x 85 pts")), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("GMaj")), qPrintable(info));
}

void tst_ChordRender::refused_data()
{
    QTest::addColumn<QStringList>("arguments"); // "FILE" stands for a path in the test's folder
    // 2 is for a command line that cannot be obeyed, 1 for a proper one whose file could not be
    // written.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    // The expected text starts inside the path, at the file's name, since the folder in front of
    // it differs from run to run.
    QTest::newRow("no format") << QStringList {"--render", "FILE.gif", "x32010"} << 2
                               << "chord.gif\" does not end in .png, .svg, .pdf or .bmp";
    QTest::newRow("two fingerings") << QStringList {"--render", "FILE.png", "x32010", "x32010"} << 2
                                    << "--render draws one fingering, not 2";
    QTest::newRow("no fingering") << QStringList {"--render", "FILE.png"} << 2
                                  << "no fingering given";
    QTest::newRow("scale below 1")
        << QStringList {"--render", "FILE.png", "--scale", "0.5", "x32010"} << 2
        << "--scale: \"0.5\" is not a scale from 1 to 50";
    QTest::newRow("scale not a number")
        << QStringList {"--render", "FILE.png", "--scale", "big", "x32010"} << 2
        << "--scale: \"big\" is not a scale";
    QTest::newRow("scale without render")
        << QStringList {"--scale", "2", "x32010"} << 2 << "--scale and --chart go with --render";
    QTest::newRow("style without render")
        << QStringList {"--style", "sheet", "x32010"} << 2
        << "--style, --finger-numbers, --fingers and --left-handed go with --render";
    QTest::newRow("unknown style")
        << QStringList {"--render", "FILE.png", "--style", "fancy", "x32010"} << 2
        << "--style: \"fancy\" is not classic or sheet";
    QTest::newRow("unknown labels")
        << QStringList {"--render", "FILE.png", "--labels", "degrees", "x32010"} << 2
        << "--labels: \"degrees\" is not fingers, notes, intervals or none";
    QTest::newRow("labels without render")
        << QStringList {"--labels", "notes", "--mark-root", "x32010"} << 2
        << "--labels and --mark-root go with --render";
    QTest::newRow("finger numbers nowhere")
        << QStringList {"--render", "FILE.png", "--finger-numbers", "above", "x32010"} << 2
        << "--finger-numbers: \"above\" is not dots or under";
    // The length is checked first: five characters are refused for their number, whereas the next
    // row has six and fails on the 5.
    QTest::newRow("five fingers") << QStringList {"--render", "FILE.png", "--fingers", "13200",
                                                  "x32010"}
                                  << 2 << "--fingers: \"13200\" gives 5 fingers, not six";
    QTest::newRow("a sixth finger")
        << QStringList {"--render", "FILE.png", "--fingers", "032015", "x32010"} << 2
        << "--fingers: ";
    QTest::newRow("json with render") << QStringList {"--render", "FILE.svg", "--json", "x32010"}
                                      << 2 << "--json does not go with --render";
    QTest::newRow("bad fingering") << QStringList {"--render", "FILE.svg", "x3201"} << 2
                                   << "\"x3201\" gives 5 strings, not six";
    // FILE becomes a path in the test's folder that does not exist, so creating the file fails
    // with the system's own message.
    QTest::newRow("folder missing") << QStringList {"--render", "FILE/none/c.png", "x32010"} << 1
                                    << "No such file or directory";
    // Without a display, -platform xcb would abort the tool, were it obeyed.
    QTest::newRow("-platform xcb")
        << QStringList {"--render", "FILE.png", "-platform", "xcb", "x32010"} << 2
        << "-platform is an option of Qt's";
    // With two dashes and "=" the option is still Qt's, and the message repeats it with the dashes
    // as typed.
    QTest::newRow("--platform=xcb")
        << QStringList {"--render", "FILE.png", "--platform=xcb", "x32010"} << 2
        << "--platform is an option of Qt's";
    // Stands before --render, so the check must not depend on where the option appears.
    QTest::newRow("-display") << QStringList {"-display", ":0", "--render", "FILE.png", "x32010"}
                              << 2 << "-display is an option of Qt's";
    QTest::newRow("-reverse") << QStringList {"--render", "FILE.png", "-reverse", "x32010"} << 2
                              << "-reverse is an option of Qt's";
    // One dash makes this Qt's own option; the tool's --style has two. The two must not be
    // confused, so "fusion" is never looked up as a diagram style.
    QTest::newRow("-style") << QStringList {"--render", "FILE.png", "-style", "fusion", "x32010"}
                            << 2 << "-style is an option of Qt's";
    // Refused even when no file is drawn and the tool would just name the chord.
    QTest::newRow("-platform without drawing") << QStringList {"-platform", "offscreen", "x32010"}
                                               << 2 << "-platform is an option of Qt's";
}

void tst_ChordRender::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);
    // Replaces FILE inside longer arguments too: FILE.png becomes chord.png in the folder, and
    // FILE/none/c.png a path below a missing one.
    arguments.replaceInStrings(QStringLiteral("FILE"), m_dir->filePath(QStringLiteral("chord")));
    const Run r = run(arguments);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    // At most two line breaks, so that a mistake is answered with a short message and not with the
    // whole help text.
    QVERIFY2(r.err.count('\n') <= 2, qPrintable(r.err));
    QCOMPARE(r.out, QString());
    // Hidden files count too, so a temporary file left by a write that was given up would fail
    // here.
    QVERIFY(QDir(m_dir->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

namespace {

// Four diagrams, one of them in drop D, and the lines of a song around them.
const QByteArray SongFile = "{title: Song}\n"
                            "{define: Am base-fret 1 frets x 0 2 2 1 0}\n"
                            "[Am]Some words\n"
                            "{define: C frets x 3 2 0 1 0 fingers 0 3 2 0 1 0}\n"
                            "# velvane-tuning: D A D G B E\n"
                            "{define: D5 frets 0 0 0 x x x}\n"
                            "{define: G base-fret 3 frets 1 x x x 1 1}\n";

QString writeText(const QString &path, const QByteArray &text)
{
    // The file is closed when this function returns, so its text is complete on disk before the
    // tool is started. The path is handed back so that a call can stand where a path is needed.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

} // namespace

void tst_ChordRender::sheetDraws_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("file");
    // The program that reads the result back. Its name also decides in sheetDraws() how its output
    // is treated.
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("toolArguments"); // before the file
    QTest::addColumn<QString>("expected"); // in what the tool prints
    QTest::newRow("PDF, A4 unless asked")
        << QStringList() << "sheet.pdf"
        << "pdfinfo" << QStringList()
        << "Pages:           1\nEncrypted:       no\nPage size:       595 x 842 pts (A4)";
    // Capitals in the extension again. Four diagrams below each other do not fit on one Letter
    // page, hence the two pages.
    QTest::newRow("PDF on Letter, one column: two pages")
        << QStringList {"--paper", "letter", "--columns", "1"} << "sheet.PDF"
        << "pdfinfo" << QStringList()
        << "Pages:           2\nEncrypted:       no\nPage size:       612 x 792 pts (letter)";
    // 448 pixels at scale 2 means a sheet 224 wide. The height is left open, as the expected text
    // stops after the "x".
    QTest::newRow("PNG in two columns, twice the size")
        << QStringList {"--columns", "2", "--scale", "2"} << "sheet.png"
        << "identify" << QStringList {"-format", "%w %h"} << "448 x";
    // FILE is the PNG that rsvg-convert writes. The expected viewBox is looked for in the SVG
    // itself, because the converted picture tells nothing of it.
    QTest::newRow("SVG: four columns, read by librsvg")
        << QStringList() << "sheet.svg"
        << "rsvg-convert" << QStringList {"-o", "FILE"} << "viewBox=\"0 0 432 ";
}

// As a song-sheet script would run it: the file appears, readable by the system's tools.
void tst_ChordRender::sheetDraws()
{
    QFETCH(QStringList, options);
    QFETCH(QString, file);
    QFETCH(QString, tool);
    QFETCH(QStringList, toolArguments);
    QFETCH(QString, expected);
    const QString song = writeText(m_dir->filePath(QStringLiteral("song.cho")), SongFile);
    const QString out = m_dir->filePath(file);
    const Run r = run(QStringList {"--sheet", song, "-o", out} + options);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, QString());
    const QString picture = m_dir->filePath(QStringLiteral("rsvg.png"));
    // Changes this row's own copy of the arguments; rows that do not mention FILE are unaffected.
    toolArguments.replaceInStrings(QStringLiteral("FILE"), picture);
    QString printed = QString::fromLatin1(runTool(tool, toolArguments + QStringList {out}));
    // librsvg draws it (its size comes from millimetres, rounded up); the grid's width is the
    // drawing's own.
    if (tool == QStringLiteral("rsvg-convert")) {
        QVERIFY(!QImage(picture).isNull());
        printed = QString::fromUtf8(contents(out));
    }
    // identify prints "448 300", say, which becomes "448 x 300" so that it can be compared with
    // the row.
    if (tool == QStringLiteral("identify"))
        printed.replace(' ', QStringLiteral(" x ")); // "%w %h"
    QVERIFY2(printed.contains(expected), qPrintable(printed));
    // Case is ignored because one of the two PDF rows writes sheet.PDF.
    if (out.endsWith(QStringLiteral("pdf"), Qt::CaseInsensitive)) {
        // The "-" makes pdftotext print the text instead of writing a file. The names must be
        // found as text, so they may not be drawn as mere shapes.
        const QString text =
            QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {out, QStringLiteral("-")}));
        for (const char *name : {"Song", "Am", "C", "D5", "G"})
            QVERIFY2(text.contains(QLatin1String(name)), qPrintable(text));
    }
}

// Every line that cannot be drawn is named on standard error with its number, and the others
// are drawn.
void tst_ChordRender::sheetReportsLines()
{
    const QString song = writeText(m_dir->filePath(QStringLiteral("mixed.cho")),
                                   SongFile
                                       + "{define: Wide frets 1 2 3 4 5 6}\n"
                                         "{define: Short frets x 3 2}\n");
    const QString out = m_dir->filePath(QStringLiteral("mixed.svg"));
    const Run r = run({"--sheet", song, "-o", out});
    // Lines that cannot be read do not make the run fail as long as something can be drawn;
    // compare the "nothing to draw" row of sheetRefused_data().
    QCOMPARE(r.status, 0);
    const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
    // Empty parts are skipped, or the line break at the end would count as a third line.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("velvane-chord: %1:8: ").arg(song)),
             qPrintable(r.err));
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("velvane-chord: %1:9: ").arg(song)),
             qPrintable(r.err));
    QVERIFY(contents(out).contains("Song"));
}

// --style and --left-handed draw the sheet's diagrams so, with the fingers its file gives.
void tst_ChordRender::sheetInStyle()
{
    // The T on the last string is there to be recognised: if it shows up in the drawing, the
    // fingers were taken from the file.
    const QString song =
        writeText(m_dir->filePath(QStringLiteral("f.cho")),
                  "{title: F}\n{define: F base-fret 1 frets 1 3 3 2 1 1 fingers 1 3 4 2 1 T}\n");
    const QString classic = m_dir->filePath(QStringLiteral("classic.svg"));
    const QString styled = m_dir->filePath(QStringLiteral("styled.svg"));
    QCOMPARE(run({"--sheet", song, "-o", classic}).status, 0);
    const Run r = run({"--sheet", song, "-o", styled, "--style", "sheet", "--left-handed"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    const QByteArray svg = contents(styled);
    QVERIFY(svg.contains(">T</text>"));
    QVERIFY(svg.contains("<path"));
    // The classic look does not print the fingers, so the T above comes from --style and not from
    // reading the file alone.
    QVERIFY(!contents(classic).contains(">T</text>"));

    // The file from the run before is still there, so just the status and the message are checked;
    // sheetRefused() covers what a refused run leaves.
    const Run bad = run({"--sheet", song, "-o", styled, "--style", "fancy"});
    QCOMPARE(bad.status, 2);
    QVERIFY2(bad.err.contains("--style: \"fancy\" is not classic or sheet"), qPrintable(bad.err));
}

void tst_ChordRender::sheetRefused_data()
{
    QTest::addColumn<QByteArray>("song"); // the file's text; empty: no file
    QTest::addColumn<QStringList>("arguments"); // SONG and OUT stand for paths in the folder
    // As with --render, 2 is a command line that cannot be obeyed. 1 covers what shows only while
    // working: a missing song, nothing to draw, a file that cannot be written or a sheet that is
    // too tall.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    const QByteArray song = SongFile;
    QTest::newRow("no -o") << song << QStringList {"--sheet", "SONG"} << 2 << "needs -o OUT";
    QTest::newRow("-o without --sheet")
        << song << QStringList {"-o", "OUT.pdf"} << 2 << "go with --sheet";
    // --render does write BMP, so the formats of a sheet are a list of their own.
    QTest::newRow("BMP") << song << QStringList {"--sheet", "SONG", "-o", "OUT.bmp"} << 2
                         << "does not end in .pdf, .svg or .png";
    // The first number beyond the upper limit of 12.
    QTest::newRow("13 columns") << song << QStringList {"--sheet", "SONG",      "-o",
                                                        "OUT.pdf", "--columns", "13"}
                                << 2 << "--columns: \"13\" is not a number from 1 to 12";
    QTest::newRow("paper for PNG")
        << song << QStringList {"--sheet", "SONG", "-o", "OUT.png", "--paper", "a4"} << 2
        << "--paper is for PDF only";
    QTest::newRow("unknown paper")
        << song << QStringList {"--sheet", "SONG", "-o", "OUT.pdf", "--paper", "a5"} << 2
        << "--paper: \"a5\" is not a4 or letter";
    QTest::newRow("scale for PDF")
        << song << QStringList {"--sheet", "SONG", "-o", "OUT.pdf", "--scale", "2"} << 2
        << "--scale is for PNG only";
    QTest::newRow("a fingering too")
        << song << QStringList {"--sheet", "SONG", "-o", "OUT.pdf", "x32010"} << 2
        << "--sheet takes no fingering";
    QTest::newRow("with --find") << song
                                 << QStringList {"--sheet", "SONG", "-o", "OUT.pdf", "--find", "C"}
                                 << 2 << "--find does not go with --sheet";
    // An empty text stands for no file at all, so this row cannot be used to test a song that
    // exists but is empty.
    QTest::newRow("no such file") << QByteArray()
                                  << QStringList {"--sheet", "SONG", "-o", "OUT.pdf"} << 1
                                  << "No such file";
    // The one definition has three strings, so it is unreadable and no diagram remains. The chord
    // in [C] is a mention in the words and gives none.
    QTest::newRow("nothing to draw")
        << QByteArray("{title: Empty}\n[C]words\n{define: X frets 1 2 3}\n")
        << QStringList {"--sheet", "SONG", "-o", "OUT.pdf"} << 1 << "holds no chord diagram";
    QTest::newRow("output folder missing")
        << song << QStringList {"--sheet", "SONG", "-o", "OUT/none/s.pdf"} << 1
        << "No such file or directory";
    QTest::newRow("-platform xcb")
        << song << QStringList {"--sheet", "SONG", "-o", "OUT.svg", "-platform", "xcb"} << 2
        << "-platform is an option of Qt's";
    // One column puts 400 diagrams below each other. The options are proper in themselves; it is
    // the number of diagrams that makes the sheet too tall, hence status 1.
    QTest::newRow("an SVG in one column taller than SVG readers draw")
        << QByteArray("{define: C frets x 3 2 0 1 0}\n").repeated(400)
        << QStringList {"--sheet", "SONG", "-o", "OUT.svg", "--columns", "1"} << 1
        << "choose more columns";
    // Each of these lines once joined all those after it: minutes of work.
    QTest::newRow("16,000 continued tuning comments")
        << QByteArray("# velvane-tuning: D A D G B E \\\n").repeated(16000)
        << QStringList {"--sheet", "SONG", "-o", "OUT.pdf"} << 1 << "holds no chord diagram";
}

// Nothing is written, and standard error says why.
void tst_ChordRender::sheetRefused()
{
    QFETCH(QByteArray, song);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);
    const QString songPath = m_dir->filePath(QStringLiteral("song.cho"));
    // Skipped for the row without a song, which leaves the path in the arguments pointing at
    // nothing.
    if (!song.isEmpty())
        writeText(songPath, song);
    arguments.replaceInStrings(QStringLiteral("SONG"), songPath);
    arguments.replaceInStrings(QStringLiteral("OUT"), m_dir->filePath(QStringLiteral("out")));
    const Run r = run(arguments);
    QCOMPARE(r.status, status);
    // Searched for, not compared whole, because reports about single lines of the song can stand
    // beside the reason.
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    QCOMPARE(r.out, QString());
    // Hidden files are listed as well, so an unfinished output file would appear next to the song.
    const QStringList left =
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QCOMPARE(left, song.isEmpty() ? QStringList() : QStringList {"song.cho"});
}

// A control character in a name is no XML: the SVG leaves it out, and XML readers and librsvg
// open the file.
void tst_ChordRender::sheetWithControlCharacters()
{
    // The literal is split before the B because a hex escape takes in every hex digit that
    // follows, and \x01B would be one character. The "i" after \x02 is no hex digit, so the title
    // needs no split.
    const QString song = writeText(m_dir->filePath(QStringLiteral("n.cho")),
                                   "{title: T\x02itle}\n{define: A\x01"
                                   "B frets x 3 2 0 1 0}\n");
    const QString out = m_dir->filePath(QStringLiteral("n.svg"));
    const Run r = run({QStringLiteral("--sheet"), song, QStringLiteral("-o"), out});
    QCOMPARE(r.status, 0);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList texts;
    while (!xml.atEnd()) {
        // readElementText() moves on to the end of the element and reports an error if it meets a
        // child element, so the names have to be plain text.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText();
    }
    // The loop also ends at the first error, where atEnd() turns true. Without this check, a file
    // broken halfway would look like one read to its end.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Both names are whole again without their control characters: the character is dropped, with
    // no blank or other sign in its place.
    QVERIFY(texts.contains(QStringLiteral("AB")));
    QVERIFY(texts.contains(QStringLiteral("Title")));
    runTool(QStringLiteral("rsvg-convert"),
            {QStringLiteral("-o"), m_dir->filePath(QStringLiteral("n.png")), out});
}

// Written out in place of a QTEST_MAIN macro to have a QGuiApplication: the expected diagrams are
// drawn in this process, and drawing text needs one for its fonts. The result of qExec() is the
// exit status, which is not zero when a test fails.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    tst_ChordRender test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chordrender.moc"
