// velvane-chord's front: fingerings streamed through standard input are answered as the same
// fingerings given as arguments are, and naming and --find run without Qt Gui, Qt Svg or a font
// library, while the drawing modes still get them. The plain front answers the common command
// lines without Qt at all, exactly as the whole tool answers them, and hands every other one on.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int status = -1;
    QByteArray out, err;
};

Run run(const QStringList &arguments, const QByteArray &input = {},
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
        const QString &program = QStringLiteral(VELVANE_CHORD))
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    Run result;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace

class tst_ToolFront : public QObject
{
    Q_OBJECT

private slots:
    void streamedAsArguments_data();
    void streamedAsArguments();
    void badLineInStream();
    void namingLoadsNoDrawing();
    void plainFrontAsWholeTool_data();
    void plainFrontAsWholeTool();
};

void tst_ToolFront::streamedAsArguments_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("fingerings");
    const QStringList guitar {"x32010", "032010", "x2323x",           "133211",      "xxx002",
                              "0xxxx0", "xxxxxx", "x 10 12 12 11 10", "x-3-2-0-1-0", "320003"};
    QTest::newRow("guitar") << QStringList {} << guitar;
    QTest::newRow("guitar as JSON") << QStringList {"--json"} << guitar;
    QTest::newRow("Drop D, flats")
        << QStringList {"--tuning", "D A D G B E", "--spelling", "flats"} << guitar;
    QTest::newRow("rows from top fret 5")
        << QStringList {"--top", "5"} << QStringList {"133211", "x13321", "xxx555"};
    QTest::newRow("ukulele as JSON") << QStringList {"--instrument", "ukulele", "--json"}
                                     << QStringList {"0003", "2100", "0232", "xxxx", "2010"};
    QTest::newRow("banjo") << QStringList {"--instrument", "banjo"}
                           << QStringList {"00000", "x2010", "70000"};
}

// The same answers, byte for byte, whether the fingerings come as arguments, as the lines of
// "-" or after --stdin; blank lines and CRLF line ends change nothing.
void tst_ToolFront::streamedAsArguments()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, fingerings);
    const Run given = run(options + fingerings);
    QCOMPARE(given.status, 0);
    QVERIFY(!given.out.isEmpty());

    const QByteArray lines = fingerings.join('\n').toUtf8() + '\n';
    const Run dash = run(options + QStringList {"-"}, lines);
    QCOMPARE(dash.status, 0);
    QCOMPARE(dash.out, given.out);
    QCOMPARE(dash.err, given.err);

    QByteArray crlf = "\r\n" + fingerings.join("\r\n\r\n").toUtf8();
    const Run stdinOption = run(options + QStringList {"--stdin"}, crlf);
    QCOMPARE(stdinOption.status, 0);
    QCOMPARE(stdinOption.out, given.out);

    // Arguments and the stream together, in their order.
    const Run mixed = run(options + QStringList {fingerings.first(), "-", fingerings.last()},
                          fingerings.mid(1, fingerings.size() - 2).join('\n').toUtf8());
    QCOMPARE(mixed.status, 0);
    QCOMPARE(mixed.out, given.out);
}

// A line that is no fingering stops the stream as a bad argument stops the list: the answers
// before it are written, the message is the same, and the status is 2.
void tst_ToolFront::badLineInStream()
{
    const Run given = run({"x32010", "x3201", "022000"});
    QCOMPARE(given.status, 2);
    const Run streamed = run({"-"}, "x32010\nx3201\n022000\n");
    QCOMPARE(streamed.status, 2);
    QCOMPARE(streamed.out, given.out);
    QCOMPARE(streamed.out, QByteArray("CMaj\tC\n"));
    QCOMPARE(streamed.err, given.err);
    QVERIFY(streamed.err.contains("x3201"));
}

// The dynamic linker names every library it loads (LD_DEBUG=libs): naming and --find load no
// Qt Gui, Svg or font library; --render, which draws, does, which shows the check can see them.
void tst_ToolFront::namingLoadsNoDrawing()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QByteArrayList drawing {"libQt6Gui", "libQt6Svg", "libfontconfig", "libfreetype",
                                  "libharfbuzz"};
    const auto loaded = [&](const QStringList &arguments, const QByteArray &input = {}) {
        const Run r = run(arguments, input, env);
        QByteArrayList found;
        for (const QByteArray &library : drawing) {
            if (r.err.contains(library))
                found << library;
        }
        return found;
    };
    QCOMPARE(loaded({"x32010"}), QByteArrayList());
    QCOMPARE(loaded({"--json", "-"}, "x32010\n"), QByteArrayList());
    QCOMPARE(loaded({"--find", "Am7", "--limit", "2"}), QByteArrayList());
    QCOMPARE(loaded({"--instrument", "ukulele", "0003"}), QByteArrayList());

    const QString picture = QDir::temp().filePath(
        QStringLiteral("velvane-front-%1.png").arg(QCoreApplication::applicationPid()));
    const QByteArrayList drawn = loaded({"--render", picture, "x32010"});
    QFile::remove(picture);
    QVERIFY2(drawn.contains("libQt6Gui"), "drawing loads Qt Gui");
}

void tst_ToolFront::plainFrontAsWholeTool_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    // True: the plain front answers, and no Qt library is loaded; false: it hands the command
    // line on.
    QTest::addColumn<bool>("plain");

    const auto row = [](const char *tag, const QStringList &arguments, bool plain,
                        const QByteArray &input = {}) {
        QTest::newRow(tag) << arguments << input << plain;
    };
    row("one fingering", {"x32010"}, true);
    row("fingerings, options after them", {"x32010", "133211", "--json", "xxxxxx"}, true);
    row("tuning and spelling", {"--tuning", "D A D G B E", "--spelling", "FLATS", "000232"}, true);
    row("last of a repeated option", {"--spelling=sharps", "--spelling", "flats", "x13321"}, true);
    row("top fret", {"--top", "005", "x13321"}, true);
    row("top fret out of range", {"--top", "25", "x32010"}, true);
    row("row past the box", {"--top", "3", "x9"}, true);
    row("instrument", {"--instrument=ukulele", "--json", "0003", "2010"}, true);
    row("unknown instrument", {"--instrument", "lute", "x32010"}, true);
    row("bad tuning", {"--tuning", "E A D", "x32010"}, true);
    row("empty tuning", {"--tuning=", "x32010"}, true);
    row("bad spelling", {"--spelling", "roman", "x32010"}, true);
    row("bad fingering stops the list", {"x32010", "x3201", "022000"}, true);
    row("empty fingering", {""}, true);
    row("fingering after --", {"--", "-x32010"}, true);
    row("nothing to name", {}, true);
    row("dash, blank and bad lines", {"--top", "1", "-"}, true, "x32010\n\n  \t\nx32019\n022000\n");
    row("--stdin after arguments", {"x32010", "--stdin"}, true, "022000\r\n\r\nxx0232\n");
    row("help", {"--help"}, true);
    row("short help beside a bad option value", {"-h", "--top", "99"}, true);
    row("version", {"-v"}, true);
    row("instruments", {"--list-instruments"}, true);
    row("find", {"--find", "Am7", "--limit", "3"}, true);
    row("find with its options",
        {"--find=C", "--bass", "E", "--near", "7", "--movable", "--max-difficulty", "hard",
         "--json", "--spelling", "flats"},
        true);
    row("find on an instrument", {"--find", "G", "--instrument", "mandolin", "--limit=2"}, true);
    row("find nothing left", {"--find", "C", "--near", "0", "--movable"}, true);
    row("find a bad symbol", {"--find", "Cxyz"}, true);
    row("find with a fingering", {"--find", "C", "x32010"}, true);
    row("find with top", {"--find", "C", "--top", "3"}, true);
    row("find, bad limit", {"--find", "C", "--limit", "0"}, true);
    row("find, bad near", {"--find", "C", "--near", "29"}, true);
    row("find, bad difficulty", {"--find", "C", "--max-difficulty", "brutal"}, true);
    row("bass without find", {"--bass", "E", "x32010"}, true);
    row("movable without find", {"--movable", "x32010"}, true);

    row("Qt's option", {"-platform", "xcb", "x32010"}, false);
    row("Qt's option with two dashes", {"--reverse", "x32010"}, false);
    row("Qt's option as a value", {"--tuning", "-display", "x32010"}, false);
    row("Qt's -style", {"-style", "fusion", "x32010"}, false);
    row("unknown option", {"--frobnicate", "x32010"}, false);
    row("value after a flag", {"--json=yes", "x32010"}, false);
    row("missing value", {"x32010", "--top"}, false);
    row("compacted short options", {"-vh"}, false);
    row("top with a sign", {"--top", "+5", "x13321"}, false);
    row("top with blanks", {"--top", " 5 ", "x13321"}, false);
    row("negative top", {"--top=-1", "x13321"}, false);
    row("limit not a number", {"--find", "C", "--limit", "two"}, false);
    row("chord symbol outside ASCII",
        {"--find",
         "C\u0394"
         "7",
         "--limit", "2"},
        false);
    row("fingering outside ASCII", {"x3201\u00e9"}, false);
    row("render option without render", {"--scale", "2", "x32010"}, false);
}

// The plain front reads a command line as the Qt programs' parser does: whether it answers itself
// or hands the line on, the output, the messages and the status are the whole tool's, byte for
// byte, and those of the Qt Core tier in between. Which program answered is read from the dynamic
// linker's log of the libraries it loaded, kept in a file of its own so that the messages stay
// clean.
void tst_ToolFront::plainFrontAsWholeTool()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(bool, plain);

    QTemporaryDir logs;
    QVERIFY(logs.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    env.insert(QStringLiteral("LD_DEBUG_OUTPUT"), logs.filePath(QStringLiteral("ld")));
    const Run front = run(arguments, input, env);
    QVERIFY(front.status >= 0);
    QByteArray loaded;
    for (const QString &log : QDir(logs.path()).entryList(QDir::Files)) {
        QFile file(logs.filePath(log));
        QVERIFY(file.open(QIODevice::ReadOnly));
        loaded += file.readAll();
    }
    QVERIFY2(loaded.contains("libc.so"), "the dynamic linker's log was written");
    QCOMPARE(!loaded.contains("libQt6Core"), plain);

    const Run whole = run(arguments, input, QProcessEnvironment::systemEnvironment(),
                          QStringLiteral(VELVANE_CHORD_DRAW));
    QCOMPARE(front.out, whole.out);
    QCOMPARE(front.err, whole.err);
    QCOMPARE(front.status, whole.status);
    const Run core = run(arguments, input, QProcessEnvironment::systemEnvironment(),
                         QStringLiteral(VELVANE_CHORD_CORE));
    QCOMPARE(core.out, whole.out);
    QCOMPARE(core.err, whole.err);
    QCOMPARE(core.status, whole.status);
}

QTEST_GUILESS_MAIN(tst_ToolFront)
#include "tst_toolfront.moc"
