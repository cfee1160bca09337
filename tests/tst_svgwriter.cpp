// The SVG that Velvane writes itself, checked against the drawing Qt's own SVG generator makes of
// the same diagram: librsvg must draw both to the same pixels, within antialiasing. And a long
// SVG sheet streamed into its file holds exactly the bytes the sheet has in memory.

#include "chordtext.h"
#include "diagramexport.h"
#include "externaltool.h"
#include "sheetexport.h"
#include "svgwriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(ChordDiagram)

namespace {

// The diagram as Qt's SVG generator writes it, from the same drawing routine and placement.
QByteArray qtSvg(const ChordDiagram &diagram)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    const QSize size = diagramPixelSize(TwipsPerPixel);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(), size));
    svg.setResolution(96);
    QPainter painter(&svg);
    drawDiagram(painter, diagram, {QPointF(), 1440.0 / 96});
    painter.end();
    return bytes;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_SvgWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void drawnAsQtsGeneratorDraws_data();
    void drawnAsQtsGeneratorDraws();
    void streamedSheetIsTheSheet();
    void failedStreamLeavesTarget();

private:
    QByteArray rendered(const QByteArray &svg, const QString &name);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_SvgWriter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// librsvg's picture of an SVG at four times its size, as ImageMagick reads it.
QByteArray tst_SvgWriter::rendered(const QByteArray &svg, const QString &name)
{
    const QString path = m_dir->filePath(name + QStringLiteral(".svg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size())
        return {};
    file.close();
    const QString png = m_dir->filePath(name + QStringLiteral(".png"));
    runTool(QStringLiteral("rsvg-convert"),
            {QStringLiteral("--zoom=4"), QStringLiteral("--background-color=white"),
             QStringLiteral("-o"), png, path});
    const QImage picture = readByImageMagick(png).convertToFormat(QImage::Format_Grayscale8);
    return QByteArray(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes());
}

void tst_SvgWriter::drawnAsQtsGeneratorDraws_data()
{
    QTest::addColumn<ChordDiagram>("diagram");
    ChordDiagram classic {fingeringFrom("x32010"), QStringLiteral("CMaj")};
    QTest::newRow("classic C, named") << classic;
    QTest::newRow("classic, top fret 5, no name")
        << ChordDiagram {fingeringFrom("133211", 5), QString()};
    QTest::newRow("name with markup characters")
        << ChordDiagram {fingeringFrom("xxxxxx"), QStringLiteral("A<&>\"B'")};

    ChordDiagram barre {fingeringFrom("133211"), QStringLiteral("FMaj")};
    barre.style.look = DiagramStyle::Look::SongSheet;
    QTest::newRow("song sheet, barre, fingers in the dots") << barre;
    barre.style.fingerNumbers = DiagramStyle::FingerNumbers::UnderStrings;
    barre.style.leftHanded = true;
    QTest::newRow("song sheet, fingers under, left-handed") << barre;

    ChordDiagram capo {fingeringFrom("022100"), QStringLiteral("E")};
    capo.capo = 3;
    QTest::newRow("capo on fret 3") << capo;
    ChordDiagram uke {Fingering(), QStringLiteral("C")};
    uke.chord.SetStrings(4);
    uke.chord.Frets = {0, 0, 0, 0, 3};
    uke.instrument = findInstrument("ukulele");
    uke.geometry = StandardGeometry(4);
    QTest::newRow("ukulele") << uke;
}

void tst_SvgWriter::drawnAsQtsGeneratorDraws()
{
    QFETCH(ChordDiagram, diagram);
    const QByteArray ours = diagramSvg(diagram);
    QVERIFY(ours.startsWith("<?xml"));
    QVERIFY(ours.endsWith("</svg>\n"));
    const QByteArray theirs = rendered(qtSvg(diagram), QStringLiteral("qt"));
    const QByteArray mine = rendered(ours, QStringLiteral("ours"));
    QVERIFY(!theirs.isEmpty());
    QCOMPARE(mine.size(), theirs.size());
    // Within antialiasing: no pixel more than a quarter of the way from black to white apart.
    int differing = 0;
    for (qsizetype i = 0; i < mine.size(); ++i) {
        if (std::abs(int(uchar(mine[i])) - int(uchar(theirs[i]))) > 64)
            ++differing;
    }
    QCOMPARE(differing, 0);
}

// Hundreds of diagrams cross many of the writer's blocks on their way to the file; the file holds
// what the sheet's bytes in memory hold, and no temporary file stays beside it.
void tst_SvgWriter::streamedSheetIsTheSheet()
{
    SheetDrawing drawing;
    drawing.title = QStringLiteral("A long <sheet> & more");
    const char *const shapes[] = {"x32010", "320003", "x02210", "133211", "xx0232", "022000"};
    for (int i = 0; i < 400; ++i) {
        ChordDiagram d {fingeringFrom(shapes[i % 6]), QStringLiteral("C%1").arg(i)};
        drawing.diagrams << d;
        drawing.tunings << (i % 7 == 0 ? QStringLiteral("D A D G B E") : QString());
    }
    SheetExportChoice choice;
    choice.format = ImageFormat::Svg;
    choice.columns = 12;
    const std::optional<QByteArray> inMemory = sheetFile(drawing, choice);
    QVERIFY(inMemory && inMemory->size() > 4 * 65536);

    const QString path = m_dir->filePath(QStringLiteral("sheet.svg"));
    QString reason;
    QVERIFY2(writeSheet(drawing, path, choice, &reason), qPrintable(reason));
    QCOMPARE(contents(path), *inMemory);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("sheet.svg")});
    runTool(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), m_dir->filePath("s.png"), path});
}

// A sheet that cannot be written where it should go leaves what was there alone.
void tst_SvgWriter::failedStreamLeavesTarget()
{
    SheetDrawing drawing;
    drawing.diagrams << ChordDiagram {fingeringFrom("x32010"), QStringLiteral("C")};
    SheetExportChoice choice;
    choice.format = ImageFormat::Svg;
    QString reason;
    QVERIFY(!writeSheet(drawing, m_dir->filePath(QStringLiteral("missing/sheet.svg")), choice,
                        &reason));
    QVERIFY2(reason.contains(QStringLiteral("No such file")), qPrintable(reason));

    // Too tall for SVG readers: refused before the old file is touched.
    const QString path = m_dir->filePath(QStringLiteral("kept.svg"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    for (int i = 0; i < 400; ++i)
        drawing.diagrams << drawing.diagrams.front();
    choice.columns = 1;
    QVERIFY(!writeSheet(drawing, path, choice, &reason));
    QVERIFY2(reason.contains(QStringLiteral("SVG readers")), qPrintable(reason));
    QCOMPARE(contents(path), QByteArray("old"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("kept.svg")});
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    tst_SvgWriter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_svgwriter.moc"
