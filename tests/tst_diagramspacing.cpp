// Room between the parts of a diagram at print sizes: a dot on the first row never touches the top
// fret number, and the "O"/"X" marks keep clear of a name with descenders above them, in both
// looks, left-handed, at four times the size and on a sheet's picture. Each part's ink is found by
// drawing the diagram with and without it.

#include "chordsheet.h"
#include "chordtext.h"
#include "diagramlayout.h"
#include "diagrampainter.h"
#include "renderer.h"
#include "sheetexport.h"

#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <climits>

namespace {

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 255;
}

// The pixels where `with` differs from `without`, as the ink a part adds.
QImage added(const QImage &with, const QImage &without)
{
    QImage ink(with.size(), QImage::Format_Mono);
    ink.fill(0);
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y))
                ink.setPixel(x, y, 1);
        }
    }
    return ink;
}

// The fewest clear pixels between two inks along rows (across) or columns (down), where both
// have ink within one pixel of that line; INT_MAX when they never face each other.
int clearance(const QImage &a, const QImage &b, bool across)
{
    const int lines = across ? a.height() : a.width();
    const int length = across ? a.width() : a.height();
    const auto at = [&](const QImage &ink, int line, int i) {
        return across ? ink.pixelIndex(i, line) != 0 : ink.pixelIndex(line, i) != 0;
    };
    int fewest = INT_MAX;
    for (int line = 0; line < lines; ++line) {
        int lastA = -1;
        int firstB = INT_MAX;
        for (int near = std::max(0, line - 1); near <= std::min(lines - 1, line + 1); ++near) {
            for (int i = 0; i < length; ++i) {
                if (at(a, near, i))
                    lastA = std::max(lastA, i);
                if (at(b, near, i))
                    firstB = std::min(firstB, i);
            }
        }
        if (lastA >= 0 && firstB != INT_MAX)
            fewest = std::min(fewest, firstB - lastA - 1);
    }
    return fewest;
}

DiagramStyle styleOf(bool sheet, bool leftHanded)
{
    DiagramStyle style;
    style.look = sheet ? DiagramStyle::Look::SongSheet : DiagramStyle::Look::Classic;
    style.leftHanded = leftHanded;
    return style;
}

ChordDiagram diagram(const char *frets, const QString &name, int topFret, const DiagramStyle &style)
{
    ChordDiagram d {fingeringFrom(frets, static_cast<int16_t>(topFret)), name};
    d.style = style;
    return d;
}

// The clear pixels between the top fret number and a dot beside it on the first row: `with` has
// the dot, `without` not. The number is the ink left of the leftmost string's dot, below the nut.
int numberToDot(const QImage &with, const QImage &without, const DiagramStyle &style, int scale)
{
    const bool sheet = style.look == DiagramStyle::Look::SongSheet;
    const qreal twips = qreal(TwipsPerPixel) / scale;
    const DiagramGeometry geometry = styledGeometry(StandardGeometry(), style);
    const qreal radius = sheet ? DiagramLayout::Sheet::DotRadius : DiagramLayout::DotRadius;
    const int boxLeft = int(
        (std::min(geometry.StringX[1], geometry.StringX[6]) + DiagramLayout::LineMiddle - radius)
        / twips);
    const int nutRow = (DiagramLayout::Nut.firstRow + (sheet ? -3 : 0)) * scale;
    QImage number(without.size(), QImage::Format_Mono);
    number.fill(0);
    for (int y = nutRow; y < without.height(); ++y) {
        for (int x = 0; x < boxLeft; ++x) {
            if (isInk(without.pixel(x, y)))
                number.setPixel(x, y, 1);
        }
    }
    return clearance(number, added(with, without), true);
}

} // namespace

class tst_DiagramSpacing : public QObject
{
    Q_OBJECT

private slots:
    void dotClearOfTheTopFret_data();
    void dotClearOfTheTopFret();
    void marksClearOfTheName_data();
    void marksClearOfTheName();
    void clearOnTheSheetsPicture();
};

void tst_DiagramSpacing::dotClearOfTheTopFret_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<bool>("leftHanded");
    QTest::addColumn<int>("topFret");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("room"); // clear pixels at least
    for (const int scale : {2, 4}) {
        for (const bool sheet : {false, true}) {
            for (const bool left : {false, true}) {
                for (const int top : {5, 12}) {
                    // A pixel of the 88 x 85 picture; half of one for the classic look's two
                    // digits, which fill its margin.
                    const int room = !sheet && top >= 10 ? scale / 2 : scale;
                    QTest::addRow("%s%s %d at %dx", sheet ? "sheet" : "classic",
                                  left ? " left-handed" : "", top, scale)
                        << sheet << left << top << scale << room;
                }
            }
        }
    }
    // The song sheet has no 88 x 85 picture of its own to keep.
    QTest::newRow("sheet 1x") << true << false << 5 << 1 << 1;
    QTest::newRow("sheet 1x two digits") << true << false << 24 << 1 << 1;
}

void tst_DiagramSpacing::dotClearOfTheTopFret()
{
    QFETCH(bool, sheet);
    QFETCH(bool, leftHanded);
    QFETCH(int, topFret);
    QFETCH(int, scale);
    QFETCH(int, room);
    const qreal twips = qreal(TwipsPerPixel) / scale;
    const DiagramStyle style = styleOf(sheet, leftHanded);
    // The string drawn next to the number: string 1, or string 6 left-handed.
    const char *dot = leftHanded ? "xxxxx1" : "1xxxxx";
    const int gap = numberToDot(renderDiagram(diagram(dot, QString(), topFret, style), twips),
                                renderDiagram(diagram("xxxxxx", QString(), topFret, style), twips),
                                style, scale);
    QVERIFY2(gap != INT_MAX, "the number is not level with the dot");
    QVERIFY2(gap >= room, qPrintable(QStringLiteral("%1 pixels").arg(gap)));
}

void tst_DiagramSpacing::marksClearOfTheName_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<bool>("leftHanded");
    QTest::addColumn<int>("scale");
    for (const int scale : {2, 4}) {
        for (const bool sheet : {false, true}) {
            for (const bool left : {false, true}) {
                QTest::addRow("%s%s at %dx", sheet ? "sheet" : "classic",
                              left ? " left-handed" : "", scale)
                    << sheet << left << scale;
            }
        }
    }
    // At 1x the song sheet's 16 rows above the nut hold the name, its descenders and the marks
    // with none to spare; the classic 88 x 85 picture keeps its places.
}

// Names reaching over every string, with the glyphs that reach lowest: j, g, y, p and brackets.
void tst_DiagramSpacing::marksClearOfTheName()
{
    QFETCH(bool, sheet);
    QFETCH(bool, leftHanded);
    QFETCH(int, scale);
    const qreal twips = qreal(TwipsPerPixel) / scale;
    const DiagramStyle style = styleOf(sheet, leftHanded);
    for (const char *frets : {"x0x0x0", "0x0x0x"}) {
        for (const QString &name :
             {QStringLiteral("Gmaj7(#11)/F#"), QStringLiteral("Gjgjgjgjgjgjgj"),
              QStringLiteral("(y)(p)(q)(y)(p)(q)")}) {
            const QImage named = renderDiagram(diagram(frets, name, 1, style), twips);
            const QImage plain = renderDiagram(diagram(frets, QString(), 1, style), twips);
            const QImage empty = renderDiagram(diagram("111111", QString(), 1, style), twips);
            // The marks: ink above the nut that a box without them lacks.
            const int nutRow = (DiagramLayout::Nut.firstRow + (sheet ? -3 : 0)) * scale;
            QImage marks = added(plain.copy(0, 0, plain.width(), nutRow),
                                 empty.copy(0, 0, plain.width(), nutRow));
            marks = marks.copy(0, 0, named.width(), named.height());
            const int gap = clearance(added(named, plain), marks, false);
            QVERIFY2(gap != INT_MAX, "no mark under the name");
            // Half a pixel of the 88 x 85 picture: the 7-point marks (5 in the song sheet) and
            // the 8-point name's descenders share the rows above the nut.
            QVERIFY2(
                gap >= scale / 2,
                qPrintable(QStringLiteral("%1 under %2: %3 pixels").arg(frets, name).arg(gap)));
        }
    }
}

// A sheet's PNG, classic diagrams at twice the size by default: the same room there.
void tst_DiagramSpacing::clearOnTheSheetsPicture()
{
    SheetDrawing drawing;
    drawing.diagrams << diagram("1x0x0x", QStringLiteral("Gmaj7(#11)"), 5, {})
                     << diagram("xxxxxx", QStringLiteral("Gmaj7(#11)"), 5, {})
                     << diagram("1x0x0x", QString(), 5, {}) << diagram("111111", QString(), 5, {});
    const SheetExportChoice choice;
    const QImage page = sheetPicture(drawing, choice.columns, choice.scale);
    QVERIFY(!page.isNull());
    const QList<SheetLayout::Placed> placed =
        sheetLayout(drawing, {ImageFormat::Png, choice.columns, choice.scale})
            .pages.constFirst()
            .diagrams;
    QCOMPARE(placed.size(), 4);
    QImage cut[4];
    for (int i = 0; i < 4; ++i)
        cut[placed[i].diagram] = page.copy(placed[i].frame.toAlignedRect());
    const int scale = int(choice.scale);

    const int dotGap = numberToDot(cut[0], cut[1], {}, scale);
    QVERIFY2(dotGap != INT_MAX && dotGap >= scale, qPrintable(QString::number(dotGap)));

    // The name is what the first diagram has over the third; the marks, what the third has above
    // the nut over the fourth.
    const int nutRow = DiagramLayout::Nut.firstRow * scale;
    QImage marks = added(cut[2], cut[3]);
    for (int y = nutRow; y < marks.height(); ++y) {
        for (int x = 0; x < marks.width(); ++x)
            marks.setPixel(x, y, 0);
    }
    const int markGap = clearance(added(cut[0], cut[2]), marks, false);
    QVERIFY2(markGap != INT_MAX && markGap >= scale, qPrintable(QString::number(markGap)));
}

QTEST_MAIN(tst_DiagramSpacing)
#include "tst_diagramspacing.moc"
