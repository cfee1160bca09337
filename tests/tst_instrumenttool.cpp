/*
 * Runs the command line tool with argument lists and checks exit status, standard output and error
 * text for several instruments. Each call of runTool gives a ToolRun with these three results;
 * pictures and song sheets go through a temporary folder and are read back as images. Good input
 * has to end with status 0, refused input with status 2, a message and nothing on standard output.
 */
#include "toolrun.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// velvane-chord with --instrument and --list-instruments, in every mode.
class tst_InstrumentTool : public QObject
{
    Q_OBJECT

private slots:
    void listInstruments();
    void modes_data();
    void modes();
    void badInput_data();
    void badInput();
    void drawsEveryCount_data();
    void drawsEveryCount();
    void sheetOfMixedInstruments();
};

void tst_InstrumentTool::listInstruments()
{
    const ToolRun run = runTool({QStringLiteral("--list-instruments")});
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // A lower bound, so that an added instrument does not break the test.
    QVERIFY(lines.size() >= 12);
    // A line is id, pitches and caption, separated by tabs; the loop below relies on that order.
    QCOMPARE(lines.first(), QStringLiteral("guitar\tE2 A2 D3 G3 B3 E4\tGuitar"));
    QVERIFY(lines.contains(QStringLiteral("ukulele\tG4 C4 E4 A4\tUkulele")));
    QVERIFY(lines.contains(QStringLiteral("banjo\tG4 D3 G3 B3 D4\t5-string banjo")));
    // Every listed name is taken by --instrument.
    for (const QString &line : lines) {
        const QString id = line.section('\t', 0, 0);
        QCOMPARE(id, id.toLower());
        // The pitches are separated by spaces, so their number is the number of strings: "G4 C4 E4
        // A4" gives 4 and the fingering "0000", all strings open.
        const int strings = line.section('\t', 1, 1).split(' ').size();
        const ToolRun named =
            runTool({QStringLiteral("--instrument"), id, QString(strings, QLatin1Char('0'))});
        QVERIFY2(named.status == 0, qPrintable(id + ": " + named.err));
    }
}

void tst_InstrumentTool::modes_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Only the beginning is compared, so further readings or JSON fields may follow without
    // failing the row.
    QTest::addColumn<QString>("startsWith"); // the first line's beginning
    QTest::newRow("ukulele names the chord alone")
        << QStringList {"--instrument", "ukulele", "2100"} << "A\tA\tA/C#";
    // With G3 in place of G4 the G becomes the lowest note, and the slash form is C/G.
    QTest::newRow("low G given as octaves")
        << QStringList {"--instrument", "ukulele", "--tuning", "G3 C4 E4 A4", "0003"}
        << "C\tC\tC/G";
    QTest::newRow("bass names its bass") << QStringList {"--instrument", "bass", "x320"} << "C\tC";
    QTest::newRow("json names the instrument")
        << QStringList {"--instrument", "mandolin", "--json", "0023"}
        << "{\"instrument\":\"mandolin\",\"fingering\":\"0023\",\"topFret\":1,\"classic\":\"G\"";
    QTest::newRow("finder on ukulele")
        << QStringList {"--instrument", "ukulele", "--find", "C", "--limit", "1"} << "0003";
    QTest::newRow("finder json on banjo")
        << QStringList {"--instrument", "banjo", "--find", "G", "--limit", "1", "--json"}
        << "{\"instrument\":\"banjo\",\"fingering\":\"00000\"";
    // Without --instrument the object starts with the fingering; the rows above that name an
    // instrument start with it.
    QTest::newRow("guitar json stays as it was")
        << QStringList {"--json", "x32010"} << "{\"fingering\":\"x32010\"";
}

void tst_InstrumentTool::modes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, startsWith);
    const ToolRun run = runTool(arguments);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY2(run.out.startsWith(startsWith), qPrintable(run.out));
}

void tst_InstrumentTool::badInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // The message has to go on with the known ids, and guitar is the first of them.
    QTest::newRow("unknown instrument lists the known ones")
        << QStringList {"--instrument", "kazoo", "x32010"} << "\"kazoo\" is none of guitar,";
    QTest::newRow("fingering for another count")
        << QStringList {"--instrument", "ukulele", "x32010"} << "gives 6 strings, not four";
    QTest::newRow("tuning for another count")
        << QStringList {"--instrument", "mandolin", "--tuning", "E A D G B E", "0000"}
        << "gives 6 strings, not four";
    QTest::newRow("fingers for another count")
        << QStringList {"--instrument", "ukulele", "--render", "x.png",
                        "--fingers",    "132000",  "0003"}
        << "gives 6 fingers, not four";
}

void tst_InstrumentTool::badInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const ToolRun run = runTool(arguments);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // An error must not leave half a result for a program that reads the standard output.
    QVERIFY(run.out.isEmpty());
}

void tst_InstrumentTool::drawsEveryCount_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("frets");
    QTest::newRow("4 strings") << "ukulele"
                               << "0003";
    QTest::newRow("5 strings") << "banjo"
                               << "02012";
    // This shape and the next are the guitar's x32010 with one and two more muted low strings in
    // front.
    QTest::newRow("7 strings") << "7-string-guitar"
                               << "xx32010";
    QTest::newRow("8 strings") << "8-string-guitar"
                               << "xxx32010";
}

void tst_InstrumentTool::drawsEveryCount()
{
    // The picture has as many string lines as the instrument has strings: a row across the
    // grid's lower half crosses them all (no dot lies there in these shapes; of two rows, one
    // crosses the banjo's dotted short string).
    QFETCH(QString, instrument);
    QFETCH(QString, frets);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.png"));
    const ToolRun run =
        runTool({"--instrument", instrument, "--render", path, "--scale", "4", frets});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QImage image(path);
    // A scale of 4 turns the 88 x 85 diagram into 352 x 340 pixels; the coordinates below are
    // diagram units multiplied by the same 4.
    QCOMPARE(image.size(), QSize(352, 340));
    int most = 0;
    for (const int row : {74, 75}) { // inside the fifth row, below every dot
        int lines = 0;
        bool dark = false;
        for (int x = 4 * 12; x < 4 * 82; ++x) {
            const bool now = qGray(image.pixel(x, 4 * row + 1)) < 128;
            // Only the step from light to dark counts, so a line several pixels wide is counted
            // once.
            lines += now && !dark;
            dark = now;
        }
        // The larger count is kept, because a row that meets a gap in the dotted string finds one
        // line fewer.
        most = std::max(most, lines);
    }
    // One character stands for one string in these fret texts; a two-digit fret or a space would
    // break the comparison.
    QCOMPARE(most, int(frets.size()));
}

void tst_InstrumentTool::sheetOfMixedInstruments()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("mixed.cho")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The instrument line is repeated before each ukulele shape. The first definition has none and
    // gives six frets, so it is a guitar shape.
    file.write("{title: Mixed}\n"
               "{define: C base-fret 1 frets x 3 2 0 1 0}\n"
               "# velvane-instrument: ukulele\n"
               "{define: C base-fret 1 frets 0 0 0 3}\n"
               "# velvane-instrument: ukulele\n"
               "{define: G base-fret 1 frets 0 2 3 2}\n");
    // Closed before the tool runs, so that the text has left Qt's buffer and can be read from the
    // disk.
    file.close();
    const QString out = dir.filePath(QStringLiteral("mixed.png"));
    const ToolRun run = runTool({"--sheet", file.fileName(), "-o", out});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // Stricter than the status: a mere warning about one of the shapes would fail here too.
    QVERIFY(run.err.isEmpty());
    // QImage is null when the file is absent or cannot be decoded, so this covers both.
    QVERIFY(!QImage(out).isNull());
}

QTEST_APPLESS_MAIN(tst_InstrumentTool)
#include "tst_instrumenttool.moc"
