#include "stamps.h"

#include <QHashFunctions>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

// Mixes one more value into a hash: a lookup happens for every shape of every redraw, and the
// values are few, so plain mixing serves where a hash function per value would cost more.
quint64 mix(quint64 hash, quint64 value)
{
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash;
}

} // namespace

size_t qHash(const StampKey &key, size_t seed)
{
    quint64 hash =
        mix(seed, quint64(key.kind) << 56 | quint64(quint16(key.textSize)) << 32 | key.colour);
    for (const qreal value : {key.width, key.height, key.place.x(), key.place.y(),
                              key.textPlace.x(), key.textPlace.y()})
        hash = mix(hash, value == 0 ? 0 : std::bit_cast<quint64>(value)); // -0 equals 0
    hash = mix(hash, quint64(quint32(key.clip.width())) << 32 | quint32(key.clip.height()));
    hash = mix(hash, quint64(quint32(key.clip.x())) << 32 | quint32(key.clip.y()));
    // Eight lines at a time: only grids have any.
    for (std::size_t i = 0; i < key.lines.size(); i += 8) {
        quint64 word = 0;
        std::memcpy(&word, key.lines.data() + i, std::min<std::size_t>(8, key.lines.size() - i));
        hash = mix(hash, word);
    }
    return key.text.isEmpty() ? size_t(hash) : qHash(key.text, size_t(hash));
}

void StampCache::keepOpaqueAsOpaque(QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const auto opaque = [](QRgb pixel) { return qAlpha(pixel) == 255; };
        if (!std::all_of(line, line + image.width(), opaque))
            return;
    }
    // Premultiplied opaque pixels are the same bytes as 32-bit RGB ones.
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

QImage StampCache::stacked(QImage lower, const QImage &upper)
{
    std::vector<QPoint> edges;
    for (int y = 0; y < lower.height(); ++y) {
        const auto *below = reinterpret_cast<const QRgb *>(lower.constScanLine(y));
        const auto *above = reinterpret_cast<const QRgb *>(upper.constScanLine(y));
        for (int x = 0; x < lower.width(); ++x) {
            const int covered = qAlpha(below[x]);
            if (qAlpha(above[x]) != 0 && covered != 0 && covered != 255)
                edges.emplace_back(x, y);
        }
    }
    QImage both = lower;
    QPainter painter(&both);
    painter.drawImage(0, 0, upper);
    painter.end();
    return edges.empty() || stacksOnEveryPicture(lower, upper, both, edges) ? both : QImage();
}

// The colour channels blend apart, each as a grey picture's would: so each edge pixel is tried
// over all 256 greys, on both kinds of picture that stamps are drawn on.
bool StampCache::stacksOnEveryPicture(const QImage &lower, const QImage &upper, const QImage &both,
                                      const std::vector<QPoint> &edges)
{
    const int count = int(edges.size());
    const auto strip = [&](const QImage &from) {
        QImage pixels(count, 256, QImage::Format_ARGB32_Premultiplied);
        for (int grey = 0; grey < 256; ++grey) {
            auto *line = reinterpret_cast<QRgb *>(pixels.scanLine(grey));
            for (int i = 0; i < count; ++i)
                line[i] =
                    reinterpret_cast<const QRgb *>(from.constScanLine(edges[i].y()))[edges[i].x()];
        }
        return pixels;
    };
    const QImage lowerStrip = strip(lower), upperStrip = strip(upper), bothStrip = strip(both);
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        QImage inTurn(count, 256, format);
        for (int grey = 0; grey < 256; ++grey) {
            auto *line = reinterpret_cast<QRgb *>(inTurn.scanLine(grey));
            std::fill(line, line + count, qRgb(grey, grey, grey));
        }
        QImage atOnce = inTurn.copy();
        QPainter painter(&inTurn);
        painter.drawImage(0, 0, lowerStrip);
        painter.drawImage(0, 0, upperStrip);
        painter.end();
        painter.begin(&atOnce);
        painter.drawImage(0, 0, bothStrip);
        painter.end();
        if (inTurn != atOnce)
            return false;
    }
    return true;
}

const StampCache::Stamp *StampCache::find(const StampKey &key) const
{
    const auto found = m_stamps.constFind(key);
    return found == m_stamps.constEnd() ? nullptr : &found.value();
}

const StampCache::Stamp &StampCache::keep(const StampKey &key, Stamp stamp)
{
    // Names and scales come and go; a bound keeps a long session from collecting every stamp.
    constexpr qsizetype MaxBytes = 16 * 1024 * 1024;
    const qsizetype bytes = stamp.image.sizeInBytes();
    if (m_bytes + bytes > MaxBytes) {
        m_stamps.clear();
        m_bytes = 0;
    }
    m_bytes += bytes;
    return m_stamps.insert(key, std::move(stamp)).value();
}
