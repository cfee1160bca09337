// The View menu through the real main window: the styles it offers, the diagram picChord shows in
// each while Copy's 88 x 85 picture stays classic, and presses and the focus cell landing on the
// strings as they are drawn, left-handed too. The fingers shown come from the hand model, so
// partial barres (x35555, the A shape 1 3 3 3 1) get numbers in the window, its vector copy and the
// sheet.

#include "application.h"
#include "diagramexport.h"
#include "diagrampress.h"
#include "diagramstyle.h"
#include "edithistory.h"
#include "fingeringtext.h"
#include "focuscell.h"
#include "frmmain.h"
#include "picchord.h"
#include "renderer.h"
#include "sheetexport.h"
#include "sheetmodel.h"
#include "sheetwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

class tst_DiagramView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menu();
    void showsTheStyleCopiesTheClassicPicture();
    void pressesLandOnTheDrawnStrings_data();
    void pressesLandOnTheDrawnStrings();
    void focusCellFollowsTheMirror();
    void copyAsVectorInTheStyle();
    void fingersFromTheHandModel_data();
    void fingersFromTheHandModel();
    void aChoiceKeepsTheHandModelElsewhere();

private:
    QAction *item(const char *name) const
    {
        auto *action = w->findChild<QAction *>(QString::fromLatin1(name));
        if (!action)
            qFatal("no action %s", name);
        return action;
    }
    // What picChord puts on the screen.
    QImage onScreen() const
    {
        return w->picChord->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void choose(const char *name) { item(name)->trigger(); }

    std::unique_ptr<frmMain> w;
};

void tst_DiagramView::init()
{
    w = std::make_unique<frmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
}

void tst_DiagramView::cleanup()
{
    w.reset();
}

void tst_DiagramView::menu()
{
    const QList<QAction *> bar = w->menuBar()->actions();
    QCOMPARE(bar.size(), 6);
    QCOMPARE(bar[4]->text(), "&View");
    QCOMPARE(bar[5]->menu(), w->mnuHelp);

    auto *styles = w->findChild<QMenu *>("mnuDiagramStyle");
    QVERIFY(styles);
    QStringList captions;
    for (QAction *action : styles->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text().remove('&'));
    QCOMPARE(captions,
             QStringList({"Classic", "Song Sheet", "-", "Finger Numbers in Dots",
                          "Finger Numbers under Strings"}));
    QCOMPARE(item("mnuLeftHanded")->text().remove('&'), "Left-Handed");

    // Classic by default; where the numbers go counts in Song Sheet alone.
    QVERIFY(item("mnuStyleClassic")->isChecked());
    QVERIFY(!item("mnuLeftHanded")->isChecked());
    QVERIFY(!item("mnuFingersUnder")->isEnabled());
    choose("mnuStyleSheet");
    QVERIFY(!item("mnuStyleClassic")->isChecked());
    QVERIFY(item("mnuFingersUnder")->isEnabled());
    choose("mnuFingersUnder");
    QVERIFY(!item("mnuFingersInDots")->isChecked());
    QCOMPARE(w->picChord->diagram().style.fingerNumbers, DiagramStyle::FingerNumbers::UnderStrings);
    choose("mnuStyleClassic");
    QVERIFY(!item("mnuFingersUnder")->isEnabled());
}

void tst_DiagramView::showsTheStyleCopiesTheClassicPicture()
{
    for (const QPoint pixel : {QPoint(29, 50), QPoint(41, 38), QPoint(65, 26)})
        QTest::mouseClick(w->picChord, Qt::LeftButton, {}, pixel);
    QCOMPARE(w->ChordName, "CMaj");
    const QImage classic = w->picChord->image();
    QCOMPARE(onScreen(), classic);
    const int steps = w->History->stack().count();

    choose("mnuStyleSheet");
    choose("mnuLeftHanded");
    choose("mnuFingersUnder");
    const ChordDiagram shown = w->picChord->diagram();
    QCOMPARE(shown.style.look, DiagramStyle::Look::SongSheet);
    QVERIFY(shown.style.leftHanded);
    QCOMPARE(shown.name, "CMaj");
    // On screen the style at the logical size; Copy and Save keep the classic picture.
    QCOMPARE(onScreen(), renderDiagram(shown));
    QVERIFY(onScreen() != classic);
    QCOMPARE(w->picChord->image(), classic);
    // A style is no edit.
    QCOMPARE(w->History->stack().count(), steps);

    // A finger chosen shows at once (the press left the cell on string 5).
    const QImage before = onScreen();
    QTest::keyClick(w->picChord, Qt::Key_4);
    QCOMPARE(w->picChord->diagram().fingers[4], '4');
    // The key shows the focus cell over the diagram: paint its square out of both.
    const auto withoutCell = [this](QImage image) {
        QPainter painter(&image);
        painter.fillRect(w->picChordCell->cellRect(), Qt::magenta);
        return image;
    };
    QCOMPARE(withoutCell(onScreen()), withoutCell(renderDiagram(w->picChord->diagram())));
    QVERIFY(withoutCell(onScreen()) != withoutCell(before));
    QCOMPARE(w->picChord->image(), classic);

    choose("mnuStyleClassic");
    choose("mnuLeftHanded");
    QCOMPARE(withoutCell(onScreen()), withoutCell(classic));
}

// A click on the pixel where string s crosses row r, as drawn in each style.
void tst_DiagramView::pressesLandOnTheDrawnStrings_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<bool>("leftHanded");
    QTest::newRow("classic") << false << false;
    QTest::newRow("classic left-handed") << false << true;
    QTest::newRow("song sheet") << true << false;
    QTest::newRow("song sheet left-handed") << true << true;
}

void tst_DiagramView::pressesLandOnTheDrawnStrings()
{
    QFETCH(bool, sheet);
    QFETCH(bool, leftHanded);
    if (sheet)
        choose("mnuStyleSheet");
    if (leftHanded)
        choose("mnuLeftHanded");
    // Where the empty box draws its string lines, left to right, on a row inside row 3.
    QTest::keyClick(w->picChord, Qt::Key_Delete);
    const QImage empty = onScreen();
    const int probe = sheet ? 47 : 50;
    QList<int> lines;
    for (int x = 0; x < empty.width(); ++x) {
        if (qGray(empty.pixel(x, probe)) < 128)
            lines.append(x);
    }
    QCOMPARE(lines.size(), 6);

    // Strings 1 to 6 at rows 1 to 5 and back to 1: 123451.
    const QList<int> rows {1, 2, 3, 4, 5, 1};
    const int rowPixel[6] = {0, 26, 38, 50, 62, 74};
    for (int i = 0; i < 6; ++i) {
        const int string = leftHanded ? 6 - i : i + 1;
        const int row = rows[string - 1];
        QTest::mouseClick(w->picChord, Qt::LeftButton, {},
                          QPoint(lines[i], rowPixel[row] - (sheet ? 3 : 0)));
    }
    for (int s = 1; s <= 6; ++s)
        QCOMPARE(w->Chord.Frets[s], rows[s - 1]);
    // Every disc lies on its string as drawn: the pixel clicked is dark.
    const QImage drawn = onScreen();
    for (int i = 0; i < 6; ++i) {
        const int string = leftHanded ? 6 - i : i + 1;
        QVERIFY(qGray(drawn.pixel(lines[i], rowPixel[rows[string - 1]] - (sheet ? 3 : 0))) < 128);
    }
}

// Left-handed, string 1 lies on the right: Left moves the cell to string 2, and Space presses
// the string under the cell.
void tst_DiagramView::focusCellFollowsTheMirror()
{
    choose("mnuLeftHanded");
    QCOMPARE(w->picChordCell->string(), 1);
    QCOMPARE(w->picChordCell->row(), 1);
    const QRect first = w->picChordCell->cellRect();
    QTest::keyClick(w->picChord, Qt::Key_Left);
    QCOMPARE(w->picChordCell->string(), 2);
    QVERIFY(w->picChordCell->cellRect().center().x() < first.center().x());
    QTest::keyClick(w->picChord, Qt::Key_Space);
    QCOMPARE(w->Chord.Frets[2], 1);
    QTest::keyClick(w->picChord, Qt::Key_Right);
    QTest::keyClick(w->picChord, Qt::Key_Right);
    QCOMPARE(w->picChordCell->string(), 1);
    // The cell is drawn around the press it makes: a click at its centre presses the same string.
    QTest::mouseClick(w->picChord, Qt::LeftButton, {}, w->picChordCell->cellRect().center());
    QCOMPARE(w->Chord.Frets[1], 1);
    QCOMPARE(w->picChordCell->string(), 1);
}

// Copy as Vector takes the style; Copy keeps the classic picture.
void tst_DiagramView::copyAsVectorInTheStyle()
{
    w->findChild<QAction *>("mnuStyleSheet")->trigger();
    for (const QPoint pixel : {QPoint(32, 47), QPoint(44, 35), QPoint(68, 23)})
        QTest::mouseClick(w->picChord, Qt::LeftButton, {}, pixel);
    QCOMPARE(w->ChordName, "CMaj");
    ChordDiagram expected {w->Chord, QStringLiteral("CMaj")};
    expected.style = w->picChord->diagram().style;
    QCOMPARE(expected.style.look, DiagramStyle::Look::SongSheet);

    w->findChild<QAction *>("mnuCopyVector")->trigger();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    QCOMPARE(svg, diagramSvg(expected));
    QVERIFY(svg != diagramSvg({w->Chord, QStringLiteral("CMaj")}));
    // The suggested fingers 3 2 1 as text.
    for (const char *digit : {">1</text>", ">2</text>", ">3</text>"})
        QVERIFY2(svg.contains(digit), digit);

    w->findChild<QAction *>("mnuCopy")->trigger();
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             w->picChord->image());
}

// The fingers under the strings, read from the SVG's texts from left to right (the name aside).
QString fingersInSvg(const QByteArray &svg, const QString &name)
{
    QXmlStreamReader xml(svg);
    QList<std::pair<double, QString>> texts;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("text"))
            continue;
        const double x = xml.attributes().value(QLatin1String("x")).toDouble();
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        // The open and muted strings' marks are text too.
        if (text != name && text != "O" && text != "X")
            texts.append({x, text});
    }
    std::sort(texts.begin(), texts.end());
    QString fingers;
    for (const auto &text : texts)
        fingers += text.second;
    return fingers;
}

// Book fingerings, which the hand model gives: the ring or little finger across strings at one
// fret above the index, and the shapes the older suggestion already fingered as before.
void tst_DiagramView::fingersFromTheHandModel_data()
{
    QTest::addColumn<QString>("fingering");
    QTest::addColumn<QString>("fingers"); // on the pressed strings, string 1 first
    QTest::newRow("C6, the ring across four") << "x35555"
                                              << "13333";
    QTest::newRow("C, the A shape 1 3 3 3 1") << "x35553"
                                              << "13331";
    QTest::newRow("Cm9, the little finger across three") << "x31333"
                                                         << "31444";
    QTest::newRow("the index across six, the ring across four") << "133331"
                                                                << "133331";
    QTest::newRow("open C as before") << "x32010"
                                      << "321";
    QTest::newRow("barre F as before") << "133211"
                                       << "134211";
}

void tst_DiagramView::fingersFromTheHandModel()
{
    QFETCH(QString, fingering);
    QFETCH(QString, fingers);
    choose("mnuStyleSheet");
    choose("mnuFingersUnder");
    pressFingering(w->picChord, qPrintable(fingering));
    QCOMPARE(QString::fromStdString(formatFrets(absoluteFrets(w->Chord))), fingering);
    const QString name = w->ChordName;

    choose("mnuCopyVector");
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(fingersInSvg(data->data(QStringLiteral("image/svg+xml")), name), fingers);

    // Added to the sheet, its diagram shows the same fingers.
    w->mnuAddToSheet_Click();
    const SheetDiagram added = w->Sheet->model().sheet().diagrams().back();
    QCOMPARE(fingersInSvg(diagramSvg(chordDiagramOf(added, w->picChord->diagram().style)),
                          QString::fromStdString(added.name)),
             fingers);
}

// A finger chosen on one string of the A shape: the diagram, Copy as ChordPro and Add to Sheet
// give the hand model's fingers on the other strings (the ring across two), not the older
// suggestion's 1 2 3 4 1.
void tst_DiagramView::aChoiceKeepsTheHandModelElsewhere()
{
    choose("mnuStyleSheet");
    choose("mnuFingersUnder");
    pressFingering(w->picChord, "x35553");
    // The last press left the focus cell on string 6; the middle finger on string 3.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(w->picChord, Qt::Key_Left);
    QTest::keyClick(w->picChord, Qt::Key_2);
    QCOMPARE(w->Fingers[2], '2');

    choose("mnuCopyVector");
    QCOMPARE(
        fingersInSvg(QApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml")),
                     w->ChordName),
        "12331");
    choose("mnuCopyChordPro");
    QVERIFY2(QApplication::clipboard()->text().endsWith("fingers 0 1 2 3 3 1}"),
             qPrintable(QApplication::clipboard()->text()));
    w->mnuAddToSheet_Click();
    const SheetDiagram added = w->Sheet->model().sheet().diagrams().back();
    QVERIFY(added.fingers);
    QCOMPARE(QString::fromStdString(formatFingers(*added.fingers)), "012331");
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    tst_DiagramView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_diagramview.moc"
