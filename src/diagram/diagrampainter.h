#pragma once

// The one routine that draws a chord diagram, on any QPainter: the 88 x 85 picture of the window,
// larger pictures for PNG files and high-DPI screens, SVG (SvgWriter) and PDF (QPdfWriter),
// and pages that hold many diagrams. The caller describes the diagram (ChordDiagram) and says
// where it goes and at what scale (DiagramPlacement); every size and place comes from
// DiagramLayout and the geometry, so all outputs show the same layout.
//
// What is drawn follows the device:
// - On raster devices (QImage, QPixmap) the corner and every line edge go to whole pixels, so
//   lines stay crisp at any scale. At 15 twips per pixel, the 88 x 85 picture, texts are aliased
//   and fully hinted glyphs, as that picture has always had them; at other scales they are filled
//   glyph outlines, antialiased, with the baseline and the height of the capitals on whole pixel
//   rows. Neither depends on the screen or on fontconfig settings. Discs are antialiased.
// - Other devices (SVG, PDF, QPicture) get exact coordinates: rectangles for the lines, ellipses
//   for the discs and texts as text.
// Every text keeps the place it has in the 88 x 85 picture, scaled. The song-sheet look has no
// 88 x 85 picture of its own to match: on raster devices it follows the rules of other scales at
// every scale, 15 twips per pixel included.
//
// Presses redraw the 88 x 85 picture, so the fonts, the grid, the disc and the texts it needs are
// built once and kept (in the application's thread, until the application ends). Pictures of one
// diagram in the song-sheet look, with labels in the dots, or up to six times as large, as the
// window redraws them, keep their glyph outlines and stamps of their grid, discs, bars and texts
// at each place they were drawn (stamps.h; a finger's number and its disc or bar as one stamp where
// that changes no pixel), which give the same pixels as filling them again. Song-sheet drawings
// in that thread keep the fingers the hand model gave each diagram, for when it is drawn again.

#include "diagramstyle.h"
#include "fingering.h"
#include "fingers.h"
#include "geometry.h"
#include "instrument.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

// What a diagram shows: discs, "O"/"X" marks and the top fret number from the fingering, and the
// name above the box; in the song-sheet look also the fingers, the user's choices where made and
// the hand model's elsewhere (diagramFingers). The style may put notes or intervals in the dots
// instead (dotLabels), read from the tuning, the capo and the name.
struct ChordDiagram
{
    // chord.Strings strings, as many as the instrument has.
    Fingering chord;
    QString name; // empty: nothing above the marks
    DiagramGeometry geometry = StandardGeometry(); // the classic places; see styledGeometry
    FingerChoices fingers = NothingChosen;
    DiagramStyle style = {};
    // Where each string starts (a short string is drawn from its start fret).
    const Instrument *instrument = &guitar();
    // The fret a capo sits on, 0 for none. The fingering is then the shape behind the capo: the
    // top fret number counts from the nut (shape fret 1 behind capo 3 is fret 4), and a shape
    // that starts at the capo has the capo drawn as a bar across the top of the box.
    int capo = 0;
    // The pitch class of each open string, for dots that show notes or intervals or mark the
    // root; unset: the instrument's own tuning.
    std::optional<OpenClasses> tuning = std::nullopt;
};

// Where the diagram's picture goes: its top-left corner in the painter's coordinates, and how many
// twips one unit there holds (15: the 88 x 85 picture on a raster device).
struct DiagramPlacement
{
    QPointF topLeft;
    qreal twipsPerUnit = TwipsPerPixel;
};

// The diagram's size in units at that scale.
QSizeF diagramSize(qreal twipsPerUnit);

// The size of a picture of the diagram in whole pixels: 88 x 85 at 15 twips per pixel.
QSize diagramPixelSize(qreal twipsPerPixel);

// The largest placement that fits the diagram in `frame`, centred there.
DiagramPlacement fitDiagram(const QRectF &frame);

// The background and the classic grid alone.
void drawDiagramGrid(QPainter &painter, const DiagramPlacement &placement = {});

// The whole diagram in its style: background, grid, discs (and barres) and marks, the top fret
// (and the fingers) and the name.
void drawDiagram(QPainter &painter, const ChordDiagram &diagram,
                 const DiagramPlacement &placement = {});

// The name alone, over whatever is there already (the classic picture); an empty name draws
// nothing.
void drawDiagramName(QPainter &painter, const QString &name,
                     const DiagramPlacement &placement = {});
