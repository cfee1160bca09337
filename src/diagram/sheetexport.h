#pragma once

// A chord sheet drawn as one file: the title on a line of its own, then the diagrams in a grid of
// N columns, row by row, each drawn by drawDiagram from its own description (ChordDiagram, which
// chordDiagramOf makes from the sheet's record). The sheet window's Export Sheet... and
// velvane-chord --sheet hand in the sheet as sheetDrawing gives it and the export choice, and
// get the file's bytes or a reason why there are none.
//
// - PNG: the diagrams at `scale` times the 88 x 85 picture, 16 pixels apart and from the edges
//   (times the scale); the picture as wide as the columns need, or the title up to six columns,
//   and as tall as the rows. It carries the resolution of the single diagram's PNG (96 dpi times
//   the scale).
// - SVG: the same picture at scale 1, in pixels at 96 dpi, as rectangles, ellipses and text.
// - PDF: A4 or Letter pages with half-inch margins. The columns share the page's width, each
//   diagram at most twice the single diagram's 88 x 85 points; the rows flow on to as many pages
//   as they need, and the title, in 16 pt, heads the first. Fonts are embedded.
// A title too long for its line is cut short with an ellipsis. When a diagram is not in standard
// tuning, its open notes ("D A D G B E") are printed under it, and every row leaves room for them.

#include "chordsheet.h"
#include "diagramexport.h"
#include "diagrampainter.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include "pdfpages.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

struct SheetExportChoice
{
    ImageFormat format = ImageFormat::Pdf; // PNG, SVG or PDF
    int columns = 4;
    qreal scale = 2; // PNG
    Paper paper = Paper::A4; // PDF
};

inline constexpr int MinSheetColumns = 1;
inline constexpr int MaxSheetColumns = 12;
inline constexpr qreal MinSheetScale = 1;
inline constexpr qreal MaxSheetScale = 10;
// A PNG picture may be no larger: some 200 MB while it is drawn.
inline constexpr qint64 MaxSheetPicturePixels = 50'000'000;
inline constexpr int MaxSheetPictureSide = 32000;
// Common SVG readers (librsvg, browsers, Inkscape's export) draw nothing larger than 32,767
// pixels a side: an SVG sheet is refused beyond this, as a PNG is beyond its limits.
inline constexpr int MaxSheetDrawingSide = 32000;

// What a sheet shows.
struct SheetDrawing
{
    QString title;
    QList<ChordDiagram> diagrams;
    // Under each diagram, by index; a missing or empty text: nothing (standard tuning).
    QStringList tunings;
};

// A diagram of the sheet as the draw routine takes it, in a style, with the fingers the sheet
// gives for it (the suggestion where it gives none).
ChordDiagram chordDiagramOf(const SheetDiagram &diagram, const DiagramStyle &style = {});
// The open notes as charts spell them, "D A D G B E"; empty for the standard tuning.
QString sheetTuningText(const SheetDiagram &diagram);
SheetDrawing sheetDrawing(const ChordSheet &sheet, const DiagramStyle &style = {});

// Where everything goes, in the file's units: pixels for PNG and SVG, points for PDF.
struct SheetLayout
{
    struct Placed
    {
        int diagram; // index into the drawing's diagrams
        QRectF frame; // the diagram's picture
    };
    struct Page
    {
        QRectF title; // empty but on the first page, or without a title
        QList<Placed> diagrams;
    };

    QSizeF pageSize;
    qreal diagramScale = 1; // units per pixel of the 88 x 85 picture
    qreal titleSize = 0; // the title font's pixel size, in units
    qreal tuningSize = 0; // the tunings' font's pixel size, in units; 0: no tuning line
    QList<Page> pages;
};

// For PNG and SVG one page as large as the sheet needs; for PDF the paper's pages.
SheetLayout sheetLayout(const SheetDrawing &drawing, const SheetExportChoice &choice);

// The title's font at a pixel size.
QFont sheetTitleFont(qreal pixelSize);

// Where the tuning of a diagram placed at `frame` is printed; empty without a tuning line.
QRectF sheetTuningFrame(const SheetLayout &layout, const QRectF &frame);

// The PNG's picture, Format_RGB32; a null image when it would be larger than the limits above.
QImage sheetPicture(const SheetDrawing &drawing, int columns, qreal scale);

// Whether an SVG drawing of this layout stays within MaxSheetDrawingSide.
bool svgSheetFits(const SheetLayout &layout);

// The file in choice.format (PNG, SVG or PDF); nothing, with the reason, for columns or a scale
// out of range, a PNG larger than the limits, an SVG taller or wider than MaxSheetDrawingSide,
// or another format.
std::optional<QByteArray> sheetFile(const SheetDrawing &drawing, const SheetExportChoice &choice,
                                    QString *errorText = nullptr);

// sheetFile written to path through writeFileSafely, whatever the path's extension.
bool writeSheet(const SheetDrawing &drawing, const QString &path, const SheetExportChoice &choice,
                QString *errorText = nullptr);
