/*
 * Each function opens a painter on an image, at the origin, and leaves the drawing to the diagram
 * routines; size, pixel format and order are what is settled here. SetFrets starts the picture
 * afresh, so DrawChordName has to come after it.
 */
#include "renderer.h"

#include <QPainter>

QImage GridPicture(qreal twipsPerPixel)
{
    QImage picture(diagramPixelSize(twipsPerPixel), QImage::Format_RGB32);
    QPainter painter(&picture);
    drawDiagramGrid(painter, {QPointF(), twipsPerPixel});
    return picture;
}

void SetFrets(QImage &picture, const DiagramGeometry &geometry, const Fingering &fingering,
              qreal twipsPerPixel)
{
    const QSize size = diagramPixelSize(twipsPerPixel);
    // The caller's image is reused while its size and format match, and replaced otherwise.
    if (picture.size() != size || picture.format() != QImage::Format_RGB32)
        picture = QImage(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    // The empty name leaves the name's place free for DrawChordName.
    drawDiagram(painter, {fingering, QString(), geometry}, {QPointF(), twipsPerPixel});
}

void DrawChordName(QImage &picture, const QString &ChordName, qreal twipsPerPixel)
{
    if (ChordName.isEmpty())
        return;
    QPainter painter(&picture);
    drawDiagramName(painter, ChordName, {QPointF(), twipsPerPixel});
}

QImage renderDiagram(const ChordDiagram &diagram, qreal twipsPerPixel)
{
    QImage picture(diagramPixelSize(twipsPerPixel), QImage::Format_RGB32);
    QPainter painter(&picture);
    drawDiagram(painter, diagram, {QPointF(), twipsPerPixel});
    return picture;
}
