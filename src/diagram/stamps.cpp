#include "stamps.h"

#include <QHashFunctions>

size_t qHash(const StampKey &key, size_t seed)
{
    seed = qHashBits(key.lines.data(), key.lines.size(), seed);
    seed = qHashMulti(seed, key.clip.x(), key.clip.y(), key.clip.width(), key.clip.height());
    return qHashMulti(seed, quint8(key.kind), key.colour, key.width, key.height, key.text,
                      key.place.x(), key.place.y());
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
