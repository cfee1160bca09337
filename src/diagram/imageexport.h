#pragma once

// Turns the finished diagram into what leaves the program: the file name that Save proposes for a
// chord, the bytes of a BMP file, and that file written safely to disk. The main window's commands
// hand in picChord's image and the ChordName; nothing here talks to the user, failures come back
// as the system's reason in words.

#include <QByteArray>
#include <QImage>
#include <QString>

// "Chord" followed by the chord name. A "/" would make the name a path into a folder that does not
// exist, so each one becomes "_"; nothing else changes.
QString proposedFileName(const QString &ChordName);

// An uncompressed Windows bitmap of 24 bits per pixel: "BM" file header, BITMAPINFOHEADER, rows
// from the bottom up, each padded to a multiple of 4 bytes. The image is taken as opaque: any
// alpha channel is dropped.
QByteArray encodeBmp(const QImage &picture);

// Writes encodeBmp(picture) to path through writeFileSafely: a failed write never costs the file
// that was there. On failure returns false and, when errorText is given, sets it to the reason.
bool saveBmp(const QImage &picture, const QString &path, QString *errorText = nullptr);
