// velvane-chord run as a process, as a script would run it: arguments in, lines, messages and
// the exit status out.

#include "toolrun.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

using Run = ToolRun;

// Leaves the options of a run at their defaults except for the output file, which stays empty
// unless a test names one.
Run run(const QStringList &arguments, const QString &outputFile = {})
{
    ToolRunOptions options;
    options.outputFile = outputFile;
    return runTool(arguments, options);
}

} // namespace

// Checks the tool from outside, with a new run for each question, so no row depends on another.
// The answers table fixes output, message and status together, while the manual tests take the
// program's own help text as their source, so a changed manual is tested as it stands.
class tst_VelvaneChord : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void manual();
    void manualExamplesHold();
    void outputThatCannotBeWritten();
};

void tst_VelvaneChord::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // exactly
    QTest::addColumn<QString>("err"); // a part of it; "" when nothing may be written

    // Each fingering gets one line, in the order given: classic name, tab, then the readings with
    // tabs between them. The open low E of 032010 turns C into C/E but leaves the classic name
    // alone.
    QTest::newRow("classic, then the readings") << QStringList {"x32010", "032010", "x2323x"} << 0
                                                << "CMaj\tC\nCMaj\tC/E\nDm6\tBm7b5\tDm6/B\n"
                                                << "";
    // Frets of two digits need separators, and the whole fingering is still one argument.
    QTest::newRow("spaced and dashed fingerings")
        << QStringList {"x 10 12 12 11 10", "x-3-2-0-1-0"} << 0 << "GMin\tGm\tBb6/G\nCMaj\tC\n"
        << "";
    // A missing classic name leaves its column empty, so the line starts with a tab. A single note
    // prints without a tab, and silence prints an empty line, so lines still pair up with
    // arguments.
    QTest::newRow("no classic name, one note, nothing")
        << QStringList {"xxx002", "0xxxx0", "xxxxxx"} << 0 << "\tGmaj7\nE\n\n"
        << "";
    // With --top the digits count rows, not frets. Row 1 is fret 5, so 133211 means 5 7 7 6 5 5,
    // an A barre.
    QTest::newRow("rows from a top fret")
        << QStringList {"--top", "5", "133211", "x13321"} << 0 << "AMaj\tA\nDMin\tDm\tF6/D\n"
        << "";
    // Row 5 from top fret 24 is 24 + 5 - 1 = 28, the highest fret accepted.
    QTest::newRow("fret 28 from top fret 24")
        << QStringList {"--top=24", "xxx555"} << 0 << "G#/A-Min\tAbm/B\tB6\n"
        << "";
    QTest::newRow("tuning") << QStringList {"--tuning", "D A D G B E", "000232"} << 0 << "DMaj\tD\n"
                            << "";
    // Accidentals have to stay with their letters when the names are split. Every string is a
    // semitone below standard, so the E shape sounds Eb.
    QTest::newRow("tuning run together, flats")
        << QStringList {"--tuning=EbAbDbGbBbEb", "022100"} << 0 << "D#/E-Maj\tEb\n"
        << "";
    // The spelling option changes the readings only. The classic column keeps both names of the
    // root.
    QTest::newRow("sharps") << QStringList {"--spelling", "sharps", "x13331", "x3111x"} << 0
                            << "A#/B-Maj\tA#\nG#/A-Maj\tG#/C\n"
                            << "";
    QTest::newRow("flats") << QStringList {"--spelling", "flats", "244322", "4x2100"} << 0
                           << "F#/G-Maj\tGb\nEMaj\tE/Ab\n"
                           << "";
    // JSON gives absolute frets even when rows were typed: x13321 from fret 5 comes back as
    // x57765. A 0 remains an open string and is not shifted.
    QTest::newRow("json")
        << QStringList {"--json", "--top", "5", "x13321", "xxx000"} << 0
        << "{\"fingering\":\"x57765\",\"topFret\":5,\"classic\":\"DMin\",\"readings\":[\"Dm\","
           "\"F6/D\"]}\n{\"fingering\":\"xxx000\",\"topFret\":5,\"classic\":\"EMin\","
           "\"readings\":[\"Em/G\",\"G6\"]}\n"
        << "";
    // Everything after -- is a fingering, so the leading minus is not taken for an option. The -1
    // mutes the low string, which is why the answer is plain C.
    QTest::newRow("a fingering that begins with -")
        << QStringList {"--", "-1 3 2 0 1 0"} << 0 << "CMaj\tC\n"
        << "";

    // Finding the fingerings of a chord name.
    QTest::newRow("find, best first")
        << QStringList {"--find", "C", "--limit", "3"} << 0 << "x32010\nx35553\n8 10 10 9 8 8 @8\n"
        << "";
    // The number after @ is the top fret, written when it is not 1. x35553 in the row above still
    // fits the rows from fret 1 and has none.
    QTest::newRow("find with a top fret")
        << QStringList {"--find=Ebm", "--limit=2"} << 0 << "11 13 13 11 11 11 @11\nx68876 @6\n"
        << "";
    QTest::newRow("find, bass from --bass, json")
        << QStringList {"--find", "D", "--bass", "F#", "--json", "--limit", "1"} << 0
        << "{\"fingering\":\"200232\",\"topFret\":1,\"name\":\"D/F#\"}\n"
        << "";
    // F# and Gb are the same pitch, so the two basses agree. A bass that differs is refused
    // further down, with C/E and G.
    QTest::newRow("find, the same bass twice")
        << QStringList {"--find", "D/F#", "--bass", "Gb", "--limit", "1"} << 0 << "200232\n"
        << "";
    QTest::newRow("find, an alias, flats")
        << QStringList {"--find", "A#M7", "--spelling", "flats", "--json", "--limit", "1"} << 0
        << "{\"fingering\":\"x13231\",\"topFret\":1,"
           "\"name\":\"Bbmaj7\"}\n"
        << "";
    QTest::newRow("find, a jazz type as charts print it")
        << QStringList {"--find", "C7(#11)", "--limit", "2"} << 0 << "x34353\n898988 @8\n"
        << "";
    // A valid question without an answer is no error: the status is 0, output is empty and the
    // reason goes to stderr. A script must judge failure by the status, not by stderr.
    QTest::newRow("find nothing, and say why")
        << QStringList {"--find", "C6/G"} << 0 << ""
        << "No fingering is read as C6/G: its notes are read as Am7/G.";

    // Bad input: exit status 2, the offending text on stderr, earlier fingerings answered.
    QTest::newRow("five strings") << QStringList {"x32010", "x3201", "x32010"} << 2 << "CMaj\tC\n"
                                  << "\"x3201\" gives 5 strings, not six";
    // Five rows from fret 1 end at fret 5, so fret 8 cannot be shown together with fret 1.
    QTest::newRow("span wider than five rows")
        << QStringList {"1xxxx8"} << 2 << ""
        << "\"1xxxx8\": fret 8 does not fit the five rows from fret 1";
    QTest::newRow("fret 29") << QStringList {"x 29 0 0 0 0"} << 2 << ""
                             << "\"x 29 0 0 0 0\": fret 29 is beyond 28";
    QTest::newRow("row 6 from a top fret")
        << QStringList {"--top", "5", "x32610"} << 2 << ""
        << "\"x32610\": with --top the frets are rows 1 to 5, not 6";
    QTest::newRow("unknown note") << QStringList {"--tuning", "E A D G H E", "x32010"} << 2 << ""
                                  << "\"H\" is not a note name";
    QTest::newRow("five open notes") << QStringList {"--tuning", "E A D G B", "x32010"} << 2 << ""
                                     << "5 strings, not six";
    // One past the largest top fret, since 24 is accepted above.
    QTest::newRow("top fret 25") << QStringList {"--top", "25", "x32010"} << 2 << ""
                                 << "\"25\" is not a top fret";
    QTest::newRow("spelling") << QStringList {"--spelling", "german", "x32010"} << 2 << ""
                              << "\"german\" is none of charts, sharps, flats";
    QTest::newRow("unknown option") << QStringList {"--bogus", "x32010"} << 2 << ""
                                    << "Unknown option 'bogus'";
    QTest::newRow("no fingering") << QStringList {"--json"} << 2 << ""
                                  << "no fingering given";
    QTest::newRow("find: root") << QStringList {"--find", "H7"} << 2 << ""
                                << "\"H7\" does not begin with a root note";
    QTest::newRow("find: chord type") << QStringList {"--find", "Cmaj8"} << 2 << ""
                                      << "\"Cmaj8\": \"maj8\" is not a chord type";
    QTest::newRow("find: bass") << QStringList {"--find", "C/H"} << 2 << ""
                                << "the bass \"H\" is not a note name";
    QTest::newRow("find: two basses") << QStringList {"--find", "C/E", "--bass", "G"} << 2 << ""
                                      << "\"C/E\" has a bass of its own";
    QTest::newRow("find: --bass no note") << QStringList {"--find", "C", "--bass", "X"} << 2 << ""
                                          << "--bass: \"X\" is not a note name";
    QTest::newRow("find: --limit 0") << QStringList {"--find", "C", "--limit", "0"} << 2 << ""
                                     << "--limit: \"0\" is not a number from 1 up";
    QTest::newRow("find: fingerings too") << QStringList {"--find", "C", "x32010"} << 2 << ""
                                          << "--find takes no fingerings";
    // Options that belong to the other mode are refused with a message instead of being silently
    // ignored.
    QTest::newRow("find: --top") << QStringList {"--find", "C", "--top", "3"} << 2 << ""
                                 << "--top reads fingerings";
    QTest::newRow("find: --render too")
        << QStringList {"--find", "C", "--render", "c.png"} << 2 << ""
        << "--find and --render do not go together";
    QTest::newRow("find: --style without --render")
        << QStringList {"--find", "C", "--style", "sheet"} << 2 << ""
        << "--style, --finger-numbers, --fingers and --left-handed go with --render";
    QTest::newRow("--limit without --find") << QStringList {"--limit", "3", "x32010"} << 2 << ""
                                            << "--bass and --limit go with --find";
    // The escape byte must come back as the four visible characters \x1b, or the message would
    // make a terminal carry out the sequence.
    QTest::newRow("control characters are shown, not sent")
        << QStringList {"x3\x1b[2J2010"} << 2 << ""
        << "\"x3\\x1b[2J2010\" gives";
    // Of the 5000 digits the message quotes the first 64 and then three dots.
    QTest::newRow("a long argument is cut short") << QStringList {QString(5000, '7')} << 2 << ""
                                                  << "\"" + QString(64, '7') + "\"...";
}

void tst_VelvaneChord::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run r = run(arguments);
    QCOMPARE(r.out, out);
    // An empty text is contained in every string, so silence on stderr needs an exact comparison
    // of its own.
    if (err.isEmpty())
        QCOMPARE(r.err, QString());
    else
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
    QVERIFY2(r.err.count('\n') <= 2, qPrintable(r.err)); // one message, at most a hint
    QCOMPARE(r.status, status);
}

void tst_VelvaneChord::manual()
{
    for (const QString &option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Run help = run({option, QStringLiteral("--bogus")});
        QCOMPARE(help.status, 2); // a bad option is not hidden behind the manual
        const Run r = run({option});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());
        // Starting at -1 lets the first heading stand at position 0. A heading that is not found
        // also gives -1, so the one comparison below checks both presence and order.
        qsizetype at = -1;
        for (const char *section :
             {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "EXAMPLES"}) {
            // Anchored at both ends in multiline mode, the pattern accepts a heading only as a
            // whole line, not the same word inside a sentence.
            const qsizetype next =
                r.out.indexOf(QRegularExpression(QStringLiteral("^%1$").arg(QLatin1String(section)),
                                                 QRegularExpression::MultilineOption));
            QVERIFY2(next > at, section);
            at = next;
        }
        for (const char *word : {"--tuning", "--top", "--spelling", "--json", "--version", "--find",
                                 "--bass", "--limit"})
            QVERIFY2(r.out.contains(QLatin1String(word)), word);
    }
    const Run version = run({QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    // VELVANE_VERSION has to be defined as a string literal, because it is joined to its
    // neighbours at compile time.
    QCOMPARE(version.out, QStringLiteral("velvane-chord " VELVANE_VERSION "\n"));
}

// Every example of the manual, run as written, prints what the manual shows (the manual lines
// the columns up with spaces where the program writes tabs).
void tst_VelvaneChord::manualExamplesHold()
{
    const QStringList lines = run({QStringLiteral("--help")}).out.split('\n');
    const qsizetype start = lines.indexOf(QStringLiteral("EXAMPLES"));
    QVERIFY(start > 0);
    int examples = 0;
    for (qsizetype i = start + 1; i < lines.size(); ++i) {
        const QString command = lines[i].trimmed();
        // Four blanks and the program name mark a command. Lines indented by eight or more are its
        // expected output.
        if (!lines[i].startsWith(QLatin1String("    velvane-chord ")))
            continue;
        QStringList expected;
        // Looks one line ahead and moves i only over output lines, so the outer loop goes on with
        // the first line after the example.
        while (i + 1 < lines.size() && lines[i + 1].startsWith(QLatin1String("        "))) {
            // Two or more blanks separate columns. A single blank stays, as in 8 10 10 9 8 8 @8,
            // which is one column.
            const QStringList columns =
                lines[++i].trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
            expected << columns.join('\t');
        }
        // splitCommand keeps a double-quoted fingering with blanks as one argument. The first word
        // is the program name, which run() does not expect.
        QStringList arguments = QProcess::splitCommand(command);
        arguments.removeFirst();
        const Run r = run(arguments);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, expected.join('\n') + '\n');
        ++examples;
    }
    // Without this, a manual whose layout no longer matches the prefixes above would pass with
    // nothing tested.
    QVERIFY(examples > 0);
}

void tst_VelvaneChord::outputThatCannotBeWritten()
{
    // /dev/full is a Linux device on which every write fails as if the disk were full. Systems
    // without it skip the test.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    const Run r = run({QStringLiteral("x32010")}, QStringLiteral("/dev/full"));
    // Status 1 reports output that failed, apart from the 2 for bad input, so a script can tell
    // them apart.
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(QLatin1String("could not be written")), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(tst_VelvaneChord)
#include "tst_velvanechord.moc"
