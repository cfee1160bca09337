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

#include <QByteArray>
#include <QString>

// False with errorText set to the reason when the file could not be written whole.
bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *errorText = nullptr);
