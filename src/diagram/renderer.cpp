#include "renderer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace {

// Sizes in points and places in twips; string and fret positions come from the geometry.
constexpr qreal TwipsPerPoint = 20;
constexpr qreal DotRadius = 50;
constexpr int MarkPoints = 7;
constexpr qreal MarkLeftOfString = 50, MarkTop = 140;
constexpr int NumberPoints = 8;
constexpr qreal OneDigitLeftOfGrid = 130, TwoDigitsLeftOfGrid = 220, NumberAboveRow = 90;
constexpr int NamePoints = 8;
constexpr qreal NameLeft = 0, NameTop = -40;
// Lines are one pixel of the 88 x 85 picture wide, and a table position is the left or top
// edge of its line; a disc is centred on the middle of the line, not on its edge.
constexpr qreal LineWidth = TwipsPerPixel;
constexpr qreal LineMiddle = LineWidth / 2;

// The grid in pixels of the 88 x 85 picture, inclusive ranges.
struct GridLine
{
    int firstColumn, firstRow, lastColumn, lastRow;
};

constexpr GridLine Nut {17, 19, 77, 20};
constexpr int FirstFretLineRow = 32, FretLines = 5;
constexpr int FirstStringColumn = 17, StringLines = 6;
constexpr int LineSpacing = 12;
constexpr int GridFirstRow = 19, GridLastRow = 80;

int toPixels(qreal twips, qreal twipsPerPixel)
{
    return qRound(twips / twipsPerPixel);
}

void fillLine(QPainter &painter, const GridLine &line, qreal twipsPerPixel)
{
    // Edges are rounded, not sizes, so lines stay where they belong at any factor.
    const int left = toPixels(line.firstColumn * LineWidth, twipsPerPixel);
    const int top = toPixels(line.firstRow * LineWidth, twipsPerPixel);
    const int right = toPixels((line.lastColumn + 1) * LineWidth, twipsPerPixel);
    const int bottom = toPixels((line.lastRow + 1) * LineWidth, twipsPerPixel);
    painter.fillRect(QRect(left, top, right - left, bottom - top), Qt::black);
}

void drawGrid(QPainter &painter, qreal twipsPerPixel)
{
    const QPaintDevice *device = painter.device();
    painter.fillRect(QRect(0, 0, device->width(), device->height()), Qt::white);
    fillLine(painter, Nut, twipsPerPixel);
    for (int i = 0; i < FretLines; ++i) {
        const int row = FirstFretLineRow + LineSpacing * i;
        fillLine(painter, {Nut.firstColumn, row, Nut.lastColumn, row}, twipsPerPixel);
    }
    for (int i = 0; i < StringLines; ++i) {
        const int column = FirstStringColumn + LineSpacing * i;
        fillLine(painter, {column, GridFirstRow, column, GridLastRow}, twipsPerPixel);
    }
}

QFont diagramFont(int points, qreal twipsPerPixel)
{
    // Arial, or its metric twin where Arial is not installed. The size is whole pixels from
    // twips, and hinting and antialiasing are set here rather than left to the screen or to
    // fontconfig, which would otherwise decide them per machine. Fully hinted aliased glyphs are
    // crisp and black at 9 to 11 pixels; greys would leave them faint, unhinted ones uneven.
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, toPixels(points * TwipsPerPoint, twipsPerPixel)));
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// (x, y) in twips is the top-left corner of the text's character cell, whose top is the font's
// ascent above the baseline. The cell goes to the nearest pixel column but down to the next whole
// pixel row: the chord name's cell starts 2 2/3 pixels above the picture, and rounding up keeps
// the top row of its capitals in the picture (and the marks a row clear of the nut).
void drawText(QPainter &painter, qreal x, qreal y, int points, const QString &text,
              qreal twipsPerPixel)
{
    painter.setPen(Qt::black);
    painter.setFont(diagramFont(points, twipsPerPixel));
    const int left = toPixels(x, twipsPerPixel);
    const int top = qCeil(y / twipsPerPixel);
    painter.drawText(QPoint(left, top + painter.fontMetrics().ascent()), text);
}

// Centred on the middle of string line x and of the pixel row that starts at y. Antialiased: at
// 7 pixels across an aliased disc is an octagon, while the edge greys keep it round, also when a
// document enlarges the picture.
void drawDisc(QPainter &painter, qreal x, qreal y, qreal twipsPerPixel)
{
    const QPointF centre((x + LineMiddle) / twipsPerPixel, (y + LineMiddle) / twipsPerPixel);
    const qreal radius = DotRadius / twipsPerPixel;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

QSize pictureSize(qreal twipsPerPixel)
{
    return {toPixels(PictureWidth, twipsPerPixel), toPixels(PictureHeight, twipsPerPixel)};
}

} // namespace

QImage GridPicture(qreal twipsPerPixel)
{
    QImage picture(pictureSize(twipsPerPixel), QImage::Format_RGB32);
    QPainter painter(&picture);
    drawGrid(painter, twipsPerPixel);
    return picture;
}

void SetFrets(QImage &picture, const DiagramGeometry &geometry, const Fingering &fingering,
              qreal twipsPerPixel)
{
    const QSize size = pictureSize(twipsPerPixel);
    if (picture.size() != size || picture.format() != QImage::Format_RGB32)
        picture = QImage(size, QImage::Format_RGB32);

    QPainter painter(&picture);
    drawGrid(painter, twipsPerPixel);

    for (int s = 1; s <= 6; ++s) {
        const int16_t fret = fingering.Frets[s];
        const qreal x = geometry.StringX[s];
        if (fret >= 1 && fret <= Fingering::Rows) {
            drawDisc(painter, x, geometry.FretY[fret], twipsPerPixel);
        } else if (fret == Fingering::Open || fret == Fingering::Muted) {
            drawText(painter, x - MarkLeftOfString, MarkTop, MarkPoints,
                     fret == Fingering::Open ? QStringLiteral("O") : QStringLiteral("X"),
                     twipsPerPixel);
        }
    }

    const qreal numberX =
        geometry.StringX[1] - (fingering.TopFret < 10 ? OneDigitLeftOfGrid : TwoDigitsLeftOfGrid);
    drawText(painter, numberX, geometry.FretY[1] - NumberAboveRow, NumberPoints,
             QString::number(fingering.TopFret), twipsPerPixel);
}

void DrawChordName(QImage &picture, const QString &ChordName, qreal twipsPerPixel)
{
    if (ChordName.isEmpty())
        return;
    QPainter painter(&picture);
    drawText(painter, NameLeft, NameTop, NamePoints, ChordName, twipsPerPixel);
}
