/*
 * Reads a ChordPro file into a sheet and, if asked, a song, and writes either back. Reading is a
 * row of checks from cheap to costly, and the caller's objects are assigned only once all have
 * passed, so a refused file leaves them as they were.
 */
#include "sheetfile.h"

#include "safewrite.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool fail(QString *errorText, const QString &reason)
{
    if (errorText)
        *errorText = reason;
    return false;
}

} // namespace

bool readSheetFile(const QString &path, SheetReading &reading, QString *errorText, Song *song)
{
    // Tested first, so that a folder gets a plain reason and not the system's message about
    // opening it.
    if (QFileInfo(path).isDir())
        return fail(errorText, QStringLiteral("it is a folder"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(errorText, file.errorString());
    const QString tooLarge = QStringLiteral("it is larger than %1 KiB, more than any chord sheet")
                                 .arg(MaxSheetFileSize / 1024);
    if (file.size() > MaxSheetFileSize)
        return fail(errorText, tooLarge);
    // Read one byte past the limit: a file that grows, or a device that reports no size, is
    // refused all the same.
    const QByteArray bytes = file.read(MaxSheetFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(errorText, file.errorString());
    // Exactly 1,048,576 bytes are accepted; the one extra byte, if it arrives, proves that there
    // is more.
    if (bytes.size() > MaxSheetFileSize)
        return fail(errorText, tooLarge);
    if (bytes.contains('\0'))
        return fail(errorText, QStringLiteral("it is not a text file"));
    // The view points into bytes, so both parsers must run while that array is alive.
    const std::string_view text(bytes.constData(), size_t(bytes.size()));
    reading = readChordProSheet(text);
    if (song)
        *song = readSong(text);
    return true;
}

bool writeSheetFile(const QString &path, const ChordSheet &sheet, QString *errorText)
{
    return writeFileSafely(path, QByteArray::fromStdString(writeChordProSheet(sheet)), errorText);
}

bool writeSongFile(const QString &path, const Song &song, QString *errorText)
{
    return writeFileSafely(path, QByteArray::fromStdString(writeSong(song)), errorText);
}

QString describeProblem(const SheetProblem &problem)
{
    return QStringLiteral("line %1: %2")
        .arg(problem.line)
        .arg(QString::fromStdString(problem.reason));
}
