#pragma once

// Writing a whole file so that it is either all there or not touched at all. Every file Velvane
// writes (exported pictures, link.htm, sheets) goes through writeFileSafely: the bytes go to a new
// file in the target's folder, every write, the flush to disk and the close are checked, and only
// then is the new file renamed over the target. On any failure the new file is removed, the target
// keeps every byte it had, and the caller gets the system's reason ("No space left on device").
//
// The target path is taken as the user gave it. When it is a symbolic link, the link itself is
// replaced by the new file and whatever it pointed to is left alone: nothing is ever written
// outside the target's own folder. A file that is replaced keeps its read, write and execute
// permission bits.
//
// A file too large to hold in memory first (an SVG sheet of thousands of diagrams) is streamed
// through SafeFile instead, with the same guarantee: its bytes go to the new file as they are
// written, and only commit() puts it in the target's place.

#include <QByteArray>
#include <QIODevice>
#include <QString>

// False with errorText set to the reason when the file could not be written whole.
bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *errorText = nullptr);

// A QIODevice, write-only, that writes the new file for `path`. open() makes it (false, with
// errorString() the reason, when it cannot); commit() flushes, closes and renames it over the
// target. Without a successful commit() (a write failed, or the object is destroyed first) the
// new file is removed and the target keeps every byte it had.
class SafeFile : public QIODevice
{
public:
    explicit SafeFile(const QString &path);
    ~SafeFile() override;
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    // Only QIODevice::WriteOnly.
    bool open(OpenMode mode = WriteOnly) override;
    bool isSequential() const override { return true; }
    void close() override;
    // False with errorString() the reason, and the target untouched, when anything written so far
    // failed or the file cannot be put in place.
    bool commit();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void discard();
    bool fail(int error);

    QByteArray m_target, m_folder, m_temporary;
    int m_fd = -1;
    int m_error = 0; // the first write's failure
};
