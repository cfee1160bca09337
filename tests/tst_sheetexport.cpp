// Chord sheets as files, checked by other programs' readers: poppler for the PDF's pages, their
// size, text and what is drawn where, librsvg for the SVG, ImageMagick for PNG sizes. Also the
// file names of Export Diagrams..., an export that fails halfway, and the bounded read of sheet
// files.

#include "chordtext.h"
#include "diagramfiles.h"
#include "externaltool.h"
#include "sheetexport.h"
#include "sheetfile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const char *const Names[] = {"Am7", "C", "G/B", "Dsus4", "Em", "F#m7b5"};

SheetDrawing drawingOf(int count, const QString &title = QStringLiteral("Sheet Title"))
{
    SheetDrawing drawing;
    drawing.title = title;
    for (int i = 0; i < count; ++i) {
        ChordDiagram d;
        d.chord = fingeringFrom("x02010");
        d.name = QStringLiteral("%1%2").arg(QLatin1String(Names[i % 6])).arg(i);
        drawing.diagrams << d;
    }
    return drawing;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the middle of a diagram's nut lies, in the layout's units.
QPointF nutMiddle(const SheetLayout &layout, const SheetLayout::Placed &placed)
{
    return placed.frame.topLeft() + QPointF(47, 19.5) * layout.diagramScale;
}

bool dark(const QImage &picture, const QPointF &at)
{
    return qGray(picture.pixel(at.toPoint())) < 100;
}

// Nothing is drawn between the diagrams but the page's white.
bool white(const QImage &picture, const QPointF &at)
{
    return qGray(picture.pixel(at.toPoint())) > 240;
}

} // namespace

class tst_SheetExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pdfPages_data();
    void pdfPages();
    void pdfDrawsWhereLaidOut();
    void pngSizes_data();
    void pngSizes();
    void svgReadByLibrsvg();
    void svgWithControls();
    void tuningsPrinted();
    void refused_data();
    void refused();
    void diagramFileNames_data();
    void diagramFileNames();
    void diagramFilesStopAtFailure();
    void sheetFileRead_data();
    void sheetFileRead();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_SheetExport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_SheetExport::pdfPages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<Paper>("paper");
    QTest::addColumn<QString>("size"); // as pdfinfo gives it
    QTest::addColumn<int>("pages");
    QTest::newRow("24 in 4 columns, A4") << 24 << 4 << Paper::A4 << "595 x 842 pts (A4)" << 2;
    QTest::newRow("24 in 2 columns, A4") << 24 << 2 << Paper::A4 << "595 x 842 pts (A4)" << 4;
    QTest::newRow("24 in 1 column, Letter")
        << 24 << 1 << Paper::Letter << "612 x 792 pts (letter)" << 8;
    QTest::newRow("one diagram, 12 columns")
        << 1 << 12 << Paper::Letter << "612 x 792 pts (letter)" << 1;
}

// The grid flows on to more pages; every diagram is on one page once, in the sheet's order, the
// title heads the first page alone, and poppler finds each name on the page it was laid out on.
void tst_SheetExport::pdfPages()
{
    QFETCH(int, count);
    QFETCH(int, columns);
    QFETCH(Paper, paper);
    QFETCH(QString, size);
    QFETCH(int, pages);
    const SheetDrawing drawing = drawingOf(count);
    SheetExportChoice choice;
    choice.format = ImageFormat::Pdf;
    choice.columns = columns;
    choice.paper = paper;
    const SheetLayout layout = sheetLayout(drawing, choice);
    QCOMPARE(layout.pages.size(), pages);

    const QString path = m_dir->filePath(QStringLiteral("sheet.pdf"));
    QString reason;
    QVERIFY2(writeSheet(drawing, path, choice, &reason), qPrintable(reason));
    const QString info = QString::fromLatin1(runTool(QStringLiteral("pdfinfo"), {path}));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +%1\n").arg(pages))),
             qPrintable(info));
    QVERIFY2(info.contains(size), qPrintable(info));

    int next = 0;
    for (qsizetype p = 0; p < layout.pages.size(); ++p) {
        const SheetLayout::Page &page = layout.pages.at(p);
        QCOMPARE(page.title.isEmpty(), p > 0);
        QVERIFY(!page.diagrams.isEmpty());
        const QRectF printable = QRectF(QPointF(), layout.pageSize).adjusted(36, 36, -36, -36);
        const QString number = QString::number(p + 1);
        const QString text =
            QString::fromUtf8(runTool(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                                       path, QStringLiteral("-")}));
        QCOMPARE(text.contains(QStringLiteral("Sheet Title")), p == 0);
        for (const SheetLayout::Placed &placed : page.diagrams) {
            QCOMPARE(placed.diagram, next++);
            QVERIFY(printable.contains(placed.frame));
            QVERIFY2(text.contains(drawing.diagrams.at(placed.diagram).name), qPrintable(text));
        }
    }
    QCOMPARE(next, count);
}

// Drawn by poppler at 144 dpi, two pixels a point: the nut of every diagram where the layout put
// it on each page, and white paper between the diagrams and below the last.
void tst_SheetExport::pdfDrawsWhereLaidOut()
{
    const SheetDrawing drawing = drawingOf(10);
    SheetExportChoice choice;
    choice.format = ImageFormat::Pdf;
    choice.columns = 1;
    const SheetLayout layout = sheetLayout(drawing, choice);
    QVERIFY(layout.pages.size() >= 2);
    const QString path = m_dir->filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(writeSheet(drawing, path, choice));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"), path,
             m_dir->filePath("page")});
    for (qsizetype p = 0; p < layout.pages.size(); ++p) {
        const QString file = m_dir->filePath(QStringLiteral("page-%1.png").arg(p + 1));
        const QImage picture(file);
        QVERIFY2(!picture.isNull(), qPrintable(file));
        QCOMPARE(picture.size(), QSize(1190, 1684));
        for (const SheetLayout::Placed &placed : layout.pages.at(p).diagrams) {
            QVERIFY(dark(picture, nutMiddle(layout, placed) * 2));
            // Right of the diagram, in the page's margin.
            QVERIFY(
                white(picture, QPointF(placed.frame.right() + 10, placed.frame.center().y()) * 2));
        }
        const QRectF last = layout.pages.at(p).diagrams.back().frame;
        QVERIFY(white(picture, QPointF(last.center().x(), last.bottom() + 20) * 2));
    }
}

void tst_SheetExport::pngSizes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    // 16 pixels around and between the 88 x 85 diagrams, times the scale.
    QTest::newRow("5 in 4 columns") << 5 << 4 << 1.0 << "" << QSize(432, 218);
    QTest::newRow("5 in 4 columns, twice") << 5 << 4 << 2.0 << "" << QSize(864, 436);
    QTest::newRow("fewer than the columns: as wide as they are")
        << 2 << 6 << 1.0 << "" << QSize(224, 117);
    QTest::newRow("one column") << 3 << 1 << 1.0 << "" << QSize(120, 319);
}

void tst_SheetExport::pngSizes()
{
    QFETCH(int, count);
    QFETCH(int, columns);
    QFETCH(qreal, scale);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    SheetExportChoice choice;
    choice.format = ImageFormat::Png;
    choice.columns = columns;
    choice.scale = scale;
    const QString path = m_dir->filePath(QStringLiteral("sheet.png"));
    QString reason;
    QVERIFY2(writeSheet(drawingOf(count, title), path, choice, &reason), qPrintable(reason));
    const QString identified = QString::fromLatin1(runTool(
        QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%w %h"), path}));
    QCOMPARE(identified, QStringLiteral("%1 %2").arg(size.width()).arg(size.height()));

    // A title takes a line of its own above the grid, and the picture grows by it.
    choice.scale = 1;
    const QSize plain = sheetLayout(drawingOf(count, {}), choice).pageSize.toSize();
    const QSize titled = sheetLayout(drawingOf(count), choice).pageSize.toSize();
    QVERIFY(titled.height() > plain.height() + 18);
    QVERIFY(titled.width() >= plain.width());
}

// librsvg reads the SVG at the layout's size and finds the diagrams where they were laid out.
void tst_SheetExport::svgReadByLibrsvg()
{
    const SheetDrawing drawing = drawingOf(7);
    SheetExportChoice choice;
    choice.format = ImageFormat::Svg;
    choice.columns = 3;
    const SheetLayout layout = sheetLayout(drawing, choice);
    const QString path = m_dir->filePath(QStringLiteral("sheet.svg"));
    QVERIFY(writeSheet(drawing, path, choice));
    const QString png = m_dir->filePath(QStringLiteral("rsvg.png"));
    runTool(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), png, path});
    const QImage picture(png);
    QCOMPARE(picture.size(), layout.pageSize.toSize());
    QCOMPARE(layout.pages.front().diagrams.size(), 7);
    for (const SheetLayout::Placed &placed : layout.pages.front().diagrams)
        QVERIFY(dark(picture, nutMiddle(layout, placed)));
    // The row of two leaves the third column's place empty.
    const QRectF third = layout.pages.front().diagrams.at(2).frame;
    const QRectF seventh = layout.pages.front().diagrams.at(6).frame;
    QVERIFY(white(picture, QPointF(third.center().x(), seventh.center().y())));
    QVERIFY(contents(path).contains("Sheet Title"));
}

// Control characters in the title and the names, which XML forbids, stay out of the file, which
// an XML reader and librsvg read; the same sheet in more columns fits where one column is refused.
void tst_SheetExport::svgWithControls()
{
    SheetDrawing drawing = drawingOf(3, QStringLiteral("Song\u0001 \uFFFF<&>"));
    drawing.diagrams[1].name = QStringLiteral("A\u0001B\u007F");
    SheetExportChoice choice;
    choice.format = ImageFormat::Svg;
    const QString path = m_dir->filePath(QStringLiteral("controls.svg"));
    QVERIFY(writeSheet(drawing, path, choice));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString title;
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("title"))
            title = xml.readElementText();
        else if (xml.name() == QLatin1String("text"))
            texts << xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(title, QStringLiteral("Song <&>"));
    QVERIFY(texts.contains(QStringLiteral("Song <&>")));
    QVERIFY(texts.contains(QStringLiteral("AB")));
    runTool(QStringLiteral("rsvg-convert"),
            {QStringLiteral("-o"), m_dir->filePath(QStringLiteral("controls.png")), path});

    // 400 diagrams in one column are refused (see refused()); in four they are drawn.
    choice.columns = 4;
    QVERIFY(svgSheetFits(sheetLayout(drawingOf(400), choice)));
    QVERIFY(sheetFile(drawingOf(400), choice).has_value());
}

// A diagram in another tuning has its open notes under it, in every format; the rows make room
// for them, and a sheet in standard tuning has no such line.
void tst_SheetExport::tuningsPrinted()
{
    ChordSheet sheet;
    sheet.setTitle("Tuned");
    for (const char *rows : {"x32010", "000232", "022100"}) {
        SheetDiagram d;
        d.fingering = fingeringFrom(rows);
        sheet.add(d);
    }
    SheetDiagram dropD = sheet.at(1);
    dropD.tuning = {"D", "A", "D", "G", "B", "E"};
    QVERIFY(sheet.remove(1));
    sheet.insert(1, dropD);
    const SheetDrawing drawing = sheetDrawing(sheet);
    QCOMPARE(drawing.tunings, QStringList({"", "D A D G B E", ""}));

    SheetExportChoice choice;
    choice.format = ImageFormat::Png;
    choice.columns = 2;
    choice.scale = 1;
    const SheetLayout tuned = sheetLayout(drawing, choice);
    SheetDrawing standard = drawing;
    standard.tunings.clear();
    const SheetLayout plain = sheetLayout(standard, choice);
    QCOMPARE(plain.tuningSize, 0.0);
    // Two rows, each a line taller.
    QVERIFY(tuned.pageSize.height() >= plain.pageSize.height() + 2 * 11);
    QCOMPARE(tuned.pageSize.width(), plain.pageSize.width());
    const QRectF line = sheetTuningFrame(tuned, tuned.pages.front().diagrams.at(1).frame);
    QVERIFY(line.top() >= tuned.pages.front().diagrams.at(1).frame.bottom());
    QVERIFY(line.bottom() <= tuned.pages.front().diagrams.at(3 - 1).frame.top());

    // In the picture: ink in the line under the tuned diagram, none under the others.
    const QImage picture = sheetPicture(drawing, 2, 1);
    auto inked = [&](int index) {
        const QRect area = sheetTuningFrame(tuned, tuned.pages.front().diagrams.at(index).frame)
                               .toAlignedRect()
                               .intersected(picture.rect());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(picture.pixel(x, y)) < 128)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(inked(1));
    QVERIFY(!inked(0));
    QVERIFY(!inked(2));

    const QString pdf = m_dir->filePath(QStringLiteral("tuned.pdf"));
    choice.format = ImageFormat::Pdf;
    QVERIFY(writeSheet(drawing, pdf, choice));
    // (poppler does not see the blanks between Qt's glyphs)
    const QString text =
        QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    QVERIFY2(text.contains(QStringLiteral("DADGBE")), qPrintable(text));
    const QString svg = m_dir->filePath(QStringLiteral("tuned.svg"));
    choice.format = ImageFormat::Svg;
    QVERIFY(writeSheet(drawing, svg, choice));
    QVERIFY(contents(svg).contains(">D A D G B E<"));
}

void tst_SheetExport::refused_data()
{
    QTest::addColumn<ImageFormat>("format");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("no columns") << ImageFormat::Pdf << 0 << 1.0;
    QTest::newRow("13 columns") << ImageFormat::Svg << 13 << 1.0;
    QTest::newRow("scale 0.5") << ImageFormat::Png << 4 << 0.5;
    QTest::newRow("scale 11") << ImageFormat::Png << 4 << 11.0;
    QTest::newRow("a picture too large") << ImageFormat::Png << 1 << 10.0;
    QTest::newRow("an SVG taller than SVG readers draw") << ImageFormat::Svg << 1 << 1.0;
    QTest::newRow("BMP") << ImageFormat::Bmp << 4 << 1.0;
}

// Nothing is written, and the file that was there stays.
void tst_SheetExport::refused()
{
    QFETCH(ImageFormat, format);
    QFETCH(int, columns);
    QFETCH(qreal, scale);
    const QString path = m_dir->filePath(QStringLiteral("kept"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("before");
    file.close();
    SheetExportChoice choice {format, columns, scale, Paper::A4};
    QString reason;
    QVERIFY(!writeSheet(drawingOf(400), path, choice, &reason));
    QVERIFY(!reason.isEmpty());
    QCOMPARE(contents(path), "before");
}

void tst_SheetExport::diagramFileNames_data()
{
    QTest::addColumn<QString>("nameTemplate");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("files"); // empty: refused
    QTest::newRow("the template's example")
        << "Chord%name%.png" << QStringList {"Am7"} << QStringList {"ChordAm7.png"};
    QTest::newRow("slashes and duplicates")
        << "Chord%name%.svg" << QStringList {"G/B", "C", "G/B", "C", "C"}
        << QStringList {"ChordG_B.svg", "ChordC.svg", "ChordG_B_2.svg", "ChordC_2.svg",
                        "ChordC_3.svg"};
    QTest::newRow("duplicates in another case")
        << "%name%.pdf" << QStringList {"Cm", "CM"} << QStringList {"Cm.pdf", "CM_2.pdf"};
    QTest::newRow("no name, no placeholder")
        << "x%name%.BMP" << QStringList {"", ""} << QStringList {"x.BMP", "x_2.BMP"};
    QTest::newRow("a name that is itself numbered") << "%name%.png" << QStringList {"A_2", "A", "A"}
                                                    << QStringList {"A_2.png", "A.png", "A_3.png"};
    QTest::newRow("a folder in the template")
        << "sub/%name%.png" << QStringList {"A"} << QStringList();
    QTest::newRow("no format") << "%name%.jpg" << QStringList {"A"} << QStringList();
    QTest::newRow("an extension alone") << ".png" << QStringList {"A"} << QStringList();
}

void tst_SheetExport::diagramFileNames()
{
    QFETCH(QString, nameTemplate);
    QFETCH(QStringList, names);
    QFETCH(QStringList, files);
    QString reason;
    const auto made = ::diagramFileNames(nameTemplate, names, &reason);
    if (files.isEmpty()) {
        QVERIFY(!made);
        QVERIFY(reason.contains(nameTemplate));
        return;
    }
    QVERIFY2(made, qPrintable(reason));
    QCOMPARE(*made, files);
}

// A file that cannot be written ends the export there: the files before it are whole, none after
// it is written, and the result names the one that failed.
void tst_SheetExport::diagramFilesStopAtFailure()
{
    const QDir folder(m_dir->path());
    QVERIFY(folder.mkdir(QStringLiteral("ChordB.png"))); // a folder where the second file goes
    const SheetDrawing drawing = drawingOf(3);
    const QStringList files {"ChordA.png", "ChordB.png", "ChordC.png"};
    DiagramFilesResult result;
    QVERIFY(!writeDiagramFiles(drawing.diagrams, folder.path(), files, 176, result));
    QCOMPARE(result.written, 1);
    QCOMPARE(result.failedPath, folder.filePath(QStringLiteral("ChordB.png")));
    QVERIFY(!result.reason.isEmpty());
    QCOMPARE(QImage(folder.filePath(QStringLiteral("ChordA.png"))).size(), QSize(176, 170));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("ChordC.png"))));

    QVERIFY(folder.rmdir(QStringLiteral("ChordB.png")));
    QVERIFY(writeDiagramFiles(drawing.diagrams, folder.path(), files, 88, result));
    QCOMPARE(result.written, 3);
    QVERIFY(result.failedPath.isEmpty());
    for (const QString &file : files)
        QCOMPARE(QImage(folder.filePath(file)).size(), QSize(88, 85));
}

void tst_SheetExport::sheetFileRead_data()
{
    QTest::addColumn<QByteArray>("bytes"); // "-" for a folder, "" for no file
    QTest::addColumn<QString>("error"); // empty: read
    QTest::newRow("at the limit")
        << QByteArray("{define: C frets x 3 2 0 1 0}\n").leftJustified(int(MaxSheetFileSize), '\n')
        << "";
    QTest::newRow("a byte over it")
        << QByteArray(int(MaxSheetFileSize) + 1, '\n') << "larger than 1024 KiB";
    QTest::newRow("a zero byte") << QByteArray("{title: x}\n\0\n", 13) << "not a text file";
    QTest::newRow("a folder") << QByteArray("-") << "folder";
    QTest::newRow("no file") << QByteArray() << "No such file";
}

void tst_SheetExport::sheetFileRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const QString path = m_dir->filePath(QStringLiteral("song.cho"));
    if (bytes == "-") {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("song.cho")));
    } else if (!bytes.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    SheetReading reading;
    QString reason;
    const bool read = readSheetFile(path, reading, &reason);
    if (error.isEmpty()) {
        QVERIFY2(read, qPrintable(reason));
        QCOMPARE(reading.sheet.size(), 1u);
    } else {
        QVERIFY(!read);
        QVERIFY2(reason.contains(error, Qt::CaseInsensitive), qPrintable(reason));
    }

    // A sheet written there and read back.
    if (bytes.isEmpty()) {
        ChordSheet sheet;
        sheet.setTitle("Écrit");
        sheet.add(SheetDiagram {fingeringFrom("x32010"), StandardSheetTuning, "C", std::nullopt});
        QVERIFY(writeSheetFile(path, sheet, &reason));
        QVERIFY(readSheetFile(path, reading, &reason));
        QVERIFY(reading.sheet == sheet);
    }
}

QTEST_MAIN(tst_SheetExport)
#include "tst_sheetexport.moc"
