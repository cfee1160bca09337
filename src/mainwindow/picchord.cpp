#include "picchord.h"

#include "geometry.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

PicChord::PicChord(QWidget *parent)
    : QWidget(parent)
    , m_image(PictureWidth / TwipsPerPixel, PictureHeight / TwipsPerPixel, QImage::Format_RGB32)
{
    m_image.fill(Qt::white);
    setFixedSize(m_image.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

QSize PicChord::sizeHint() const
{
    return m_image.size();
}

void PicChord::paintEvent(QPaintEvent *)
{
    // On a high-DPI screen the painter scales the picture up; nearest-neighbour keeps it crisp.
    QPainter painter(this);
    painter.drawImage(rect(), m_image);
    if (hasFocus() && !m_focusCell.isNull()) {
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(m_focusCell.adjusted(0, 0, -1, -1));
    }
}

void PicChord::setFocusCell(const QRect &cell)
{
    if (cell == m_focusCell)
        return;
    m_focusCell = cell;
    update();
}

void PicChord::mousePressEvent(QMouseEvent *event)
{
    reportPress(event);
}

// Widgets receive the second press of a double-click as the double-click event alone. It is a
// press like any other: quick clicks above a string toggle it once per click.
void PicChord::mouseDoubleClickEvent(QMouseEvent *event)
{
    reportPress(event);
}

void PicChord::reportPress(QMouseEvent *event)
{
    const QPointF pos = event->position();
    const double x = std::floor(pos.x()) * TwipsPerPixel;
    const double y = std::floor(pos.y()) * TwipsPerPixel;
    emit MouseDown(event->button(), event->modifiers(), x, y);
    event->accept();
}
