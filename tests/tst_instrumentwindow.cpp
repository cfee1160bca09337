// The main window on other instruments than the six-string guitar, through the real window: the
// Instrument menu's switch as one undo step, the tuning boxes and presets that follow it, presses
// and the focus cell landing on the strings drawn for 4 to 8 strings (left-handed too), the
// banjo's short string, Paste's count of strings, Find Chord on the ukulele and a sheet diagram
// of another instrument loaded into the window.

#include "application.h"
#include "chordsheet.h"
#include "edithistory.h"
#include "fingeringtext.h"
#include "focuscell.h"
#include "frmmain.h"
#include "modaldriver.h"
#include "picchord.h"
#include "sheetmodel.h"
#include "sheetwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

class tst_InstrumentWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void switchIsOneUndoStep();
    void boxesFollowTheStringsDrawn_data();
    void boxesFollowTheStringsDrawn();
    void pressesLandOnTheStringsDrawn_data();
    void pressesLandOnTheStringsDrawn();
    void focusCellCrossesEveryString();
    void banjoShortString();
    void chartNameOnOtherInstruments();
    void pasteChecksTheCount();
    void findChordOnUkulele();
    void loadSwitchesTheInstrument();

private:
    void choose(const char *id)
    {
        auto *item = w->findChild<QAction *>(QStringLiteral("mnuInstrument(%1)").arg(id));
        QVERIFY2(item, id);
        item->trigger();
    }
    void leftHanded() { w->findChild<QAction *>(QStringLiteral("mnuLeftHanded"))->trigger(); }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const QLineEdit *box : w->txtTuning)
            texts << box->text();
        return texts;
    }
    QString frets() const { return QString::fromStdString(formatFrets(absoluteFrets(w->Chord))); }
    QImage onScreen() const
    {
        return w->picChord->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The columns of the string lines that the box shows, left to right, dark on one of two
    // rows inside row 5 (a dotted short string is dark on one of them).
    QList<int> drawnStrings() const
    {
        const QImage shown = onScreen();
        QList<int> columns;
        for (int x = 0; x < shown.width(); ++x) {
            if (qGray(shown.pixel(x, 72)) < 128 || qGray(shown.pixel(x, 73)) < 128)
                columns.append(x);
        }
        return columns;
    }
    QString pasteRefusal(const QString &text);

    std::unique_ptr<frmMain> w;
};

void tst_InstrumentWindow::init()
{
    w = std::make_unique<frmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
}

void tst_InstrumentWindow::cleanup()
{
    w.reset();
}

// A switch is like a preset: the instrument's tuning on a cleared box, as one step that undo
// takes back to the very fingering, tuning, name and picture.
void tst_InstrumentWindow::switchIsOneUndoStep()
{
    const QSize size = w->size();
    w->mnuStandard[1]->trigger(); // Drop D
    for (const QPoint pixel : {QPoint(29, 50), QPoint(41, 38), QPoint(65, 26)})
        QTest::mouseClick(w->picChord, Qt::LeftButton, {}, pixel);
    QCOMPARE(frets(), "x32x1x");
    const QString name = w->ChordName;
    const QImage picture = w->picChord->image();
    const int steps = w->History->stack().count();

    choose("ukulele");
    QCOMPARE(w->History->stack().count(), steps + 1);
    QCOMPARE(w->mnuUndo->text(), "Undo Instrument");
    QCOMPARE(boxTexts(), QStringList({"G", "C", "E", "A"}));
    QCOMPARE(w->lblTuning.last()->text(), "String 4");
    QCOMPARE(frets(), "xxxx");
    QCOMPARE(w->picChord->diagram().chord.Strings, 4);
    QVERIFY(w->printedName().isEmpty());
    QStringList presets;
    for (const QAction *item : w->mnuStandard)
        presets << item->text();
    QCOMPARE(presets, QStringList({"Standard (gCEA)", "D (aDF#B)"}));
    QCOMPARE(w->mnuStandard[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_2));
    QCOMPARE(w->size(), size);
    // A preset of the ukulele gives its notes.
    w->mnuStandard[1]->trigger();
    QCOMPARE(boxTexts(), QStringList({"A", "D", "F#/G-", "B"}));

    // The 8-string guitar widens the window by two boxes; going back narrows it again.
    choose("8-string-guitar");
    QCOMPARE(w->txtTuning.size(), 8);
    QCOMPARE(w->width(), size.width() + 2 * 40);
    QVERIFY(w->Frame1->geometry().right() >= w->txtTuning.last()->geometry().right());

    for (int i = 0; i < 3; ++i)
        w->mnuUndo->trigger();
    QCOMPARE(w->size(), size);
    QCOMPARE(boxTexts(), QStringList({"D", "A", "D", "G", "B", "E"}));
    QCOMPARE(frets(), "x32x1x");
    QCOMPARE(w->ChordName, name);
    QCOMPARE(w->picChord->image(), picture);
    QCOMPARE(w->txtTuning[0]->objectName(), "txtTuning(0)");
    QCOMPARE(w->mnuStandard.size(), 4);
    QVERIFY(w->findChild<QAction *>(QStringLiteral("mnuInstrument(guitar)"))->isChecked());

    w->mnuRedo->trigger();
    QCOMPARE(boxTexts(), QStringList({"G", "C", "E", "A"}));
    QVERIFY(w->findChild<QAction *>(QStringLiteral("mnuInstrument(ukulele)"))->isChecked());
    // Choosing the instrument shown is no step.
    choose("ukulele");
    QCOMPARE(w->History->stack().index(), steps + 1);
}

// The box above a string holds its note: left-handed, string 1's box is on the right. Tab goes
// through the boxes in the order they are shown.
void tst_InstrumentWindow::boxesFollowTheStringsDrawn_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("ukulele") << "ukulele" << false;
    QTest::newRow("ukulele left-handed") << "ukulele" << true;
    QTest::newRow("7-string left-handed") << "7-string-guitar" << true;
    QTest::newRow("guitar left-handed") << "guitar" << true;
}

void tst_InstrumentWindow::boxesFollowTheStringsDrawn()
{
    QFETCH(QString, instrument);
    QFETCH(bool, mirrored);
    choose(qPrintable(instrument));
    if (mirrored)
        leftHanded();
    const qsizetype n = w->txtTuning.size();
    QList<QWidget *> order {w->cmdCopy};
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype k = mirrored ? n - 1 - i : i;
        QCOMPARE(w->txtTuning[k]->geometry().left(), 8 + 40 * int(i));
        QCOMPARE(w->lblTuning[k]->geometry().left(), 8 + 40 * int(i));
        QCOMPARE(w->lblTuning[k]->text(), QStringLiteral("String %1").arg(k + 1));
        QVERIFY(w->txtTuning[k]->isVisible());
        order << w->txtTuning[k];
    }
    order << w->cmdClear;
    w->cmdCopy->setFocus();
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i]);
    }
    // Back to right-handed, back to string order.
    if (mirrored) {
        leftHanded();
        QCOMPARE(w->txtTuning[0]->geometry().left(), 8);
    }
}

// Each string drawn takes the press at its line, in every row, left-handed too; the disc lands
// on the line clicked.
void tst_InstrumentWindow::pressesLandOnTheStringsDrawn_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<bool>("mirrored");
    QTest::newRow("4 strings") << "ukulele" << false;
    QTest::newRow("4 strings left-handed") << "mandolin" << true;
    QTest::newRow("5 strings") << "5-string-bass" << false;
    QTest::newRow("7 strings") << "7-string-guitar" << false;
    QTest::newRow("8 strings") << "8-string-guitar" << false;
    QTest::newRow("8 strings left-handed") << "8-string-guitar" << true;
}

void tst_InstrumentWindow::pressesLandOnTheStringsDrawn()
{
    QFETCH(QString, instrument);
    QFETCH(bool, mirrored);
    choose(qPrintable(instrument));
    if (mirrored)
        leftHanded();
    const QList<int> lines = drawnStrings();
    const int n = int(w->txtTuning.size());
    QCOMPARE(lines.size(), n);
    const int rowPixel[6] = {10, 26, 38, 50, 62, 74}; // above the grid, then rows 1 to 5
    QString expected;
    for (int i = 0; i < n; ++i) {
        const int string = mirrored ? n - i : i + 1;
        const int row = string % 6; // 1 2 3 4 5 0 1 2: every row and the open toggle
        QTest::mouseClick(w->picChord, Qt::LeftButton, {}, QPoint(lines[i], rowPixel[row]));
    }
    for (int s = 1; s <= n; ++s)
        expected += QString::number(s % 6);
    QCOMPARE(frets(), expected);
    const QImage shown = onScreen();
    for (int i = 0; i < n; ++i) {
        const int string = mirrored ? n - i : i + 1;
        if (string % 6 != 0)
            QVERIFY(qGray(shown.pixel(lines[i], rowPixel[string % 6])) < 128);
    }
}

// The arrows move the cell over all the strings and no further; Space presses the string under
// it. A switch to fewer strings keeps the cell on the box.
void tst_InstrumentWindow::focusCellCrossesEveryString()
{
    choose("8-string-guitar");
    leftHanded();
    QTest::keyClick(w->picChord, Qt::Key_Down); // shows the cell, row 2
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(w->picChord, Qt::Key_Left);
    QCOMPARE(w->picChordCell->string(), 8);
    QTest::keyClick(w->picChord, Qt::Key_Space);
    QCOMPARE(frets(), "xxxxxxx2");
    // Left-handed, string 8 is the leftmost line.
    QCOMPARE(w->picChordCell->cellRect().center().x(), drawnStrings().first());

    choose("ukulele");
    QCOMPARE(w->picChordCell->string(), 4);
    QTest::keyClick(w->picChord, Qt::Key_Space);
    QCOMPARE(frets(), "xxx2");
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(w->picChord, Qt::Key_Right);
    QCOMPARE(w->picChordCell->string(), 1);
}

// The 5-string banjo's fifth string (string 1) starts at fret 5: dotted above it, no press on it
// below fret 6, but open above the grid; once the box starts above fret 5 it is pressed as any.
void tst_InstrumentWindow::banjoShortString()
{
    choose("banjo");
    QCOMPARE(boxTexts(), QStringList({"G", "D", "G", "B", "D"}));
    const QList<int> lines = drawnStrings();
    QCOMPARE(lines.size(), 5);
    const QImage shown = onScreen();
    auto gaps = [&shown](int x) {
        int light = 0;
        for (int y = 21; y < 68; ++y)
            light += qGray(shown.pixel(x, y)) >= 128;
        return light;
    };
    QVERIFY(gaps(lines[0]) > 15);
    QCOMPARE(gaps(lines[1]), 0);

    const int steps = w->History->stack().count();
    for (const int y : {26, 50, 74}) // rows 1, 3 and 5: frets 1, 3 and 5
        QTest::mouseClick(w->picChord, Qt::LeftButton, {}, QPoint(lines[0], y));
    QCOMPARE(frets(), "xxxxx");
    QCOMPARE(w->History->stack().count(), steps);
    QTest::mouseClick(w->picChord, Qt::LeftButton, {}, QPoint(lines[0], 10));
    QCOMPARE(frets(), "0xxxx");
    // The keyboard takes the same rule.
    QTest::keyClick(w->picChord, Qt::Key_Down);
    QCOMPARE(w->picChordCell->string(), 1);
    QTest::keyClick(w->picChord, Qt::Key_Space);
    QCOMPARE(frets(), "0xxxx");

    for (int i = 0; i < 5; ++i)
        w->imgDown_Click();
    QCOMPARE(int(w->Chord.TopFret), 6);
    QTest::mouseClick(w->picChord, Qt::LeftButton, {}, QPoint(lines[0], 26));
    QCOMPARE(frets(), "6xxxx");
}

// Elsewhere than on the six-string guitar the name printed is the best chart name, as the
// instrument's books name it.
void tst_InstrumentWindow::chartNameOnOtherInstruments()
{
    choose("ukulele");
    QApplication::clipboard()->setText(QStringLiteral("2100"));
    w->mnuPaste_Click();
    QCOMPARE(w->ChordName, "A");
    w->mnuStandard[0]->trigger();
    QApplication::clipboard()->setText(QStringLiteral("0003"));
    w->mnuPaste_Click();
    QCOMPARE(w->ChordName, "C");
    QCOMPARE(w->picChord->diagram().name, "C");
    choose("7-string-guitar");
    QApplication::clipboard()->setText(QStringLiteral("x x 3 2 0 1 0"));
    w->mnuPaste_Click();
    QCOMPARE(w->ChordName, "C");
}

QString tst_InstrumentWindow::pasteRefusal(const QString &text)
{
    QApplication::clipboard()->setText(text);
    QString seen;
    QTimer look;
    look.setSingleShot(true);
    connect(&look, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen = box->text();
            box->close();
        }
    });
    look.start(0);
    w->mnuPaste->trigger();
    return seen;
}

// A fingering of another count of strings is refused, naming both counts, and changes nothing.
void tst_InstrumentWindow::pasteChecksTheCount()
{
    choose("ukulele");
    QCOMPARE(pasteRefusal(QStringLiteral("0003")), QString());
    const int steps = w->History->stack().count();
    const QString refused = pasteRefusal(QStringLiteral("x32010"));
    QVERIFY2(refused.contains("gives 6 strings, and the ukulele has 4"), qPrintable(refused));
    const QString chordPro =
        pasteRefusal(QStringLiteral("{define: Am base-fret 1 frets x 0 2 2 1 0 0}"));
    QVERIFY2(chordPro.contains("gives 7 strings, and the ukulele has 4"), qPrintable(chordPro));
    QCOMPARE(frets(), "0003");
    QCOMPARE(w->History->stack().count(), steps);

    // On the guitar the message stays as it was.
    choose("guitar");
    QVERIFY(pasteRefusal(QStringLiteral("0003")).contains("gives 4 strings, not six"));
}

// Find Chord lists the ukulele's voicings in its tuning: C's book shape 0003 among the first
// three, and the one chosen lands on the four strings.
void tst_InstrumentWindow::findChordOnUkulele()
{
    choose("ukulele");
    QApplication::clipboard()->setText(QStringLiteral("0003"));
    w->mnuPaste_Click();
    QApplication::clipboard()->setText(QStringLiteral("2220"));
    w->mnuPaste_Click(); // D: the dialog opens on the diagram's chord, then C is chosen
    ModalDriver driver;
    QStringList firstThree;
    QString root;
    driver.then([&](QWidget *dialog) {
        auto *rootBox = dialog->findChild<QComboBox *>(QStringLiteral("cboRoot"));
        root = rootBox->currentText();
        rootBox->setCurrentIndex(rootBox->findText(QStringLiteral("C")));
        auto *list = dialog->findChild<QListView *>(QStringLiteral("lstVoicings"));
        for (int row = 0; row < 3 && row < list->model()->rowCount(); ++row)
            firstThree << list->model()->index(row, 0).data().toString();
        list->setCurrentIndex(list->model()->index(int(firstThree.indexOf("0003")), 0));
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    w->mnuFindChord->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join('\n')));
    QCOMPARE(root, "D");
    QVERIFY2(firstThree.contains("0003"), qPrintable(firstThree.join(' ')));
    QCOMPARE(frets(), "0003");
    QCOMPARE(w->ChordName, "C");
    QCOMPARE(w->mnuUndo->text(), "Undo Find Chord");
}

// A sheet diagram of another instrument switches the window to it in the same step as the load.
void tst_InstrumentWindow::loadSwitchesTheInstrument()
{
    for (const QPoint pixel : {QPoint(29, 50), QPoint(41, 38), QPoint(65, 26)})
        QTest::mouseClick(w->picChord, Qt::LeftButton, {}, pixel);
    const QImage guitarPicture = w->picChord->image();
    SheetDiagram diagram;
    diagram.instrument = findInstrument("ukulele-low-g");
    diagram.fingering = *placeFrets(*parseFrets("0232", 4, nullptr), 1);
    diagram.tuning = instrumentSheetTuning(*diagram.instrument);
    diagram.name = "G";
    w->loadFromSheet(diagram);
    QCOMPARE(frets(), "0232");
    QCOMPARE(boxTexts(), QStringList({"G", "C", "E", "A"}));
    QCOMPARE(w->ChordName, "G");
    QVERIFY(w->findChild<QAction *>(QStringLiteral("mnuInstrument(ukulele-low-g)"))->isChecked());
    QCOMPARE(w->mnuUndo->text(), "Undo Load");
    // Added back to the sheet, it is the same diagram.
    w->mnuAddToSheet_Click();
    QCOMPARE(w->Sheet->model().sheet().diagrams().back(), diagram);
    w->mnuUndo->trigger();
    QCOMPARE(w->txtTuning.size(), 6);
    QCOMPARE(w->picChord->image(), guitarPicture);
}

QTEST_MAIN(tst_InstrumentWindow)
#include "tst_instrumentwindow.moc"
