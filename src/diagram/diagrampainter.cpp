#include "diagrampainter.h"

#include "diagramlayout.h"
#include "drawntext.h"
#include "handfingers.h"
#include "stamps.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QThread>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

using namespace DiagramLayout;

namespace {

enum class Output {
    Picture, // raster at 15 twips per pixel: the 88 x 85 picture's own rules
    Pixels, // raster at any other scale
    Vector, // exact coordinates
};

// The placement resolved for one device.
struct Frame
{
    Output output;
    QPointF origin; // whole pixels on raster devices
    qreal twipsPerUnit;
    // Raster devices whose redraws may copy kept shapes instead of filling them (useStamps).
    StampCache *stamps = nullptr;
    QRect picture; // raster: the picture's pixels

    qreal x(qreal twips) const { return origin.x() + twips / twipsPerUnit; }
    qreal y(qreal twips) const { return origin.y() + twips / twipsPerUnit; }
    // Raster: the pixel edge nearest to a place.
    int px(qreal twips) const { return int(origin.x()) + qRound(twips / twipsPerUnit); }
    int py(qreal twips) const { return int(origin.y()) + qRound(twips / twipsPerUnit); }
};

bool isWhole(qreal value)
{
    return value == std::floor(value);
}

// pictureRules: whether a raster device at 15 twips per pixel follows the 88 x 85 picture's rules.
Frame frameFor(const QPainter &painter, const DiagramPlacement &placement, bool pictureRules = true)
{
    const QPaintEngine *engine = painter.paintEngine();
    const QTransform transform = painter.deviceTransform();
    // Pixel rules need units that are device pixels, moved by whole pixels at most.
    const bool raster = engine && engine->type() == QPaintEngine::Raster
        && transform.type() <= QTransform::TxTranslate && isWhole(transform.dx())
        && isWhole(transform.dy());
    if (!raster)
        return {Output::Vector, placement.topLeft, placement.twipsPerUnit, nullptr, {}};
    const QPointF corner(qRound(placement.topLeft.x()), qRound(placement.topLeft.y()));
    const Output output =
        pictureRules && placement.twipsPerUnit == TwipsPerPixel ? Output::Picture : Output::Pixels;
    return {output, corner, placement.twipsPerUnit, nullptr,
            QRect(corner.toPoint(), diagramPixelSize(placement.twipsPerUnit))};
}

QFont diagramFont()
{
    // Arial, or its metric twin where Arial is not installed.
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

int pixelSize(int points, qreal twipsPerUnit)
{
    return std::max(1, qRound(points * TwipsPerPoint / twipsPerUnit));
}

// The 88 x 85 picture's font. The size is whole pixels from twips, and hinting and antialiasing are
// set here rather than left to the screen or to fontconfig, which would otherwise decide them per
// machine. Fully hinted aliased glyphs are crisp and black at 9 to 11 pixels; greys would leave
// them faint, unhinted ones uneven.
QFont pictureFont(int points)
{
    QFont font = diagramFont();
    font.setPixelSize(pixelSize(points, TwipsPerPixel));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Outlines are filled by the painter, so only the metrics come from the font; without hinting
// they are the design's, scaled.
QFont outlineFont(int points, qreal twipsPerUnit)
{
    QFont font = diagramFont();
    font.setPixelSize(pixelSize(points, twipsPerUnit));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont vectorFont(int points, qreal twipsPerUnit, const QPaintDevice *device)
{
    QFont font = diagramFont();
    const qreal units = points * TwipsPerPoint / twipsPerUnit;
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 72;
    font.setPointSizeF(units * 72 / dpi);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A text of the 88 x 85 picture, drawn once onto a clear image. Its glyphs are aliased, so every
// pixel is either untouched or black, and the stamp puts exactly those pixels black wherever it
// goes.
struct TextStamp
{
    QImage image;
    QPoint offset; // of the image's corner from the cell's
};

// A text's glyph outlines in the outline font of one size, from the baseline's left end,
// stretched so that the capitals are snappedCapHeight whole pixels high (vertical hinting of a
// kind that fontconfig cannot turn off: the baseline and the top of the capitals and figures on
// pixel edges keep their horizontal strokes sharp), and their ink.
struct TextOutline
{
    QPainterPath snapped;
    int snappedCapHeight = 1;
    QRectF snappedInk;
};

// The fingers a song-sheet diagram shows and the barres they make, and all they depend on: the
// fingering, the user's choices, the capo and what the hand model reads of the instrument.
struct SheetFingers
{
    Fingers fingers;
    std::vector<Barre> barres;
};

struct FingersKey
{
    Fingering chord;
    FingerChoices choices;
    int capo = 0;
    const Instrument *instrument = nullptr;
    double scaleLength = 0;
    StringPitches open;

    friend bool operator==(const FingersKey &, const FingersKey &) = default;
};

size_t qHash(const FingersKey &key, size_t seed = 0)
{
    seed = qHashRange(key.chord.Frets.begin(), key.chord.Frets.end(), seed);
    seed = qHashRange(key.choices.begin(), key.choices.end(), seed);
    return qHashMulti(seed, key.chord.TopFret, key.chord.Strings, key.capo, key.instrument);
}

SheetFingers sheetFingersOf(const FingersKey &key)
{
    SheetFingers shown;
    shown.fingers = diagramFingers(key.chord, key.choices, *key.instrument, key.capo);
    shown.barres = barresOf(key.chord, shown.fingers);
    return shown;
}

// What the 88 x 85 picture needs at every redraw and never changes.
class PictureCache
{
public:
    QImage grid;

    // The disc for centres at `phase` from the top-left corner of its pixel cell.
    const QImage &disc(QPointF phase);
    const TextStamp &text(int points, const QString &text);

    // A text's glyph outlines in the outline font of `size` pixels and that font's capital
    // height, or null when not made yet; keep() makes it.
    const TextOutline *outline(int size, const QString &text) const;
    const TextOutline &keep(int size, const QString &text, TextOutline outline);

    // The fingers of a diagram the window or a sheet draws again, unchanged.
    const SheetFingers &fingers(const FingersKey &key);

    // pictureCapitalsRow's offset from the cell's top, per size in points.
    QHash<int, int> capitalsOffsets;
    // The shapes of raster outputs at other scales.
    StampCache stamps;

private:
    QImage m_disc;
    QPointF m_discPhase;
    QHash<QString, TextStamp> m_marks; // "O" and "X"
    QHash<QString, TextStamp> m_texts; // numbers and names, all in one size
    QHash<std::pair<int, QString>, TextOutline> m_outlines;
    QHash<FingersKey, SheetFingers> m_fingers;
};

// Antialiased, the disc's edge pixels are grey: at 7 pixels across an aliased disc is an octagon,
// while the greys keep it round, also when a document enlarges the picture. Painted once onto a
// clear image, it blends onto the grid exactly as painting the ellipse there would.
void paintDisc(QPainter &painter, QPointF centre, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

const QImage &PictureCache::disc(QPointF phase)
{
    if (m_disc.isNull() || phase != m_discPhase) {
        const qreal radius = DotRadius / TwipsPerPixel;
        const int side = qCeil(std::max(phase.x(), phase.y()) + radius) + 1;
        m_disc = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        m_disc.fill(Qt::transparent);
        QPainter painter(&m_disc);
        paintDisc(painter, phase, radius);
        m_discPhase = phase;
    }
    return m_disc;
}

// Draws a text of the 88 x 85 picture with its cell's top-left corner at `cell`.
void drawPictureText(QPainter &painter, QPoint cell, int points, const QString &text)
{
    painter.setFont(pictureFont(points));
    painter.drawText(cell + QPoint(0, painter.fontMetrics().ascent()), text);
}

const TextStamp &PictureCache::text(int points, const QString &text)
{
    QHash<QString, TextStamp> &stamps = points == MarkPoints ? m_marks : m_texts;
    // Names come and go; a bound keeps a long session from collecting every one.
    if (stamps.size() >= 512)
        stamps.clear();
    auto found = stamps.find(text);
    if (found == stamps.end()) {
        const QFontMetrics metrics(pictureFont(points));
        // Some glyphs reach past their advance or below the descent: a margin takes them in.
        constexpr int Margin = 4;
        const QRect ink = metrics.boundingRect(text);
        const QRect area = QRect(0, 0, std::max(ink.right(), metrics.horizontalAdvance(text)) + 1,
                                 metrics.height())
                               .united(ink.translated(0, metrics.ascent()))
                               .adjusted(-Margin, -Margin, Margin, Margin);
        TextStamp stamp {QImage(area.size(), QImage::Format_ARGB32_Premultiplied), area.topLeft()};
        stamp.image.fill(Qt::transparent);
        QPainter painter(&stamp.image);
        painter.setPen(Qt::black);
        drawPictureText(painter, -area.topLeft(), points, text);
        found = stamps.insert(text, stamp);
    }
    return found.value();
}

const TextOutline *PictureCache::outline(int size, const QString &text) const
{
    const auto found = m_outlines.find({size, text});
    return found == m_outlines.end() ? nullptr : &found.value();
}

const TextOutline &PictureCache::keep(int size, const QString &text, TextOutline outline)
{
    // Names come and go; a bound keeps a long session from collecting every one.
    if (m_outlines.size() >= 512)
        m_outlines.clear();
    return m_outlines.insert({size, text}, std::move(outline)).value();
}

const SheetFingers &PictureCache::fingers(const FingersKey &key)
{
    auto found = m_fingers.constFind(key);
    if (found == m_fingers.constEnd()) {
        // Diagrams come and go; a bound keeps a long session from collecting every one.
        if (m_fingers.size() >= 512)
            m_fingers.clear();
        found = m_fingers.insert(key, sheetFingersOf(key));
    }
    return found.value();
}

std::unique_ptr<PictureCache> &sharedCache()
{
    static std::unique_ptr<PictureCache> cache;
    return cache;
}

// The shared cache holds fonts, which must go before the application does, and is used from the
// application's thread only; anywhere else a fresh one serves a single drawing.
PictureCache *pictureCache()
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    std::unique_ptr<PictureCache> &cache = sharedCache();
    if (!cache) {
        cache = std::make_unique<PictureCache>();
        qAddPostRoutine([] { sharedCache().reset(); });
    }
    return cache.get();
}

// The glyph outlines of a text in the outline font for that size and scale. Loading outlines
// through the font engine costs most of a redraw in the song-sheet look, so in the application's
// thread they are kept per font size and text.
// `made` holds the outlines where none are kept.
const TextOutline &textOutline(int points, qreal twipsPerUnit, const QString &text,
                               TextOutline &made)
{
    const int size = pixelSize(points, twipsPerUnit);
    PictureCache *cache = pictureCache();
    if (cache) {
        if (const TextOutline *kept = cache->outline(size, text))
            return *kept;
    }
    const QFont font = outlineFont(points, twipsPerUnit);
    QPainterPath path;
    path.addText(QPointF(), font, text);
    const qreal capHeight = QFontMetricsF(font).capHeight();
    made.snappedCapHeight = std::max(1, qRound(capHeight));
    QTransform snap;
    snap.scale(1, capHeight > 0 ? made.snappedCapHeight / capHeight : 1);
    made.snapped = snap.map(path);
    made.snappedInk = made.snapped.boundingRect();
    if (cache)
        return cache->keep(size, text, std::move(made));
    return made;
}

// A disc, as paintDisc draws it, centred at `centre` in device units.
void fillDisc(QPainter &painter, const Frame &frame, QPointF centre, qreal radius)
{
    const QPointF corner(radius, radius);
    const QRectF ink(centre - corner, centre + corner);
    if (!frame.stamps) {
        paintDisc(painter, centre, radius);
        return;
    }
    frame.stamps->draw(
        painter, {StampKey::Kind::Disc, QColor(Qt::black).rgba(), radius, 0, {}, {}, centre, {}},
        ink, frame.picture, [&](QPainter &stamp) { paintDisc(stamp, centre, radius); });
}

// A bar with round ends filling `bar` (device units), antialiased.
void paintBar(QPainter &painter, const QRectF &bar, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(bar, bar.height() / 2, bar.height() / 2);
    painter.fillPath(path, colour);
    painter.restore();
}

void fillBar(QPainter &painter, const Frame &frame, const QRectF &bar, const QColor &colour)
{
    const auto paint = [&](QPainter &target) { paintBar(target, bar, colour); };
    if (!frame.stamps) {
        paint(painter);
        return;
    }
    frame.stamps->draw(
        painter,
        {StampKey::Kind::Bar, colour.rgba(), bar.width(), bar.height(), {}, {}, bar.topLeft(), {}},
        bar, frame.picture, paint);
}

// A text's snapped glyphs (textOutline), antialiased, with the left end of the baseline at
// `baseline` in device units.
void paintGlyphs(QPainter &painter, const TextOutline &glyphs, QPointF baseline,
                 const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(glyphs.snapped.translated(baseline), colour);
    painter.restore();
}

// The glyphs of textOutline at `size` pixels, as paintGlyphs draws them.
void fillText(QPainter &painter, const Frame &frame, const TextOutline &glyphs, int size,
              const QString &text, QPointF baseline, const QColor &colour)
{
    const auto paint = [&](QPainter &target) { paintGlyphs(target, glyphs, baseline, colour); };
    if (!frame.stamps) {
        paint(painter);
        return;
    }
    frame.stamps->draw(
        painter, {StampKey::Kind::Text, colour.rgba(), qreal(size), 0, text, {}, baseline, {}},
        glyphs.snappedInk.translated(baseline), frame.picture, paint);
}

void fillLine(QPainter &painter, const Frame &frame, const GridLine &line)
{
    const qreal left = line.firstColumn * LineWidth, top = line.firstRow * LineWidth;
    const qreal right = (line.lastColumn + 1) * LineWidth, bottom = (line.lastRow + 1) * LineWidth;
    if (frame.output == Output::Vector) {
        painter.fillRect(
            QRectF(QPointF(frame.x(left), frame.y(top)), QPointF(frame.x(right), frame.y(bottom))),
            Qt::black);
        return;
    }
    // Edges are rounded, not sizes, so lines stay where they belong at any scale.
    painter.fillRect(QRect(QPoint(frame.px(left), frame.py(top)),
                           QPoint(frame.px(right) - 1, frame.py(bottom) - 1)),
                     Qt::black);
}

// The pixel column of a string line at `twips`.
int columnOf(qreal twips)
{
    return qRound(twips / TwipsPerPixel);
}

// A string that starts above the nut is a dotted line from the grid's top to the fret where it
// starts, and solid from there on. Columns and rows are pixels of the 88 x 85 picture.
void drawStringLine(QPainter &painter, const Frame &frame, int column, int topRow, int solidFrom)
{
    for (int row = topRow; row < std::min(solidFrom, GridLastRow + 1); row += 2)
        fillLine(painter, frame, {column, row, column, row});
    if (solidFrom <= GridLastRow)
        fillLine(painter, frame, {column, std::max(topRow, solidFrom), column, GridLastRow});
}

// The first pixel row of the solid part of string s: the fret line of its start fret, when that
// lies below the grid's top.
int solidFromRow(const Instrument &instrument, int s, int16_t topFret, int topRow)
{
    const int start = s <= static_cast<int>(instrument.startFret.size())
        ? instrument.startFret[static_cast<std::size_t>(s - 1)]
        : 0;
    const int line = start - topFret + 1; // fret line 1..5 below the top of the box
    if (start == 0 || line < 1)
        return topRow;
    return FirstFretLineRow + LineSpacing * (line - 1);
}

bool isStandardGrid(const DiagramGeometry &geometry, const Instrument &instrument, int16_t topFret)
{
    static const DiagramGeometry standard = StandardGeometry();
    return geometry.Strings == standard.Strings && geometry.StringX == standard.StringX
        && std::all_of(instrument.startFret.begin(), instrument.startFret.end(),
                       [topFret](int8_t f) { return f == 0 || f < topFret; });
}

void drawGridLines(QPainter &painter, const Frame &frame, const DiagramGeometry &geometry,
                   const Instrument &instrument, int16_t topFret)
{
    if (frame.output == Output::Vector) {
        painter.fillRect(QRectF(frame.origin, diagramSize(frame.twipsPerUnit)), Qt::white);
    } else {
        painter.fillRect(QRect(frame.origin.toPoint(), diagramPixelSize(frame.twipsPerUnit)),
                         Qt::white);
    }
    fillLine(painter, frame, Nut);
    for (int i = 0; i < FretLines; ++i) {
        const int row = FirstFretLineRow + LineSpacing * i;
        fillLine(painter, frame, {Nut.firstColumn, row, Nut.lastColumn, row});
    }
    for (int s = 1; s <= geometry.Strings; ++s) {
        drawStringLine(painter, frame, columnOf(geometry.StringX[s]), GridFirstRow,
                       solidFromRow(instrument, s, topFret, GridFirstRow));
    }
}

// What sets a grid's lines besides the scale: the look, the top row of the strings and each
// string's column and the row where its solid part starts (pixels of the 88 x 85 picture).
std::array<quint8, 18> gridLines(quint8 look, int topRow, const DiagramGeometry &geometry,
                                 const Instrument &instrument, int16_t topFret)
{
    std::array<quint8, 18> lines {look, quint8(topRow)};
    for (int s = 1; s <= geometry.Strings; ++s) {
        lines[std::size_t(2 * s)] = quint8(columnOf(geometry.StringX[s]));
        lines[std::size_t(2 * s + 1)] = quint8(solidFromRow(instrument, s, topFret, topRow));
    }
    return lines;
}

// paint(painter, frame) draws a grid whose lines `lines` gives; where stamps may stand in, it
// draws it once per scale and lines.
template<typename Paint>
void drawKeptGrid(QPainter &painter, const Frame &frame, const std::array<quint8, 18> &lines,
                  Paint paint)
{
    if (!frame.stamps) {
        paint(painter, frame);
        return;
    }
    const QRect picture = frame.picture;
    frame.stamps->draw(
        painter, {StampKey::Kind::Grid, 0, frame.twipsPerUnit, 0, {}, lines, frame.origin, {}},
        picture, picture, [&](QPainter &stamp) { paint(stamp, frame); });
}

// The six-string grid of the 88 x 85 picture is drawn once and kept; other instruments' grids
// are drawn each time.
void drawGrid(QPainter &painter, const Frame &frame, PictureCache *cache,
              const DiagramGeometry &geometry = StandardGeometry(),
              const Instrument &instrument = guitar(), int16_t topFret = 1)
{
    if (frame.output != Output::Picture || !cache
        || !isStandardGrid(geometry, instrument, topFret)) {
        drawKeptGrid(painter, frame,
                     frame.stamps ? gridLines('c', GridFirstRow, geometry, instrument, topFret)
                                  : std::array<quint8, 18> {},
                     [&](QPainter &target, const Frame &at) {
                         drawGridLines(target, at, geometry, instrument, topFret);
                     });
        return;
    }
    if (cache->grid.isNull()) {
        cache->grid = QImage(diagramPixelSize(TwipsPerPixel), QImage::Format_RGB32);
        QPainter gridPainter(&cache->grid);
        drawGridLines(gridPainter,
                      {Output::Picture, QPointF(), TwipsPerPixel, nullptr,
                       QRect(QPoint(), diagramPixelSize(TwipsPerPixel))},
                      StandardGeometry(), guitar(), 1);
    }
    painter.drawImage(frame.origin, cache->grid);
}

// Centred on the middle of string line x and of the pixel row that starts at y.
void drawDisc(QPainter &painter, const Frame &frame, qreal x, qreal y, PictureCache *cache)
{
    const QPointF centre(frame.x(x + LineMiddle), frame.y(y + LineMiddle));
    const qreal radius = DotRadius / frame.twipsPerUnit;
    if (frame.output == Output::Picture && cache) {
        const QPoint cell(qFloor(centre.x() - radius) - 1, qFloor(centre.y() - radius) - 1);
        painter.drawImage(cell, cache->disc(centre - QPointF(cell)));
        return;
    }
    fillDisc(painter, frame, centre, radius);
}

// The row in the 88 x 85 picture where the text's capitals begin, for a cell starting at row
// cellRow: the picture's hinted font puts them a whole number of rows below the cell's top.
int pictureCapitalsRow(int points, int cellRow)
{
    const auto offset = [points] {
        const QFontMetrics metrics(pictureFont(points));
        return metrics.ascent() + metrics.tightBoundingRect(QStringLiteral("H")).top();
    };
    PictureCache *cache = pictureCache();
    if (!cache)
        return cellRow + offset();
    auto found = cache->capitalsOffsets.constFind(points);
    if (found == cache->capitalsOffsets.constEnd())
        found = cache->capitalsOffsets.insert(points, offset());
    return cellRow + found.value();
}

// (x, y) in twips is the top-left corner of the text's character cell, whose top is the font's
// ascent above the baseline. The cell goes to the nearest pixel column of the 88 x 85 picture but
// down to the next whole pixel row: the chord name's cell starts 2 2/3 pixels above the picture,
// and rounding up keeps the top row of its capitals in the picture (and the marks a row clear of
// the nut). Other outputs put the capitals' top and the cell's left edge where that picture has
// them, scaled, and give the capitals their true height at the size.
void drawText(QPainter &painter, const Frame &frame, qreal x, qreal y, int points,
              const QString &text, PictureCache *cache)
{
    const int cellColumn = qRound(x / TwipsPerPixel);
    const int cellRow = qCeil(y / TwipsPerPixel);

    switch (frame.output) {
    case Output::Picture: {
        const QPoint cell(frame.px(cellColumn * TwipsPerPixel), frame.py(cellRow * TwipsPerPixel));
        if (cache) {
            const TextStamp &stamp = cache->text(points, text);
            painter.drawImage(cell + stamp.offset, stamp.image);
        } else {
            drawPictureText(painter, cell, points, text);
        }
        break;
    }
    case Output::Pixels: {
        TextOutline made;
        const TextOutline &glyphs = textOutline(points, frame.twipsPerUnit, text, made);
        const int capitalsTop = frame.py(pictureCapitalsRow(points, cellRow) * TwipsPerPixel);
        fillText(
            painter, frame, glyphs, pixelSize(points, frame.twipsPerUnit), text,
            QPointF(frame.px(cellColumn * TwipsPerPixel), capitalsTop + glyphs.snappedCapHeight),
            Qt::black);
        break;
    }
    case Output::Vector: {
        const QFont font = vectorFont(points, frame.twipsPerUnit, painter.device());
        const qreal capitalsTop = frame.y(pictureCapitalsRow(points, cellRow) * TwipsPerPixel);
        painter.setFont(font);
        painter.drawText(QPointF(frame.x(cellColumn * TwipsPerPixel),
                                 capitalsTop + QFontMetricsF(font, painter.device()).capHeight()),
                         text);
        break;
    }
    }
}

// The left edge of the leftmost string line: string 1, or the last string left-handed.
qreal leftString(const DiagramGeometry &geometry)
{
    return std::min(geometry.StringX[1], geometry.StringX[geometry.Strings]);
}

void drawSheetText(QPainter &painter, const Frame &frame, QPointF anchor, Qt::Alignment align,
                   int points, const QString &text, const QColor &colour);
qreal sheetDotRadius(const DiagramGeometry &geometry);

// What the dots say beside where the fingers go, when the style asks for more than the fingers.
struct DotMarks
{
    PerString<DotLabel> labels;
    DotLabels kind = DotLabels::Fingers;
    bool markRoot = false;

    bool labelled() const { return kind == DotLabels::Notes || kind == DotLabels::Intervals; }
    bool ring(int s) const
    {
        return markRoot && s >= 1 && s <= int(labels.size()) && labels[std::size_t(s - 1)].root;
    }
    QString text(int s) const
    {
        return s >= 1 && s <= int(labels.size())
            ? QString::fromStdString(labels[std::size_t(s - 1)].text)
            : QString();
    }
};

std::optional<DotMarks> dotMarksOf(const ChordDiagram &diagram)
{
    const DiagramStyle &style = diagram.style;
    DotMarks marks {{}, style.dotLabels, style.markRoot};
    if (!marks.labelled() && !marks.markRoot)
        return std::nullopt;
    const OpenClasses open =
        diagram.tuning ? *diagram.tuning : openClassesOf(diagram.instrument->standardPitches());
    marks.labels = dotLabels(diagram.chord, *diagram.instrument, open, diagram.capo,
                             drawnText(diagram.name).toStdString(), style.dotLabels);
    return marks;
}

// A disc, or for a root a ring: white inside a black edge, which shows on a barre's bar too.
void paintDot(QPainter &painter, const Frame &frame, QPointF centre, qreal radius, bool ring)
{
    const QPointF at(frame.x(centre.x()), frame.y(centre.y()));
    if (!ring) {
        fillDisc(painter, frame, at, radius / frame.twipsPerUnit);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = Labels::RingWidth / frame.twipsPerUnit;
    painter.setPen(QPen(Qt::black, width));
    painter.setBrush(Qt::white);
    const qreal inner = radius / frame.twipsPerUnit - width / 2;
    painter.drawEllipse(at, inner, inner);
    painter.restore();
}

// A dot's text, smaller the longer it is, so that "b13" fits where "5" does.
void drawDotText(QPainter &painter, const Frame &frame, QPointF centre, const QString &text,
                 bool ring)
{
    if (text.isEmpty())
        return;
    const int points = Labels::Points[std::min<qsizetype>(text.size(), Labels::Points.size()) - 1];
    drawSheetText(painter, frame, centre, Qt::AlignCenter, points, text,
                  ring ? Qt::black : Qt::white);
}

// marks, when given, may draw larger dots with texts in them and rings for the root; the top
// fret number then moves left of the larger dots.
void drawFrets(QPainter &painter, const Frame &frame, const Fingering &fingering,
               const DiagramGeometry &geometry, PictureCache *cache,
               const DotMarks *marks = nullptr)
{
    const bool labelled = marks && marks->labelled();
    const qreal radius = labelled ? sheetDotRadius(geometry) : DotRadius;
    for (int s = 1; s <= std::min(fingering.Strings, geometry.Strings); ++s) {
        const int16_t fret = fingering.Frets[s];
        const qreal x = geometry.StringX[s];
        if (fret >= 1 && fret <= Fingering::Rows && marks && (labelled || marks->ring(s))) {
            const QPointF centre(x + LineMiddle, geometry.FretY[fret] + LineMiddle);
            paintDot(painter, frame, centre, radius, marks->ring(s));
            drawDotText(painter, frame, centre, marks->text(s), marks->ring(s));
        } else if (fret >= 1 && fret <= Fingering::Rows) {
            drawDisc(painter, frame, x, geometry.FretY[fret], cache);
        } else if (fret == Fingering::Open || fret == Fingering::Muted) {
            static const QString open = QStringLiteral("O"), muted = QStringLiteral("X");
            const QString &mark = fret == Fingering::Open ? open : muted;
            if (frame.output == Output::Picture) {
                drawText(painter, frame, x - MarkLeftOfString, MarkTop, MarkPoints, mark, cache);
            } else {
                drawSheetText(painter, frame, {x + LineMiddle, Scaled::MarkCapitalsTop},
                              Qt::AlignHCenter | Qt::AlignTop, MarkPoints, mark, Qt::black);
            }
        }
    }

    if (labelled) {
        const bool twoDigits = fingering.TopFret >= 10;
        const qreal right = leftString(geometry) + LineMiddle - radius - Labels::NumberGap;
        drawSheetText(painter, frame, {right, geometry.FretY[1] + LineMiddle},
                      Qt::AlignRight | Qt::AlignVCenter, NumberPoints - (twoDigits ? 1 : 0),
                      QString::number(fingering.TopFret), Qt::black);
        return;
    }
    const qreal numberX =
        leftString(geometry) - (fingering.TopFret < 10 ? OneDigitLeftOfGrid : TwoDigitsLeftOfGrid);
    const qreal numberY = geometry.FretY[1] - NumberAboveRow;
    if (frame.output == Output::Picture) {
        drawText(painter, frame, numberX, numberY, NumberPoints, QString::number(fingering.TopFret),
                 cache);
        return;
    }
    // At the picture's height, but ending a gap left of a dot on the first row.
    const qreal capitalsTop =
        pictureCapitalsRow(NumberPoints, qCeil(numberY / TwipsPerPixel)) * TwipsPerPixel;
    const qreal gap = fingering.TopFret < 10 ? Scaled::NumberGap : Scaled::TwoDigitsGap;
    drawSheetText(painter, frame, {leftString(geometry) + LineMiddle - DotRadius - gap, capitalsTop},
                  Qt::AlignRight | Qt::AlignTop, NumberPoints, QString::number(fingering.TopFret),
                  Qt::black);
}

// The x of the ink's edge or middle that the alignment puts at the anchor.
qreal inkAnchorX(Qt::Alignment align, const QRectF &ink)
{
    if (align & Qt::AlignHCenter)
        return ink.center().x();
    return (align & Qt::AlignRight) ? ink.right() : ink.left();
}

// A song-sheet text's glyphs on raster devices, and where the left end of its baseline goes.
struct PlacedText
{
    const TextOutline &glyphs;
    QPointF baseline;
};

PlacedText placeSheetText(const Frame &frame, QPointF anchor, Qt::Alignment align, int points,
                          const QString &text, TextOutline &made)
{
    const TextOutline &glyphs = textOutline(points, frame.twipsPerUnit, text, made);
    const int snappedCapHeight = glyphs.snappedCapHeight;
    const qreal x = frame.x(anchor.x()) - inkAnchorX(align, glyphs.snappedInk);
    const int top =
        qRound(frame.y(anchor.y()) - ((align & Qt::AlignVCenter) ? snappedCapHeight / 2.0 : 0));
    return {glyphs, QPointF(x, top + snappedCapHeight)};
}

// Song-sheet texts are placed by their ink: `anchor` (twips) is where the ink's left edge, middle
// or right edge goes (AlignLeft, AlignHCenter, AlignRight), and where the capitals' top or middle
// does (AlignTop, AlignVCenter). On raster devices the capitals get a whole number of pixel rows
// from a whole pixel row, as the other scales' texts do.
void drawSheetText(QPainter &painter, const Frame &frame, QPointF anchor, Qt::Alignment align,
                   int points, const QString &text, const QColor &colour)
{
    const auto inkLeft = [align](const QRectF &ink) { return inkAnchorX(align, ink); };
    if (frame.output == Output::Vector) {
        painter.save();
        const QFont font = vectorFont(points, frame.twipsPerUnit, painter.device());
        const QFontMetricsF metrics(font, painter.device());
        const qreal capHeight = metrics.capHeight();
        const qreal x = frame.x(anchor.x()) - inkLeft(metrics.tightBoundingRect(text));
        const qreal top = frame.y(anchor.y()) - ((align & Qt::AlignVCenter) ? capHeight / 2 : 0);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QPointF(x, top + capHeight), text);
        painter.restore();
        return;
    }
    TextOutline made;
    const PlacedText placed = placeSheetText(frame, anchor, align, points, text, made);
    fillText(painter, frame, placed.glyphs, pixelSize(points, frame.twipsPerUnit), text,
             placed.baseline, colour);
}

// A finger's number, white, in the middle of its disc or its barre's bar, which `key` and
// `paintShape` give with the shape's ink: as drawSheetText would draw it over the shape, but
// where stamps stand in, one stamp for both. False where the caller is to draw them in turn.
template<typename PaintShape>
bool fillNumbered(QPainter &painter, const Frame &frame, StampKey key, const QRectF &shapeInk,
                  PaintShape paintShape, QPointF anchor, const QString &text)
{
    if (!frame.stamps)
        return false;
    constexpr int Points = Sheet::FingerPoints;
    const QColor colour = Qt::white;
    key.colour = colour.rgba();
    key.text = text;
    key.textSize = pixelSize(Points, frame.twipsPerUnit);
    key.textPlace = QPointF(frame.x(anchor.x()), frame.y(anchor.y()));
    TextOutline made;
    std::optional<PlacedText> placed;
    const auto place = [&]() -> const PlacedText & {
        if (!placed)
            placed.emplace(placeSheetText(frame, anchor, Qt::AlignCenter, Points, text, made));
        return *placed;
    };
    return frame.stamps->drawStacked(
        painter, key, frame.picture,
        [&] { return shapeInk | place().glyphs.snappedInk.translated(place().baseline); },
        paintShape,
        [&](QPainter &target) { paintGlyphs(target, place().glyphs, place().baseline, colour); });
}

// A disc centred at `centre` (twips) of `radius` (twips) with a finger's number in it.
bool fillNumberedDisc(QPainter &painter, const Frame &frame, QPointF centre, qreal radius,
                      const QString &text)
{
    const QPointF at(frame.x(centre.x()), frame.y(centre.y()));
    const qreal r = radius / frame.twipsPerUnit;
    const QPointF corner(r, r);
    return fillNumbered(
        painter, frame, {StampKey::Kind::NumberedDisc, 0, r, 0, {}, {}, at},
        QRectF(at - corner, at + corner), [&](QPainter &target) { paintDisc(target, at, r); },
        centre, text);
}

// A barre's bar filling `bar` (device units) with a finger's number at `middle` (twips).
bool fillNumberedBar(QPainter &painter, const Frame &frame, const QRectF &bar, QPointF middle,
                     const QString &text)
{
    return fillNumbered(
        painter, frame,
        {StampKey::Kind::NumberedBar, 0, bar.width(), bar.height(), {}, {}, bar.topLeft()}, bar,
        [&](QPainter &target) { paintBar(target, bar, Qt::black); }, middle, text);
}

GridLine onSheet(const GridLine &line)
{
    return {line.firstColumn + Sheet::ShiftColumns, line.firstRow + Sheet::ShiftRows,
            line.lastColumn + Sheet::ShiftColumns, line.lastRow + Sheet::ShiftRows};
}

// The first row of the sheet's box: the nut's at fret 1, the nut's lower row elsewhere.
int sheetTopRow(int16_t topFret)
{
    return topFret <= Fingering::MinTopFret ? Nut.firstRow : Nut.lastRow;
}

// The classic grid moved; a box that starts above fret 1 has a thin line for its top instead of
// the nut.
void drawSheetGrid(QPainter &painter, const Frame &frame, const DiagramGeometry &geometry,
                   const Instrument &instrument, int16_t topFret)
{
    if (frame.output == Output::Vector) {
        painter.fillRect(QRectF(frame.origin, diagramSize(frame.twipsPerUnit)), Qt::white);
    } else {
        painter.fillRect(QRect(frame.origin.toPoint(), diagramPixelSize(frame.twipsPerUnit)),
                         Qt::white);
    }
    const int topRow = sheetTopRow(topFret);
    fillLine(painter, frame, onSheet({Nut.firstColumn, topRow, Nut.lastColumn, Nut.lastRow}));
    for (int i = 0; i < FretLines; ++i) {
        const int row = FirstFretLineRow + LineSpacing * i;
        fillLine(painter, frame, onSheet({Nut.firstColumn, row, Nut.lastColumn, row}));
    }
    // The geometry is the sheet's already: its lines are the classic ones moved.
    const int down = Sheet::ShiftRows;
    for (int s = 1; s <= geometry.Strings; ++s) {
        const int column = columnOf(geometry.StringX[s]);
        const int from = solidFromRow(instrument, s, topFret, topRow);
        for (int row = topRow; row < std::min(from, GridLastRow + 1); row += 2)
            fillLine(painter, frame, {column, row + down, column, row + down});
        if (from <= GridLastRow)
            fillLine(painter, frame,
                     {column, std::max(topRow, from) + down, column, GridLastRow + down});
    }
}

QString fingerText(char finger)
{
    // Made once, as every redraw asks for them.
    static const std::array<QString, 6> texts {QStringLiteral("0"), QStringLiteral("1"),
                                               QStringLiteral("2"), QStringLiteral("3"),
                                               QStringLiteral("4"), QStringLiteral("T")};
    const auto found = std::find_if(texts.begin(), texts.end(),
                                    [finger](const QString &text) { return text[0] == finger; });
    return found != texts.end() ? *found : QString(QLatin1Char(finger));
}

// The song-sheet dot, smaller where the strings lie closer than the dots are wide (7 and 8
// strings), so that dots on neighbouring strings never touch.
qreal sheetDotRadius(const DiagramGeometry &geometry)
{
    int spacing = std::numeric_limits<int>::max();
    for (int s = 2; s <= geometry.Strings; ++s)
        spacing = std::min(spacing, std::abs(geometry.StringX[s] - geometry.StringX[s - 1]));
    return std::min(Sheet::DotRadius, 0.4 * spacing);
}

void drawSheetFrets(QPainter &painter, const Frame &frame, const ChordDiagram &diagram,
                    const DiagramGeometry &geometry, const DotMarks *marks)
{
    const Fingering &fingering = diagram.chord;
    const Instrument &instrument = *diagram.instrument;
    const FingersKey key {fingering,   diagram.fingers,        diagram.capo,
                          &instrument, instrument.scaleLength, instrument.standardPitches()};
    PictureCache *cache = pictureCache();
    SheetFingers made;
    const SheetFingers &shown = cache ? cache->fingers(key) : (made = sheetFingersOf(key));
    const Fingers &fingers = shown.fingers;
    const std::vector<Barre> &barres = shown.barres;
    const bool inDots = diagram.style.fingerNumbers == DiagramStyle::FingerNumbers::InDots;
    // Notes, intervals or nothing take the fingers' place in the dots.
    const bool fingersInDots = inDots && diagram.style.dotLabels == DotLabels::Fingers;
    const qreal radius = sheetDotRadius(geometry);
    // Centres in twips.
    const auto centreX = [&](int s) { return geometry.StringX[s] + LineMiddle; };
    const auto centreY = [&](int row) { return geometry.FretY[row] + LineMiddle; };

    // Stamps are copied as they are; other outputs draw the shapes in this state.
    if (!frame.stamps) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
    }
    for (const Barre &barre : barres) {
        const qreal left = std::min(centreX(barre.firstString), centreX(barre.lastString));
        const qreal right = std::max(centreX(barre.firstString), centreX(barre.lastString));
        const qreal y = centreY(barre.row);
        const QRectF bar(QPointF(frame.x(left - radius), frame.y(y - radius)),
                         QPointF(frame.x(right + radius), frame.y(y + radius)));
        // Rings and texts of marks lie between the bar and its number.
        if (fingersInDots && !marks
            && fillNumberedBar(painter, frame, bar, {(left + right) / 2, y},
                               fingerText(barre.finger)))
            continue;
        fillBar(painter, frame, bar, Qt::black);
        // Each string under the bar keeps its own root ring and text.
        bool ringInMiddle = false;
        for (int s = std::min(barre.firstString, barre.lastString);
             marks && s <= std::max(barre.firstString, barre.lastString); ++s) {
            if (fingering.Frets[s] != barre.row || fingers[s - 1] != barre.finger)
                continue;
            const QPointF centre(centreX(s), y);
            if (marks->ring(s)) {
                paintDot(painter, frame, centre, radius, true);
                ringInMiddle = ringInMiddle || std::abs(centreX(s) - (left + right) / 2) < radius;
            }
            drawDotText(painter, frame, centre, marks->text(s), marks->ring(s));
        }
        if (fingersInDots) {
            drawSheetText(painter, frame, {(left + right) / 2, y}, Qt::AlignCenter,
                          Sheet::FingerPoints, fingerText(barre.finger),
                          ringInMiddle ? Qt::black : Qt::white);
        }
    }
    const auto underBarre = [&](int s) {
        return std::any_of(barres.begin(), barres.end(), [&](const Barre &barre) {
            const int low = std::min(barre.firstString, barre.lastString);
            const int high = std::max(barre.firstString, barre.lastString);
            return fingering.Frets[s] == barre.row && fingers[s - 1] == barre.finger && s >= low
                && s <= high;
        });
    };
    for (int s = 1; s <= std::min(fingering.Strings, geometry.Strings); ++s) {
        const int16_t fret = fingering.Frets[s];
        // A string under a barre has the bar for its disc, and the bar's number in the dots.
        if (fret >= 1 && fret <= Fingering::Rows && !underBarre(s)) {
            const bool ring = marks && marks->ring(s);
            const QPointF centre(centreX(s), centreY(fret));
            const bool numbered = fingersInDots && fingers[s - 1] != '0';
            if (!numbered || ring
                || !fillNumberedDisc(painter, frame, centre, radius, fingerText(fingers[s - 1]))) {
                paintDot(painter, frame, centre, radius, ring);
                if (numbered) {
                    drawSheetText(painter, frame, centre, Qt::AlignCenter, Sheet::FingerPoints,
                                  fingerText(fingers[s - 1]), ring ? Qt::black : Qt::white);
                }
            }
            if (marks)
                drawDotText(painter, frame, centre, marks->text(s), ring);
        } else if (fret == Fingering::Open || fret == Fingering::Muted) {
            drawSheetText(painter, frame, {centreX(s), Sheet::MarkCapitalsTop},
                          Qt::AlignHCenter | Qt::AlignTop, Sheet::MarkPoints,
                          fret == Fingering::Open ? QStringLiteral("O") : QStringLiteral("X"),
                          Qt::black);
        }
        if (!inDots && fingers[s - 1] != '0') {
            drawSheetText(painter, frame, {centreX(s), Sheet::FingersCapitalsTop},
                          Qt::AlignHCenter | Qt::AlignTop, Sheet::FingerPoints,
                          fingerText(fingers[s - 1]), Qt::black);
        }
    }
    if (!frame.stamps)
        painter.restore();

    if (fingering.TopFret > Fingering::MinTopFret) {
        const qreal right = leftString(geometry) + LineMiddle - radius - Sheet::LabelGap;
        drawSheetText(painter, frame, {right, centreY(1)}, Qt::AlignRight | Qt::AlignVCenter,
                      Sheet::LabelPoints, QStringLiteral("%1fr").arg(fingering.TopFret), Qt::black);
    }
}

// A bar across every string over the top of the box, past the outer strings, with round ends:
// the capo, which a shape starting at the capo has for its nut. Grey, so that it does not read
// as a nut of its own.
void drawCapo(QPainter &painter, const Frame &frame, const DiagramGeometry &geometry)
{
    const qreal left = leftString(geometry) - CapoOverhang;
    const qreal right = std::max(geometry.StringX[1], geometry.StringX[geometry.Strings])
        + LineWidth + CapoOverhang;
    const qreal top = geometry.FretY[1] - CapoAboveRow;
    const QRectF bar(QPointF(frame.x(left), frame.y(top)),
                     QPointF(frame.x(right), frame.y(top + CapoHeight)));
    fillBar(painter, frame, bar, QColor(QRgb(CapoColour)));
}

// Stamps stand in for the shapes of a picture of one diagram as the window redraws it: an image
// of 32-bit pixels that the picture fills, the painter unmoved, opaque and clipped by nothing of
// the caller's, whose blending of an opaque colour is colour x coverage + pixel x (1 - coverage);
// and up to six times the 88 x 85 picture's size, since larger pictures are exports, which draw
// each shape once.
bool useStamps(const QPainter &painter, const Frame &frame)
{
    constexpr qreal MinStampTwips = TwipsPerPixel / 6.0;
    if (frame.output == Output::Vector || frame.twipsPerUnit < MinStampTwips
        || !frame.origin.isNull() || !painter.deviceTransform().isIdentity()
        || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || painter.hasClipping())
        return false;
    const QPaintDevice *device = painter.device();
    if (!device || device->devType() != QInternal::Image)
        return false;
    const QImage &image = *static_cast<const QImage *>(device);
    return (image.format() == QImage::Format_RGB32
            || image.format() == QImage::Format_ARGB32_Premultiplied)
        && image.size() == frame.picture.size();
}

// Texts reach past the picture's edges (the name's cell starts above it); like the picture, every
// output cuts them off there.
void clipToPicture(QPainter &painter, const Frame &frame)
{
    if (frame.output == Output::Vector) {
        painter.setClipRect(QRectF(frame.origin, diagramSize(frame.twipsPerUnit)),
                            Qt::IntersectClip);
    } else {
        painter.setClipRect(frame.picture, Qt::IntersectClip);
    }
}

void drawName(QPainter &painter, const Frame &frame, const QString &name, PictureCache *cache)
{
    const QString drawn = drawnText(name);
    if (!drawn.isEmpty())
        drawText(painter, frame, NameLeft, NameTop, NamePoints, drawn, cache);
}

} // namespace

QSizeF diagramSize(qreal twipsPerUnit)
{
    return {PictureWidth / twipsPerUnit, PictureHeight / twipsPerUnit};
}

QSize diagramPixelSize(qreal twipsPerPixel)
{
    return diagramSize(twipsPerPixel).toSize();
}

DiagramPlacement fitDiagram(const QRectF &frame)
{
    const qreal twipsPerUnit =
        std::max(PictureWidth / frame.width(), PictureHeight / frame.height());
    const QSizeF size = diagramSize(twipsPerUnit);
    const QPointF corner = frame.center() - QPointF(size.width(), size.height()) / 2;
    return {corner, twipsPerUnit};
}

void drawDiagramGrid(QPainter &painter, const DiagramPlacement &placement)
{
    painter.save();
    drawGrid(painter, frameFor(painter, placement), pictureCache());
    painter.restore();
}

void drawDiagram(QPainter &painter, const ChordDiagram &diagram, const DiagramPlacement &placement)
{
    const bool classic = diagram.style.look == DiagramStyle::Look::Classic;
    Frame frame = frameFor(painter, placement, classic);
    PictureCache *cache = frame.output == Output::Picture ? pictureCache() : nullptr;
    if (useStamps(painter, frame)) {
        if (PictureCache *kept = pictureCache())
            frame.stamps = &kept->stamps;
    }
    const DiagramGeometry geometry = styledGeometry(diagram.geometry, diagram.style);
    // Where stamps stand in at other scales than the 88 x 85 picture's, the picture is the whole
    // device, every shape is copied or draws in a state of its own, and the caller's state is
    // left alone: the clip would cut nothing, and costs each copy nearly as much again.
    const bool ownState = !frame.stamps || frame.output == Output::Picture;
    if (ownState) {
        painter.save();
        clipToPicture(painter, frame);
        painter.setPen(Qt::black);
    }
    // Behind a capo the numbers count from the nut.
    ChordDiagram numbered = diagram;
    numbered.chord.TopFret = static_cast<int16_t>(diagram.chord.TopFret + diagram.capo);
    // From the diagram as it is: the labels count the capo themselves.
    const std::optional<DotMarks> marks = dotMarksOf(diagram);
    const DotMarks *shownMarks = marks ? &*marks : nullptr;
    if (classic) {
        drawGrid(painter, frame, cache, geometry, *diagram.instrument, diagram.chord.TopFret);
        drawFrets(painter, frame, numbered.chord, geometry, cache, shownMarks);
    } else {
        const int16_t topFret = numbered.chord.TopFret;
        drawKeptGrid(painter, frame,
                     frame.stamps ? gridLines('s', sheetTopRow(topFret), geometry,
                                              *diagram.instrument, topFret)
                                  : std::array<quint8, 18> {},
                     [&](QPainter &target, const Frame &at) {
                         drawSheetGrid(target, at, geometry, *diagram.instrument, topFret);
                     });
        drawSheetFrets(painter, frame, numbered, geometry, shownMarks);
    }
    if (diagram.capo > 0 && diagram.chord.TopFret == Fingering::MinTopFret)
        drawCapo(painter, frame, geometry);
    drawName(painter, frame, diagram.name, cache);
    if (ownState)
        painter.restore();
}

void drawDiagramName(QPainter &painter, const QString &name, const DiagramPlacement &placement)
{
    if (name.isEmpty())
        return;
    const Frame frame = frameFor(painter, placement);
    painter.save();
    clipToPicture(painter, frame);
    painter.setPen(Qt::black);
    drawName(painter, frame, name, frame.output == Output::Picture ? pictureCache() : nullptr);
    painter.restore();
}
