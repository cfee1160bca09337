// The chord sheet window with the real main window: diagrams added from it and loaded back into
// it, the sheet's edits through the keys, the mouse and undo, saving and opening ChordPro files,
// and the question before changes would be lost.

#include "frmmain.h"
#include "modaldriver.h"
#include "sheetgrid.h"
#include "sheetmodel.h"
#include "sheetwindow.h"

#include "chordtext.h"
#include "edithistory.h"
#include "imagecontrol.h"
#include "picchord.h"
#include "sheetdiagram.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// "x32010@1 C": each diagram's rows, top fret and name, "|" between them.
QString contents(const SheetModel &model)
{
    QStringList all;
    for (const SheetDiagram &d : model.sheet().diagrams()) {
        QString rows;
        for (int s = 1; s <= 6; ++s) {
            const int fret = d.fingering.Frets[s];
            rows += fret < 0 ? QStringLiteral("x") : QString::number(fret);
        }
        all << QStringLiteral("%1@%2 %3")
                   .arg(rows)
                   .arg(d.fingering.TopFret)
                   .arg(QString::fromStdString(d.name));
    }
    return all.join('|');
}

// A step for an open dialog: types the path and presses Open.
ModalDriver::Step openDialogStep(const QString &path)
{
    return [path](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog)
            return;
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Open)
            ->click();
    };
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_SheetWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addFromMainWindow();
    void styleAndFingersReachTheSheet();
    void editsAndUndo();
    void dragReorders();
    void loadIntoMainWindow();
    void saveAndOpen();
    void openReportsLines();
    void saveFailureKeepsChanges();
    void exportSheet();
    void exportSheetTooTallForSvg();
    void exportDiagrams();
    void askOnClose_data();
    void askOnClose();
    void mainWindowAsksBeforeEnding();

private:
    SheetWindow *sheet() { return w->Sheet.get(); }
    SheetGrid *grid() { return sheet()->m_grid; }
    void press(int s, int r)
    {
        QTest::mouseClick(w->picChord, Qt::LeftButton, {},
                          QPoint(s == 0 ? 5 : 17 + 12 * (s - 1), r == 0 ? 10 : 26 + 12 * (r - 1)));
    }
    // The main window shows C major, x32010.
    void pressC()
    {
        press(2, 3);
        press(3, 2);
        press(4, 0);
        press(5, 1);
        press(6, 0);
    }
    // The keys reach the sheet again once a dialog over it has closed.
    void activateSheet()
    {
        sheet()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sheet()));
        grid()->setFocus();
    }
    // Three diagrams in the sheet, its window active, the last one current.
    void fillSheet();
    void verifyDriver(const ModalDriver &driver)
    {
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join("; ")));
    }

    std::unique_ptr<frmMain> w;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_SheetWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    w = std::make_unique<frmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
}

void tst_SheetWindow::cleanup()
{
    // Nothing asks any more: the tests that leave changes behind have seen the question.
    if (sheet())
        sheet()->m_undo->setClean();
    w.reset();
    m_dir.reset();
}

void tst_SheetWindow::fillSheet()
{
    w->mnuShowSheet->trigger();
    sheet()->addDiagram(sheetDiagram("A", "x02220"));
    sheet()->addDiagram(sheetDiagram("B", "x24442"));
    sheet()->addDiagram(sheetDiagram("C", "x32010"));
    activateSheet();
}

// Ctrl+Return and Ctrl+Enter add the main window's diagram as it is: its box, tuning and the
// name it prints; the sheet opens beside the main window, which keeps the focus.
void tst_SheetWindow::addFromMainWindow()
{
    QVERIFY(!sheet());
    pressC();
    QCOMPARE(w->ChordName, "CMaj");
    QTest::keyClick(w->picChord, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(sheet());
    QVERIFY(sheet()->isVisible());
    QCOMPARE(contents(sheet()->model()), "x32010@1 CMaj");
    QVERIFY(sheet()->model().sheet().at(0).hasStandardTuning());
    QCOMPARE(sheet()->windowTitle(), "Untitled[*] - Velvane Sheet");
    QVERIFY(sheet()->isWindowModified());
    QVERIFY(QApplication::activeWindow() == w.get());

    // Drop D, and up the neck: the top fret comes along, and the tuning box texts.
    w->mnuStandard[1]->trigger();
    QTest::mouseClick(w->imgDown, Qt::LeftButton);
    QTest::keyClick(w->picChord, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(sheet()->model().sheet().size(), std::size_t(2));
    const SheetDiagram &added = sheet()->model().sheet().at(1);
    QCOMPARE(added.fingering.TopFret, 2);
    QCOMPARE(added.tuning.front(), "D");
    QCOMPARE(QString::fromStdString(added.name), w->printedName());
}

// The sheet shows its diagrams in the main window's style, and the fingers chosen there travel
// with a diagram to the sheet and back.
void tst_SheetWindow::styleAndFingersReachTheSheet()
{
    w->findChild<QAction *>("mnuStyleSheet")->trigger();
    pressC();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(w->picChord, Qt::Key_Left); // from string 6 to string 2
    QTest::keyClick(w->picChord, Qt::Key_4);
    QTest::keyClick(w->picChord, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(sheet());
    const SheetDiagram &added = sheet()->model().sheet().at(0);
    QVERIFY(added.fingers);
    QCOMPARE(QByteArray(added.fingers->data(), 6), "042010");
    QCOMPARE(grid()->diagramStyle(), w->picChord->diagram().style);
    w->findChild<QAction *>("mnuLeftHanded")->trigger();
    QVERIFY(grid()->diagramStyle().leftHanded);
    const ChordDiagram drawn = chordDiagramOf(added, grid()->diagramStyle());
    QCOMPARE(drawn.fingers[1], '4');
    QVERIFY(drawn.style.leftHanded);

    w->cmdClear->click();
    QVERIFY(!anyChosen(w->Fingers));
    grid()->setCurrentIndex(sheet()->m_model->index(0));
    sheet()->m_load->trigger();
    QCOMPARE(shownFingers(w->Chord, w->Fingers), *added.fingers);
}

// Delete, F2 and the moves, each an undo step of the sheet's own; the main window's history is
// not touched.
void tst_SheetWindow::editsAndUndo()
{
    fillSheet();
    const int mainSteps = w->History->stack().count();
    QCOMPARE(contents(sheet()->model()), "x02220@1 A|x24442@1 B|x32010@1 C");

    QTest::keyClick(grid(), Qt::Key_Left); // B current
    QTest::keyClick(grid(), Qt::Key_Delete);
    QCOMPARE(contents(sheet()->model()), "x02220@1 A|x32010@1 C");

    ModalDriver driver;
    driver.then([](QWidget *box) {
        auto *dialog = qobject_cast<QInputDialog *>(box);
        QVERIFY(dialog);
        QCOMPARE(dialog->textValue(), "C"); // the current one after the removal
        dialog->setTextValue("Cadd9/E");
        dialog->accept();
    });
    QTest::keyClick(grid(), Qt::Key_F2);
    verifyDriver(driver);
    activateSheet();
    QCOMPARE(contents(sheet()->model()), "x02220@1 A|x32010@1 Cadd9/E");

    QTest::keyClick(grid(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(contents(sheet()->model()), "x32010@1 Cadd9/E|x02220@1 A");
    QCOMPARE(grid()->currentIndex().row(), 0);

    sheet()->m_title->setText("My Song");
    QTest::keyClick(sheet()->m_title, Qt::Key_Return);
    QCOMPARE(sheet()->model().sheet().title(), "My Song");

    QCOMPARE(sheet()->m_undoAction->text(), "Undo Title");
    QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(sheet()->m_title->text(), "");
    QCOMPARE(contents(sheet()->model()), "x32010@1 Cadd9/E|x02220@1 A");
    for (const char *before : {"x02220@1 A|x32010@1 Cadd9/E", "x02220@1 A|x32010@1 C",
                               "x02220@1 A|x24442@1 B|x32010@1 C"}) {
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(contents(sheet()->model()), before);
    }
    QTest::keyClick(grid(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(contents(sheet()->model()), "x02220@1 A|x32010@1 C");
    QCOMPARE(w->History->stack().count(), mainSteps);
}

// A diagram dragged onto the right half of another goes after it; a drag that carries anything
// but one of the grid's own rows is refused.
void tst_SheetWindow::dragReorders()
{
    fillSheet();
    SheetModel *model = sheet()->m_model;
    auto drop = [&](const QMimeData *data, int row, bool rightHalf) {
        const QRect cell = grid()->visualRect(model->index(row));
        const QPoint at(rightHalf ? cell.right() - 5 : cell.left() + 5, cell.center().y());
        QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid()->viewport(), &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid()->viewport(), &move);
        QDropEvent dropped(at, Qt::MoveAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(grid()->viewport(), &dropped);
        return dropped.isAccepted();
    };

    std::unique_ptr<QMimeData> first(model->mimeData({model->index(0)}));
    QVERIFY(drop(first.get(), 1, true)); // A after B
    QCOMPARE(contents(*model), "x24442@1 B|x02220@1 A|x32010@1 C");
    std::unique_ptr<QMimeData> last(model->mimeData({model->index(2)}));
    QVERIFY(drop(last.get(), 0, false)); // C before B
    QCOMPARE(contents(*model), "x32010@1 C|x24442@1 B|x02220@1 A");
    QCOMPARE(sheet()->m_undoAction->text(), "Undo Move");

    QMimeData foreign;
    foreign.setText("x32010");
    QVERIFY(!drop(&foreign, 0, false));
    QMimeData forged;
    forged.setData(SheetModel::MimeType, "1:2:0");
    QVERIFY(!drop(&forged, 0, false));
    QCOMPARE(contents(*model), "x32010@1 C|x24442@1 B|x02220@1 A");
}

// A double-click puts the diagram, its tuning and its name on the main window as one step of the
// main window's undo.
void tst_SheetWindow::loadIntoMainWindow()
{
    w->mnuShowSheet->trigger();
    SheetDiagram dropD = sheetDiagram("D5 drop", "000xxx", 3);
    dropD.tuning = {"D", "A", "D", "G", "B", "E"};
    sheet()->addDiagram(sheetDiagram("C", "x32010"));
    sheet()->addDiagram(dropD);
    const int steps = w->History->stack().count();

    QVERIFY(QTest::qWaitForWindowExposed(sheet()));
    const QRect cell = grid()->visualRect(sheet()->m_model->index(1));
    // A double-click reaches a widget as a press, a release and then the double-click.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(w->Chord.TopFret, 3);
    QCOMPARE(w->Chord.Frets[1], 0);
    QCOMPARE(w->Chord.Frets[4], Fingering::Muted);
    QCOMPARE(w->txtTuning[0]->text(), "D");
    QCOMPARE(w->ChordName, "D5 drop");
    QCOMPARE(w->printedName(), "D5 drop");
    QCOMPARE(w->History->stack().count(), steps + 1);
    QCOMPARE(w->History->stack().undoText(), "Load");

    // A diagram without a name is named as the window names it.
    sheet()->addDiagram(sheetDiagram("", "x32010"));
    grid()->setCurrentIndex(sheet()->m_model->index(2));
    sheet()->m_load->trigger();
    QCOMPARE(w->txtTuning[0]->text(), "E");

    QCOMPARE(w->ChordName, "CMaj");
    w->History->stack().undo();
    QCOMPARE(w->txtTuning[0]->text(), "D");
    w->History->stack().undo();
    QCOMPARE(w->Chord.TopFret, 1);
    QCOMPARE(w->txtTuning[0]->text(), "E");
    QCOMPARE(w->Chord.Frets[1], Fingering::Muted);
}

// Save asks for a name once, then saves in place; the title follows the file and the modified
// mark; New starts empty; Open brings back the sheet as it was saved, its tuning included.
void tst_SheetWindow::saveAndOpen()
{
    fillSheet();
    SheetDiagram tuned = sheetDiagram("Dsus2", "000230");
    tuned.tuning = {"D", "A", "D", "G", "A", "D"};
    sheet()->addDiagram(tuned);
    sheet()->m_title->setText("Song");
    const QString path = m_dir->filePath("song.cho");

    ModalDriver driver;
    SaveDialogView view;
    driver.then(saveDialogStep(path, &view));
    QTest::keyClick(sheet(), Qt::Key_S, Qt::ControlModifier);
    verifyDriver(driver);
    activateSheet();
    QCOMPARE(view.proposal, "Song.cho");
    QCOMPARE(sheet()->windowTitle(), "song.cho[*] - Velvane Sheet");
    QVERIFY(!sheet()->isWindowModified());
    const QByteArray saved = fileBytes(path);
    QCOMPARE(saved,
             "{title: Song}\n"
             "{define: A base-fret 1 frets x 0 2 2 2 0}\n"
             "{define: B base-fret 1 frets x 2 4 4 4 2}\n"
             "{define: C base-fret 1 frets x 3 2 0 1 0}\n"
             "# velvane-tuning: D A D G A D\n"
             "{define: Dsus2 base-fret 1 frets 0 0 0 2 3 0}\n");
    const ChordSheet before = sheet()->model().sheet();

    // Saved in place, without a dialog.
    QTest::keyClick(grid(), Qt::Key_Delete);
    QVERIFY(sheet()->isWindowModified());
    sheet()->m_save->trigger();
    QVERIFY(!sheet()->isWindowModified());
    QVERIFY(!fileBytes(path).contains("Dsus2"));
    QFile restore(path);
    QVERIFY(restore.open(QIODevice::WriteOnly));
    restore.write(saved);
    restore.close();

    sheet()->m_new->trigger();
    QVERIFY(sheet()->model().sheet().empty());
    QCOMPARE(sheet()->windowTitle(), "Untitled[*] - Velvane Sheet");
    QCOMPARE(sheet()->m_title->text(), "");

    driver.then(openDialogStep(path));
    QTest::keyClick(sheet(), Qt::Key_O, Qt::ControlModifier);
    verifyDriver(driver);
    QVERIFY(sheet()->model().sheet() == before);
    QCOMPARE(sheet()->m_title->text(), "Song");
    QCOMPARE(sheet()->windowTitle(), "song.cho[*] - Velvane Sheet");
    QVERIFY(!sheet()->isWindowModified());
    QVERIFY(!sheet()->m_undoAction->isEnabled());
}

// A file from elsewhere opens with what can be drawn; the box names the lines that could not
// be read, and a save keeps them.
void tst_SheetWindow::openReportsLines()
{
    w->mnuShowSheet->trigger();
    const QString path = m_dir->filePath("other.chordpro");
    const QByteArray text = "{title: Other}\n"
                            "{define: Am base-fret 1 frets x 0 2 2 1 0}\n"
                            "{define: Far base-fret 1 frets 1 2 3 4 5 6}\n"
                            "[Am]La la\n"
                            "{define: G frets 3 2 0 0}\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    ModalDriver driver;
    MessageBoxView box;
    driver.then(openDialogStep(path)).then(messageBoxStep(QMessageBox::Ok, &box));
    sheet()->m_open->trigger();
    verifyDriver(driver);
    QCOMPARE(contents(sheet()->model()), "x02210@1 Am");
    QCOMPARE(box.icon, QMessageBox::Warning);
    QVERIFY2(box.text.contains("2 lines") && box.text.contains("line 3:")
                 && box.text.contains("line 5:") && box.text.contains(path),
             qPrintable(box.text));

    sheet()->m_save->trigger();
    QCOMPARE(fileBytes(path), text);

    // A file that cannot be read leaves the sheet as it was.
    const QString binary = m_dir->filePath("binary.cho");
    QFile zero(binary);
    QVERIFY(zero.open(QIODevice::WriteOnly));
    zero.write(QByteArray("{title: x}\0", 11));
    zero.close();
    driver.then(openDialogStep(binary)).then(messageBoxStep(QMessageBox::Ok, &box));
    sheet()->m_open->trigger();
    verifyDriver(driver);
    QCOMPARE(box.title, "Open Failed");
    QVERIFY2(box.text.contains(binary) && box.text.contains("not a text file"),
             qPrintable(box.text));
    QCOMPARE(contents(sheet()->model()), "x02210@1 Am");
}

// A save that fails says which file and why; the sheet keeps its changes and its mark.
void tst_SheetWindow::saveFailureKeepsChanges()
{
    fillSheet();
    const QString path = m_dir->filePath("missing/song.cho");
    ModalDriver driver;
    MessageBoxView box;
    driver.then(saveDialogStep(path)).then(messageBoxStep(QMessageBox::Ok, &box));
    sheet()->m_saveAs->trigger();
    verifyDriver(driver);
    QCOMPARE(box.title, "Save Failed");
    QVERIFY2(box.text.contains(path), qPrintable(box.text));
    QVERIFY(sheet()->isWindowModified());
    QCOMPARE(sheet()->windowTitle(), "Untitled[*] - Velvane Sheet");
    QCOMPARE(sheet()->model().sheet().size(), std::size_t(3));
}

// Export Sheet...: the format chosen in its dialog, then the file in the save dialog; the file
// has the grid's columns.
void tst_SheetWindow::exportSheet()
{
    fillSheet();
    sheet()->m_columns->setValue(2);
    const QString path = m_dir->filePath("sheet.png");
    ModalDriver driver;
    SaveDialogView view;
    QString details;
    driver
        .then([&details](QWidget *w) {
            auto *format = w->findChild<QComboBox *>("format");
            QVERIFY(format);
            format->setCurrentIndex(format->findText("PNG picture"));
            w->findChild<QDoubleSpinBox *>("scale")->setValue(1);
            details = w->findChild<QLabel *>("details")->text();
            w->findChild<QPushButton *>("export")->click();
        })
        .then(saveDialogStep(path, &view));
    QTest::keyClick(grid(), Qt::Key_E, Qt::ControlModifier);
    verifyDriver(driver);
    // Two columns, two rows of 88 x 85 diagrams, 16 pixels around and between them.
    QCOMPARE(details, "PNG picture of 224 × 218 pixels, 2 columns");
    QCOMPARE(view.proposal, "Sheet.png");
    QCOMPARE(QImage(path).size(), QSize(224, 218));
    QVERIFY(sheet()->isWindowModified()); // an export is no save
}

// An SVG sheet taller than SVG readers draw cannot be exported; the dialog says so, and more
// columns make it fit.
void tst_SheetWindow::exportSheetTooTallForSvg()
{
    fillSheet();
    for (int i = 0; i < 400; ++i)
        sheet()->addDiagram(sheetDiagram("A", "x02220"));
    sheet()->m_columns->setValue(1);
    ModalDriver driver;
    QString details;
    bool possible = true;
    driver.then([&](QWidget *w) {
        auto *format = w->findChild<QComboBox *>("format");
        QVERIFY(format);
        format->setCurrentIndex(format->findText("SVG drawing"));
        details = w->findChild<QLabel *>("details")->text();
        possible = w->findChild<QPushButton *>("export")->isEnabled();
        w->close();
    });
    QTest::keyClick(grid(), Qt::Key_E, Qt::ControlModifier);
    verifyDriver(driver);
    QVERIFY2(details.contains("too large for SVG readers: choose more columns"),
             qPrintable(details));
    QVERIFY(!possible);
}

// Export Diagrams...: one file a diagram, named by the template; files already there are
// replaced only when the user agrees.
void tst_SheetWindow::exportDiagrams()
{
    fillSheet();
    sheet()->addDiagram(sheetDiagram("A", "x02220"));
    const QDir folder(m_dir->path());
    auto answer = [&](const QString &nameTemplate) {
        return [=](QWidget *w) {
            w->findChild<QLineEdit *>("folder")->setText(folder.path());
            w->findChild<QLineEdit *>("nameTemplate")->setText(nameTemplate);
            w->findChild<QPushButton *>("export")->click();
        };
    };
    ModalDriver driver;
    driver.then(answer("Chord%name%.svg"));
    sheet()->m_exportDiagrams->trigger();
    verifyDriver(driver);
    QCOMPARE(folder.entryList(QDir::Files),
             QStringList({"ChordA.svg", "ChordA_2.svg", "ChordB.svg", "ChordC.svg"}));

    // Asked before any file is replaced; No writes nothing.
    QFile kept(folder.filePath("ChordB.svg"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("mine");
    kept.close();
    MessageBoxView box;
    driver.then(answer("Chord%name%.svg")).then(messageBoxStep(QMessageBox::No, &box));
    sheet()->m_exportDiagrams->trigger();
    verifyDriver(driver);
    QCOMPARE(box.title, "Replace existing files?");
    QVERIFY2(box.text.contains("4 of the files"), qPrintable(box.text));
    QCOMPARE(fileBytes(folder.filePath("ChordB.svg")), "mine");
}

void tst_SheetWindow::askOnClose_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Cancel keeps it open") << QMessageBox::Cancel << false << false;
    QTest::newRow("Discard closes") << QMessageBox::Discard << true << false;
    QTest::newRow("Save saves, then closes") << QMessageBox::Save << true << true;
}

void tst_SheetWindow::askOnClose()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    fillSheet();
    const QString path = m_dir->filePath("closing.cho");
    ModalDriver driver;
    MessageBoxView box;
    driver.then(messageBoxStep(answer, &box));
    if (saved)
        driver.then(saveDialogStep(path));
    QTest::keyClick(sheet(), Qt::Key_W, Qt::ControlModifier);
    verifyDriver(driver);
    QCOMPARE(box.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QVERIFY2(box.text.contains("Untitled"), qPrintable(box.text));
    QCOMPARE(!sheet()->isVisible(), closed);
    QCOMPARE(QFile::exists(path), saved);
    QCOMPARE(sheet()->model().sheet().size(), std::size_t(closed ? 0 : 3));

    // Closed without changes, nothing is asked.
    if (!closed) {
        sheet()->m_undo->setClean();
        sheet()->m_close->trigger();
        QVERIFY(!sheet()->isVisible());
    }
    verifyDriver(driver);
}

// Ending the program with unsaved changes in the sheet asks too; Cancel keeps both windows.
void tst_SheetWindow::mainWindowAsksBeforeEnding()
{
    fillSheet();
    ModalDriver driver;
    MessageBoxView box;
    driver.then(messageBoxStep(QMessageBox::Cancel, &box));
    QVERIFY(!w->close());
    verifyDriver(driver);
    QVERIFY(w->isVisible());
    QVERIFY(sheet()->isVisible());
    QCOMPARE(sheet()->model().sheet().size(), std::size_t(3));

    driver.then(messageBoxStep(QMessageBox::Discard, &box));
    QVERIFY(w->close());
    verifyDriver(driver);
    QVERIFY(!sheet()->isVisible());
}

QTEST_MAIN(tst_SheetWindow)
#include "tst_sheetwindow.moc"
