// The View menu through the real main window: the styles it offers, the diagram picChord shows in
// each while Copy's 88 x 85 picture stays classic, and presses and the focus cell landing on the
// strings as they are drawn, left-handed too.

#include "application.h"
#include "diagramexport.h"
#include "diagramstyle.h"
#include "edithistory.h"
#include "focuscell.h"
#include "frmmain.h"
#include "picchord.h"
#include "renderer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QTest>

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

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    tst_DiagramView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_diagramview.moc"
