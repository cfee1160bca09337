#pragma once

// Draws the chord diagram into a QImage: the background grid, then the discs, the "O"/"X" marks
// and the top fret number from a Fingering (SetFrets), and last the chord name that the naming
// found (DrawChordName). The window keeps the image, paints it on screen and exports it.
// Everything is laid out in twips and drawn at one twips-per-pixel factor: 15 gives the 88 x 85
// picture, 7.5 and 3.75 the same diagram twice and four times as large. Fonts are sized from
// twips and their rasterisation is fixed here, so screen DPI, scale factors and fontconfig
// settings cannot change the pixels.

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
