// Diagrams as files, checked by other programs' readers: ImageMagick for PNG, librsvg for SVG,
// poppler for PDF.

#include "chordtext.h"
#include "diagramexport.h"
#include "externaltool.h"
#include "imageexport.h"
#include "renderer.h"
#include "scratchmount.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// Diagrams are written into a fresh directory per test, then read back from disk by outside tools,
// a parser or a byte comparison. The pixel checks rest on one table of lines, gridLines, given at
// the size of the 88 x 85 picture; scaled carries it to larger sizes, and onGrid and gridProblem
// ask it which pixels must be black. Tests with a _data partner run once per row of its table.
// Failures recorded inside a helper do not end the calling test, so some tests ask for them before
// going on. The last tests turn to refusals: bad names and widths, and a disk that cannot take the
// write.
Q_DECLARE_METATYPE(std::optional<ImageFormat>)

namespace {

// The grid lines of the 88 x 85 picture in its pixels, inclusive: the nut, five fret lines and
// six strings.
QList<QRect> gridLines()
{
    // Both corners belong to a QRect made from two points, so the nut covers x 17 to 77 and y 19
    // to 20: 61 pixels by 2. Fret lines follow at y 32, 44, 56, 68 and 80, strings at x 17, 29,
    // 41, 53, 65 and 77.
    QList<QRect> lines {QRect(QPoint(17, 19), QPoint(77, 20))};
    for (int i = 0; i < 5; ++i)
        lines << QRect(QPoint(17, 32 + 12 * i), QPoint(77, 32 + 12 * i));
    for (int i = 0; i < 6; ++i)
        lines << QRect(QPoint(17 + 12 * i, 19), QPoint(17 + 12 * i, 80));
    return lines;
}

// A line of the 88 x 85 picture in a picture `factor` times as wide, its edges rounded.
QRect scaled(const QRect &line, qreal factor)
{
    // Since right() and bottom() name the last pixel inside, 1 is added to get the outer edge
    // before scaling and taken off again afterwards. At factor 4 the nut's x 17 to 77 becomes 68
    // to 311, and its y 19 to 20 becomes 76 to 83. Scaling the last pixel itself would give 308
    // and lose three columns.
    return QRect(
        QPoint(qRound(line.left() * factor), qRound(line.top() * factor)),
        QPoint(qRound((line.right() + 1) * factor) - 1, qRound((line.bottom() + 1) * factor) - 1));
}

bool onGrid(const QPoint &pixel, qreal factor)
{
    // Lines cross, so a pixel may lie in several of them; the first hit settles it.
    for (const QRect &line : gridLines()) {
        if (scaled(line, factor).contains(pixel))
            return true;
    }
    return false;
}

// Below the nut and inside the grid, where nothing but lines is drawn for a chord without discs:
// every pixel is black on a line and white off it. Gives the first pixel that is not.
QString gridProblem(const QImage &picture, qreal factor)
{
    // The area starts at y 21, just under the nut's last row, and reaches one column left of the
    // grid, three columns right of it and two rows below it, so a line that is too long or too
    // thick shows up as well.
    const QRect inside = scaled(QRect(QPoint(16, 21), QPoint(80, 82)), factor);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const int grey = qGray(picture.pixel(x, y));
            const bool line = onGrid({x, y}, factor);
            // The two limits leave a gap on purpose: a grey of 128 fails both on a line and off
            // it, so a blurred edge counts as a problem wherever it falls. An empty string means
            // that none was found.
            if (line ? grey > 40 : grey < 215)
                return QStringLiteral("pixel (%1, %2) is %3").arg(x).arg(y).arg(grey);
        }
    }
    return {};
}

ChordDiagram chord(const char *fingering, const char *name)
{
    // The text is read as UTF-8 up to its first zero byte, so names holding a null character or
    // half a surrogate pair cannot come through here.
    return {fingeringFrom(fingering), QString::fromUtf8(name)};
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that does not open gives the same empty array as an empty file; callers notice it
    // only when they compare the contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The pixels in which two pictures of the same size differ by more than a third of the range.
int clearlyDifferent(const QImage &a, const QImage &b)
{
    // The loops run over the size of a, so b must be at least as large. A difference of exactly
    // 85, a third of 255, is not counted yet.
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 85;
    }
    return count;
}

} // namespace

// Qt Test finds the private slots by name: init runs before each test function and each of its
// data rows, and a slot ending in _data fills the table for the slot named without that ending.
// Columns are fetched by name and type, so a QFETCH must match its addColumn in both.
class tst_DiagramExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void formatFromName_data();
    void formatFromName();
    void pngSizes_data();
    void pngSizes();
    void svgIsVector();
    void svgNameIsText();
    void controlsInName_data();
    void controlsInName();
    void pdfPage();
    void bmpAtAnyWidth();
    void refused_data();
    void refused();
    void saveFaults_data();
    void saveFaults();

private:
    // The default width of 352 is four times 88, the scale at which the SVG and PDF tests compare
    // pictures.
    QString write(const ChordDiagram &diagram, const QString &name, int width = 352);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_DiagramExport::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which deletes its folder. Tests
    // can therefore reuse a name such as chord.png without meeting the file of an earlier row.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString tst_DiagramExport::write(const ChordDiagram &diagram, const QString &name, int width)
{
    const QString path = m_dir->filePath(name);
    QString reason;
    // qFail records the failure but does not leave the caller, which still gets the path of a file
    // that may not exist.
    if (!writeDiagram(diagram, path, width, &reason))
        QTest::qFail(qPrintable(reason), __FILE__, __LINE__);
    return path;
}

void tst_DiagramExport::formatFromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<ImageFormat>>("format");
    QTest::newRow("png") << "a/ChordCMaj.png" << std::optional(ImageFormat::Png);
    QTest::newRow("capitals") << "CHORD.SVG" << std::optional(ImageFormat::Svg);
    QTest::newRow("pdf after other dots") << "C#_D-Maj.v2.pdf" << std::optional(ImageFormat::Pdf);
    QTest::newRow("bmp") << "x.Bmp" << std::optional(ImageFormat::Bmp);
    // The empty optional is spelled with its type because the value streamed into a row must have
    // the very type of its column.
    QTest::newRow("no extension") << "ChordCMaj" << std::optional<ImageFormat>();
    QTest::newRow("another picture format") << "chord.jpg" << std::optional<ImageFormat>();
    // Only the last part of the path counts: the dot in the folder's name must not be taken for
    // the start of an extension.
    QTest::newRow("a folder named like a format") << "x.png/chord" << std::optional<ImageFormat>();
}

void tst_DiagramExport::formatFromName()
{
    QFETCH(QString, name);
    QFETCH(std::optional<ImageFormat>, format);
    QCOMPARE(formatFromFileName(name), format);
    // Where a format was recognised, its extension must lead back to the name. fileExtension gives
    // it without the dot, and case is ignored for names such as CHORD.SVG.
    if (format)
        QVERIFY(name.endsWith(QLatin1Char('.') + fileExtension(*format), Qt::CaseInsensitive));
}

void tst_DiagramExport::pngSizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1x") << 88 << 85;
    QTest::newRow("2x") << 176 << 170;
    QTest::newRow("4x") << 352 << 340;
    QTest::newRow("8x") << 704 << 680;
    // A multiple of 8: no edge of the picture falls on half a pixel, which rounds either way.
    QTest::newRow("296 pixels wide") << 296 << 286;
}

void tst_DiagramExport::pngSizes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QCOMPARE(pictureHeight(width), height);
    // With every string muted there are no discs, which gridProblem requires.
    const ChordDiagram muted = chord("xxxxxx", "EMaj");
    const QString path = write(muted, QStringLiteral("chord.png"), width);

    // Every size prints as large as the 88 x 85 picture at 96 dpi.
    const QByteArray identified =
        runTool(QStringLiteral("identify"),
                {QStringLiteral("-units"), QStringLiteral("PixelsPerInch"),
                 QStringLiteral("-format"), QStringLiteral("%m %w %h %x"), path});
    const QStringList fields = QString::fromLatin1(identified).split(QLatin1Char(' '));
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields.mid(0, 3),
             (QStringList {"PNG", QString::number(width), QString::number(height)}));
    // The expected resolution grows with the width: 352 pixels need 96 * 352 / 88 = 384 dpi. A
    // margin is needed because PNG stores whole pixels per metre, so the value read back is
    // slightly off.
    QVERIFY2(qAbs(fields[3].toDouble() - 96.0 * width / 88) < 1, identified.constData());

    const QImage read = readByImageMagick(path);
    QCOMPARE(read.size(), QSize(width, height));
    const QString problem = gridProblem(read, width / 88.0);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Only at the basic size must the file match renderDiagram pixel for pixel; the other widths
    // are held to their size, resolution and grid.
    if (width == 88)
        QCOMPARE(read, renderDiagram(muted));
}

void tst_DiagramExport::svgIsVector()
{
    const ChordDiagram cMajor = chord("x32010", "CMaj");
    const QString path = write(cMajor, QStringLiteral("chord.svg"));
    const QString svg = QString::fromUtf8(contents(path));
    QVERIFY(!svg.contains(QStringLiteral("<image")));
    // One disc for each fretted string: x32010 has frets 3, 2 and 1, while the muted and open
    // strings get letters instead.
    QCOMPARE(svg.count(QRegularExpression(QStringLiteral("<(circle|ellipse)\\b"))), 3);
    QVERIFY(svg.count(QStringLiteral("<rect")) >= 12); // background, nut, 5 frets, 6 strings
    for (const char *text : {">CMaj</text>", ">X</text>", ">O</text>", ">1</text>"})
        QVERIFY2(svg.contains(QLatin1String(text)), text);

    // librsvg at four times the size against our own 4x picture.
    const QString rendered = m_dir->filePath(QStringLiteral("rsvg.png"));
    runTool(QStringLiteral("rsvg-convert"),
            {QStringLiteral("--zoom=4"), QStringLiteral("--background-color=white"),
             QStringLiteral("-o"), rendered, path});
    // Failures in write or while running the tool do not end this function, so it stops here
    // before reading a picture that may be missing.
    if (QTest::currentTestFailed())
        return;
    const QImage theirs = readByImageMagick(rendered);
    // Millimetres at 96 dpi, rounded up: maybe a row more.
    QVERIFY(theirs.width() >= 352 && theirs.width() <= 353);
    QVERIFY(theirs.height() >= 340 && theirs.height() <= 341);
    const QImage ours = diagramPicture(cMajor, 352);
    // Cutting off a possible extra row or column leaves 352 x 340 pixels, so both pictures can be
    // walked with the same coordinates.
    const QImage common = theirs.copy(ours.rect());

    int gridPixels = 0;
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            if (!onGrid({x, y}, 4))
                continue;
            ++gridPixels;
            // Our own picture is checked first: a grid pixel that is not black here means that
            // gridLines and the drawing disagree, not that librsvg drew it differently.
            QCOMPARE(qGray(ours.pixel(x, y)), 0);
            if (qGray(common.pixel(x, y)) > 40)
                QFAIL(qPrintable(QStringLiteral("grid pixel (%1, %2) is %3 in librsvg's picture")
                                     .arg(x)
                                     .arg(y)
                                     .arg(qGray(common.pixel(x, y)))));
        }
    }
    // Guards against a loop that compared next to nothing. The nut alone covers 244 x 8 = 1952
    // pixels at this scale, so passing 2000 takes more than the nut.
    QVERIFY(gridPixels > 2000);
    // Elsewhere the texts' own rasterisation differs at the edges of the glyphs.
    const int different = clearlyDifferent(ours, common);
    // One percent of the picture, 1196 of its 119680 pixels, may differ clearly.
    QVERIFY2(different < ours.width() * ours.height() / 100,
             qPrintable(QString::number(different)));
}

void tst_DiagramExport::svgNameIsText()
{
    // Names are the user's own text: nothing in one may break the file.
    const QString name = QStringLiteral("A<&>\"B'");
    const QString path = write({fingeringFrom("xxxxxx"), name}, QStringLiteral("odd.svg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString title, description;
    QStringList texts;
    // A parse error also ends the loop, so hasError must be asked afterwards; without that, a
    // broken file would look like one that merely lacks some elements. readElementText moves on to
    // the element's end and reports an error if it meets a nested element.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("title"))
            title = xml.readElementText();
        else if (xml.name() == QLatin1String("desc"))
            description = xml.readElementText();
        else if (xml.name() == QLatin1String("text"))
            texts << xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(title, name);
    QCOMPARE(description, name + QStringLiteral(", fingering xxxxxx"));
    QVERIFY(texts.contains(name));
    runTool(QStringLiteral("rsvg-convert"),
            {QStringLiteral("-o"), m_dir->filePath("odd.png"), path});

    // Without a name the title says what the file is.
    const QString unnamed = write(chord("x32010", ""), QStringLiteral("unnamed.svg"));
    QVERIFY(contents(unnamed).contains("<title>Chord diagram</title>"));
}

void tst_DiagramExport::controlsInName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("C0 control") << QStringLiteral("A\u0001B") << QStringLiteral("AB");
    // QStringLiteral keeps the length of the literal, so the null character is part of the name
    // and does not cut it short.
    QTest::newRow("every C0 control but blanks")
        << QStringLiteral("A\u0000\u0002\u0008\u000B\u000C\u001B\u001FB") << QStringLiteral("AB");
    QTest::newRow("tab and line breaks")
        << QStringLiteral("A\tB\nC\rD") << QStringLiteral("A B C D");
    QTest::newRow("DEL and C1 controls")
        << QStringLiteral("A\u007F\u0085\u009FB") << QStringLiteral("AB");
    QTest::newRow("U+FFFE and U+FFFF") << QStringLiteral("A\uFFFEB\uFFFF") << QStringLiteral("AB");
    // A literal cannot hold half a pair, so it is joined in as a QChar. It is replaced by U+FFFD,
    // whereas the controls above vanish without a trace.
    QTest::newRow("half a surrogate pair")
        << QStringLiteral("A") + QChar(0xD800) + QStringLiteral("B") << QStringLiteral("A\uFFFDB");
    QTest::newRow("kept: accents, a whole surrogate pair, U+FFFD")
        << QStringLiteral("Ré\U0001D11E\uFFFD♯") << QStringLiteral("Ré\U0001D11E\uFFFD♯");
    // Here nothing remains to draw, and the file must look as if no name had been given.
    QTest::newRow("nothing but controls") << QStringLiteral("\u0001\u0002") << QString();
}

void tst_DiagramExport::controlsInName()
{
    // Characters that XML 1.0 forbids make a file no SVG reader opens: the file leaves them out
    // (or writes blanks for tab and line breaks) and stays whole.
    QFETCH(QString, name);
    QFETCH(QString, drawn);
    struct Svg
    {
        QString title, description;
        QStringList texts;
        QString error;
    };
    // Shared by the written file and the drawing in memory, so that both lists of texts are
    // gathered in the same way. The error string stays empty when the whole document parsed.
    const auto read = [](const QByteArray &bytes) {
        Svg svg;
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("title"))
                svg.title = xml.readElementText();
            else if (xml.name() == QLatin1String("desc"))
                svg.description = xml.readElementText();
            else if (xml.name() == QLatin1String("text"))
                svg.texts << xml.readElementText();
        }
        svg.error = xml.errorString();
        return svg;
    };
    // The name goes in directly as a QString, not by way of chord, whose const char pointer would
    // end at the null character.
    const QString path = write({fingeringFrom("x32010"), name}, QStringLiteral("controls.svg"));
    const Svg svg = read(contents(path));
    QVERIFY2(svg.error.isEmpty(), qPrintable(svg.error));
    if (drawn.isEmpty()) {
        QCOMPARE(svg.title, QStringLiteral("Chord diagram"));
        QCOMPARE(svg.description, QStringLiteral("Fingering x32010"));
    } else {
        QCOMPARE(svg.title, drawn);
        QCOMPARE(svg.description, drawn + QStringLiteral(", fingering x32010"));
    }
    // The name follows the marks that the unnamed diagram has, in runs of one font each.
    const QStringList marks = read(diagramSvg({fingeringFrom("x32010"), QString()})).texts;
    QCOMPARE(svg.texts.mid(0, marks.size()), marks);
    // A name with signs from several fonts may be spread over several text elements, so the pieces
    // are joined before comparing. For a name of nothing but controls, no text may follow the
    // marks.
    QCOMPARE(svg.texts.mid(marks.size()).join(QString()), drawn);
    runTool(QStringLiteral("rsvg-convert"),
            {QStringLiteral("-o"), m_dir->filePath("controls.png"), path});

    // Copy as Vector puts the same drawing on the clipboard.
    QCOMPARE(diagramSvg({fingeringFrom("x32010"), name}), contents(path));
}

void tst_DiagramExport::pdfPage()
{
    const ChordDiagram cMajor = chord("x32010", "CMaj");
    const QString path = write(cMajor, QStringLiteral("chord.pdf"));
    const QString info = QString::fromLatin1(runTool(QStringLiteral("pdfinfo"), {path}));
    // The line break in the pattern keeps 10 or more pages from passing as 1, and an X after the
    // title from passing as CMaj below.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+88 x 85 pts"))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+CMaj\\n"))),
             qPrintable(info));

    // Text as text, its font embedded.
    const QString text = QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {path, "-"}));
    for (const char *word : {"CMaj", "X", "O", "1"})
        QVERIFY2(text.contains(QLatin1String(word)), qPrintable(text));
    const QString fonts = QString::fromLatin1(runTool(QStringLiteral("pdffonts"), {path}));
    QVERIFY2(fonts.contains(QRegularExpression(QStringLiteral("\\byes\\b"))), qPrintable(fonts));

    // At 288 dpi, four times the 88 x 85 picture, the page shows our 4x picture.
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("288"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), path, m_dir->filePath(QStringLiteral("page"))});
    if (QTest::currentTestFailed())
        return;
    const QImage page = readByImageMagick(m_dir->filePath(QStringLiteral("page.png")));
    QCOMPARE(page.size(), QSize(352, 340));
    const QImage ours = diagramPicture(cMajor, 352);
    for (const QRect &line : gridLines()) {
        // The two opposite corners are enough to reveal a line that is shifted or too short: for
        // the nut they are (68, 76) and (311, 83).
        const QRect drawn = scaled(line, 4);
        for (const QPoint corner : {drawn.topLeft(), drawn.bottomRight()})
            QVERIFY2(qGray(page.pixel(corner)) < 40,
                     qPrintable(QStringLiteral("%1, %2").arg(corner.x()).arg(corner.y())));
    }
    // The discs of strings 2, 3 and 5 in rows 3, 2 and 1.
    for (const QPoint centre : {QPoint(29, 50), QPoint(41, 38), QPoint(65, 26)}) {
        // One pixel becomes a block of 4 x 4, and adding 2 leads from its corner to its middle:
        // (29, 50) gives (118, 202). The steps of 10 to either side leave the string, which is
        // only 4 pixels wide, so they are black only if a disc is there.
        const QPoint middle = centre * 4 + QPoint(2, 2);
        for (const QPoint step : {QPoint(0, 0), QPoint(-10, 0), QPoint(10, 0), QPoint(0, 10)})
            QCOMPARE(qGray(page.pixel(middle + step)), 0);
    }
    QVERIFY(clearlyDifferent(ours, page) < ours.width() * ours.height() / 100);
}

void tst_DiagramExport::bmpAtAnyWidth()
{
    const ChordDiagram cMajor = chord("x32010", "CMaj");
    for (const int width : {88, 176}) {
        const QString path = write(cMajor, QStringLiteral("chord%1.bmp").arg(width), width);
        // The 88 pixels of the basic picture are 1320 twips at 15 per pixel, so dividing by the
        // width gives the scale: 15 for 88 and 7.5 for 176. The whole file is compared, header
        // included.
        QCOMPARE(contents(path), encodeBmp(renderDiagram(cMajor, 1320.0 / width)));
    }
}

void tst_DiagramExport::refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown extension") << "chord.gif" << 88 << ".png, .svg, .pdf or .bmp";
    QTest::newRow("no extension") << "chord" << 88 << ".png, .svg, .pdf or .bmp";
    // 87 and 4401 lie just outside the permitted range, so a limit moved outwards by one pixel
    // fails here.
    QTest::newRow("narrower than the picture") << "chord.png" << 87 << "88 to 4400 pixels, not 87";
    QTest::newRow("too wide") << "chord.bmp" << 4401 << "88 to 4400 pixels, not 4401";
}

void tst_DiagramExport::refused()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(QString, reason);
    QString why;
    QVERIFY(!writeDiagram(chord("x32010", "CMaj"), m_dir->filePath(name), width, &why));
    QVERIFY2(why.contains(reason), qPrintable(why));
    // Refusal must come without leaving a file behind. Hidden entries are included to catch a
    // temporary file with a leading dot, and the folder's own two dot entries are left out because
    // they would make it never empty.
    QVERIFY(QDir(m_dir->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

void tst_DiagramExport::saveFaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnly"); // else full
    QTest::addColumn<QString>("reason");
    // Three formats times two faults give six rows, since each format has to keep the old file on
    // its own.
    for (const char *name : {"chord.png", "chord.svg", "chord.pdf"}) {
        QTest::addRow("%s, read-only file system", name) << name << true << "Read-only file system";
        QTest::addRow("%s, full file system", name) << name << false << "No space left on device";
    }
}

// On a real file system that refuses the write: the reason comes back, and the file that was
// there keeps every byte, with nothing left beside it.
void tst_DiagramExport::saveFaults()
{
    QFETCH(QString, name);
    QFETCH(bool, readOnly);
    QFETCH(QString, reason);
    ScratchMount disk(64 * 1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    const QString path = disk.filePath(name);
    // The old file holds another chord than the one written later, so a replaced or half-written
    // file cannot pass for it. The optional may be dereferenced because each name in the table has
    // a known extension.
    const QByteArray old = diagramFile(chord("320003", "GMaj"), *formatFromFileName(name), 352);
    {
        // The block closes the file before the disk is changed: its buffered bytes must be written
        // out first, and a file system with a file open for writing cannot be made read-only.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    if (readOnly)
        QVERIFY(disk.makeReadOnly());
    else
        QVERIFY(disk.fill(QStringLiteral("filler"), 0));
    // Listed after the disk has been filled, so that the filler is among the names expected at the
    // end.
    const QStringList names = QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden);

    QString why;
    QVERIFY(!writeDiagram(chord("x32010", "CMaj"), path, 352, &why));
    // Compared whole, unlike in refused: the reason must be the system's message with nothing
    // added.
    QCOMPARE(why, reason);
    QCOMPARE(contents(path), old);
    QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden), names);
}

int main(int argc, char *argv[])
{
    // Drawing text needs the application object, so it is created before the test and outlives it.
    QGuiApplication app(argc, argv);
    tst_DiagramExport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_diagramexport.moc"
