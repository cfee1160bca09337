// The preferences that last between runs: read and written in a file of their own, nothing
// written until a choice changes, a damaged file giving the defaults, the main window coming back
// as it was left (in a second process, with a private XDG_CONFIG_HOME), View > Reset to Defaults,
// and the sheet window's File > Open Recent.

#include "exportcommands.h"
#include "frmmain.h"
#include "modaldriver.h"
#include "picchord.h"
#include "preferences.h"
#include "sheetmodel.h"
#include "sheetwindow.h"
#include "windowzoom.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(PreferenceValues)

namespace {

// Returns false when the file does not open or takes fewer bytes than given. Opening a file
// creates no folders, so the parent path is made first; confPath() lies two folders deep in a
// directory that starts empty.
bool writeText(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, just like an empty one, so a test that has to tell
// the two apart asks QFileInfo::exists.
QByteArray readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every value away from its default.
PreferenceValues changedValues(const QString &folder)
{
    PreferenceValues v;
    v.style = {DiagramStyle::Look::SongSheet, DiagramStyle::FingerNumbers::UnderStrings, true};
    v.chartNames = true;
    v.spelling = Spelling::Flats;
    v.zoom = 3;
    v.exportFormat = ImageFormat::Svg;
    v.exportWidth = 1000;
    // The comma and the space here, the letters outside ASCII in the next folder and the quotes in
    // the recent files are characters that a text format with comma-separated lists must escape or
    // encode to give back unchanged.
    v.imageFolder = folder + QStringLiteral("/pictures, mine");
    v.sheetFolder = folder + QStringLiteral("/Lieder é 歌");
    for (int i = 0; i < 3; ++i)
        v.recentFiles << folder + QStringLiteral("/song %1, \"live\".cho").arg(i);
    return v;
}

} // namespace

class tst_Preferences : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function and around each data row, so
    // every row of damagedFiles starts with a folder that holds no file.
    void init();
    void cleanup();

    void nothingWrittenUntilAChange();
    void roundTrip();
    void damagedFiles_data();
    void damagedFiles();
    void recentFilesNewestFirst();
    void windowComesBackAsLeft();
    void resetToDefaults();
    void openRecent();

public:
    // The state of the window's kept choices as one line, for comparing two processes.
    static QString describe(frmMain &w);
    // The second process of windowComesBackAsLeft: a run of the window with the user's
    // preferences, as main.cpp starts it.
    static int runWindow(const QString &role, int argc, char *argv[]);

private:
    // The path has to match what a Preferences without a path uses when XDG_CONFIG_HOME is
    // dir/config: windowComesBackAsLeft looks here for the file its child process wrote.
    QString confPath() const
    {
        return dir->filePath(QStringLiteral("config/velvane/velvane.conf"));
    }

    // Destroying a QTemporaryDir deletes the folder and its contents; holding it by pointer lets
    // each test replace it.
    std::unique_ptr<QTemporaryDir> dir;
};

// Enums and flags are printed as numbers, for example "look 1 numbers 0 left 1 zoom 2 chart 1".
// The Chart Names state is read from the menu action, so that action must exist under this object
// name.
QString tst_Preferences::describe(frmMain &w)
{
    const DiagramStyle style = w.picChord->diagram().style;
    return QStringLiteral("look %1 numbers %2 left %3 zoom %4 chart %5")
        .arg(int(style.look))
        .arg(int(style.fingerNumbers))
        .arg(style.leftHanded)
        .arg(w.picChord->zoom())
        .arg(w.findChild<QAction *>(QStringLiteral("mnuChartNames"))->isChecked());
}

void tst_Preferences::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void tst_Preferences::cleanup()
{
    dir.reset();
}

// A first start shows the classic window and writes no file, not even after menu commands that
// change none of the kept choices.
void tst_Preferences::nothingWrittenUntilAChange()
{
    // No file exists yet. That counts as a first start and not as damage, so the defaults come
    // without a warning.
    Preferences preferences(confPath());
    QCOMPARE(preferences.values(), PreferenceValues());
    QVERIFY(preferences.warning().isEmpty());

    // This window is given no preferences and serves as the yardstick: a window that keeps
    // preferences at their defaults must look the same.
    frmMain plain;
    plain.show();
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.keepPreferences(&preferences);
    QCOMPARE(w.size(), plain.size());
    QCOMPARE(w.picChord->size(), QSize(88, 85));
    QCOMPARE(describe(w), describe(plain));

    w.findChild<QAction *>(QStringLiteral("mnuClear"))->trigger();
    w.findChild<QAction *>(QStringLiteral("mnuStyleClassic"))->trigger();
    // A file that must stay absent cannot be polled for, so the event loop runs for a fixed time.
    // Without the wait the checks below would run before a queued write had its chance, and would
    // pass without proving anything.
    QTest::qWait(20); // the queued keeping
    QVERIFY(!QFileInfo::exists(confPath()));
    QVERIFY(!QFileInfo::exists(QFileInfo(confPath()).absolutePath()));

    // The first change writes.
    w.findChild<QAction *>(QStringLiteral("mnuLeftHanded"))->trigger();
    // Here a write is expected, so the condition is polled while events are processed, and the
    // test goes on as soon as the file appears.
    QTRY_VERIFY(QFileInfo::exists(confPath()));
    QVERIFY(readText(confPath()).contains("leftHanded=true"));
}

void tst_Preferences::roundTrip()
{
    const PreferenceValues values = changedValues(dir->path());
    {
        // The inner scope destroys this object before the next one is built, so the values
        // compared below can have come from the file alone.
        Preferences preferences(confPath());
        QString error;
        QVERIFY2(preferences.set(values, &error), qPrintable(error));
    }
    Preferences again(confPath());
    QVERIFY2(again.warning().isEmpty(), qPrintable(again.warning()));
    QCOMPARE(again.values(), values);
    // The same values again write nothing.
    QVERIFY(QFile::remove(confPath()));
    // With the file removed, any write would show as a new file. set() still reports success,
    // because having nothing to change is no error.
    QVERIFY(again.set(values));
    QVERIFY(!QFileInfo::exists(confPath()));
}

void tst_Preferences::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("zoom"); // what is read
    QTest::addColumn<bool>("sheet"); // the look read is the song sheet
    QTest::addColumn<bool>("warned");
    QByteArray binary;
    // The bytes are the same in each run. As 37 is odd, any 256 steps in a row pass through every
    // byte value, NUL and line ends included; the sequence starts 11, 48, 85.
    for (int i = 0; i < 4000; ++i)
        binary += char((i * 37 + 11) % 256);
    QTest::newRow("binary garbage") << binary << 1 << false << true;
    QTest::newRow("empty") << QByteArray() << 1 << false << false;
    // Values are judged one at a time: the zoom falls back to 1 while the valid look beside it
    // survives. The next row shows the same the other way round.
    QTest::newRow("zoom out of range, look kept")
        << QByteArray("[view]\nzoom=99\nlook=songsheet\n") << 1 << true << true;
    QTest::newRow("unknown look, zoom kept")
        << QByteArray("[view]\nzoom=4\nlook=fancy\n") << 4 << false << true;
    QTest::newRow("zoom not a number") << QByteArray("[view]\nzoom=2x\n") << 1 << false << true;
    QTest::newRow("a relative folder")
        << QByteArray("[folders]\nimages=../x\n") << 1 << false << true;
    // The file begins with a valid zoom=2, yet 1 is expected: past the size limit nothing is taken
    // from the file, not even its sound beginning.
    QTest::newRow("too large to be ours")
        << QByteArray("[view]\nzoom=2\n") + QByteArray(100 * 1024, ';') << 1 << false << true;
    QTest::newRow("unknown keys are left alone")
        << QByteArray("[other]\nthing=1\n[view]\nzoom=2\n") << 2 << false << false;
}

void tst_Preferences::damagedFiles()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, zoom);
    QFETCH(bool, sheet);
    QFETCH(bool, warned);
    QVERIFY(writeText(confPath(), contents));
    Preferences preferences(confPath());
    QCOMPARE(preferences.values().zoom, zoom);
    QCOMPARE(preferences.values().style.look == DiagramStyle::Look::SongSheet, sheet);
    QCOMPARE(!preferences.warning().isEmpty(), warned);
    // Nothing is written back by reading.
    QCOMPARE(readText(confPath()), contents);
}

// After twelve additions and 5.cho again, the full order would be 5, 11, 10, 9, 8, 7, 6, 4, 3, 2,
// 1, 0. A repeated file moves to the front without a second entry, and the oldest drop off the
// end; 1.cho, eleventh in that order, must be gone.
void tst_Preferences::recentFilesNewestFirst()
{
    Preferences preferences(confPath());
    for (int i = 0; i < 12; ++i)
        QVERIFY(preferences.addRecentFile(dir->filePath(QStringLiteral("%1.cho").arg(i))));
    QVERIFY(preferences.addRecentFile(dir->filePath(QStringLiteral("5.cho"))));
    const QStringList files = preferences.values().recentFiles;
    QCOMPARE(files.size(), Preferences::MaxRecentFiles);
    QCOMPARE(QFileInfo(files[0]).fileName(), "5.cho");
    QCOMPARE(QFileInfo(files[1]).fileName(), "11.cho");
    QCOMPARE(files.count(dir->filePath(QStringLiteral("5.cho"))), 1);
    QVERIFY(!files.contains(dir->filePath(QStringLiteral("1.cho"))));
    QCOMPARE(Preferences(confPath()).values().recentFiles, files);
}

// Two runs of the program, each a process of its own, with XDG_CONFIG_HOME in a private folder:
// the first changes the style, Chart Names and the zoom, the second starts with them.
void tst_Preferences::windowComesBackAsLeft()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir->filePath(QStringLiteral("config")));
    // The lambda captures env by reference and overwrites the role on each call, so both runs
    // share the configuration folder and differ in the role alone.
    const auto run = [&](const QString &role) {
        QProcess child;
        env.insert(QStringLiteral("VELVANE_PREFERENCES_RUN"), role);
        child.setProcessEnvironment(env);
        // The child is this same executable; main() sees the role variable and calls runWindow()
        // instead of the tests.
        child.start(QCoreApplication::applicationFilePath(), {});
        if (!child.waitForFinished(30000))
            return QStringLiteral("timed out");
        return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    };
    const QString first = run(QStringLiteral("change"));
    // These are the results of the four commands in runWindow(): song sheet look, left-handed,
    // chart names on, and one zoom step from 1 to 2. The finger numbers stay at 0 because no
    // command touches them.
    QVERIFY2(first.startsWith(QLatin1String("look 1 numbers 0 left 1 zoom 2 chart 1")),
             qPrintable(first));
    QVERIFY(QFileInfo::exists(confPath()));
    QCOMPARE(run(QStringLiteral("show")), first);
}

void tst_Preferences::resetToDefaults()
{
    Preferences preferences(confPath());
    QVERIFY(preferences.set(changedValues(dir->path())));
    frmMain plain;
    plain.show();
    frmMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.keepPreferences(&preferences);
    // These three checks show that the stored values reached the window; otherwise the reset below
    // could pass without having had anything to undo.
    QCOMPARE(w.picChord->zoom(), 3);
    QVERIFY(w.findChild<QAction *>(QStringLiteral("mnuLeftHanded"))->isChecked());
    QCOMPARE(w.Exporter->choice().format, ImageFormat::Svg);

    w.findChild<QAction *>(QStringLiteral("mnuResetDefaults"))->trigger();
    // The reset changes the window's choices too, so anything queued by those changes gets time to
    // run; the file must still be absent afterwards, not written again with defaults.
    QTest::qWait(20);
    QVERIFY(!QFileInfo::exists(confPath()));
    QCOMPARE(preferences.values(), PreferenceValues());
    QCOMPARE(describe(w), describe(plain));
    QCOMPARE(w.size(), plain.size());
    QVERIFY(!w.findChild<QAction *>(QStringLiteral("mnuLeftHanded"))->isChecked());
    QCOMPARE(w.Exporter->choice().format, ImageFormat::Png);
    QCOMPARE(w.Exporter->choice().width, 352);
}

// Open Recent lists the kept files, opens one, and drops one that is gone with a note.
void tst_Preferences::openRecent()
{
    const QString kept = dir->filePath(QStringLiteral("kept.cho"));
    const QString gone = dir->filePath(QStringLiteral("gone & lost.cho"));
    QVERIFY(writeText(kept, "{title: Kept}\n{define: C base-fret 1 frets x 3 2 0 1 0}\n"));
    Preferences preferences(confPath());
    PreferenceValues values;
    // The missing file comes first, so opening the other one has to reorder the list, which the
    // check after the first trigger relies on.
    values.recentFiles = {gone, kept};
    QVERIFY(preferences.set(values));

    SheetWindow sheet;
    sheet.setPreferences(&preferences);
    auto *menu = sheet.findChild<QMenu *>(QStringLiteral("mnuOpenRecent"));
    QVERIFY(menu);
    QStringList captions;
    for (QAction *item : menu->actions())
        captions << item->text();
    // In a menu text a single & marks the shortcut letter, so the one in the file name has to be
    // doubled to show as itself.
    QCOMPARE(captions, QStringList({"&1 gone && lost.cho", "&2 kept.cho"}));

    menu->actions().at(1)->trigger();
    QCOMPARE(sheet.filePath(), kept);
    QCOMPARE(sheet.model().rowCount(), 1);
    QCOMPARE(preferences.values().recentFiles, QStringList({kept, gone}));

    ModalDriver driver;
    MessageBoxView note;
    // The step is set up before the trigger, because a modal message box holds up the triggering
    // call until it is closed.
    driver.then(messageBoxStep(QMessageBox::Ok, &note));
    menu->actions().at(1)->trigger(); // the gone one, now second
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems().join("; ")));
    QVERIFY2(note.text.contains("no longer there"), qPrintable(note.text));
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(Preferences(confPath()).values().recentFiles, QStringList({kept}));
}

int tst_Preferences::runWindow(const QString &role, int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Without a path the object uses the user's own configuration location, which the parent
    // process has redirected through XDG_CONFIG_HOME.
    Preferences preferences;
    frmMain w;
    w.show();
    // Leaving here prints nothing, so the parent sees an empty line and its startsWith check
    // fails.
    if (!QTest::qWaitForWindowExposed(&w))
        return 2;
    w.keepPreferences(&preferences);
    if (role == QLatin1String("change")) {
        for (const char *name : {"mnuStyleSheet", "mnuLeftHanded", "mnuChartNames", "mnuZoomIn"})
            w.findChild<QAction *>(QString::fromLatin1(name))->trigger();
        // Choices are kept by a queued call, so the event loop has to run before the process ends
        // or the file would not be written.
        QTest::qWait(50);
    }
    QTextStream(stdout) << describe(w) << Qt::endl;
    return 0;
}

int main(int argc, char *argv[])
{
    // The role is checked before a QApplication is built, because runWindow() creates its own and
    // a process may hold just one. This choice is why main() is written out here instead of coming
    // from a Qt Test macro.
    const QString role = qEnvironmentVariable("VELVANE_PREFERENCES_RUN");
    if (!role.isEmpty())
        return tst_Preferences::runWindow(role, argc, argv);
    QApplication app(argc, argv);
    tst_Preferences test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preferences.moc"
