// The drawing routine as other outputs use it: placed anywhere on a larger device, fitted into a
// frame, drawn outside the application's thread, and with its text rules at larger scales.

#include "chordtext.h"
#include "diagramlayout.h"
#include "diagrampainter.h"
#include "diagramstyle.h"
#include "renderer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>

#include <thread>

namespace {

ChordDiagram diagram(const char *fingering, const char *name, int topFret = 1)
{
    return {fingeringFrom(fingering, static_cast<int16_t>(topFret)), QString::fromUtf8(name)};
}

// The bounding box of the pixels darker than white in `area`.
QRect inkBox(const QImage &picture, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(picture.pixel(x, y)) < 255)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

class tst_DiagramPainter : public QObject
{
    Q_OBJECT

private slots:
    void placedOnALargerDevice_data();
    void placedOnALargerDevice();
    void fitIntoFrame_data();
    void fitIntoFrame();
    void sameOutsideTheApplicationThread();
    void textAtLargerScales();
    void sheetDotsApartOnManyStrings_data();
    void sheetDotsApartOnManyStrings();
};

void tst_DiagramPainter::placedOnALargerDevice_data()
{
    QTest::addColumn<qreal>("twipsPerPixel");
    QTest::addColumn<QPointF>("corner");
    QTest::addColumn<QPoint>("expectedCorner"); // whole pixels
    QTest::newRow("1x at the origin") << 15.0 << QPointF(0, 0) << QPoint(0, 0);
    QTest::newRow("1x elsewhere") << 15.0 << QPointF(31, 17) << QPoint(31, 17);
    QTest::newRow("1x, a corner between pixels") << 15.0 << QPointF(30.6, 17.2) << QPoint(31, 17);
    QTest::newRow("2x elsewhere") << 7.5 << QPointF(5, 40) << QPoint(5, 40);
    QTest::newRow("300 pixels wide") << 4.4 << QPointF(3, 2) << QPoint(3, 2);
}

void tst_DiagramPainter::placedOnALargerDevice()
{
    QFETCH(qreal, twipsPerPixel);
    QFETCH(QPointF, corner);
    QFETCH(QPoint, expectedCorner);
    const ChordDiagram chord = diagram("x32010", "CMaj");
    const QImage alone = renderDiagram(chord, twipsPerPixel);

    // A page of other colour: the diagram covers its own rectangle and nothing else.
    QImage page(alone.size() + QSize(80, 60), QImage::Format_RGB32);
    page.fill(Qt::red);
    QPainter painter(&page);
    painter.setFont(QFont(QStringLiteral("Liberation Serif"), 30));
    painter.setPen(Qt::blue);
    drawDiagram(painter, chord, {corner, twipsPerPixel});
    // The painter is handed back as it came.
    QCOMPARE(painter.pen().color(), QColor(Qt::blue));
    QCOMPARE(painter.font().family(), QStringLiteral("Liberation Serif"));
    painter.end();

    const QRect placed(expectedCorner, alone.size());
    QCOMPARE(page.copy(placed), alone);
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (!placed.contains(x, y) && page.pixel(x, y) != qRgb(255, 0, 0))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) outside").arg(x).arg(y)));
        }
    }
}

void tst_DiagramPainter::fitIntoFrame_data()
{
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<qreal>("twipsPerUnit");
    QTest::addColumn<QPointF>("corner");
    QTest::newRow("exactly the picture") << QRectF(0, 0, 88, 85) << 15.0 << QPointF(0, 0);
    QTest::newRow("wide: the height decides, centred across")
        << QRectF(10, 20, 400, 170) << 7.5 << QPointF(10 + (400 - 176) / 2.0, 20);
    QTest::newRow("tall: the width decides, centred down")
        << QRectF(0, 0, 352, 1000) << 3.75 << QPointF(0, (1000 - 340) / 2.0);
}

void tst_DiagramPainter::fitIntoFrame()
{
    QFETCH(QRectF, frame);
    QFETCH(qreal, twipsPerUnit);
    QFETCH(QPointF, corner);
    const DiagramPlacement placement = fitDiagram(frame);
    QCOMPARE(placement.twipsPerUnit, twipsPerUnit);
    QCOMPARE(placement.topLeft, corner);
}

void tst_DiagramPainter::sameOutsideTheApplicationThread()
{
    // The 88 x 85 picture is drawn from kept fonts and stamps in the application's thread and
    // afresh in any other: both must give the same pixels.
    const ChordDiagram chords[] = {
        diagram("x32010", "CMaj"),
        diagram("133211", "C#/D-m7", 10),
        diagram("xxxxxx", ""),
        diagram("0x5x0x", "G#/A-7A5", 24),
    };
    for (const qreal twipsPerPixel : {15.0, 7.5}) {
        for (const ChordDiagram &chord : chords) {
            QImage elsewhere;
            std::thread worker([&] { elsewhere = renderDiagram(chord, twipsPerPixel); });
            worker.join();
            QCOMPARE(elsewhere, renderDiagram(chord, twipsPerPixel));
        }
    }
}

void tst_DiagramPainter::textAtLargerScales()
{
    const ChordDiagram chord = diagram("xxxxxx", "EEE");
    const QImage small = renderDiagram(chord, TwipsPerPixel);
    const QImage large = renderDiagram(chord, TwipsPerPixel / 4.0);
    const QRect nameArea(0, 0, 88, 10);
    const QRect smallBox = inkBox(small, nameArea);
    const QRect largeBox = inkBox(large, QRect(nameArea.topLeft() * 4, nameArea.size() * 4));

    // The picture's text is black and white; larger ones have grey edges.
    auto greys = [](const QImage &picture, const QRect &box) {
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const int grey = qGray(picture.pixel(x, y));
                count += grey > 0 && grey < 255;
            }
        }
        return count;
    };
    QCOMPARE(greys(small, smallBox), 0);
    QVERIFY(greys(large, largeBox) > 0);

    // The capitals' top where the picture has it, scaled, and their top and bottom strokes
    // (E's arms) sharp: whole black rows, no grey row above or below them.
    QCOMPARE(largeBox.top(), smallBox.top() * 4);
    for (const int row : {largeBox.top(), largeBox.bottom()}) {
        int black = 0;
        for (int x = largeBox.left(); x <= largeBox.right(); ++x)
            black += qGray(large.pixel(x, row)) == 0;
        QVERIFY2(black >= largeBox.width() / 2, qPrintable(QStringLiteral("row %1").arg(row)));
    }
    // As tall as 8 points are at that size: capitals about 0.7 of 42 2/3 pixels.
    QVERIFY(qAbs(largeBox.height() - 0.7 * 160 / 3.75) <= 2);
}

// In the song-sheet look, dots on neighbouring strings in one row stay apart however close the
// strings lie: on the row through their centres, light pixels separate them.
void tst_DiagramPainter::sheetDotsApartOnManyStrings_data()
{
    QTest::addColumn<int>("strings");
    for (int strings : {4, 6, 7, 8})
        QTest::newRow(qPrintable(QStringLiteral("%1 strings").arg(strings))) << strings;
}

void tst_DiagramPainter::sheetDotsApartOnManyStrings()
{
    QFETCH(int, strings);
    ChordDiagram diagram;
    diagram.chord.SetStrings(int16_t(strings));
    diagram.chord.ClearFrets();
    diagram.geometry = StandardGeometry(strings);
    diagram.style.look = DiagramStyle::Look::SongSheet;
    diagram.style.fingerNumbers = DiagramStyle::FingerNumbers::UnderStrings; // dots all black
    diagram.fingers = FingerChoices(strings, NotChosen);
    // Strings 2 and 3 in row 2, each with its own finger, so no barre joins them.
    diagram.chord.Frets[2] = diagram.chord.Frets[3] = 2;
    diagram.fingers[1] = '1';
    diagram.fingers[2] = '2';
    const qreal scale = 4;
    const QImage picture = renderDiagram(diagram, TwipsPerPixel / scale);
    const DiagramGeometry shown = styledGeometry(diagram.geometry, diagram.style);
    const double middle = DiagramLayout::LineMiddle;
    const int y = qRound((shown.FretY[2] + middle) * scale / TwipsPerPixel);
    const int from = qRound((shown.StringX[2] + middle) * scale / TwipsPerPixel);
    const int to = qRound((shown.StringX[3] + middle) * scale / TwipsPerPixel);
    int light = 0;
    for (int x = from; x <= to; ++x)
        light += qGray(picture.pixel(x, y)) > 192;
    QVERIFY2(light >= 2, qPrintable(QStringLiteral("%1 light pixels").arg(light)));
    QVERIFY(qGray(picture.pixel(from, y)) < 64);
    QVERIFY(qGray(picture.pixel(to, y)) < 64);
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    tst_DiagramPainter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_diagrampainter.moc"
