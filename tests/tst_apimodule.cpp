/*
 * Checks APIModule in two respects: that it writes link.htm into the program folder only when no
 * ordinary file of that name is there, and that opening a URL either reaches the desktop shell or
 * ends in one warning box. The module keeps its shell and program folder as global settings, so
 * init points them at a fake shell and a temporary folder before every data row, and cleanup takes
 * them back. The link file tests then read the disk itself, while openUrl reads what the fake
 * shell and the box catcher noted.
 */
#include "apimodule.h"
#include "fakeshell.h"
#include "messageboxcatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_APIModule : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void linkFileCreatedWhenMissing_data();
    void linkFileCreatedWhenMissing();
    void linkFileNeverRewritten();
    void linkFileRecreatedAfterDeletion();
    void linkFileReplacesDanglingLink();
    void linkFileInUnwritableFolder_data();
    void linkFileInUnwritableFolder();
    void openUrl_data();
    void openUrl();

private:
    static QByteArray readFile(const QString &path);
    static void writeFile(const QString &path, const QByteArray &bytes);

    // One folder serves the whole run, so whatever a test leaves besides link.htm is still there
    // for the next one.
    QTemporaryDir m_dir;
    FakeShell m_shell;
};

// The eight lines as the page is written, each ended by CR LF.
static const QByteArray ExpectedLinkFile =
    QByteArrayList {"<html>",  "<head>",  "<title>Test</title>",
                    "</head>", "<body>",  "<p>Test</p>",
                    "</body>", "</html>", ""}
        .join("\r\n");

// The marker keeps a missing file apart from an empty one, which linkFileNeverRewritten expects to
// read back as empty.
QByteArray tst_APIModule::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void tst_APIModule::writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void tst_APIModule::init()
{
    QVERIFY(m_dir.isValid());
    // Assigning a new FakeShell clears the lookup count, the opened list and both answers set by
    // the previous row; the object's address stays the same.
    m_shell = FakeShell();
    APIModule::setShell(&m_shell);
    APIModule::setProgramFolder(m_dir.path());
}

void tst_APIModule::cleanup()
{
    APIModule::setShell(nullptr);
    APIModule::setProgramFolder(QString());
    // Removes a file or a link but not a folder, so the test that makes a folder named link.htm
    // has to remove it itself.
    QFile::remove(m_dir.filePath("link.htm"));
}

void tst_APIModule::linkFileCreatedWhenMissing_data()
{
    QTest::addColumn<QString>("subfolder");
    QTest::newRow("plain folder") << QString();
    // The path goes to the file system as it is, spaces and all.
    QTest::newRow("folder with spaces") << QStringLiteral("Program Files/Velvane dir");
}

void tst_APIModule::linkFileCreatedWhenMissing()
{
    QFETCH(QString, subfolder);
    const QString folder = subfolder.isEmpty() ? m_dir.path() : m_dir.filePath(subfolder);
    QVERIFY(QDir().mkpath(folder));
    APIModule::setProgramFolder(folder);

    QString error;
    QVERIFY(APIModule::ensureLinkFile(&error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QByteArray written = readFile(folder + "/link.htm");
    // The eight lines hold 69 characters and their CR LF pairs 16 more: 85.
    QCOMPARE(written.size(), 85);
    QCOMPARE(written, ExpectedLinkFile);
    QCOMPARE(written.count("\r\n"), 8);
    // Hidden files are listed too, so a temporary file left beside link.htm would show. The plain
    // row needs m_dir free of other files, so it has to run before linkFileInUnwritableFolder,
    // which leaves plain-file there.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList {"link.htm"});
}

void tst_APIModule::linkFileNeverRewritten()
{
    const QString path = m_dir.filePath("link.htm");
    // Another program's file, or one left by a first click and edited since.
    for (const QByteArray &other : {QByteArray("not html at all\n"), QByteArray()}) {
        writeFile(path, other);
        // Success is expected for the empty file as well: being there is enough, whatever the
        // content.
        QVERIFY(APIModule::ensureLinkFile());
        QCOMPARE(readFile(path), other);
    }
}

void tst_APIModule::linkFileRecreatedAfterDeletion()
{
    const QString path = m_dir.filePath("link.htm");
    QVERIFY(APIModule::ensureLinkFile());
    QVERIFY(QFile::remove(path));
    // The second call has to look at the disk again; an answer remembered from the first would
    // leave the file missing.
    QVERIFY(APIModule::ensureLinkFile());
    QCOMPARE(readFile(path), ExpectedLinkFile);
}

// A link.htm that points nowhere is no ordinary file, so the file is written, in its place: the
// place it points to stays empty.
void tst_APIModule::linkFileReplacesDanglingLink()
{
    QVERIFY(QDir(m_dir.path()).mkdir("elsewhere"));
    const QString target = m_dir.filePath("elsewhere/planted.htm");
    const QString path = m_dir.filePath("link.htm");
    QVERIFY(QFile::link(target, path));

    QString error;
    QVERIFY2(APIModule::ensureLinkFile(&error), qPrintable(error));
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(readFile(path), ExpectedLinkFile);
    // Writing through the link would have created planted.htm here.
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(QDir(m_dir.filePath("elsewhere")).isEmpty());
    QVERIFY(QDir(m_dir.path()).rmdir("elsewhere"));
}

void tst_APIModule::linkFileInUnwritableFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("blockerIsFolder");
    // Paths that nobody, not even root, can create a file in.
    QTest::newRow("below a plain file") << QStringLiteral("plain-file/sub") << false;
    // Here the name is taken, but by a folder, so finding that link.htm exists must not be enough
    // to report success.
    QTest::newRow("a folder named link.htm") << QString() << true;
}

void tst_APIModule::linkFileInUnwritableFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, blockerIsFolder);
    if (blockerIsFolder) {
        QVERIFY(QDir(m_dir.path()).mkdir("link.htm"));
    } else {
        writeFile(m_dir.filePath("plain-file"), "x");
    }
    APIModule::setProgramFolder(folder.isEmpty() ? m_dir.path() : m_dir.filePath(folder));

    QString error;
    QVERIFY(!APIModule::ensureLinkFile(&error));
    QVERIFY2(error.contains("link.htm"), qPrintable(error));
    if (blockerIsFolder)
        QVERIFY(QDir(m_dir.path()).rmdir("link.htm"));
}

void tst_APIModule::openUrl_data()
{
    QTest::addColumn<bool>("hasHandler");
    QTest::addColumn<bool>("openFails");
    QTest::addColumn<bool>("browserAsked");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("opened") << true << false << true << QString() << QString();
    QTest::newRow("no program for HTML") << false << false << false << "App Not Found"
                                         << "Could not find associated Application";
    QTest::newRow("browser did not open") << true << true << true << "URL Load Failed"
                                          << "Browser Could Not Open";
}

void tst_APIModule::openUrl()
{
    QFETCH(bool, hasHandler);
    QFETCH(bool, openFails);
    QFETCH(bool, browserAsked);
    QFETCH(QString, title);
    QFETCH(QString, text);
    m_shell.hasHandler = hasHandler;
    m_shell.openFails = openFails;
    QWidget frmMain;
    frmMain.setObjectName("frmMain");
    frmMain.show();
    const QString url = QStringLiteral("http://www.example.org/");

    // Has to exist before the call: its timer closes a box from inside the event loop that the box
    // runs. FakeShell reports failure before its openUrl returns, so the checks below need no
    // waiting.
    MessageBoxCatcher boxes;
    APIModule::OpenURL(url, &frmMain);

    // The handler is looked up once in every row, and without one the browser is never asked.
    QCOMPARE(m_shell.lookups, 1);
    QCOMPARE(m_shell.opened, browserAsked ? QStringList {url} : QStringList());
    if (title.isEmpty()) {
        QVERIFY(boxes.seen.isEmpty());
        return;
    }
    QCOMPARE(boxes.seen.size(), 1);
    const SeenBox &box = boxes.seen.first();
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.parent.data(), &frmMain);
}

// openUrl shows real widgets, so the test needs the QApplication that this macro creates in a Qt
// Widgets build.
QTEST_MAIN(tst_APIModule)
#include "tst_apimodule.moc"
