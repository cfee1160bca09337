/*
 * Runs the Save and Copy commands through their dialogs and checks what reaches the disk, the
 * clipboard and the user. The dialogs are modal, so a test first queues its answers on the
 * ModalDriver, then calls SaveImageAs(), and the queued steps act while that call is still
 * running. They also fill the view structs, which the test reads afterwards, once the driver has
 * reported no problems. Each test gets a new folder and driver from init(), while the owner window
 * and the picture are shared. Saved files are compared byte for byte with encodeBmp().
 */
#include "application.h"
#include "commondialog.h"
#include "imagecommands.h"
#include "imageexport.h"
#include "modaldriver.h"
#include "scratchmount.h"
#include "testpicture.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class tst_ImageCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void saveToNewName();
    void proposal_data();
    void proposal();
    void existingFile_data();
    void existingFile();
    void cancel();
    void failedSave_data();
    void failedSave();
    void otherExtension();
    void copyEqualsSavedFile();

private:
    static QByteArray contents(const QString &path);
    // Joins the driver's complaints into one text for the failure messages.
    QString problems() const { return m_driver->problems().join(QLatin1Char('\n')); }

    // Replaced by init() before each test; letting go of the former QTemporaryDir also deletes its
    // folder, so no file carries over to the next test.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ModalDriver> m_driver;
    // Parent of the dialogs, held so that the tests can check that each box really belongs to the
    // window that was passed in.
    QWidget m_owner;
    const QImage m_picture = testPicture();
};

void tst_ImageCommands::initTestCase()
{
    // As the program does: the dialogs here must not write Qt's settings into the user's folder.
    SetUpApplication(*qApp);
}

void tst_ImageCommands::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // A failure here makes Qt Test skip the test function, so none of them runs without a folder
    // of its own.
    QVERIFY(m_dir->isValid());
    m_driver = std::make_unique<ModalDriver>();
}

// A file that cannot be opened gives an empty array, which then fails the comparison with the
// expected bytes, so callers need no separate check that it exists.
QByteArray tst_ImageCommands::contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_ImageCommands::saveToNewName()
{
    CommonDialog CD1(&m_owner);
    const QString path = m_dir->filePath(QStringLiteral("new.bmp"));
    SaveDialogView view;
    // The step keeps the address of view and writes to it later, inside SaveImageAs(), so view has
    // to outlive that call.
    m_driver->then(saveDialogStep(path, &view));
    SaveImageAs(&m_owner, CD1, m_picture, QStringLiteral("CMaj"));
    QVERIFY2(m_driver->problems().isEmpty(), qPrintable(problems())); // no question asked

    QCOMPARE(view.title, QStringLiteral("Save Chord As..."));
    QCOMPARE(view.filters, QStringList {QStringLiteral("Bitmap (*.bmp)")});
    QCOMPARE(view.patterns, QStringList {QStringLiteral("*.bmp")});
    QCOMPARE(view.proposal, QStringLiteral("ChordCMaj"));
    QCOMPARE(view.owner, &m_owner);

    const QByteArray saved = contents(path);
    QCOMPARE(saved, encodeBmp(m_picture));
    // The comparison above has encodeBmp() on both sides and would miss a mistake in it; reading
    // the bytes with Qt's own BMP reader checks that they really hold the picture.
    const QImage readBack = QImage::fromData(saved, "BMP");
    QCOMPARE(readBack.size(), QSize(88, 85));
    QCOMPARE(pixelsOf(readBack), m_picture);

    // The six properties as the command leaves them.
    QCOMPARE(CD1.DialogTitle, QStringLiteral("Save Chord As..."));
    QCOMPARE(CD1.Filter, QStringLiteral("Bitmap (*.bmp)|*.bmp"));
    QCOMPARE(CD1.FilterIndex, 0);
    QCOMPARE(CD1.CancelError, true);
    QCOMPARE(CD1.DefaultExt, QStringLiteral(".bmp"));
    QCOMPARE(CD1.FileName, path);
}

void tst_ImageCommands::proposal_data()
{
    QTest::addColumn<QString>("ChordName");
    QTest::addColumn<QString>("proposal");
    QTest::newRow("before any naming") << ""
                                       << "Chord";
    // A slash would part folders in a path, so the proposal has an underscore in its place.
    QTest::newRow("sharp chord") << "C#/D-Maj"
                                 << "ChordC#_D-Maj";
}

void tst_ImageCommands::proposal()
{
    QFETCH(QString, ChordName);
    QFETCH(QString, proposal);
    // Whatever a former use left on CD1, every Save sets all of it again.
    CommonDialog CD1(&m_owner);
    CD1.DialogTitle = QStringLiteral("Open Something");
    CD1.Filter = QStringLiteral("Text (*.txt)|*.txt");
    CD1.DefaultExt = QStringLiteral(".txt");
    CD1.CancelError = false;
    CD1.FileName = m_dir->filePath(QStringLiteral("old.txt"));

    SaveDialogView view;
    // Taking the proposal as it stands, in a folder of the test's.
    m_driver->then([&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY(dialog);
        view = viewOf(dialog);
        saveDialogStep(m_dir->filePath(view.proposal))(w);
    });
    SaveImageAs(&m_owner, CD1, m_picture, ChordName);
    QVERIFY2(m_driver->problems().isEmpty(), qPrintable(problems()));

    QCOMPARE(view.title, QStringLiteral("Save Chord As..."));
    QCOMPARE(view.patterns, QStringList {QStringLiteral("*.bmp")});
    QCOMPARE(view.proposal, proposal);
    // The proposal has no extension and is accepted as it stands, so the .bmp in the result has to
    // be added on the way: "Chord" is saved as "Chord.bmp".
    const QString path = m_dir->filePath(proposal + QStringLiteral(".bmp"));
    QCOMPARE(CD1.FileName, path);
    QCOMPARE(contents(path), encodeBmp(m_picture));
}

void tst_ImageCommands::existingFile_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("No leaves the file") << QMessageBox::No << false;
    QTest::newRow("Yes replaces it") << QMessageBox::Yes << true;
}

void tst_ImageCommands::existingFile()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, replaced);
    const QString path = m_dir->filePath(QStringLiteral("chord.bmp"));
    // The mirrored picture is a valid bitmap too, but with other bytes, so the last check can tell
    // a file left alone from one replaced.
    const QByteArray old = encodeBmp(testPicture().mirrored(true, false));
    {
        // The inner block closes the file, and so writes out its buffer, before SaveImageAs()
        // meets it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    CommonDialog CD1(&m_owner);
    MessageBoxView question;
    // Steps are taken in the order queued: the file dialog first, then the question about
    // replacing.
    m_driver->then(saveDialogStep(path)).then(messageBoxStep(answer, &question));
    SaveImageAs(&m_owner, CD1, m_picture, QStringLiteral("EMin"));
    QVERIFY2(m_driver->problems().isEmpty(), qPrintable(problems()));

    QCOMPARE(question.title, QStringLiteral("Replace existing file?"));
    QCOMPARE(question.text,
             QStringLiteral("The file already exists! Do you want to overwrite the "
                            "existing file with this one?"));
    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(question.defaultButton, QMessageBox::Yes);
    QCOMPARE(question.owner, &m_owner);
    QCOMPARE(contents(path), replaced ? encodeBmp(m_picture) : old);
    // Hidden files are listed too, so a temporary or backup file left beside the picture would be
    // noticed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList {"chord.bmp"});
}

void tst_ImageCommands::cancel()
{
    CommonDialog CD1(&m_owner);
    m_driver->then(saveDialogStep(QString()));
    SaveImageAs(&m_owner, CD1, m_picture, QStringLiteral("CMaj"));
    // Quietly: no box follows the dialog.
    QVERIFY2(m_driver->problems().isEmpty(), qPrintable(problems()));
    QVERIFY(QDir(m_dir->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

enum class SaveFault { MissingFolder, FullDisk };

void tst_ImageCommands::failedSave_data()
{
    QTest::addColumn<SaveFault>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << SaveFault::MissingFolder << "No such file or directory";
    QTest::newRow("disk full, over an old file")
        << SaveFault::FullDisk << "No space left on device";
}

// The warning names the file and the system's reason and nothing on disk changes. The folder's
// name reads like markup, and the box must show it as it is. (A "/" cannot be part of a name,
// so "</u>" and "</font>" make that name three folders deep.)
void tst_ImageCommands::failedSave()
{
    QFETCH(SaveFault, fault);
    QFETCH(QString, reason);
    const QString markup = QStringLiteral("<u>x</u> <font color=red>RED</font>");
    ScratchMount disk(64 * 1024);
    QString folder;
    QByteArray old;
    switch (fault) {
    case SaveFault::MissingFolder:
        folder = m_dir->filePath(markup);
        break;
    case SaveFault::FullDisk:
        // Where the small disk cannot be mounted, this row is skipped with the reason instead of
        // failing; the other row does not need it.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.skipReason()));
        folder = disk.filePath(markup);
        QVERIFY(QDir().mkpath(folder));
        old = encodeBmp(testPicture().mirrored(true, false));
        {
            QFile file(folder + QStringLiteral("/chord.bmp"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), old.size());
        }
        // Filling has to come last, since the folder and the old file need room of their own
        // first.
        QVERIFY(disk.fill(QStringLiteral("filler"), 8 * 1024));
        break;
    }
    const QString path = folder + QStringLiteral("/chord.bmp");
    // What must stay as it is: the folder, or for a missing one the test's whole folder.
    const QString watched = fault == SaveFault::MissingFolder ? m_dir->path() : folder;
    // Holds names only, which is why the old file's bytes are compared separately at the end. For
    // the missing folder it also shows that the save did not create it.
    const QStringList before =
        QDir(watched).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    CommonDialog CD1(&m_owner);
    MessageBoxView warning;
    m_driver->then(saveDialogStep(path));
    // Only an existing file brings up the question about replacing. Queued without one, this Yes
    // would meet the warning instead and the steps would be out of turn.
    if (!old.isEmpty())
        m_driver->then(messageBoxStep(QMessageBox::Yes));
    m_driver->then(messageBoxStep(QMessageBox::Ok, &warning));
    SaveImageAs(&m_owner, CD1, m_picture, QStringLiteral("CMaj"));
    QVERIFY2(m_driver->problems().isEmpty(), qPrintable(problems()));

    QCOMPARE(warning.title, QStringLiteral("Save Failed"));
    // Both values go in by one arg() call, so a percent sign and digit within the path would not
    // be taken for the place of the reason.
    QCOMPARE(warning.text,
             QStringLiteral("Could not save the file %1:\n%2.")
                 .arg(QDir::toNativeSeparators(path), reason));
    QCOMPARE(warning.textFormat, Qt::PlainText);
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QCOMPARE(warning.buttons, QMessageBox::Ok);
    QCOMPARE(warning.owner, &m_owner);
    QCOMPARE(QDir(watched).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             before);
    if (!old.isEmpty())
        QCOMPARE(contents(path), old);
}

void tst_ImageCommands::otherExtension()
{
    const QString path = m_dir->filePath(QStringLiteral("chord.png"));
    CommonDialog CD1(&m_owner);
    m_driver->then(saveDialogStep(path));
    SaveImageAs(&m_owner, CD1, m_picture, QStringLiteral("CMaj"));
    QVERIFY2(m_driver->problems().isEmpty(), qPrintable(problems()));
    // The chosen extension stands: no .bmp is added to chord.png and no second file appears.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList {"chord.png"});
    QImageReader reader(path);
    // Without this the reader could go by the .png in the name; the test is about the content,
    // which has to be a bitmap all the same.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    QCOMPARE(contents(path), encodeBmp(m_picture));
}

void tst_ImageCommands::copyEqualsSavedFile()
{
    const QString path = m_dir->filePath(QStringLiteral("chord.bmp"));
    CommonDialog CD1(&m_owner);
    m_driver->then(saveDialogStep(path));
    SaveImageAs(&m_owner, CD1, m_picture, QStringLiteral("CMaj"));
    QVERIFY2(m_driver->problems().isEmpty(), qPrintable(problems()));

    CopyPicture(m_picture);
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(88, 85));
    // Compares pixels, not bytes, because the clipboard hands back an image and not a file. The
    // file is read back from disk, so Copy is held to what Save really wrote.
    QCOMPARE(pixelsOf(copied), pixelsOf(QImage(path, "BMP")));
}

// Makes the application before the test object, which has to come second because its m_owner is a
// widget.
QTEST_MAIN(tst_ImageCommands)
#include "tst_imagecommands.moc"
