// The song-sheet look and the left-handed mirror, as pictures and as SVG: presses land on the
// strings as drawn, the left-handed box is the right-handed one mirrored, the nut is thick only
// at fret 1, a barre is one bar, and an SVG keeps finger numbers as text and the barre as one path.

#include "chordtext.h"
#include "diagramexport.h"
#include "diagramlayout.h"
#include "diagrampainter.h"
#include "diagramstyle.h"
#include "renderer.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>

using namespace DiagramLayout;

namespace {

DiagramStyle styleOf(bool sheet, bool leftHanded,
                     DiagramStyle::FingerNumbers numbers = DiagramStyle::FingerNumbers::InDots)
{
    DiagramStyle style;
    style.look = sheet ? DiagramStyle::Look::SongSheet : DiagramStyle::Look::Classic;
    style.fingerNumbers = numbers;
    style.leftHanded = leftHanded;
    return style;
}

ChordDiagram diagram(const char *fingering, int topFret, const DiagramStyle &style)
{
    ChordDiagram d {fingeringFrom(fingering, static_cast<int16_t>(topFret)), QString()};
    d.style = style;
    return d;
}

bool dark(const QImage &picture, int x, int y)
{
    return qGray(picture.pixel(x, y)) < 128;
}

// The pixel column of a string's centre, and the pixel row of a fret row's centre.
int centreColumn(const DiagramGeometry &geometry, int string, qreal twipsPerPixel)
{
    return int((geometry.StringX[string] + LineMiddle) / twipsPerPixel);
}

int centreRow(const DiagramGeometry &geometry, int row, qreal twipsPerPixel)
{
    return int((geometry.FretY[row] + LineMiddle) / twipsPerPixel);
}

} // namespace

class tst_DiagramStyle : public QObject
{
    Q_OBJECT

private slots:
    void leftHandedPresses_data();
    void leftHandedPresses();
    void leftHandedIsMirrored_data();
    void leftHandedIsMirrored();
    void nutThickOnlyAtFretOne_data();
    void nutThickOnlyAtFretOne();
    void barreIsOneBar_data();
    void barreIsOneBar();
    void topFretLabel();
    void svgKeepsFingersAsTextAndTheBarreAsOnePath_data();
    void svgKeepsFingersAsTextAndTheBarreAsOnePath();
};

// A press on a drawn string line selects that string, in every style.
void tst_DiagramStyle::leftHandedPresses_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<bool>("leftHanded");
    for (const bool sheet : {false, true}) {
        for (const bool left : {false, true}) {
            QTest::addRow("%s%s", sheet ? "sheet" : "classic", left ? ", left-handed" : "")
                << sheet << left;
        }
    }
}

void tst_DiagramStyle::leftHandedPresses()
{
    QFETCH(bool, sheet);
    QFETCH(bool, leftHanded);
    const DiagramGeometry geometry = styledGeometry(StandardGeometry(), styleOf(sheet, leftHanded));
    const QImage picture = renderDiagram(diagram("xxxxxx", 1, styleOf(sheet, leftHanded)));
    // The string lines run down the picture's row just below the first fret line.
    const int row = centreRow(geometry, 2, TwipsPerPixel) - 3;
    QList<int> lines;
    for (int x = 0; x < picture.width(); ++x) {
        if (dark(picture, x, row))
            lines.append(x);
    }
    QCOMPARE(lines.size(), 6);
    for (int i = 0; i < 6; ++i) {
        const int string = leftHanded ? 6 - i : i + 1;
        const int16_t click = static_cast<int16_t>(lines[i] * TwipsPerPixel);
        QCOMPARE(SelectedString(geometry, click), string);
        // Half a string spacing aside still selects it; farther out than the outer strings, none.
        QCOMPARE(SelectedString(geometry, static_cast<int16_t>(click + 80)), string);
    }
    QCOMPARE(SelectedString(geometry, static_cast<int16_t>(lines.first() * TwipsPerPixel - 100)),
             0);
    QCOMPARE(SelectedString(geometry, static_cast<int16_t>(lines.last() * TwipsPerPixel + 100)), 0);
}

// The box and everything on it between the outer strings, from the nut to the last fret line:
// the texts lie outside it (fingers under the strings here, as numbers in the dots are text too).
void tst_DiagramStyle::leftHandedIsMirrored_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<QString>("fingering");
    QTest::addColumn<int>("topFret");
    QTest::addColumn<int>("scale");
    for (const int scale : {1, 4}) {
        for (const bool sheet : {false, true}) {
            const char *look = sheet ? "sheet" : "classic";
            QTest::addRow("%s F %dx", look, scale) << sheet << "133211" << 1 << scale;
            QTest::addRow("%s C %dx", look, scale) << sheet << "x32010" << 1 << scale;
            QTest::addRow("%s A at 5 %dx", look, scale) << sheet << "133211" << 5 << scale;
            QTest::addRow("%s G %dx", look, scale) << sheet << "320003" << 1 << scale;
        }
    }
}

void tst_DiagramStyle::leftHandedIsMirrored()
{
    QFETCH(bool, sheet);
    QFETCH(QString, fingering);
    QFETCH(int, topFret);
    QFETCH(int, scale);
    const qreal twipsPerPixel = qreal(TwipsPerPixel) / scale;
    const auto numbers = DiagramStyle::FingerNumbers::UnderStrings;
    const QByteArray text = fingering.toLatin1();
    const QImage right = renderDiagram(
        diagram(text.constData(), topFret, styleOf(sheet, false, numbers)), twipsPerPixel);
    const QImage left = renderDiagram(
        diagram(text.constData(), topFret, styleOf(sheet, true, numbers)), twipsPerPixel);

    const DiagramGeometry geometry = styledGeometry(StandardGeometry(), styleOf(sheet, false));
    const int firstColumn = int(geometry.StringX[1] / twipsPerPixel);
    const int lastColumn = int((geometry.StringX[6] + LineWidth) / twipsPerPixel) - 1;
    const int shift = sheet ? Sheet::ShiftRows : 0;
    const int firstRow = (Nut.firstRow + shift) * scale;
    const int lastRow = (GridLastRow + shift + 1) * scale - 1;
    const QRect box(QPoint(firstColumn, firstRow), QPoint(lastColumn, lastRow));
    const QImage rightBox = right.copy(box).convertToFormat(QImage::Format_RGB32);
    const QImage leftBox = left.copy(box).convertToFormat(QImage::Format_RGB32);
    const QImage mirrored = rightBox.mirrored(true, false);
    QCOMPARE(leftBox.size(), mirrored.size());
    // The rasteriser's coverage of a disc's edge may differ by a level of grey from its mirror.
    int worst = 0;
    for (int y = 0; y < leftBox.height(); ++y) {
        for (int x = 0; x < leftBox.width(); ++x)
            worst =
                std::max(worst, std::abs(qGray(leftBox.pixel(x, y)) - qGray(mirrored.pixel(x, y))));
    }
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
    // Not a symmetric picture compared with itself.
    QVERIFY(rightBox != rightBox.mirrored(true, false));
}

void tst_DiagramStyle::nutThickOnlyAtFretOne_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<int>("topFret");
    QTest::addColumn<int>("nutRows"); // in pixels of the 88 x 85 picture
    QTest::newRow("classic at 1") << false << 1 << 2;
    QTest::newRow("classic at 5 keeps its nut") << false << 5 << 2;
    QTest::newRow("sheet at 1") << true << 1 << 2;
    QTest::newRow("sheet at 2") << true << 2 << 1;
    QTest::newRow("sheet at 12") << true << 12 << 1;
}

void tst_DiagramStyle::nutThickOnlyAtFretOne()
{
    QFETCH(bool, sheet);
    QFETCH(int, topFret);
    QFETCH(int, nutRows);
    for (const int scale : {1, 4}) {
        const qreal twipsPerPixel = qreal(TwipsPerPixel) / scale;
        for (const bool left : {false, true}) {
            const DiagramStyle style = styleOf(sheet, left);
            const QImage picture = renderDiagram(diagram("000000", topFret, style), twipsPerPixel);
            const DiagramGeometry geometry = styledGeometry(StandardGeometry(), style);
            // Between strings 3 and 4, from above the box down to the first fret line.
            const int x = (centreColumn(geometry, 3, twipsPerPixel)
                           + centreColumn(geometry, 4, twipsPerPixel))
                / 2;
            int top = -1;
            int rows = 0;
            for (int y = 11 * scale; y < centreRow(geometry, 1, twipsPerPixel); ++y) {
                if (dark(picture, x, y)) {
                    if (top < 0)
                        top = y;
                    ++rows;
                }
            }
            QCOMPARE(rows, nutRows * scale);
            // The box's top stays where it is whatever the nut: only the nut's upper row goes.
            const int shift = sheet ? Sheet::ShiftRows : 0;
            QCOMPARE(top, (Nut.lastRow + shift - nutRows + 1) * scale);
        }
    }
}

// Along a row a little above the middle of the fret row, clear of the number inside: dark all
// the way from the first to the last string of the barre, and light somewhere between two strings
// pressed with fingers of their own.
void tst_DiagramStyle::barreIsOneBar_data()
{
    QTest::addColumn<QString>("fingering");
    QTest::addColumn<bool>("leftHanded");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("firstString");
    QTest::addColumn<int>("lastString");
    QTest::addColumn<bool>("bar");
    QTest::newRow("F across six strings") << "133211" << false << 1 << 1 << 6 << true;
    QTest::newRow("F left-handed") << "133211" << true << 1 << 1 << 6 << true;
    QTest::newRow("Bm across five") << "x24432" << false << 2 << 2 << 6 << true;
    QTest::newRow("Bm's fingers at row 4 are apart") << "x24432" << false << 4 << 3 << 4 << false;
    QTest::newRow("A, three fingers") << "x02220" << false << 2 << 3 << 5 << false;
}

void tst_DiagramStyle::barreIsOneBar()
{
    QFETCH(QString, fingering);
    QFETCH(bool, leftHanded);
    QFETCH(int, row);
    QFETCH(int, firstString);
    QFETCH(int, lastString);
    QFETCH(bool, bar);
    const QByteArray text = fingering.toLatin1();
    const qreal twipsPerPixel = TwipsPerPixel / 4.0;
    const DiagramStyle style = styleOf(true, leftHanded);
    const QImage picture = renderDiagram(diagram(text.constData(), 1, style), twipsPerPixel);
    const DiagramGeometry geometry = styledGeometry(StandardGeometry(), style);
    const int y = int((geometry.FretY[row] + LineMiddle - 0.8 * Sheet::DotRadius) / twipsPerPixel);
    const int from = std::min(centreColumn(geometry, firstString, twipsPerPixel),
                              centreColumn(geometry, lastString, twipsPerPixel));
    const int to = std::max(centreColumn(geometry, firstString, twipsPerPixel),
                            centreColumn(geometry, lastString, twipsPerPixel));
    int light = 0;
    for (int x = from; x <= to; ++x)
        light += dark(picture, x, y) ? 0 : 1;
    QCOMPARE(light == 0, bar);
    // Whole dots or a bar: the centre of every pressed string is dark.
    for (int s = firstString; s <= lastString; ++s)
        QVERIFY(dark(picture, centreColumn(geometry, s, twipsPerPixel), y));
}

// "5fr" beside the first row, left of the box's leftmost disc, in either hand; none at fret 1.
void tst_DiagramStyle::topFretLabel()
{
    const qreal twipsPerPixel = TwipsPerPixel / 4.0;
    for (const bool left : {false, true}) {
        const DiagramStyle style = styleOf(true, left);
        const DiagramGeometry geometry = styledGeometry(StandardGeometry(), style);
        const int boxLeft =
            int((std::min(geometry.StringX[1], geometry.StringX[6]) + LineMiddle - Sheet::DotRadius)
                / twipsPerPixel);
        const auto inkLeftOfBox = [&](int topFret) {
            const QImage picture = renderDiagram(diagram("xxxxxx", topFret, style), twipsPerPixel);
            QRect ink;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < boxLeft; ++x) {
                    if (dark(picture, x, y))
                        ink |= QRect(x, y, 1, 1);
                }
            }
            return ink;
        };
        QVERIFY(inkLeftOfBox(1).isNull());
        const QRect label = inkLeftOfBox(5);
        QVERIFY(!label.isNull());
        // Level with the first row, and wider than one digit: "5fr".
        const int middle = centreRow(geometry, 1, twipsPerPixel);
        QVERIFY2(label.top() < middle && label.bottom() > middle,
                 qPrintable(QString::number(label.top())));
        QVERIFY(label.width() > label.height());
        // Two digits still fit in the picture.
        const QRect wide = inkLeftOfBox(24);
        QVERIFY(wide.left() > 0);
        QVERIFY(wide.width() > label.width());
    }
}

void tst_DiagramStyle::svgKeepsFingersAsTextAndTheBarreAsOnePath_data()
{
    QTest::addColumn<bool>("under");
    QTest::addColumn<bool>("leftHanded");
    QTest::addColumn<QStringList>("texts"); // sorted
    QTest::newRow("in the dots: one number for the barre")
        << false << false << QStringList({"1", "2", "3", "4", "FMaj"});
    QTest::newRow("under the strings: one under every string")
        << true << false << QStringList({"1", "1", "1", "2", "3", "4", "FMaj"});
    QTest::newRow("under the strings, left-handed")
        << true << true << QStringList({"1", "1", "1", "2", "3", "4", "FMaj"});
}

void tst_DiagramStyle::svgKeepsFingersAsTextAndTheBarreAsOnePath()
{
    QFETCH(bool, under);
    QFETCH(bool, leftHanded);
    QFETCH(QStringList, texts);
    ChordDiagram f = diagram("133211", 1,
                             styleOf(true, leftHanded,
                                     under ? DiagramStyle::FingerNumbers::UnderStrings
                                           : DiagramStyle::FingerNumbers::InDots));
    f.name = QStringLiteral("FMaj");
    QXmlStreamReader xml(diagramSvg(f));
    QStringList written;
    QList<QRectF> paths;
    int circles = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("text")) {
            written.append(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
        } else if (xml.name() == QLatin1String("circle")
                   || xml.name() == QLatin1String("ellipse")) {
            ++circles;
        } else if (xml.name() == QLatin1String("path")) {
            // The outline's points, as x, y pairs of numbers.
            const QString d = xml.attributes().value(QLatin1String("d")).toString();
            QRectF box;
            const auto numbers = QRegularExpression(QStringLiteral("-?[0-9.]+")).globalMatch(d);
            QList<qreal> values;
            for (auto it = numbers; it.hasNext();)
                values.append(it.next().captured().toDouble());
            for (qsizetype i = 0; i + 1 < values.size(); i += 2)
                box |= QRectF(values[i], values[i + 1], 0.001, 0.001);
            paths.append(box);
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    written.sort();
    QCOMPARE(written, texts);
    QCOMPARE(circles, 3);
    QCOMPARE(paths.size(), 1);
    // From beyond string 1 to beyond string 6 (centres 20.5 and 80.5 pixels), around row 1.
    const DiagramGeometry geometry = styledGeometry(StandardGeometry(), f.style);
    const qreal first =
        (std::min(geometry.StringX[1], geometry.StringX[6]) + LineMiddle) / TwipsPerPixel;
    const qreal last =
        (std::max(geometry.StringX[1], geometry.StringX[6]) + LineMiddle) / TwipsPerPixel;
    const qreal row = (geometry.FretY[1] + LineMiddle) / TwipsPerPixel;
    QVERIFY(paths[0].left() < first && paths[0].right() > last);
    QVERIFY(paths[0].top() < row && paths[0].bottom() > row);
}

QTEST_MAIN(tst_DiagramStyle)
#include "tst_diagramstyle.moc"
