// velvane-chord --wav as a user runs it: the file that sox reads back, the same samples as the
// sound library gives, the strum and the tuning chosen, and bad input or a file that cannot be
// written refused with the old file kept.

#include "chordsound.h"
#include "chordtext.h"
#include "fingeringsound.h"
#include "toolrun.h"
#include "wavfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened gives the same empty array as an empty file. A missing WAV
// therefore fails the comparison with the expected bytes instead of needing a check of its own.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the expected file in this process, without the tool. The sample rate and channel count
// come from the same ChordSound that is rendered, so the header and the samples describe one
// sound.
QByteArray expectedWav(const char *shape, const OpenStrings &tuning, Strum strum)
{
    ChordSound chord;
    chord.strings = soundStrings(fingeringFrom(shape), tuning);
    chord.strum = strum;
    const std::string bytes = wavBytes(renderChord(chord), chord.sampleRate, chord.channels);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

class tst_ChordWav : public QObject
{
    Q_OBJECT

private slots:
    void writesTheChord_data();
    void writesTheChord();
    void soxReadsIt();
    void badInput_data();
    void badInput();
    void unwritableKeepsTheOldFile();

private:
    // One folder serves all the tests and is deleted with this object. File names must therefore
    // not clash between tests: the rows below use their own names, and badInput() relies on x.wav
    // never having been written.
    QTemporaryDir m_dir;
};

void tst_ChordWav::writesTheChord_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("shape");
    // Row 0 has to be the standard tuning, because writesTheChord() compares against
    // standardTuning when the number is not 0.
    QTest::addColumn<int>("preset"); // Tunings row
    QTest::addColumn<int>("strum");

    // No options are given here, so this row fixes the tool's defaults: a down strum in standard
    // tuning.
    QTest::newRow("down by default")
        << QStringList() << "x32010" << 0 << static_cast<int>(Strum::Down);
    QTest::newRow("up") << QStringList {"--strum", "up"} << "x32010" << 0
                        << static_cast<int>(Strum::Up);
    QTest::newRow("arpeggio") << QStringList {"--strum", "arpeggio"} << "022100" << 0
                              << static_cast<int>(Strum::Arpeggio);
    // The tool gets the tuning as note names while the expectation takes it from preset 1, so both
    // must lead to the same open strings.
    QTest::newRow("drop D") << QStringList {"--tuning", "D A D G B E"} << "000232" << 1
                            << static_cast<int>(Strum::Down);
}

// The file holds exactly the library's rendering of that fingering in that tuning.
void tst_ChordWav::writesTheChord()
{
    QFETCH(QStringList, options);
    QFETCH(QString, shape);
    QFETCH(int, preset);
    QFETCH(int, strum);
    // The row name becomes the file name, as in "drop D.wav", so rows do not overwrite one another
    // and a path with a space is tried too.
    const QString path = m_dir.filePath(QStringLiteral("%1.wav").arg(QTest::currentDataTag()));
    const ToolRun run = runTool(QStringList {"--wav", path} + options + QStringList {shape});
    // Checked before the status, so that a failing run shows its own message first.
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QString());
    const QByteArray written = contents(path);
    // Header and samples are compared byte for byte.
    QVERIFY(written
            == expectedWav(qPrintable(shape), presetNotes(static_cast<std::size_t>(preset)),
                           static_cast<Strum>(strum)));
    // Guards against a tuning that changes nothing: the result must differ from the same shape in
    // standard tuning. The strum here is Down, so a row with another preset should use Down as
    // well, or the strum alone could make the difference.
    if (preset != 0)
        QVERIFY(written != expectedWav(qPrintable(shape), standardTuning, Strum::Down));
}

void tst_ChordWav::soxReadsIt()
{
    const QString path = m_dir.filePath(QStringLiteral("sox.wav"));
    QCOMPARE(runTool({"--wav", path, "320003"}).status, 0);
    // Asks soxi for one header field. A missing program, a timeout after ten seconds or a failing
    // exit gives an empty string, which matches none of the values below.
    const auto info = [&path](const char *field) {
        QProcess soxi;
        soxi.start(QStringLiteral("soxi"), {QString::fromLatin1(field), path});
        if (!soxi.waitForFinished(10000) || soxi.exitCode() != 0)
            return QString();
        return QString::fromUtf8(soxi.readAllStandardOutput()).trimmed();
    };
    QCOMPARE(info("-r"), QStringLiteral("44100"));
    QCOMPARE(info("-c"), QStringLiteral("2"));
    QCOMPARE(info("-b"), QStringLiteral("16"));
    // soxi counts samples per channel: 132300 / 44100 is 3 seconds. With two channels of 2 bytes
    // that makes 529200 bytes of sound data.
    QCOMPARE(info("-s"), QStringLiteral("132300"));
    QCOMPARE(info("-e"), QStringLiteral("Signed Integer PCM"));
}

// The file names here are bare placeholders that badInput() moves into the temporary folder. The
// messages are parts of what the tool prints on its error output.
void tst_ChordWav::badInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown strum")
        << QStringList {"--wav", "x.wav", "--strum", "sideways", "x32010"}
        << "--strum: \"sideways\" is not down, up or arpeggio";
    QTest::newRow("strum without wav")
        << QStringList {"--strum", "up", "x32010"} << "--strum goes with --wav";
    QTest::newRow("two fingerings")
        << QStringList {"--wav", "x.wav", "x32010", "320003"} << "--wav plays one fingering, not 2";
    QTest::newRow("no fingering") << QStringList {"--wav", "x.wav"} << "no fingering given";
    QTest::newRow("every string muted")
        << QStringList {"--wav", "x.wav", "xxxxxx"} << "\"xxxxxx\": no string sounds";
    QTest::newRow("bad fingering") << QStringList {"--wav", "x.wav", "x3201"} << "x3201";
    QTest::newRow("with render") << QStringList {"--wav", "x.wav", "--render", "x.png", "x32010"}
                                 << "--wav goes with neither --find nor --render";
    QTest::newRow("with json") << QStringList {"--wav", "x.wav", "--json", "x32010"}
                               << "--json does not go with --wav";
}

void tst_ChordWav::badInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Exact matches are replaced, so shapes such as "x32010" stay as they are. A file written by
    // mistake then lands in the temporary folder, where the last check looks for it.
    for (QString &argument : arguments)
        if (argument == u"x.wav" || argument == u"x.png")
            argument = m_dir.filePath(argument);
    const ToolRun run = runTool(arguments);
    // Status 2 stands for arguments the tool refuses; a file that cannot be written gives 1, as
    // the next test expects.
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Several rows name a valid output file, so this shows that the arguments are refused before
    // the file is created.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("x.wav"))));
}

void tst_ChordWav::unwritableKeepsTheOldFile()
{
    // The folder "none" does not exist, and the tool is expected to report that rather than create
    // it.
    const ToolRun missing = runTool({"--wav", m_dir.filePath("none/c.wav"), "x32010"});
    QCOMPARE(missing.status, 1);
    QVERIFY2(missing.err.contains(QStringLiteral("No such file or directory")),
             qPrintable(missing.err));

    // A folder where the file should go: nothing of it is touched.
    const QString folder = m_dir.filePath(QStringLiteral("taken.wav"));
    // mkpath() makes both levels, so "taken.wav" is a folder with something in it and the entry
    // inside can show whether it was replaced.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/inside")));
    const ToolRun taken = runTool({"--wav", folder, "x32010"});
    QCOMPARE(taken.status, 1);
    QVERIFY2(taken.err.contains(folder), qPrintable(taken.err));
    QVERIFY(QFileInfo(folder + QStringLiteral("/inside")).isDir());
}

// There is no application object and no running event loop, so the soxi process above is waited
// for with a blocking call.
QTEST_APPLESS_MAIN(tst_ChordWav)
#include "tst_chordwav.moc"
