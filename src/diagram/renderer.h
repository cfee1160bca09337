#pragma once

// The window's pictures of the chord diagram: SetFrets draws the grid, the discs, the "O"/"X"
// marks and the top fret number from a Fingering into a QImage, and DrawChordName adds the name
// that the naming found, as the naming's last step. The window keeps the image, paints it on
// screen and exports it; renderDiagram gives the same diagram as a new picture at any scale (for
// high-DPI screens and PNG files). All of them draw through drawDiagram: 15 twips per pixel gives
// the 88 x 85 picture, 7.5 and 3.75 the same diagram twice and four times as large. The pixels do
// not depend on screen DPI, scale factors or fontconfig settings.

#include "diagrampainter.h"
#include "fingering.h"
#include "geometry.h"

#include <QImage>
#include <QString>

// The background grid, exact pixels at 15 twips per pixel (88 x 85, Format_RGB32).
QImage GridPicture(qreal twipsPerPixel = TwipsPerPixel);

// Clears `picture` to the grid and draws discs, "O"/"X" marks and the top fret number.
void SetFrets(QImage &picture, const DiagramGeometry &geometry, const Fingering &fingering,
              qreal twipsPerPixel = TwipsPerPixel);

// The naming's last step: the name at (0, -40) twips in 8 pt; nothing for an empty name.
void DrawChordName(QImage &picture, const QString &ChordName, qreal twipsPerPixel = TwipsPerPixel);

// The whole diagram, name included, as a new Format_RGB32 picture of diagramPixelSize.
QImage renderDiagram(const ChordDiagram &diagram, qreal twipsPerPixel = TwipsPerPixel);
