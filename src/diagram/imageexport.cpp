#include "imageexport.h"

#include "safewrite.h"

#include <QtEndian>

#include <cstdint>

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
// The diagram is drawn at 15 twips per pixel, that is 96 dots per inch, the size it has on screen.
constexpr int32_t PixelsPerMetre = 3780;

} // namespace

QString proposedFileName(const QString &ChordName)
{
    QString name = ChordName;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("Chord") + name;
}

QByteArray encodeBmp(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    const qsizetype rowSize = (qsizetype(width) * 3 + 3) / 4 * 4;
    const qsizetype imageSize = rowSize * height;
    constexpr int offset = FileHeaderSize + InfoHeaderSize;

    // Written in place: the whole file is one allocation, filled front to back.
    QByteArray bytes(offset + imageSize, Qt::Uninitialized);
    char *out = bytes.data();
    auto put = [&out](auto value) {
        qToLittleEndian(value, out);
        out += sizeof(value);
    };
    *out++ = 'B';
    *out++ = 'M';
    put(uint32_t(offset + imageSize));
    put(uint16_t(0));
    put(uint16_t(0));
    put(uint32_t(offset));

    put(uint32_t(InfoHeaderSize));
    put(int32_t(width));
    put(int32_t(height)); // positive: rows run from the bottom up
    put(uint16_t(1)); // planes
    put(uint16_t(24)); // bits per pixel
    put(uint32_t(0)); // BI_RGB, no compression
    put(uint32_t(imageSize));
    put(int32_t(PixelsPerMetre));
    put(int32_t(PixelsPerMetre));
    put(uint32_t(0)); // no palette
    put(uint32_t(0));

    const qsizetype padding = rowSize - qsizetype(width) * 3;
    for (int y = height - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        auto *row = reinterpret_cast<uchar *>(out);
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            row[0] = uchar(qBlue(pixel));
            row[1] = uchar(qGreen(pixel));
            row[2] = uchar(qRed(pixel));
            row += 3;
        }
        for (qsizetype i = 0; i < padding; ++i)
            *row++ = 0;
        out += rowSize;
    }
    return bytes;
}

bool saveBmp(const QImage &picture, const QString &path, QString *errorText)
{
    return writeFileSafely(path, encodeBmp(picture), errorText);
}
