#include "imageexport.h"

#include "safewrite.h"

#include <QtEndian>

#include <cstdint>

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
// The diagram is drawn at 15 twips per pixel, that is 96 dots per inch, the size it has on screen.
constexpr int32_t PixelsPerMetre = 3780;

template<typename T> void append(QByteArray &bytes, T value)
{
    char le[sizeof(T)];
    qToLittleEndian(value, le);
    bytes.append(le, sizeof(T));
}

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
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const int imageSize = rowSize * height;
    const int offset = FileHeaderSize + InfoHeaderSize;

    QByteArray bytes;
    bytes.reserve(offset + imageSize);
    bytes.append("BM", 2);
    append<uint32_t>(bytes, offset + imageSize);
    append<uint16_t>(bytes, 0);
    append<uint16_t>(bytes, 0);
    append<uint32_t>(bytes, offset);

    append<uint32_t>(bytes, InfoHeaderSize);
    append<int32_t>(bytes, width);
    append<int32_t>(bytes, height); // positive: rows run from the bottom up
    append<uint16_t>(bytes, 1); // planes
    append<uint16_t>(bytes, 24); // bits per pixel
    append<uint32_t>(bytes, 0); // BI_RGB, no compression
    append<uint32_t>(bytes, imageSize);
    append<int32_t>(bytes, PixelsPerMetre);
    append<int32_t>(bytes, PixelsPerMetre);
    append<uint32_t>(bytes, 0); // no palette
    append<uint32_t>(bytes, 0);

    const QByteArray padding(rowSize - width * 3, '\0');
    for (int y = height - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const char bgr[3] = {char(qBlue(line[x])), char(qGreen(line[x])), char(qRed(line[x]))};
            bytes.append(bgr, 3);
        }
        bytes.append(padding);
    }
    return bytes;
}

bool saveBmp(const QImage &picture, const QString &path, QString *errorText)
{
    return writeFileSafely(path, encodeBmp(picture), errorText);
}
