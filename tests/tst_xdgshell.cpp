#include "xdgshell.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>

// The xdg-utils programs are replaced by small scripts that note how they were called.
class tst_XdgShell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void handlerLookup_data();
    void handlerLookup();
    void launchOutcome_data();
    void launchOutcome();
    void waitingBrowserNeitherBlocksNorDies();

private:
    QString writeScript(const QString &name, const QString &body);
    QString readFile(const QString &name) const;
    static bool runningLaunches(const XdgShell &shell);
    static bool alive(qint64 pid);

    QTemporaryDir m_dir;
};

void tst_XdgShell::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Returns the path of the runnable script, or a null string if the file can't be opened. An
// existing script of the same name is replaced, which lets each data row have its own.
QString tst_XdgShell::writeScript(const QString &name, const QString &body)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write("#!/bin/sh\n" + body.toUtf8());
    // Closed before it is run, because Linux refuses to execute a file that is still open for
    // writing.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A file that can't be opened gives a null string, so a helper that never ran looks like one that
// logged nothing.
QString tst_XdgShell::readFile(const QString &name) const
{
    QFile file(m_dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Relies on the shell being an ancestor of its QProcess objects and on finished ones being
// deleted.
bool tst_XdgShell::runningLaunches(const XdgShell &shell)
{
    return !shell.findChildren<QProcess *>().isEmpty();
}

// Running and not a zombie left behind by a killed parent.
bool tst_XdgShell::alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state letter follows the program name, which is in parentheses and may itself contain
    // one, hence the search from the end. In "123 (sleep) S 1" the last parenthesis is at 10 and
    // the state at 12.
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.size() > close + 2 && line.at(close + 2) != 'Z';
}

void tst_XdgShell::handlerLookup_data()
{
    QTest::addColumn<QString>("htmlAnswer");
    QTest::addColumn<QString>("httpAnswer");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("queries");
    const QString both = "query default text/html\nquery default x-scheme-handler/http\n";
    const QString htmlOnly = "query default text/html\n";
    // An HTML answer settles the lookup, so the log must show no second query.
    QTest::newRow("HTML handler") << "firefox-esr.desktop\n"
                                  << "" << 0 << true << htmlOnly;
    QTest::newRow("only an http handler") << ""
                                          << "chromium.desktop\n"
                                          << 0 << true << both;
    // What xdg-mime prints, with exit code 0, when nothing is registered.
    QTest::newRow("none registered") << ""
                                     << "" << 0 << false << both;
    QTest::newRow("blank output") << "\n"
                                  << "  \n"
                                  << 0 << false << both;
    QTest::newRow("helper fails") << "x.desktop\n"
                                  << "x.desktop\n"
                                  << 1 << false << both;
    // A null answer, unlike the empty ones above, tells the test to write no script at all.
    QTest::newRow("helper missing") << QString() << QString() << 0 << false << QString();
}

void tst_XdgShell::handlerLookup()
{
    QFETCH(QString, htmlAnswer);
    QFETCH(QString, httpAnswer);
    QFETCH(int, exitCode);
    QFETCH(bool, registered);
    QFETCH(QString, queries);
    QFile::remove(m_dir.filePath("mime.log"));
    QString xdgMime = m_dir.filePath("no-such-xdg-mime");
    if (!htmlAnswer.isNull()) {
        // The script logs its arguments, then picks its answer by the third one, the type asked
        // for. The three-string arg call fills its places in one pass, leaving %4 for the exit
        // code.
        xdgMime = writeScript("xdg-mime",
                              QStringLiteral("echo \"$*\" >> '%1'\n"
                                             "case \"$3\" in\n"
                                             "text/html) printf '%2' ;;\n"
                                             "x-scheme-handler/http) printf '%3' ;;\n"
                                             "esac\n"
                                             "exit %4\n")
                                  .arg(m_dir.filePath("mime.log"), htmlAnswer, httpAnswer)
                                  .arg(exitCode));
    }
    XdgShell shell(xdgMime, m_dir.filePath("no-such-xdg-open"));
    QCOMPARE(shell.hasHtmlHandler(), registered);
    QCOMPARE(readFile("mime.log"), queries);
}

void tst_XdgShell::launchOutcome_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("exitCode"); // -1: no xdg-open at all
    QTest::addColumn<QString>("runsFor"); // seconds, as sleep takes them
    QTest::addColumn<int>("graceMs"); // 0: the shell's own
    QTest::addColumn<bool>("failed");
    const QString plain = "http://www.example.org/";
    QTest::newRow("opened") << plain << 0 << "0" << 0 << false;
    // xdg-open's "no method available" and "action failed".
    QTest::newRow("no method") << plain << 3 << "0" << 0 << true;
    QTest::newRow("action failed") << plain << 4 << "0" << 0 << true;
    QTest::newRow("xdg-open missing") << plain << -1 << "0" << 0 << true;
    QTest::newRow("address that a shell would split")
        << "http://example.org/a b?q='x'&r=\"y\";$HOME`id`" << 0 << "0" << 0 << false;
    // The browser that xdg-open waits for fails when it is closed, long after it opened.
    QTest::newRow("fails after the grace period") << plain << 4 << "0.5" << 100 << false;
    QTest::newRow("fails within the grace period") << plain << 4 << "0.2" << 20000 << true;
}

void tst_XdgShell::launchOutcome()
{
    QFETCH(QString, url);
    QFETCH(int, exitCode);
    QFETCH(QString, runsFor);
    QFETCH(int, graceMs);
    QFETCH(bool, failed);
    QFile::remove(m_dir.filePath("open.args"));
    QString xdgOpen = m_dir.filePath("no-such-xdg-open");
    if (exitCode >= 0) {
        // Writes the argument count and then each argument on its own line, before sleeping. An
        // address split into words would give a count above 1.
        xdgOpen = writeScript("xdg-open",
                              QStringLiteral("printf '%s\\n' \"$#\" \"$@\" > '%1'\n"
                                             "sleep %2\n"
                                             "exit %3\n")
                                  .arg(m_dir.filePath("open.args"), runsFor)
                                  .arg(exitCode));
    }
    XdgShell shell(m_dir.filePath("no-such-xdg-mime"), xdgOpen);
    if (graceMs > 0)
        shell.setGracePeriod(std::chrono::milliseconds(graceMs));
    int failures = 0;
    shell.openUrl(url, [&] { ++failures; });
    // Runs the event loop until no process object is left; comparing sooner could miss a failure
    // not yet reported. The counter also catches a failure reported twice.
    QTRY_VERIFY(!runningLaunches(shell));
    QCOMPARE(failures, failed ? 1 : 0);
    if (exitCode >= 0)
        QCOMPARE(readFile("open.args"), "1\n" + url + "\n");
}

void tst_XdgShell::waitingBrowserNeitherBlocksNorDies()
{
    // Like xdg-open's generic path, this one stays until "its browser" is closed.
    const QString pidFile = m_dir.filePath("browser.pid");
    const QString xdgOpen = writeScript(
        "xdg-open-waiting", QStringLiteral("echo $$ > '%1'\nexec sleep 60\n").arg(pidFile));
    auto shell = std::make_unique<XdgShell>(m_dir.filePath("no-such-xdg-mime"), xdgOpen);
    int failures = 0;
    shell->openUrl("http://www.example.org/", [&] { ++failures; });

    // openUrl has returned and the event loop runs while the browser is open.
    qint64 pid = 0;
    // The file may be missing or still empty at first; both convert to 0 and the wait goes on. The
    // guard below needs a positive number, since kill with 0 would signal the test's own process
    // group.
    QTRY_VERIFY((pid = readFile("browser.pid").trimmed().toLongLong()) > 0);
    // It holds our output open: end it whatever happens, or the test's runner waits for it.
    const auto endBrowser = qScopeGuard([pid] { ::kill(pid, SIGTERM); });
    QVERIFY(alive(pid));
    QVERIFY(runningLaunches(*shell));

    // The program ends: the browser stays, and no failure is told about.
    shell.reset();
    QVERIFY(alive(pid));
    // Gives a delayed kill or a queued callback time to show itself before the last checks.
    QTest::qWait(50);
    QVERIFY(alive(pid));
    QCOMPARE(failures, 0);
}

// The generated moc code is included below because the Q_OBJECT class is defined in this source
// file, not in a header.
QTEST_MAIN(tst_XdgShell)
#include "tst_xdgshell.moc"
