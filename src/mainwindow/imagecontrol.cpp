/*
 * Paints a pixmap over the whole widget and turns mouse events into Click and DblClick;
 * m_swallowRelease carries state from a double-click to the release that follows it.
 */
#include "imagecontrol.h"

#include <QMouseEvent>
#include <QPainter>

ImageControl::ImageControl(const QPixmap &picture, QWidget *parent)
    : QWidget(parent)
    , m_picture(picture)
{
    setFocusPolicy(Qt::NoFocus);
}

void ImageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_picture);
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    // The release that ends a double-click is no new click.
    if (m_swallowRelease) {
        m_swallowRelease = false;
        return;
    }
    // A press dragged off the picture before the release gives no Click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_swallowRelease = true;
    emit DblClick();
}
