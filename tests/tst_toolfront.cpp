// velvane-chord's front: fingerings streamed through standard input are answered as the same
// fingerings given as arguments are, and naming and --find run without Qt Gui, Qt Svg or a font
// library, while the drawing modes still get them.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

struct Run
{
    int status = -1;
    QByteArray out, err;
};

Run run(const QStringList &arguments, const QByteArray &input = {},
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELVANE_CHORD), arguments);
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

QTEST_GUILESS_MAIN(tst_ToolFront)
#include "tst_toolfront.moc"
