#include "safewrite.h"
#include "scratchmount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every entry of the folder, hidden ones included: a save must leave no temporary file behind.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class tst_SafeWrite : public QObject
{
    Q_OBJECT

private slots:
    void newAndReplaced();
    void keepsPermissions_data();
    void keepsPermissions();
    void nameLengths_data();
    void nameLengths();
    void failuresLeaveEverything_data();
    void failuresLeaveEverything();
    void symlinkIsReplacedNotFollowed();
    void readOnlyFolder();
    void streamedFile();
    void streamOnFullDisk();
};

void tst_SafeWrite::newAndReplaced()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.bmp"));
    QString error;
    QVERIFY2(writeFileSafely(path, "first", &error), qPrintable(error));
    QCOMPARE(readAll(path), QByteArray("first"));
    QVERIFY2(writeFileSafely(path, "second, longer", &error), qPrintable(error));
    QCOMPARE(readAll(path), QByteArray("second, longer"));
    QVERIFY(writeFileSafely(path, QByteArray()));
    QCOMPARE(QFileInfo(path).size(), 0);
    QCOMPARE(entries(dir.path()), QStringList {QStringLiteral("a.bmp")});
}

void tst_SafeWrite::keepsPermissions_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("shared with the group") << 0640 << 0640;
    QTest::newRow("read-only") << 0444 << 0444;
    // The old owner's set-user-ID and set-group-ID bits do not pass to the new file.
    QTest::newRow("set-user-ID and set-group-ID dropped") << 06755 << 0755;
}

void tst_SafeWrite::keepsPermissions()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.bmp"));
    put(path, "old");
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(before)) == 0);
    QVERIFY(writeFileSafely(path, "new"));
    QCOMPARE(readAll(path), QByteArray("new"));
    struct stat st
    {
    };
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 07777, mode_t(after));
}

void tst_SafeWrite::nameLengths_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("1 byte") << 1;
    QTest::newRow("200 bytes") << 200;
    QTest::newRow("250 bytes") << 250;
    QTest::newRow("255 bytes, the limit") << 255;
}

// The temporary file's name must not push a long name over the file system's limit, both when
// the file is new and when it replaces one.
void tst_SafeWrite::nameLengths()
{
    QFETCH(int, length);
    QTemporaryDir dir;
    const QString path = dir.filePath(QString(length, QLatin1Char('n')));
    QString error;
    QVERIFY2(writeFileSafely(path, "new", &error), qPrintable(error));
    QVERIFY2(writeFileSafely(path, "replaced", &error), qPrintable(error));
    QCOMPARE(readAll(path), QByteArray("replaced"));
    QCOMPARE(entries(dir.path()).size(), 1);
}

void tst_SafeWrite::failuresLeaveEverything_data()
{
    QTest::addColumn<QString>("relative"); // below the test's folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("256-byte name") << QString(256, QLatin1Char('n')) << "File name too long";
    QTest::newRow("missing folder") << "missing/a.bmp"
                                    << "No such file or directory";
    QTest::newRow("folder at the target") << "folder"
                                          << "Is a directory";
    QTest::newRow("below a regular file") << "old.bmp/a.bmp"
                                          << "Not a directory";
    QTest::newRow("empty path") << ""
                                << "No such file or directory";
}

void tst_SafeWrite::failuresLeaveEverything()
{
    QFETCH(QString, relative);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    put(dir.filePath(QStringLiteral("old.bmp")), "old bytes");
    const QStringList before = entries(dir.path());

    QString error;
    QVERIFY(
        !writeFileSafely(relative.isEmpty() ? QString() : dir.filePath(relative), "new", &error));
    QCOMPARE(error, reason);
    QCOMPARE(entries(dir.path()), before);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("old.bmp"))), QByteArray("old bytes"));
    QVERIFY(entries(dir.filePath(QStringLiteral("folder"))).isEmpty());
}

// A link at the target is replaced by the new file; what it pointed to is never written, so a
// planted link cannot redirect a save elsewhere.
void tst_SafeWrite::symlinkIsReplacedNotFollowed()
{
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.txt"));
    const QString dangling = dir.filePath(QStringLiteral("nowhere.txt"));
    put(elsewhere, "untouched");
    const QString toFile = dir.filePath(QStringLiteral("to-file.htm"));
    const QString toNothing = dir.filePath(QStringLiteral("to-nothing.htm"));
    QVERIFY(QFile::link(elsewhere, toFile));
    QVERIFY(QFile::link(dangling, toNothing));

    for (const QString &link : {toFile, toNothing}) {
        QVERIFY(writeFileSafely(link, "new"));
        QVERIFY(!QFileInfo(link).isSymLink());
        QCOMPARE(readAll(link), QByteArray("new"));
    }
    QCOMPARE(readAll(elsewhere), QByteArray("untouched"));
    QVERIFY(!QFileInfo::exists(dangling));
}

// A folder that cannot be written: for root, whom permission bits do not stop, a file system
// mounted read-only; for anybody else, a folder without write permission.
void tst_SafeWrite::readOnlyFolder()
{
    const bool root = ::geteuid() == 0;
    ScratchMount disk(64 * 1024);
    QTemporaryDir dir;
    QString folder;
    if (root) {
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.skipReason()));
        folder = disk.path();
    } else {
        folder = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(folder));
    }
    const QString path = folder + QStringLiteral("/chord.bmp");
    put(path, "old bytes");
    if (root) {
        QVERIFY(disk.makeReadOnly());
    } else {
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    }

    QString error;
    QVERIFY(!writeFileSafely(path, "new", &error));
    QCOMPARE(error,
             root ? QStringLiteral("Read-only file system") : QStringLiteral("Permission denied"));
    QVERIFY(!writeFileSafely(folder + QStringLiteral("/new.bmp"), "new"));
    QCOMPARE(entries(folder), QStringList {QStringLiteral("chord.bmp")});
    QCOMPARE(readAll(path), QByteArray("old bytes"));
    if (!root)
        ::chmod(QFile::encodeName(folder).constData(), 0755);
}

// A streamed file reaches the target only on commit(); given up, or destroyed before, it leaves
// the target and the folder as they were.
void tst_SafeWrite::streamedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.svg"));
    put(path, "old bytes");
    {
        SafeFile file(path);
        QVERIFY2(file.open(), qPrintable(file.errorString()));
        QCOMPARE(file.write("new "), 4);
        QCOMPARE(readAll(path), QByteArray("old bytes"));
        QCOMPARE(entries(dir.path()).size(), 2);
    }
    QCOMPARE(readAll(path), QByteArray("old bytes"));
    QCOMPARE(entries(dir.path()), QStringList {QStringLiteral("sheet.svg")});

    SafeFile file(path);
    QVERIFY(!file.open(QIODevice::ReadWrite));
    QVERIFY(file.open());
    const QByteArray block(100000, 'b');
    for (int i = 0; i < 5; ++i)
        QCOMPARE(file.write(block), block.size());
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
    QCOMPARE(readAll(path), block.repeated(5));
    QCOMPARE(entries(dir.path()), QStringList {QStringLiteral("sheet.svg")});
    QVERIFY(!file.commit());

    SafeFile missing(dir.filePath(QStringLiteral("missing/sheet.svg")));
    QVERIFY(!missing.open());
    QCOMPARE(missing.errorString(), QStringLiteral("No such file or directory"));
}

// A disk that fills up half way through the stream: the write fails, commit() says why, and the
// old file and the folder are as they were.
void tst_SafeWrite::streamOnFullDisk()
{
    ScratchMount disk(64 * 1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    const QString path = QDir(disk.path()).filePath(QStringLiteral("sheet.svg"));
    put(path, "old bytes");
    SafeFile file(path);
    QVERIFY(file.open());
    const QByteArray block(16 * 1024, 'b');
    bool failed = false;
    for (int i = 0; i < 8 && !failed; ++i)
        failed = file.write(block) != block.size();
    QVERIFY(failed);
    QVERIFY(!file.commit());
    QCOMPARE(file.errorString(), QStringLiteral("No space left on device"));
    QCOMPARE(readAll(path), QByteArray("old bytes"));
    QCOMPARE(entries(disk.path()), QStringList {QStringLiteral("sheet.svg")});
}

QTEST_APPLESS_MAIN(tst_SafeWrite)
#include "tst_safewrite.moc"
