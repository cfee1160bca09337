/*
 * Drives the save dialog behind CommonDialog as a user would and checks what it showed and what it
 * left in its properties. A test sets properties, queues a step on a ModalDriver and calls
 * ShowSave(); the step answers the dialog while that call waits, and can record its look in a
 * SaveDialogView. Afterwards the result, the view and the driver's list of problems are checked.
 * main() points the settings folder at an empty one before the application exists, and the last
 * test looks there for files left by any dialog of the run.
 */
#include "application.h"
#include "commondialog.h"
#include "modaldriver.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class tst_CommonDialog : public QObject
{
    Q_OBJECT

public:
    // The folder comes from main(), so this class has no default constructor and cannot be started
    // by the usual QTEST_MAIN.
    explicit tst_CommonDialog(const QString &configFolder)
        : m_configFolder(configFolder)
    {
    }

private slots:
    void showsItsProperties();
    void defaultExt_data();
    void defaultExt();
    void filters_data();
    void filters();
    void cancel_data();
    void cancel();
    void keepsPropertiesBetweenUses();
    void remembersLastFolderInMemoryOnly();

private:
    // Stands in for the user's config folder, where Qt's file dialog would keep its history.
    QString m_configFolder;
};

void tst_CommonDialog::showsItsProperties()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QWidget owner;
    CommonDialog CD1(&owner);
    CD1.DialogTitle = QStringLiteral("Save Chord As...");
    // A filter is a label and its pattern with a bar between them. The label alone is listed in
    // the dialog, and the pattern is what selects files.
    CD1.Filter = QStringLiteral("Bitmap (*.bmp)|*.bmp");
    CD1.DefaultExt = QStringLiteral(".bmp");
    CD1.FileName = QStringLiteral("ChordCMaj");
    const QString path = dir.filePath(QStringLiteral("picked.bmp"));

    SaveDialogView view;
    ModalDriver driver;
    // The step must be queued before ShowSave(), which does not return until the dialog has been
    // answered.
    driver.then(saveDialogStep(path, &view));
    QCOMPARE(CD1.ShowSave(), CommonDialog::ShowResult::Accepted);
    // Problems met while the step ran are collected by the driver, so they have to be asked for
    // here or they would go unnoticed.
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join(QLatin1Char('\n'))));

    QCOMPARE(view.title, QStringLiteral("Save Chord As..."));
    QCOMPARE(view.filters, QStringList {QStringLiteral("Bitmap (*.bmp)")});
    QCOMPARE(view.patterns, QStringList {QStringLiteral("*.bmp")});
    // The proposed name is still without an extension: DefaultExt is not added to what the dialog
    // offers.
    QCOMPARE(view.proposal, QStringLiteral("ChordCMaj"));
    QVERIFY(view.modal);
    QCOMPARE(view.owner, &owner);
    // FileName went in as a bare name and comes out as the full path chosen. The path already ends
    // in .bmp, so nothing is added.
    QCOMPARE(CD1.FileName, path);
}

// The last two columns are bare names; defaultExt() puts the temporary folder in front of both.
void tst_CommonDialog::defaultExt_data()
{
    QTest::addColumn<QString>("DefaultExt");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("added to a bare name") << ".bmp"
                                          << "mychord"
                                          << "mychord.bmp";
    // The dot in DefaultExt is optional: "bmp" and ".bmp" both turn "mychord" into "mychord.bmp".
    QTest::newRow("written without the dot") << "bmp"
                                             << "mychord"
                                             << "mychord.bmp";
    QTest::newRow("another extension stays") << ".bmp"
                                             << "mychord.png"
                                             << "mychord.png";
    // Any ending after a dot counts as an extension, even one that is no file type, so "C.shape"
    // does not become "C.shape.bmp".
    QTest::newRow("a dot in the name is an extension") << ".bmp"
                                                       << "C.shape"
                                                       << "C.shape";
    QTest::newRow("none set") << ""
                              << "mychord"
                              << "mychord";
}

void tst_CommonDialog::defaultExt()
{
    QFETCH(QString, DefaultExt);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CommonDialog CD1;
    CD1.Filter = QStringLiteral("Bitmap (*.bmp)|*.bmp");
    CD1.DefaultExt = DefaultExt;
    ModalDriver driver;
    driver.then(saveDialogStep(dir.filePath(typed)));
    QCOMPARE(CD1.ShowSave(), CommonDialog::ShowResult::Accepted);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join(QLatin1Char('\n'))));
    // The extension must be in FileName itself once ShowSave() returns, since callers take the
    // path from there.
    QCOMPARE(CD1.FileName, dir.filePath(chosen));
}

// FilterIndex counts from 1. Both 0 and a number past the last filter select the first one.
void tst_CommonDialog::filters_data()
{
    QTest::addColumn<QString>("Filter");
    QTest::addColumn<int>("FilterIndex");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("patterns");
    // Bars separate labels and patterns in turn, and semicolons separate patterns within one
    // filter. These four fields make two filters, the second with the patterns *.ico and *.cur.
    const QString two = QStringLiteral("Bitmap (*.bmp)|*.bmp|Icon (*.ico;*.cur)|*.ico;*.cur");
    const QStringList both {QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("Icon (*.ico;*.cur)")};
    QTest::newRow("one filter, index 0")
        << "Bitmap (*.bmp)|*.bmp" << 0 << QStringList {both[0]} << both[0] << QStringList {"*.bmp"};
    QTest::newRow("second of two") << two << 2 << both << both[1] << QStringList {"*.ico", "*.cur"};
    QTest::newRow("index 1 is the first") << two << 1 << both << both[0] << QStringList {"*.bmp"};
    QTest::newRow("index past the last") << two << 3 << both << both[0] << QStringList {"*.bmp"};
}

void tst_CommonDialog::filters()
{
    QFETCH(QString, Filter);
    QFETCH(int, FilterIndex);
    QFETCH(QStringList, listed);
    QFETCH(QString, current);
    QFETCH(QStringList, patterns);
    CommonDialog CD1;
    CD1.Filter = Filter;
    CD1.FilterIndex = FilterIndex;
    SaveDialogView view;
    ModalDriver driver;
    // An empty path makes the step cancel the dialog, so this test looks at the filters without
    // choosing a file.
    driver.then(saveDialogStep(QString(), &view));
    QCOMPARE(CD1.ShowSave(), CommonDialog::ShowResult::Cancelled);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join(QLatin1Char('\n'))));
    QCOMPARE(view.filters, listed);
    QCOMPARE(view.currentFilter, current);
    // The patterns belong to the current filter alone: with index 2 they are *.ico and *.cur,
    // without *.bmp.
    QCOMPARE(view.patterns, patterns);
}

// CancelError changes only how a cancelled dialog is reported, as a plain result or as the error
// result.
void tst_CommonDialog::cancel_data()
{
    QTest::addColumn<bool>("CancelError");
    QTest::addColumn<CommonDialog::ShowResult>("result");
    QTest::newRow("CancelError False: returns") << false << CommonDialog::ShowResult::Cancelled;
    QTest::newRow("CancelError True: the error") << true << CommonDialog::ShowResult::CancelError;
}

void tst_CommonDialog::cancel()
{
    QFETCH(bool, CancelError);
    QFETCH(CommonDialog::ShowResult, result);
    CommonDialog CD1;
    CD1.CancelError = CancelError;
    CD1.FileName = QStringLiteral("ChordEMin");
    ModalDriver driver;
    driver.then(saveDialogStep(QString()));
    QCOMPARE(CD1.ShowSave(), result);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join(QLatin1Char('\n'))));
    // Cancelling must leave the name as it was in both modes, so a caller can show the dialog
    // again with the same proposal.
    QCOMPARE(CD1.FileName, QStringLiteral("ChordEMin"));
}

void tst_CommonDialog::keepsPropertiesBetweenUses()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CommonDialog CD1;
    CD1.DialogTitle = QStringLiteral("Save Chord As...");
    CD1.Filter = QStringLiteral("Bitmap (*.bmp)|*.bmp");
    CD1.DefaultExt = QStringLiteral(".bmp");
    // The name has no extension, so the first use also stores the one that DefaultExt adds.
    const QString path = dir.filePath(QStringLiteral("first"));
    SaveDialogView first;
    SaveDialogView second;
    ModalDriver driver;
    driver.then(saveDialogStep(path, &first));
    QCOMPARE(CD1.ShowSave(), CommonDialog::ShowResult::Accepted);
    // Shown again unchanged, it opens where the last choice was made, proposing that file.
    driver.then(saveDialogStep(QString(), &second));
    QCOMPARE(CD1.ShowSave(), CommonDialog::ShowResult::Cancelled);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join(QLatin1Char('\n'))));
    QCOMPARE(second.title, first.title);
    QCOMPARE(second.filters, first.filters);
    // FileName now holds a full path; the dialog splits it and proposes the last part, extension
    // included.
    QCOMPARE(second.proposal, QStringLiteral("first.bmp"));
    // The second dialog was cancelled, so the path from the first one still stands.
    QCOMPARE(CD1.FileName, path + QStringLiteral(".bmp"));
}

void tst_CommonDialog::remembersLastFolderInMemoryOnly()
{
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    CommonDialog CD1;
    CD1.DefaultExt = QStringLiteral(".bmp");
    CD1.FileName = QStringLiteral("ChordCMaj");
    // A bare FileName says nothing about the folder, so the dialog has to open in InitDir.
    CD1.InitDir = first.path();
    SaveDialogView view;
    ModalDriver driver;
    // Here the bare name is typed too. It must be resolved against the folder shown, not against
    // the folder the test runs in.
    driver.then(saveDialogStep(QStringLiteral("ChordCMaj"), &view));
    QCOMPARE(CD1.ShowSave(), CommonDialog::ShowResult::Accepted);
    QCOMPARE(view.folder, first.path());
    QCOMPARE(CD1.FileName, first.filePath(QStringLiteral("ChordCMaj.bmp")));

    // A full path picks another folder; the next bare name opens there.
    driver.then(saveDialogStep(second.filePath(QStringLiteral("a.bmp"))));
    QCOMPARE(CD1.ShowSave(), CommonDialog::ShowResult::Accepted);
    // An accepted choice moves InitDir to the folder of the chosen file.
    QCOMPARE(CD1.InitDir, second.path());
    // Replacing the full path with a bare name makes the next dialog depend on InitDir alone,
    // which shows that the folder was remembered there.
    CD1.FileName = QStringLiteral("ChordDMin");
    driver.then(saveDialogStep(QString(), &view));
    QCOMPARE(CD1.ShowSave(), CommonDialog::ShowResult::Cancelled);
    QCOMPARE(view.folder, second.path());
    QCOMPARE(view.proposal, QStringLiteral("ChordDMin"));
    // A cancelled dialog does not move the remembered folder.
    QCOMPARE(CD1.InitDir, second.path());
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join(QLatin1Char('\n'))));

    // Every dialog of this test run has closed by now, and none left a file behind.
    QStringList written;
    // Hidden entries and subfolders are searched as well, since settings are often kept in such
    // places. The entries for the folder itself and its parent are left out, or the list would
    // never be empty.
    QDirIterator it(m_configFolder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        written << it.next();
    // Comparing with an empty list makes a failure report what was found. This slot is declared
    // last and so runs last, which lets the check cover the dialogs of the earlier tests too.
    QCOMPARE(written, QStringList());
}

int main(int argc, char *argv[])
{
    // The user's config folder is an empty one of the test's own from before the application
    // starts, so that Qt has not looked up where settings go yet.
    QTemporaryDir config;
    // Without a folder of its own the run stops here, before a dialog could reach the user's real
    // settings.
    if (!config.isValid())
        return 1;
    // encodeName() turns the path into the bytes the file system uses, which is the form an
    // environment variable needs.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    SetUpApplication(app);
    // The temporary folder was created first and is destroyed last, so it outlives both the
    // application and this object.
    tst_CommonDialog test(config.path());
    // The result is the number of failed tests, so 0 means success to whatever started the
    // program.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_commondialog.moc"
