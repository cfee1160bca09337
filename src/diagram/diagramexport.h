#pragma once

// A diagram as the bytes of a file: PNG at any width, SVG, PDF, or BMP. The window's Export
// Image... and Copy as Vector and the command-line tool hand in a ChordDiagram (what the picture
// shows) and the format; writeDiagram also picks the format from the file name and writes the
// file through writeFileSafely. Nothing here talks to the user; failures come back as text.
//
// - PNG: the picture drawn at that width (88 pixels: the 88 x 85 picture itself), the height in
//   proportion. Its resolution is set so that every width prints as large as the 88 x 85 picture
//   does at 96 dpi, only sharper.
// - SVG: 88 x 85 pixels at 96 dpi, the grid as rectangles, the discs as ellipses and the texts as
//   text, with the name as its title.
// - PDF: one page the diagram's size, 88 x 85 points (31 x 30 mm: one point for each pixel of the
//   88 x 85 picture), in vectors, with the font embedded.
// - BMP: the picture at that width as an uncompressed 24-bit bitmap (encodeBmp).

#include "diagrampainter.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

enum class ImageFormat { Png, Svg, Pdf, Bmp };

// The widths a picture may have: the 88 x 85 picture up to 50 times as wide (4400 x 4250, some
// 75 MB while it is drawn). Narrower pictures would lose grid lines.
inline constexpr int MinPictureWidth = 88;
inline constexpr int MaxPictureWidth = 4400;

// The format that a file name's extension names (png, svg, pdf, bmp, in any case), or nothing.
std::optional<ImageFormat> formatFromFileName(const QString &fileName);

// "png", "svg", "pdf" or "bmp".
QString fileExtension(ImageFormat format);

// The file dialogs' filter for the format's files: "PNG picture (*.png)|*.png".
QString fileDialogFilter(ImageFormat format);

// The height that goes with a width: 85 for 88.
int pictureHeight(int width);

// The diagram drawn `width` pixels wide (MinPictureWidth..MaxPictureWidth), Format_RGB32.
QImage diagramPicture(const ChordDiagram &diagram, int width);

QByteArray diagramPng(const ChordDiagram &diagram, int width);
QByteArray diagramSvg(const ChordDiagram &diagram);
QByteArray diagramPdf(const ChordDiagram &diagram);

// The file in any format; `width` counts for PNG and BMP only.
QByteArray diagramFile(const ChordDiagram &diagram, ImageFormat format, int width);

// Writes the diagram to `path` in the format its extension names. False, with errorText set to
// the reason, for an unknown extension, a width out of range or a failed write; a failed write
// leaves any file that was there as it was.
bool writeDiagram(const ChordDiagram &diagram, const QString &path, int width,
                  QString *errorText = nullptr);
