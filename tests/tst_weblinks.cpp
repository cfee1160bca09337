// End to end with the real xdg-utils under a private X server: the desktop's handler table lives
// in temporary XDG folders, where a stand-in browser is registered that notes its arguments.
#define QTEST_QPA_MOUSE_HANDLING

#include "apimodule.h"
#include "frmabout.h"
#include "messageboxcatcher.h"
#include "xdgshell.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// Clicks the links of a shown frmAbout and checks what reaches a shell-script browser, or which
// message box comes up instead. One temporary folder, set up once, serves all the tests: it holds
// the scripts, the desktop entries, the handler table and the file "received" in which browsers
// leave their arguments. Each test picks its browser through registerHandler before it clicks, or
// registers none, and then polls, since a launch runs in processes of its own. Between tests the
// windows, the table and "received" are renewed, so no test depends on another's result.
class tst_WebLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void linksReachTheBrowser();
    void browserThatFailsIsReported();
    void browserThatFailsLateIsNotReported();
    void noHandlerMeansAppNotFound();

private:
    void writeFile(const QString &name, const QByteArray &contents, bool executable = false);
    QByteArray readFile(const QString &name) const;
    void registerHandler(const QString &desktopFile);
    void click(const char *link);
    static bool launchesRunning();

    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_frmMain;
    // Declared after m_frmMain, so it is also destroyed before it when the members go.
    std::unique_ptr<frmAbout> m_dialog;
};

void tst_WebLinks::writeFile(const QString &name, const QByteArray &contents, bool executable)
{
    const QString path = m_dir.filePath(name);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(contents), contents.size());
    // write() may only have filled a buffer; closing puts the whole text on disk before another
    // process reads or runs it.
    file.close();
    if (executable)
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QByteArray tst_WebLinks::readFile(const QString &name) const
{
    QFile file(m_dir.filePath(name));
    // A file that does not exist yet reads as empty, so the tests can poll "received" before a
    // browser has created it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_WebLinks::registerHandler(const QString &desktopFile)
{
    // The file is truncated on writing, so the new handler replaces the former one for all three
    // types instead of joining it.
    writeFile("config/mimeapps.list",
              "[Default Applications]\n"
              "text/html="
                  + desktopFile.toUtf8()
                  + "\n"
                    "x-scheme-handler/http="
                  + desktopFile.toUtf8()
                  + "\n"
                    "x-scheme-handler/https="
                  + desktopFile.toUtf8() + "\n");
}

void tst_WebLinks::initTestCase()
{
    QApplication::setApplicationName("Velvane");
    QApplication::setApplicationVersion(VELVANE_VERSION);
    QVERIFY(m_dir.isValid());
    const QByteArray root = m_dir.path().toUtf8();

    // Appends one line per argument, so a single URL gives exactly that URL and a newline; a
    // second argument or a second launch would add a line and break the exact comparisons.
    writeFile("browser", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + root + "/received'\n", true);
    writeFile("broken-browser", "#!/bin/sh\nexit 1\n", true);
    // Opens the page, and fails only when it is closed again.
    writeFile("late-broken-browser",
              "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + root + "/received'\nsleep 1\nexit 1\n",
              true);
    for (const char *name : {"browser", "broken-browser", "late-broken-browser"}) {
        // For "browser" this gives fake-browser.desktop, the name registerHandler is called with;
        // %u hands the script one URL.
        writeFile(QStringLiteral("data/applications/fake-%1.desktop").arg(name),
                  "[Desktop Entry]\nType=Application\nName=Fake\nExec=" + root + "/" + name
                      + " %u\n");
    }
    QVERIFY(QDir().mkpath(m_dir.filePath("system-data")));
    QVERIFY(QDir().mkpath(m_dir.filePath("system-config")));
    QVERIFY(QDir().mkpath(m_dir.filePath("program")));

    // Only our folders count, and xdg-open takes its generic path.
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_DIRS", root + "/system-data");
    qputenv("XDG_CONFIG_DIRS", root + "/system-config");
    // BROWSER matters as well: xdg-open falls back on it, so an inherited value could open a page
    // where a test expects no handler.
    for (const char *name :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
          "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG", "DESKTOP",
          "BROWSER", "XDG_MENU_PREFIX"})
        qunsetenv(name);
    // xdg-open probes the session bus for GNOME; no bus must be started for that.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + root + "/no-bus");

    APIModule::setProgramFolder(m_dir.filePath("program"));
}

void tst_WebLinks::init()
{
    m_frmMain = std::make_unique<QWidget>();
    m_frmMain->setObjectName("frmMain");
    m_frmMain->show();
    m_dialog = std::make_unique<frmAbout>(m_frmMain.get());
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void tst_WebLinks::cleanup()
{
    // A browser still running could write to "received" after it is removed below, and the next
    // test would read that text as its own.
    QTRY_VERIFY_WITH_TIMEOUT(!launchesRunning(), 20000);
    // The dialog was built on the main window, so it goes first, while that window still exists.
    m_dialog.reset();
    m_frmMain.reset();
    // With the table gone the next test starts without a handler, which noHandlerMeansAppNotFound
    // relies on.
    QFile::remove(m_dir.filePath("config/mimeapps.list"));
    QFile::remove(m_dir.filePath("received"));
}

void tst_WebLinks::click(const char *link)
{
    QWidget *label = m_dialog->findChild<QWidget *>(QLatin1String(link));
    QVERIFY(label);
    QTest::mouseClick(label, Qt::LeftButton);
}

bool tst_WebLinks::launchesRunning()
{
    auto *shell = dynamic_cast<XdgShell *>(&APIModule::shell());
    // A launch counts as running as long as its QProcess object exists under the shell; with
    // another kind of shell the answer is false.
    return shell && !shell->findChildren<QProcess *>().isEmpty();
}

void tst_WebLinks::linksReachTheBrowser()
{
    registerHandler("fake-browser.desktop");
    MessageBoxCatcher boxes;

    click("lblLink");
    QTRY_COMPARE_WITH_TIMEOUT(readFile("received"), QByteArray(VELVANE_HOME_URL "\n"), 20000);
    // The script appends, so without this the second comparison would find both URLs.
    QFile::remove(m_dir.filePath("received"));
    click("Label1");
    QTRY_COMPARE_WITH_TIMEOUT(readFile("received"), QByteArray(VELVANE_MUSICIAN_URL "\n"), 20000);

    // A failure could still be reported while a launch is under way, so the boxes are counted only
    // after the last one has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!launchesRunning(), 20000);
    QCOMPARE(boxes.seen.size(), 0);
    QCOMPARE(readFile("program/link.htm"), APIModule::linkFileContents());
    QVERIFY(m_dialog->isVisible());
}

void tst_WebLinks::browserThatFailsIsReported()
{
    registerHandler("fake-broken-browser.desktop");
    MessageBoxCatcher boxes;
    click("lblLink");
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, 20000);
    QCOMPARE(boxes.seen.first().title, "URL Load Failed");
    QCOMPARE(boxes.seen.first().text, "Browser Could Not Open");
    // The box belongs to the main window, not to the dialog that was clicked.
    QCOMPARE(boxes.seen.first().parent.data(), m_frmMain.get());
    QVERIFY(m_dialog->isVisible());
}

void tst_WebLinks::browserThatFailsLateIsNotReported()
{
    auto *shell = dynamic_cast<XdgShell *>(&APIModule::shell());
    QVERIFY(shell);
    // The script fails after about 1000 ms, so a period of 300 ms is well over by then, and the
    // failure comes too late to be reported.
    shell->setGracePeriod(std::chrono::milliseconds(300));
    // The shell outlives this test, so the period is put back even when a failed check returns
    // early.
    const auto restore =
        qScopeGuard([shell] { shell->setGracePeriod(XdgShell::DefaultGracePeriod); });
    registerHandler("fake-late-broken-browser.desktop");
    MessageBoxCatcher boxes;

    click("lblLink");
    QTRY_COMPARE_WITH_TIMEOUT(readFile("received"), QByteArray(VELVANE_HOME_URL "\n"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!launchesRunning(), 20000);
    // A box would have been shown, and caught, before the launch was done with.
    QCOMPARE(boxes.seen.size(), 0);
}

void tst_WebLinks::noHandlerMeansAppNotFound()
{
    MessageBoxCatcher boxes;
    click("Label1");
    // Compared without waiting: the box has to be shown and caught within the click itself, unlike
    // a browser's failure, which arrives later.
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.first().title, "App Not Found");
    QCOMPARE(boxes.seen.first().text, "Could not find associated Application");
    QCOMPARE(boxes.seen.first().icon, QMessageBox::Warning);
    QVERIFY(!launchesRunning());
    QVERIFY(readFile("received").isEmpty());
    QVERIFY(m_dialog->isVisible());
}

QTEST_MAIN(tst_WebLinks)
#include "tst_weblinks.moc"
