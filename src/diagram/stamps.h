#pragma once

// Kept pictures of the antialiased shapes that raster diagrams are made of (discs, bars, the
// glyphs of a text, a grid), so that a redraw of the window's picture copies pixels instead of
// filling paths. A shape filled in an opaque colour onto a clear image, and that image drawn over
// a picture, give the same bytes as filling the shape on the picture: both leave colour x
// coverage + picture x (1 - coverage) in every pixel. The coverage is the same only where the
// shape's coordinates are: Qt turns curves into lines in the painter's coordinates, and the
// lines it makes depend on where the curve lies, not only on its shape. So a stamp is kept for
// one shape at one place (StampKey), painted there by a painter moved to the stamp, and stands in
// for that shape at that place only. The diagram painter says what a shape is and hands over the
// routine that paints it directly; that routine paints the stamp the first time.

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

struct StampKey
{
    enum class Kind : quint8 { Grid, Disc, Bar, Text, NumberedDisc, NumberedBar };

    Kind kind;
    QRgb colour = 0;
    qreal width = 0, height = 0; // a disc's radius, a bar's size, a text's pixel size, a scale
    QString text; // a text's characters
    std::array<quint8, 18> lines {}; // what sets a grid's lines
    QPointF place; // where the shape is anchored, in the painter's coordinates
    // A shape with a text over it: where the text is anchored, and its pixel size.
    QPointF textPlace = {};
    int textSize = 0;
    QRect clip = {}; // the device's pixels, which the shape may reach past; set by StampCache

    friend bool operator==(const StampKey &, const StampKey &) = default;
};

size_t qHash(const StampKey &key, size_t seed = 0);

class StampCache
{
public:
    // Draws the shape that `key` names in `painter`, whose device and clip are `clip`: its kept
    // stamp, or first a new one that `paint(stampPainter)` paints in the coordinates it would
    // paint `painter` in. `bounds` hold the shape's ink. The stamp ends where the device does,
    // since Qt draws the curves beyond a device's edge as lines.
    template<typename Paint>
    void draw(QPainter &painter, StampKey key, const QRectF &bounds, const QRect &clip, Paint paint)
    {
        key.clip = clip;
        const Stamp *stamp = find(key);
        if (!stamp) {
            const QRect area = stampArea(bounds, clip);
            if (area.isEmpty())
                return;
            QImage image = painted(area, clip, paint);
            keepOpaqueAsOpaque(image);
            stamp = &keep(key, {image, area.topLeft()});
        }
        painter.drawImage(stamp->corner, stamp->image);
    }

    // Draws two shapes, `above` over `below` (a finger's number over its disc), as one stamp
    // where that leaves the same bytes on an opaque picture as their two stamps drawn in turn.
    // Where the lower shape covers a pixel wholly, the upper one blends with that pixel alone in
    // either way; where it does not touch it, with the picture's pixel alone. Where the upper
    // shape's ink meets the lower one's antialiased edge, the two ways round apart or not
    // depending on the picture: the stamp is kept only if they agree there over every picture.
    // Elsewhere it draws nothing and says so, and the caller draws them one by one. `bounds()`
    // holds the ink of both.
    template<typename Bounds, typename Below, typename Above>
    bool drawStacked(QPainter &painter, StampKey key, const QRect &clip, Bounds bounds, Below below,
                     Above above)
    {
        key.clip = clip;
        const Stamp *stamp = find(key);
        if (!stamp) {
            const QRect area = stampArea(bounds(), clip);
            if (area.isEmpty())
                return true;
            // A null stamp says the shapes do not stack.
            stamp = &keep(
                key,
                {stacked(painted(area, clip, below), painted(area, clip, above)), area.topLeft()});
        }
        if (stamp->image.isNull())
            return false;
        painter.drawImage(stamp->corner, stamp->image);
        return true;
    }

private:
    struct Stamp
    {
        QImage image;
        QPoint corner; // in the painter's coordinates
    };

    // A margin takes in the antialiased pixels at the edges of the ink.
    static QRect stampArea(const QRectF &bounds, const QRect &clip)
    {
        return bounds.toAlignedRect().adjusted(-2, -2, 2, 2) & clip;
    }

    template<typename Paint>
    static QImage painted(const QRect &area, const QRect &clip, Paint paint)
    {
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter stampPainter(&image);
        stampPainter.translate(-area.topLeft());
        stampPainter.setClipRect(clip);
        paint(stampPainter);
        stampPainter.end();
        return image;
    }

    // `upper` drawn over `lower`, or null where the two do not stack (see drawStacked).
    static QImage stacked(QImage lower, const QImage &upper);
    // Whether `both`, drawn over any opaque picture, leaves at `edges` what `lower` and then
    // `upper` leave there.
    static bool stacksOnEveryPicture(const QImage &lower, const QImage &upper, const QImage &both,
                                     const std::vector<QPoint> &edges);

    // A stamp with no clear pixel (a grid on its background) is copied rather than blended.
    static void keepOpaqueAsOpaque(QImage &image);
    const Stamp *find(const StampKey &key) const;
    const Stamp &keep(const StampKey &key, Stamp stamp);

    QHash<StampKey, Stamp> m_stamps;
    qsizetype m_bytes = 0;
};
