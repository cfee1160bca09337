// velvane-chord --render run as a process, as a song-sheet script would run it: the file holds the
// diagram the window would show for the fingering, with the window's name, in the format the
// extension names, and no display is needed.

#include "chordtext.h"
#include "diagramexport.h"
#include "externaltool.h"
#include "imageexport.h"
#include "renderer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int status = -1;
    QString out, err;
};

// Without a display, and with a platform asked for that would need one.
Run run(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELVANE_CHORD), arguments);
    Run result;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_ChordRender : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void draws_data();
    void draws();
    void pdfPage();
    void refused_data();
    void refused();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_ChordRender::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_ChordRender::draws_data()
{
    QTest::addColumn<QStringList>("options"); // before the file and the fingering
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fingering");
    QTest::addColumn<QString>("diagram"); // as the window's box shows it
    QTest::addColumn<int>("topFret");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::newRow("PNG, the window's size") << QStringList() << "c.png"
                                            << "x32010"
                                            << "x32010" << 1 << "CMaj" << 88;
    QTest::newRow("PNG, four times") << QStringList {"--scale", "4"} << "c.PNG"
                                     << "x32010"
                                     << "x32010" << 1 << "CMaj" << 352;
    QTest::newRow("BMP, 2.5 times") << QStringList {"--scale=2.5"} << "c.bmp"
                                    << "x32010"
                                    << "x32010" << 1 << "CMaj" << 220;
    QTest::newRow("SVG, chart name") << QStringList {"--chart"} << "c.svg"
                                     << "032010"
                                     << "032010" << 1 << "C/E" << 88;
    QTest::newRow("SVG, chart name in flats")
        << QStringList {"--chart", "--spelling", "flats"} << "b.svg"
        << "x13331"
        << "x13331" << 1 << "Bb" << 88;
    QTest::newRow("frets high up: the box starts at the lowest")
        << QStringList {"--scale", "2"} << "a.png"
        << "x 12 14 14 14 12"
        << "x13331" << 12 << "AMaj" << 176;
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
    const Run r = run(QStringList {"--render", path} + options + QStringList {"--", fingering});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, QString());
    QCOMPARE(r.status, 0);

    const ChordDiagram expected {
        fingeringFrom(diagram.toLatin1().constData(), static_cast<int16_t>(topFret)), name};
    const QByteArray written = contents(path);
    switch (*formatFromFileName(file)) {
    case ImageFormat::Png:
    case ImageFormat::Bmp: {
        const QImage read = readByImageMagick(path);
        QCOMPARE(read.width(), width);
        QCOMPARE(read, diagramPicture(expected, width));
        break;
    }
    case ImageFormat::Svg:
        QCOMPARE(written, diagramSvg(expected));
        break;
    case ImageFormat::Pdf:
        break;
    }
}

void tst_ChordRender::pdfPage()
{
    const QString path = m_dir->filePath(QStringLiteral("g.pdf"));
    const Run r = run({"--render", path, "320003"});
    QCOMPARE(r.status, 0);
    const QString info = QString::fromLatin1(runTool(QStringLiteral("pdfinfo"), {path}));
    QVERIFY2(info.contains(QStringLiteral("88 x 85 pts")), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("GMaj")), qPrintable(info));
}

void tst_ChordRender::refused_data()
{
    QTest::addColumn<QStringList>("arguments"); // "FILE" stands for a path in the test's folder
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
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
    QTest::newRow("json with render") << QStringList {"--render", "FILE.svg", "--json", "x32010"}
                                      << 2 << "--json does not go with --render";
    QTest::newRow("bad fingering") << QStringList {"--render", "FILE.svg", "x3201"} << 2
                                   << "\"x3201\" gives 5 strings, not six";
    QTest::newRow("folder missing") << QStringList {"--render", "FILE/none/c.png", "x32010"} << 1
                                    << "No such file or directory";
}

void tst_ChordRender::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, err);
    arguments.replaceInStrings(QStringLiteral("FILE"), m_dir->filePath(QStringLiteral("chord")));
    const Run r = run(arguments);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    QVERIFY2(r.err.count('\n') <= 2, qPrintable(r.err));
    QCOMPARE(r.out, QString());
    QVERIFY(QDir(m_dir->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    tst_ChordRender test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chordrender.moc"
