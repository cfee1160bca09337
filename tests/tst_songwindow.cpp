// A song opened in the sheet window: its song page in place of the grid, Sheet > Transpose and
// Capo as undo steps, a double-click on a diagram choosing another voicing through Find Chord,
// Export Song... through its dialogs, the song saved back as it was read but for the changes,
// and a file that only holds diagrams behaving as a sheet.

#include "externaltool.h"
#include "modaldriver.h"
#include "sheetmodel.h"
#include "sheetwindow.h"
#include "songpane.h"
#include "songview.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QListView>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// A file that cannot be read gives empty bytes, which then fail the comparison with the expected
// text.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

// Reads the names from the window's model, so the tests see what the sheet holds after a command
// and not what the file says.
QString names(const SheetModel &model)
{
    QStringList list;
    for (const SheetDiagram &d : model.sheet().diagrams())
        list << QString::fromStdString(d.name);
    return list.join(' ');
}

// It has no defines and no capo, so its voicings all start as the finder's, and any define or capo
// line in the saved file was put there by the test.
const QByteArray EbSong = "{title: Eb song}\n{key: Eb}\n\n[Eb]One [Ab]two\n[Bb]three [Cm]four\n";

} // namespace

class tst_SongWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void songOpensOnItsPage();
    void transposeAndCapoAreUndoSteps();
    void doubleClickChoosesAVoicing();
    void ukuleleSongFindsOnTheUkulele();
    void exportSong();
    void badFiles();

private:
    // Finds a menu action by its object name, so the tests do not depend on the menu's texts. The
    // result is null for a name that does not exist.
    QAction *action(const char *name) { return m_window->findChild<QAction *>(name); }
    SongPane *pane() { return m_window->findChild<SongPane *>(); }
    // Shows the problems the driver collected while dialogs were open. It is called after the
    // action has returned, when the dialogs have closed.
    void verifyDriver(const ModalDriver &driver)
    {
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join("; ")));
    }

    std::unique_ptr<SheetWindow> m_window;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Each test gets its own directory and a fresh window. The wait matters because double-clicks need
// a window that is on the screen and laid out.
void tst_SongWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_window = std::make_unique<SheetWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// Marking the undo stack as clean leaves the window with no unsaved changes, so that nothing asks
// about them while it is taken down. The window goes before its directory is replaced by the next
// init().
void tst_SongWindow::cleanup()
{
    if (auto *undo = m_window->findChild<QUndoStack *>())
        undo->setClean();
    m_window.reset();
}

void tst_SongWindow::songOpensOnItsPage()
{
    const QString path = m_dir->filePath("fixture.cho");
    // Works on a copy, because the test saves to this path and must not write to the shared
    // fixture.
    QVERIFY(QFile::copy(QStringLiteral(SONGS_DIR "/fixture.cho"), path));
    QVERIFY(m_window->openFile(path));
    auto *pages = m_window->findChild<QStackedWidget *>();
    QCOMPARE(pages->currentWidget(), pane());
    QVERIFY(!m_window->findChild<QLineEdit *>("txtTitle")->isVisible());
    QCOMPARE(names(m_window->model()), "G D Em C Am7 D/F# Cadd9 Bm");
    const SongDrawing &drawing = pane()->view()->drawing();
    QCOMPARE(drawing.title, "Harbour Lights");
    QCOMPARE(drawing.keyLine, "Key: G");
    QCOMPARE(drawing.diagrams.size(), 8);
    // The sheet's own commands are for the grid, not the song.
    QVERIFY(!action("mnuRemove")->isEnabled());
    QVERIFY(action("mnuTransposeUp")->isEnabled());
    QVERIFY(action("mnuExportSheet")->isEnabled());

    // Saved unchanged, byte for byte.
    action("mnuSave")->trigger();
    // Opening a song and laying it out must not mark or rewrite anything: Save gives back the
    // bytes that were read.
    QCOMPARE(fileBytes(path), fileBytes(QStringLiteral(SONGS_DIR "/fixture.cho")));

    // A file of diagrams alone is a sheet as before.
    const QString sheetPath =
        writeText(m_dir->filePath("sheet.cho"), "{title: S}\n{define: C frets x 3 2 0 1 0}\n");
    // The same window is used again, so this also checks that it goes back from the song page to
    // the grid.
    QVERIFY(m_window->openFile(sheetPath));
    QCOMPARE(pages->currentWidget(), m_window->findChild<QWidget *>("grdSheet"));
    QVERIFY(m_window->findChild<QLineEdit *>("txtTitle")->isVisible());
    QVERIFY(!action("mnuTransposeUp")->isEnabled());
    QVERIFY(!action("mnuExportSong")->isEnabled());
    QCOMPARE(names(m_window->model()), "C");
}

// Walks one song through every command that moves it. The chords in the list, the header line, the
// undo text and finally the saved file have to agree after each.
void tst_SongWindow::transposeAndCapoAreUndoSteps()
{
    const QString path = writeText(m_dir->filePath("eb.cho"), EbSong);
    QVERIFY(m_window->openFile(path));
    QVERIFY(!m_window->isWindowModified());
    action("mnuTransposeUp")->trigger();
    action("mnuTransposeUp")->trigger();
    QCOMPARE(names(m_window->model()), "F Bb C Dm");
    QCOMPARE(pane()->view()->drawing().keyLine, "Key: F");
    QVERIFY(m_window->isWindowModified());
    QCOMPARE(action("mnuUndo")->text(), "Undo Transpose");
    // From F one semitone down is E, and Dm becomes C#m: the spelling follows the key reached, not
    // the one left.
    action("mnuTransposeDown")->trigger();
    QCOMPARE(names(m_window->model()), "E A B C#m");
    // Three undos for three moves: steps in the same direction are not merged. Being back at the
    // text that was read, the window counts as unmodified again.
    action("mnuUndo")->trigger();
    action("mnuUndo")->trigger();
    action("mnuUndo")->trigger();
    QCOMPARE(names(m_window->model()), "Eb Ab Bb Cm");
    QVERIFY(!m_window->isWindowModified());

    // Sheet > Capo... through its dialog: the shapes of C, and the header says what sounds.
    ModalDriver driver;
    // The step is queued before the action is triggered, because the dialog is modal and trigger()
    // does not return until it is closed.
    driver.then([](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        if (!dialog)
            return;
        dialog->setIntValue(3);
        dialog->accept();
    });
    action("mnuCapo")->trigger();
    verifyDriver(driver);
    QCOMPARE(names(m_window->model()), "C F G Am");
    QCOMPARE(pane()->view()->drawing().keyLine, "Capo 3 (sounds in Eb)");
    QCOMPARE(action("mnuUndo")->text(), "Undo Capo");

    // Transpose To Key... offers the keys from the one the song sounds in.
    QStringList offered;
    driver.then([&offered](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        if (!dialog)
            return;
        offered = dialog->comboBoxItems();
        dialog->setTextValue(QStringLiteral("D"));
        dialog->accept();
    });
    action("mnuTransposeToKey")->trigger();
    verifyDriver(driver);
    // The list begins at Eb, the key that sounds, and not at C, the key of the shapes shown under
    // the capo.
    QCOMPARE(offered.mid(0, 4), (QStringList {"Eb", "E", "F", "F#"}));
    QCOMPARE(pane()->view()->drawing().keyLine, "Capo 3 (sounds in D)");
    // The song now sounds in D, and the shapes lie three semitones lower: D becomes B, G becomes
    // E, A becomes F# and Bm becomes G#m.
    QCOMPARE(names(m_window->model()), "B E F# G#m");

    action("mnuSave")->trigger();
    QVERIFY(!m_window->isWindowModified());
    // The file holds the chords as they sound and the capo on its own line below the key. The
    // shapes are not written, nor are defines for voicings the finder chose.
    QCOMPARE(fileBytes(path),
             "{title: Eb song}\n{key: D}\n{capo: 3}\n\n[D]One [G]two\n[A]three [Bm]four\n");
}

void tst_SongWindow::doubleClickChoosesAVoicing()
{
    const QString path = writeText(m_dir->filePath("eb.cho"), EbSong);
    QVERIFY(m_window->openFile(path));
    SongView *view = pane()->view();
    // The frame of the first chord's diagram gives the place to click. An empty frame would send
    // the click somewhere else, so it is ruled out first.
    const QRectF frame = view->diagramFrame(0);
    QVERIFY(!frame.isEmpty());
    QVERIFY(pane()->chords().chords.front().chosenByVelvane);

    QString title;
    ModalDriver driver;
    driver.then([&title](QWidget *w) {
        auto *dialog = qobject_cast<QDialog *>(w);
        if (!dialog)
            return;
        title = dialog->windowTitle();
        auto *list = dialog->findChild<QListView *>("lstVoicings");
        // The second voicing, since the song already shows the finder's first and choosing that
        // would change nothing to be seen.
        list->setCurrentIndex(list->model()->index(1, 0));
        dialog->accept();
    });
    QTest::mouseDClick(view, Qt::LeftButton, {}, frame.center().toPoint());
    verifyDriver(driver);
    QCOMPARE(title, "Find Chord: Eb");
    // Fetched again after the dialog, because the choice may have rebuilt the list of chords.
    const SongChord &chord = pane()->chords().chords.front();
    QVERIFY(!chord.chosenByVelvane);
    QCOMPARE(action("mnuUndo")->text(), "Undo Choose Voicing");
    action("mnuSave")->trigger();
    const QByteArray saved = fileBytes(path);
    QVERIFY2(saved.contains("\n{define: Eb base-fret "), saved.constData());
    // The define is placed above the lyrics, and everything from the blank line on is as it was.
    QVERIFY(saved.endsWith("\n\n[Eb]One [Ab]two\n[Bb]three [Cm]four\n"));
    action("mnuUndo")->trigger();
    QVERIFY(pane()->chords().chords.front().chosenByVelvane);

    // A double-click beside the diagrams opens nothing.
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(3, 3));
    // No step is queued for this click, so a dialog would find no one to answer it.
    verifyDriver(driver);
}

// A ukulele song's diagrams have four strings, and Find Chord lists the ukulele's voicings.
void tst_SongWindow::ukuleleSongFindsOnTheUkulele()
{
    const QString path = writeText(m_dir->filePath("uke.cho"),
                                   "{x_velvane_instrument: ukulele}\n[C]Hey there [G]Delilah\n");
    QVERIFY(m_window->openFile(path));
    // Used only before the double-click; the chord is fetched anew below once a voicing has been
    // chosen.
    const SongChord &first = pane()->chords().chords.front();
    QCOMPARE(int(first.diagram->fingering.Strings), 4);
    QStringList listed;
    ModalDriver driver;
    driver.then([&listed](QWidget *w) {
        auto *list = w->findChild<QListView *>("lstVoicings");
        // Takes at most three rows, and fewer if the list is shorter. Four frets such as "0003"
        // can only be voicings for four strings.
        for (int row = 0; row < 3 && row < list->model()->rowCount(); ++row)
            listed << list->model()->index(row, 0).data().toString();
        list->setCurrentIndex(list->model()->index(1, 0));
        qobject_cast<QDialog *>(w)->accept();
    });
    QTest::mouseDClick(pane()->view(), Qt::LeftButton, {},
                       pane()->view()->diagramFrame(0).center().toPoint());
    verifyDriver(driver);
    QVERIFY2(listed.contains("0003"), qPrintable(listed.join(' ')));
    QCOMPARE(int(pane()->chords().chords.front().diagram->fingering.Strings), 4);
    action("mnuSave")->trigger();
    QVERIFY(fileBytes(path).contains("{define: C base-fret "));
}

// The export asks twice, first for the paper and then for the file, and the driver answers in the
// order in which its steps were queued.
void tst_SongWindow::exportSong()
{
    QVERIFY(m_window->openFile(writeText(m_dir->filePath("eb.cho"), EbSong)));
    const QString path = m_dir->filePath("song.pdf");
    ModalDriver driver;
    SaveDialogView view;
    driver.then([](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        if (!dialog)
            return;
        dialog->setTextValue(QStringLiteral("Letter"));
        dialog->accept();
    });
    driver.then(saveDialogStep(path, &view));
    action("mnuExportSong")->trigger();
    verifyDriver(driver);
    // The proposed name comes from the song's title, not from its file, which is called eb.cho.
    QCOMPARE(view.proposal, "Eb song.pdf");
    const QString info = QString::fromLatin1(runTool(QStringLiteral("pdfinfo"), {path}));
    QVERIFY2(info.contains(QStringLiteral("(letter)")), qPrintable(info));
    const QString text = QString::fromUtf8(
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, "-"}));
    // The chords have to stand in the line directly above their words, whatever the indentation
    // and the gap between them.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Eb +Ab\\n *One two"))),
             qPrintable(text));
}

void tst_SongWindow::badFiles()
{
    // Chords that cannot be read are named with their lines; the song opens all the same.
    MessageBoxView box;
    ModalDriver driver;
    driver.then(messageBoxStep(QMessageBox::Ok, &box));
    // The message is a notice, not a refusal: openFile() still returns true and the song is there
    // once the box is closed.
    QVERIFY(m_window->openFile(
        writeText(m_dir->filePath("odd.cho"), "{title: Odd}\n{x_new: kept}\n[C]one [H]two\n")));
    verifyDriver(driver);
    QVERIFY2(box.text.contains(QStringLiteral("line 3: the chord [H] cannot be read")),
             qPrintable(box.text));
    QCOMPARE(names(m_window->model()), "C");

    // Over the read limit: refused as the sheet refuses it, the song stays.
    driver.then(messageBoxStep(QMessageBox::Ok, &box));
    // The four bytes of "[C]x" and its line end come on top of a full 1024 KiB, so the file is
    // over the limit.
    QVERIFY(!m_window->openFile(
        writeText(m_dir->filePath("big.cho"), "[C]x\n" + QByteArray(1024 * 1024, 'a'))));
    verifyDriver(driver);
    QCOMPARE(box.title, "Open Failed");
    QVERIFY2(box.text.contains(QStringLiteral("larger than 1024 KiB")), qPrintable(box.text));
    // The list and the path both still belong to the song opened before, so a later Save would go
    // to odd.cho and not to the refused file.
    QCOMPARE(names(m_window->model()), "C");
    QCOMPARE(QFileInfo(m_window->filePath()).fileName(), "odd.cho");
}

QTEST_MAIN(tst_SongWindow)
#include "tst_songwindow.moc"
