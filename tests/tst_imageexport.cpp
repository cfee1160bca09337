/*
 * Checks the BMP encoder and the saving of a picture from the outside: header fields at fixed
 * offsets, pixels read back by Qt and by ImageMagick, and the folder's contents before and after a
 * save. The methods ending in _data fill the rows which the test of the same name fetches by
 * column name. Work that needs another process goes through two helpers, runTool for an installed
 * program and saveWithSizeLimit for a forked child, and both hand text back through a pointer. A
 * map of the folder, compared as a whole, shows a changed, missing or left-over file.
 */
#include "imageexport.h"
#include "scratchmount.h"
#include "testpicture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Qt Test runs the private slots in the order of their declaration, and a slot with a _data
// companion once for each row.
class tst_ImageExport : public QObject
{
    Q_OBJECT

private slots:
    void proposedName_data();
    void proposedName();
    void bmpHeader_data();
    void bmpHeader();
    void decodersAgree_data();
    void decodersAgree();
    void anyImageFormat_data();
    void anyImageFormat();
    void saveWritesAndReplaces();
    void saveFailures_data();
    void saveFailures();
    void saveOnNearlyFullDisk_data();
    void saveOnNearlyFullDisk();
};

void tst_ImageExport::proposedName_data()
{
    QTest::addColumn<QString>("ChordName");
    QTest::addColumn<QString>("proposal");
    QTest::newRow("no name yet") << ""
                                 << "Chord";
    QTest::newRow("natural root") << "CMaj"
                                  << "ChordCMaj";
    // A slash would separate folders in a path, so the proposal has an underscore in its place;
    // the sharp and the hyphen stay.
    QTest::newRow("sharp root") << "C#/D-Maj"
                                << "ChordC#_D-Maj";
    QTest::newRow("bare sharp note") << "F#/G-"
                                     << "ChordF#_G-";
    QTest::newRow("other characters kept") << "A#/B-7d5"
                                           << "ChordA#_B-7d5";
}

void tst_ImageExport::proposedName()
{
    QFETCH(QString, ChordName);
    QFETCH(QString, proposal);
    QCOMPARE(proposedFileName(ChordName), proposal);
}

void tst_ImageExport::bmpHeader_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("value");
    // The 264 bytes of a row need no padding, so the pixel data takes 264 * 85 = 22,440 bytes and
    // the file 54 more, 22,494.
    constexpr int rowBytes = 88 * 3; // already a multiple of 4
    // Low byte first: 'B' is 0x42 and 'M' is 0x4D, so the two bytes read as the 16-bit number
    // 0x4D42.
    QTest::newRow("magic \"BM\"") << 0 << 2 << ('B' | 'M' << 8);
    QTest::newRow("file size") << 2 << 4 << 54 + rowBytes * 85;
    QTest::newRow("reserved") << 6 << 4 << 0;
    QTest::newRow("pixel data offset") << 10 << 4 << 54;
    QTest::newRow("info header size") << 14 << 4 << 40;
    QTest::newRow("width") << 18 << 4 << 88;
    QTest::newRow("height, positive: bottom-up") << 22 << 4 << 85;
    QTest::newRow("planes") << 26 << 2 << 1;
    QTest::newRow("bits per pixel") << 28 << 2 << 24;
    QTest::newRow("no compression") << 30 << 4 << 0;
    QTest::newRow("pixel data size") << 34 << 4 << rowBytes * 85;
    QTest::newRow("no palette") << 46 << 4 << 0;
}

void tst_ImageExport::bmpHeader()
{
    QFETCH(int, offset);
    QFETCH(int, size);
    QFETCH(int, value);
    const QByteArray bmp = encodeBmp(testPicture());
    // The size comes first because the pointer below is not bounds-checked; the furthest row reads
    // bytes 46 to 49.
    QCOMPARE(bmp.size(), 54 + 88 * 3 * 85);
    const char *field = bmp.constData() + offset;
    // The width of the read matters: four bytes at offset 26 would take in the bits per pixel as
    // well and give 1 + 24 * 65536 instead of 1 plane.
    const int actual =
        size == 2 ? qFromLittleEndian<quint16>(field) : qFromLittleEndian<qint32>(field);
    QCOMPARE(actual, value);
}

// Runs a command line tool and hands back what it printed; the test fails when it fails.
static void runTool(const QString &program, const QStringList &arguments, QByteArray *output)
{
    const QString path = QStandardPaths::findExecutable(program);
    // A failing QVERIFY2 returns from this helper only, not from the test that called it, so
    // callers have to ask currentTestFailed() before they use the output.
    QVERIFY2(!path.isEmpty(), qPrintable(program + QStringLiteral(" is not installed")));
    QProcess tool;
    tool.start(path, arguments);
    QVERIFY2(tool.waitForFinished(60000), qPrintable(program + QStringLiteral(" did not finish")));
    const QByteArray errors = tool.readAllStandardError();
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             qPrintable(program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(errors)));
    *output = tool.readAllStandardOutput();
}

void tst_ImageExport::decodersAgree_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The zero bytes that fill a row up to a multiple of 4: 5 pixels take 15 bytes and need 1, 2
    // pixels take 6 and need 2. The widths below reach all four cases, 0 to 3.
    QTest::addColumn<int>("padding");
    QTest::newRow("the diagram, 88 x 85") << 88 << 85 << 0;
    QTest::newRow("1 x 1") << 1 << 1 << 1;
    QTest::newRow("2 x 3") << 2 << 3 << 2;
    QTest::newRow("3 x 2") << 3 << 2 << 3;
    QTest::newRow("4 x 1") << 4 << 1 << 0;
    QTest::newRow("5 x 4") << 5 << 4 << 1;
}

void tst_ImageExport::decodersAgree()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, padding);
    const QImage picture = testPicture(width, height);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("chord.bmp"));
    QString reason;
    QVERIFY2(saveBmp(picture, path, &reason), qPrintable(reason));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bmp = file.readAll();
    // The distance between two rows in the file: 3 pixels take 9 + 3 = 12 bytes, so the 3 x 2
    // picture makes 54 + 24 = 78 bytes.
    const int rowSize = width * 3 + padding;
    QCOMPARE(bmp.size(), 54 + rowSize * height);
    // Decoders skip the padding, so a stray byte there would not show in the picture comparisons
    // below and is looked for directly.
    for (int row = 0; row < height; ++row) {
        for (int i = 0; i < padding; ++i)
            QCOMPARE(bmp.at(54 + row * rowSize + width * 3 + i), '\0');
    }

    const QImage byQt = QImage::fromData(bmp, "BMP");
    QCOMPARE(byQt.size(), QSize(width, height));
    QCOMPARE(pixelsOf(byQt), picture);

    // BMP3: ImageMagick's name for the classic Windows bitmap with a 40-byte info header.
    QByteArray identified;
    runTool(QStringLiteral("identify"),
            {QStringLiteral("-format"), QStringLiteral("%m %w %h"), path}, &identified);
    // After a failure in runTool the output is still empty; going on would only add a second,
    // misleading failure.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(identified.trimmed(), QStringLiteral("BMP3 %1 %2").arg(width).arg(height).toLatin1());
    QByteArray ppm;
    // The PPM on standard output holds plain pixels, so the BMP itself is decoded by ImageMagick
    // alone and Qt merely carries the result back.
    runTool(QStringLiteral("convert"), {path, QStringLiteral("ppm:-")}, &ppm);
    if (QTest::currentTestFailed())
        return;
    const QImage byImageMagick = QImage::fromData(ppm, "PPM");
    QCOMPARE(byImageMagick.size(), QSize(width, height));
    QCOMPARE(pixelsOf(byImageMagick), picture);
}

void tst_ImageExport::anyImageFormat_data()
{
    QTest::addColumn<QImage>("picture");
    // One picture in several memory layouts: 3 bytes a pixel, one byte or one bit with a palette,
    // premultiplied alpha. An encoder that read the scan lines as one fixed layout would fail on
    // some of them.
    const QImage picture = testPicture();
    QTest::newRow("RGB32") << picture;
    QTest::newRow("ARGB32 premultiplied")
        << picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("RGB888, 3 bytes a pixel") << picture.convertToFormat(QImage::Format_RGB888);
    QTest::newRow("indexed, 8 bits") << picture.convertToFormat(QImage::Format_Indexed8);
    QTest::newRow("one bit") << picture.convertToFormat(QImage::Format_Mono);
}

void tst_ImageExport::anyImageFormat()
{
    QFETCH(QImage, picture);
    // The expected pixels come from the converted picture, since one bit a pixel has already lost
    // colours before encoding. Both sides pass through pixelsOf because QImage's == is false for
    // images in different formats.
    QCOMPARE(pixelsOf(QImage::fromData(encodeBmp(picture), "BMP")), pixelsOf(picture));
}

// Every entry of a folder with its contents (empty for a folder), to see that nothing changed.
static QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // The map is sorted by name, so two snapshots compare equal whatever order the system lists
    // the entries in.
    QMap<QString, QByteArray> entries;
    const QDir dir(folder);
    for (const QFileInfo &info :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        QFile file(info.filePath());
        // A file that cannot be opened also maps to empty bytes, so it looks the same as an empty
        // file or a folder.
        entries[info.fileName()] =
            info.isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return entries;
}

void tst_ImageExport::saveWritesAndReplaces()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("chord.bmp"));
    const QImage first = testPicture();
    QVERIFY(saveBmp(first, path));
    // Comparing the whole folder also catches a second file left beside the target.
    QCOMPARE(snapshot(dir.path()), (QMap<QString, QByteArray> {{"chord.bmp", encodeBmp(first)}}));

    // A longer old file must not leave its tail behind.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Against the 22,494 bytes of the new picture, writing over the old file without cutting it
    // would leave 77,506 of these bytes at the end.
    old.write(QByteArray(100000, 'x'));
    old.close();
    const QImage second = testPicture().mirrored();
    QVERIFY(saveBmp(second, path));
    QCOMPARE(snapshot(dir.path()), (QMap<QString, QByteArray> {{"chord.bmp", encodeBmp(second)}}));
}

// Saves in a forked child whose files may grow to `limit` bytes at most. Root ignores file
// permissions, but not this limit. Gives the child's wait status and the reason it reported.
static int saveWithSizeLimit(const QImage &picture, const QString &path, rlim_t limit,
                             QString *reason)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    // The limit holds for a whole process, so it is set in a child and ends with it; the test's
    // own files stay unlimited.
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // Past the limit the system sends SIGXFSZ, which would end the child; ignored, the write
        // fails with "File too large" like any other failing write.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit size {};
        // The present limits are read first so that only the soft one changes and the hard one is
        // passed back as it was.
        getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = limit;
        if (setrlimit(RLIMIT_FSIZE, &size) != 0)
            _exit(2);
        QString why;
        const bool saved = saveBmp(picture, path, &why);
        const QByteArray text = why.toUtf8();
        // The size limit applies to files, not to a pipe, so the reason still gets through after
        // the save has hit it.
        if (write(channel[1], text.constData(), size_t(text.size())) != text.size())
            _exit(3);
        // _exit skips the exit handlers and buffers copied from the parent, which could otherwise
        // print test output twice. The codes: 0 saved, 1 save refused, 2 limit not set, 3 reason
        // not delivered.
        _exit(saved ? 0 : 1);
    }
    // The parent has to close its own writing end; while it stays open, the read loop below never
    // sees the end of the data.
    close(channel[1]);
    QByteArray text;
    char buffer[256];
    ssize_t n;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, n);
    close(channel[0]);
    int status = -1;
    // Waiting comes after the pipe is drained, so the child cannot block on a full one. After a
    // failed fork the status stays -1, which WIFEXITED does not take for a normal exit.
    if (child > 0)
        waitpid(child, &status, 0);
    *reason = QString::fromUtf8(text);
    return status;
}

// Rows carry a kind of failure instead of a path, because the temporary folder exists only once
// the test runs.
enum class Failure { BelowRegularFile, MissingFolder, SizeLimitOverOldFile };

void tst_ImageExport::saveFailures_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("reason");
    // The expected texts are the system's own for ENOTDIR, ENOENT and, in the last row, EFBIG.
    QTest::newRow("path below a regular file") << Failure::BelowRegularFile << "Not a directory";
    QTest::newRow("missing folder") << Failure::MissingFolder << "No such file or directory";
    QTest::newRow("size limit reached half-way over an old file")
        << Failure::SizeLimitOverOldFile << "File too large";
}

void tst_ImageExport::saveFailures()
{
    QFETCH(Failure, failure);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // One old file serves the three cases: as a path part that is no folder, as a bystander, and
    // as the target to be replaced.
    QFile plain(dir.filePath(QStringLiteral("chord.bmp")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("the old file");
    plain.close();
    const QMap<QString, QByteArray> before = snapshot(dir.path());

    const QImage picture = testPicture();
    QString why;
    switch (failure) {
    case Failure::BelowRegularFile:
        QVERIFY(!saveBmp(picture, dir.filePath(QStringLiteral("chord.bmp/new.bmp")), &why));
        break;
    case Failure::MissingFolder:
        QVERIFY(!saveBmp(picture, dir.filePath(QStringLiteral("missing/new.bmp")), &why));
        break;
    // 4096 bytes would hold the 54 header bytes and 15 rows of 264, 4014 in all, and end within
    // the sixteenth row.
    case Failure::SizeLimitOverOldFile: {
        // Room for the headers and a few rows, not for the whole picture.
        const int status = saveWithSizeLimit(picture, plain.fileName(), 4096, &why);
        QVERIFY2(WIFEXITED(status), "the saving child did not end normally");
        QCOMPARE(WEXITSTATUS(status), 1);
        break;
    }
    }
    QVERIFY2(why.contains(reason), qPrintable(why));
    QCOMPARE(snapshot(dir.path()), before);
}

void tst_ImageExport::saveOnNearlyFullDisk_data()
{
    QTest::addColumn<int>("freeKiB"); // -1: whatever is left, well over what the save needs
    QTest::addColumn<bool>("fits");
    // The diagram's 22,494 bytes take six 4 KiB blocks; anything less must fail as a whole.
    for (int kib : {0, 4, 8, 12, 16, 20})
        QTest::addRow("%d KiB free", kib) << kib << false;
    // 24 KiB are 24,576 bytes, 2,082 more than the file needs. The old file keeps its own six
    // blocks during the save, so they do not count as free.
    QTest::newRow("24 KiB free, just enough") << 24 << true;
    QTest::newRow("plenty free") << -1 << true;
}

// On a real file system that runs out of space part-way: the save either writes a whole,
// readable BMP or reports the system's reason, and then the old file keeps every byte and no
// temporary file is left.
void tst_ImageExport::saveOnNearlyFullDisk()
{
    QFETCH(int, freeKiB);
    QFETCH(bool, fits);
    ScratchMount disk(64 * 1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    if (disk.blockSize() != 4096)
        QSKIP("the table counts in 4 KiB blocks");

    const QString path = disk.filePath(QStringLiteral("chord.bmp"));
    // The old file is a valid BMP of the same size as the new one, so only its bytes can tell
    // which of the two is there after the save.
    const QByteArray old = encodeBmp(testPicture().mirrored(true, false));
    QCOMPARE(old.size(), 22494);
    {
        // The scope closes the file, so its bytes have left Qt's buffer before the rest of the
        // disk is filled.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), old.size());
    }
    if (freeKiB >= 0)
        QVERIFY(disk.fill(QStringLiteral("filler"), freeKiB * 1024));
    // Taken after the filler is written, so that it is among the names. Only names are compared
    // for both outcomes, as a successful save changes the contents.
    const QStringList names = snapshot(disk.path()).keys();

    const QImage picture = testPicture();
    QString why;
    const bool saved = saveBmp(picture, path, &why);
    QCOMPARE(saved, fits);
    QCOMPARE(snapshot(disk.path()).keys(), names);
    if (!fits) {
        QCOMPARE(why, QStringLiteral("No space left on device"));
        QCOMPARE(snapshot(disk.path()).value(QStringLiteral("chord.bmp")), old);
        // The space the failed attempt took is given back.
        QCOMPARE(disk.freeBytes(), qint64(freeKiB) * 1024);
        return;
    }
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QCOMPARE(snapshot(disk.path()).value(QStringLiteral("chord.bmp")), encodeBmp(picture));
    QByteArray identified;
    runTool(QStringLiteral("identify"),
            {QStringLiteral("-format"), QStringLiteral("%m %w %h"), path}, &identified);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(identified.trimmed(), QByteArray("BMP3 88 85"));
}

// Makes a QCoreApplication but no GUI application, so the test needs no display; QImage works
// without one.
QTEST_GUILESS_MAIN(tst_ImageExport)
#include "tst_imageexport.moc"
