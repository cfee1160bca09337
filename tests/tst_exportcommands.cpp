// File > Export Image... and Chord > Copy as Vector through the real main window: the dialog keeps
// the last choice, the save dialog proposes the chord's name with the format's extension, the
// file holds the diagram picChord shows, and replacing, cancelling and failing go as for Save.

#include "application.h"
#include "diagramexport.h"
#include "exportcommands.h"
#include "exportdialog.h"
#include "frmmain.h"
#include "modaldriver.h"
#include "picchord.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// These tests drive chord presses and the export commands through a shown main window, then
// compare what reaches the disk or clipboard with the output of the diagram functions called
// directly. Dialog steps are queued on a ModalDriver before the command is triggered. Once the
// command returns, the driver's problems are checked first, then the files and the views the steps
// filled in. Each test gets its own window and temporary folder, so neither an export choice nor a
// file carries over. The metatype declaration lets an ExportChoice travel through a test data
// column.
Q_DECLARE_METATYPE(ExportChoice)

namespace {

// A step for the export dialog: notes the choice it shows, sets format and size as `choice` says
// (a width that is not listed goes into the width box) and presses Export, or Cancel without a
// choice.
ModalDriver::Step exportDialogStep(std::optional<ExportChoice> choice,
                                   ExportChoice *shown = nullptr)
{
    // The choice is captured by value but the view only by pointer, so what `shown` points to must
    // outlive the run of the dialogs.
    return [choice, shown](QWidget *w) {
        auto *dialog = qobject_cast<ExportDialog *>(w);
        if (!dialog)
            return;
        // Read before anything is changed, so it records what the dialog opened with and not what
        // this step selects.
        if (shown)
            *shown = dialog->choice();
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttons"));
        if (!choice) {
            buttons->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        auto *format = dialog->findChild<QComboBox *>(QStringLiteral("format"));
        auto *size = dialog->findChild<QComboBox *>(QStringLiteral("size"));
        // The format entries carry the enum value as an int, so the lookup depends on neither
        // their order nor their text.
        format->setCurrentIndex(format->findData(int(choice->format)));
        // findData gives -1 for a width without an entry of its own. A width of 500 then selects
        // the last entry and goes into the spin box, while a listed width never touches the box.
        const int listed = size->findData(choice->width);
        if (listed >= 0) {
            size->setCurrentIndex(listed);
        } else {
            size->setCurrentIndex(size->count() - 1);
            dialog->findChild<QSpinBox *>(QStringLiteral("width"))->setValue(choice->width);
        }
        dialog->findChild<QPushButton *>(QStringLiteral("export"))->click();
    };
}

// A file that is missing or can't be opened reads as empty, so comparing it with non-empty
// expected bytes fails without a separate check for existence.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_ExportCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void exportsWhatIsShown_data();
    void exportsWhatIsShown();
    void choiceLastsUntilTheEnd();
    void existingFile();
    void cancelInTheSaveDialog();
    void failedExport();
    void copyAsVector();
    void formatFollowsTheName_data();
    void formatFollowsTheName();

private:
    void press(int px, int py);
    void pressAMinorSharp(); // x13331: A#/B-Maj, a name with "/"
    QString problems(const ModalDriver &driver) const { return driver.problems().join("; "); }

    std::unique_ptr<frmMain> w;
    std::unique_ptr<QTemporaryDir> dir;
};

// Runs before every test and every data row. The new window matters to choiceLastsUntilTheEnd,
// which expects the first dialog to show the initial choice.
void tst_ExportCommands::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    w = std::make_unique<frmMain>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
}

void tst_ExportCommands::cleanup()
{
    w.reset();
    dir.reset();
}

// The point is in picChord's own pixels. Strings lie 12 apart from x = 17 and frets 12 apart from
// y = 26, with y = 10 for an open string: (41, 50) is the third string at fret (50 - 26) / 12 + 1
// = 3.
void tst_ExportCommands::press(int px, int py)
{
    QTest::mouseClick(w->picChord, Qt::LeftButton, {}, QPoint(px, py));
}

// The first string is never pressed and so stays muted, as it is at start-up. The name is checked
// here because the callers' expected file names and diagrams rest on it.
void tst_ExportCommands::pressAMinorSharp()
{
    press(29, 26);
    press(41, 50);
    press(53, 50);
    press(65, 50);
    press(77, 26);
    QCOMPARE(w->ChordName, QStringLiteral("A#/B-Maj"));
}

// The widths cover a multiple of the 88 pixel picture (2 x 88 = 176) and one that is not (500).
// The "/" of the chord's name is expected as "_" in each proposal, since it can't stand in a file
// name.
void tst_ExportCommands::exportsWhatIsShown_data()
{
    QTest::addColumn<ExportChoice>("choice");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("filter");
    QTest::newRow("PNG, 2x") << ExportChoice {ImageFormat::Png, 176} << "ChordA#_B-Maj.png"
                             << "PNG picture (*.png)";
    QTest::newRow("PNG, 500 pixels") << ExportChoice {ImageFormat::Png, 500} << "ChordA#_B-Maj.png"
                                     << "PNG picture (*.png)";
    QTest::newRow("SVG") << ExportChoice {ImageFormat::Svg, 352} << "ChordA#_B-Maj.svg"
                         << "SVG drawing (*.svg)";
    QTest::newRow("PDF") << ExportChoice {ImageFormat::Pdf, 352} << "ChordA#_B-Maj.pdf"
                         << "PDF document (*.pdf)";
}

void tst_ExportCommands::exportsWhatIsShown()
{
    QFETCH(ExportChoice, choice);
    QFETCH(QString, proposal);
    QFETCH(QString, filter);
    pressAMinorSharp();
    const QString path = dir->filePath(QStringLiteral("chord.") + fileExtension(choice.format));

    ModalDriver driver;
    SaveDialogView view;
    // Both steps must be queued before the key press, because the dialogs open and close while
    // that call is still running.
    driver.then(exportDialogStep(choice)).then(saveDialogStep(path, &view));
    // The conventional shortcut opens it.
    QTest::keyClick(w.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(problems(driver)));

    QCOMPARE(view.title, QStringLiteral("Export Chord As..."));
    QCOMPARE(view.proposal, proposal);
    QCOMPARE(view.filters, QStringList {filter});
    QCOMPARE(view.owner, w.get());
    // The expected diagram is built from the window's present chord and name, so the export is
    // held to what the user sees and not to a stored sample.
    const ChordDiagram shown {w->Chord, w->ChordName};
    const QByteArray written = contents(path);
    if (choice.format == ImageFormat::Pdf) {
        // Dated when written: the same drawing, not the same bytes.
        QVERIFY(written.startsWith("%PDF-"));
        // Only the length can be compared: the date differs between the two documents but takes up
        // the same room.
        QCOMPARE(written.size(), diagramPdf(shown).size());
    } else {
        QCOMPARE(written, diagramFile(shown, choice.format, choice.width));
    }
    if (choice.format == ImageFormat::Png)
        QCOMPARE(QImage::fromData(written).width(), choice.width);
}

// Four exports in one window. The first opens at 352 and picks PNG 704, the second switches to SVG
// but cancels, the third must still open at PNG 704 and picks PDF, and the fourth must open at
// PDF. Each has its own driver, so its steps and problems stay apart from the others.
void tst_ExportCommands::choiceLastsUntilTheEnd()
{
    ExportChoice seen[3];
    {
        ModalDriver driver;
        driver.then(exportDialogStep(ExportChoice {ImageFormat::Png, 704}, &seen[0]))
            .then(saveDialogStep(QString()));
        w->mnuExportImage->trigger();
        QVERIFY2(driver.problems().isEmpty(), qPrintable(problems(driver)));
    }
    {
        // Changed, then the dialog cancelled.
        ModalDriver driver;
        // exportDialogStep presses Export whenever it is given a choice, so changing and then
        // cancelling needs a step of its own. It sets the format, then runs the cancelling step at
        // once on the same dialog.
        driver.then([&](QWidget *dialog) {
            auto *format = dialog->findChild<QComboBox *>(QStringLiteral("format"));
            format->setCurrentIndex(format->findData(int(ImageFormat::Svg)));
            exportDialogStep(std::nullopt)(dialog);
        });
        w->mnuExportImage->trigger();
        QVERIFY2(driver.problems().isEmpty(), qPrintable(problems(driver)));
    }
    {
        ModalDriver driver;
        driver.then(exportDialogStep(ExportChoice {ImageFormat::Pdf, 704}, &seen[1]))
            .then(saveDialogStep(QString()));
        w->mnuExportImage->trigger();
        QVERIFY2(driver.problems().isEmpty(), qPrintable(problems(driver)));
    }
    {
        ModalDriver driver;
        // Cancelled so that looking at the choice does not alter it before the exporter is asked
        // below.
        driver.then(exportDialogStep(std::nullopt, &seen[2]));
        w->mnuExportImage->trigger();
        QVERIFY2(driver.problems().isEmpty(), qPrintable(problems(driver)));
    }
    // The first dialog shows 4x PNG; then each shows the last choice exported, even when the
    // save dialog was cancelled, and never one whose export dialog was.
    QCOMPARE(seen[0].format, ImageFormat::Png);
    QCOMPARE(seen[0].width, 352);
    QCOMPARE(seen[1].format, ImageFormat::Png);
    QCOMPARE(seen[1].width, 704);
    QCOMPARE(seen[2].format, ImageFormat::Pdf);
    QCOMPARE(w->Exporter->choice().format, ImageFormat::Pdf);
    // Every save dialog that opened was cancelled, so no file may exist.
    QVERIFY(QDir(dir->path()).isEmpty());
}

void tst_ExportCommands::existingFile()
{
    const QString path = dir->filePath(QStringLiteral("chord.svg"));
    // Each pass writes the old file afresh, so the Yes pass does not depend on what the No pass
    // left.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old file");
        }
        ModalDriver driver;
        MessageBoxView question;
        driver.then(exportDialogStep(ExportChoice {ImageFormat::Svg, 352}))
            .then(saveDialogStep(path))
            .then(messageBoxStep(answer, &question));
        w->mnuExportImage->trigger();
        QVERIFY2(driver.problems().isEmpty(), qPrintable(problems(driver)));
        QCOMPARE(question.title, QStringLiteral("Replace existing file?"));
        QCOMPARE(question.owner, w.get());
        // No chord was pressed, so the replacement is the start-up diagram. Comparing all the
        // bytes also shows that nothing of the old file remains.
        QCOMPARE(contents(path),
                 answer == QMessageBox::No ? QByteArray("the old file")
                                           : diagramSvg(w->picChord->diagram()));
    }
}

void tst_ExportCommands::cancelInTheSaveDialog()
{
    const QString path = dir->filePath(QStringLiteral("ChordCMaj.png"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old file");
    }
    ModalDriver driver;
    driver.then(exportDialogStep(ExportChoice {ImageFormat::Png, 352}))
        .then(saveDialogStep(QString()));
    w->mnuExportImage->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(problems(driver)));
    // Hidden files are listed too, so a temporary file left behind by the cancelled save would
    // show up.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList {"ChordCMaj.png"});
    QCOMPARE(contents(path), QByteArray("the old file"));
}

void tst_ExportCommands::failedExport()
{
    // The folder "missing" is never created, so the file can't be opened for writing.
    const QString path = dir->filePath(QStringLiteral("missing/chord.pdf"));
    ModalDriver driver;
    MessageBoxView warning;
    driver.then(exportDialogStep(ExportChoice {ImageFormat::Pdf, 352}))
        .then(saveDialogStep(path))
        .then(messageBoxStep(QMessageBox::Ok, &warning));
    w->mnuExportImage->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(problems(driver)));
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QCOMPARE(warning.title, QStringLiteral("Save Failed"));
    QVERIFY2(warning.text.contains(QDir::toNativeSeparators(path)), qPrintable(warning.text));
    QVERIFY2(warning.text.contains(QStringLiteral("No such file or directory")),
             qPrintable(warning.text));
    // Unlike the listing for a cancelled save, this one includes folders, so creating "missing" on
    // the way would also fail the test.
    QVERIFY(QDir(dir->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

void tst_ExportCommands::copyAsVector()
{
    pressAMinorSharp();
    // Text is put there first so that its absence afterwards proves the whole clipboard was
    // replaced and not merely added to.
    QApplication::clipboard()->setText(QStringLiteral("something else"));
    w->mnuCopyVector->trigger();
    // The clipboard owns this object and may drop it when its contents change, so all checks on it
    // come before Copy is clicked below.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(!data->hasText());
    const ChordDiagram shown {w->Chord, w->ChordName};
    QCOMPARE(data->data(QStringLiteral("image/svg+xml")), diagramSvg(shown));
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    // QImage equality also looks at the pixel format, hence the conversion to RGB32 on the
    // clipboard side. The width of 352 is 4 x 88.
    QCOMPARE(png.convertToFormat(QImage::Format_RGB32), diagramPicture(shown, 352));
    QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
             diagramPicture(shown, 352));

    // Copy still puts the 88 x 85 picture alone.
    QTest::mouseClick(w->cmdCopy, Qt::LeftButton);
    // The data is fetched anew, because the earlier pointer belongs to the previous contents.
    QVERIFY(!QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/svg+xml")));
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             w->picChord->image());
}

int main(int argc, char *argv[])
{
    // The application object must exist before any widget, and it is set up before the first test
    // creates a window.
    QApplication app(argc, argv);
    SetUpApplication(app);
    tst_ExportCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exportcommands.moc"

// Every row starts from SVG in the export dialog and differs in the typed name and the answer.
// Enum values are stored as int, a type test columns take without registration. Where no file is
// written, the format column goes unused.
void tst_ExportCommands::formatFollowsTheName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // to the question or warning; NoButton: none shows
    QTest::addColumn<QString>("written"); // the one file left in the folder, or none
    QTest::addColumn<int>("format"); // what it holds
    const int png = int(ImageFormat::Png), svg = int(ImageFormat::Svg);
    QTest::newRow("another format's extension: that format")
        << "wrong.png" << int(QMessageBox::Yes) << "wrong.png" << png;
    QTest::newRow("another format's extension: the name corrected")
        << "wrong.png" << int(QMessageBox::No) << "wrong.svg" << svg;
    QTest::newRow("another format's extension: cancelled")
        << "wrong.png" << int(QMessageBox::Cancel) << "" << svg;
    // The "2" after the dot is not taken for a format: the whole name is kept and .svg is added,
    // with no question asked.
    QTest::newRow("an unknown extension gets .svg")
        << "take.2" << int(QMessageBox::NoButton) << "take.2.svg" << svg;
    QTest::newRow("jpg is refused") << "photo.jpg" << int(QMessageBox::Ok) << "" << svg;
}

void tst_ExportCommands::formatFollowsTheName()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, written);
    QFETCH(int, format);
    pressAMinorSharp();
    ModalDriver driver;
    MessageBoxView box;
    driver.then(exportDialogStep(ExportChoice {ImageFormat::Svg, 176}))
        .then(saveDialogStep(dir->filePath(typed)));
    // The third step is queued only for rows that expect a box, so "take.2" runs with the two
    // dialogs alone.
    if (answer != QMessageBox::NoButton)
        driver.then(messageBoxStep(QMessageBox::StandardButton(answer), &box));
    w->mnuExportImage->trigger();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(problems(driver)));

    const QStringList files = QDir(dir->path()).entryList(QDir::Files | QDir::Hidden);
    // Comparing the full list proves both that the right name was used and that no second file,
    // such as wrong.png beside wrong.svg, was written.
    QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList {written});
    const ChordDiagram shown {w->Chord, w->ChordName};
    // The width of 176 picked while SVG was selected also holds when the answer Yes turns the
    // export into a PNG.
    if (!written.isEmpty())
        QCOMPARE(contents(dir->filePath(written)), diagramFile(shown, ImageFormat(format), 176));
    if (answer == QMessageBox::Ok) {
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY2(box.text.contains("not .jpg files"), qPrintable(box.text));
    } else if (answer != QMessageBox::NoButton) {
        // Yes, No and Cancel all answer the same question, which must name the format that was
        // typed and the corrected file name.
        QVERIFY2(box.text.contains("PNG picture") && box.text.contains("wrong.svg"),
                 qPrintable(box.text));
    }
    // The next export starts from the format the file was written in.
    QCOMPARE(w->Exporter->choice().format,
             answer == QMessageBox::Yes ? ImageFormat::Png : ImageFormat::Svg);
}
