#include "diagramexport.h"

#include "drawntext.h"
#include "fingeringtext.h"
#include "imageexport.h"
#include "renderer.h"
#include "safewrite.h"
#include "svgwriter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

// The 88 x 85 picture is drawn for 96 dots per inch, 3780 a metre.
constexpr int PictureDotsPerMetre = 3780;
constexpr int SvgResolution = 96;
constexpr int PdfResolution = 1200;
constexpr qreal TwipsPerInch = 1440, PointsPerInch = 72;
// A page of one point for each pixel of the 88 x 85 picture: Qt sets page sizes in whole points,
// and this is the size near the picture's own (66 x 63.75 points at 96 dpi) that the diagram
// fills exactly.
constexpr qreal TwipsPerPdfPoint = TwipsPerPixel;

QString title(const ChordDiagram &diagram)
{
    const QString name = drawnText(diagram.name);
    return name.isEmpty() ? QStringLiteral("Chord diagram") : name;
}

// For screen readers: the fingering as charts write it, from the lowest string.
QString description(const ChordDiagram &diagram)
{
    const QString frets = QString::fromStdString(formatFrets(absoluteFrets(diagram.chord)));
    const QString name = drawnText(diagram.name);
    return name.isEmpty() ? QStringLiteral("Fingering %1").arg(frets)
                          : QStringLiteral("%1, fingering %2").arg(name, frets);
}

// The diagram is drawn in greys, which PNG keeps in one byte a pixel instead of three: a file half
// the size, encoded three times as fast. A picture with any colour stays as it is.
QImage greyIfPossible(const QImage &picture)
{
    if (picture.format() != QImage::Format_RGB32)
        return picture;
    QImage grey(picture.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < picture.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        uchar *out = grey.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = in[x];
            if (qRed(pixel) != qBlue(pixel) || qGreen(pixel) != qBlue(pixel))
                return picture;
            out[x] = uchar(qBlue(pixel));
        }
    }
    grey.setDotsPerMeterX(picture.dotsPerMeterX());
    grey.setDotsPerMeterY(picture.dotsPerMeterY());
    return grey;
}

} // namespace

std::optional<ImageFormat> formatFromFileName(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const ImageFormat format :
         {ImageFormat::Png, ImageFormat::Svg, ImageFormat::Pdf, ImageFormat::Bmp}) {
        if (suffix == fileExtension(format))
            return format;
    }
    return std::nullopt;
}

QString fileExtension(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Png:
        return QStringLiteral("png");
    case ImageFormat::Svg:
        return QStringLiteral("svg");
    case ImageFormat::Pdf:
        return QStringLiteral("pdf");
    case ImageFormat::Bmp:
        break;
    }
    return QStringLiteral("bmp");
}

QString fileDialogFilter(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Svg:
        return QStringLiteral("SVG drawing (*.svg)|*.svg");
    case ImageFormat::Pdf:
        return QStringLiteral("PDF document (*.pdf)|*.pdf");
    case ImageFormat::Bmp:
        return QStringLiteral("Bitmap (*.bmp)|*.bmp");
    case ImageFormat::Png:
        break;
    }
    return QStringLiteral("PNG picture (*.png)|*.png");
}

int pictureHeight(int width)
{
    return diagramPixelSize(qreal(PictureWidth) / width).height();
}

QImage diagramPicture(const ChordDiagram &diagram, int width)
{
    QImage picture = renderDiagram(diagram, qreal(PictureWidth) / width);
    const int dotsPerMetre = qRound(qreal(PictureDotsPerMetre) * width / MinPictureWidth);
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    return picture;
}

QByteArray diagramPng(const ChordDiagram &diagram, int width)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Qt turns quality into zlib's level, 80 into the fastest: for these mostly white pictures
    // it costs a fifth more bytes of a few kilobytes and saves a third of the time.
    writer.setQuality(80);
    writer.write(greyIfPossible(diagramPicture(diagram, width)));
    return bytes;
}

QByteArray diagramSvg(const ChordDiagram &diagram)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SvgWriter svg(&buffer, diagramPixelSize(TwipsPerPixel), title(diagram), description(diagram),
                  SvgResolution);
    QPainter painter(&svg);
    drawDiagram(painter, diagram, {QPointF(), TwipsPerInch / SvgResolution});
    painter.end();
    return bytes;
}

QByteArray diagramPdf(const ChordDiagram &diagram)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(PdfResolution);
    pdf.setPageSize(QPageSize(QSizeF(PictureWidth, PictureHeight) / TwipsPerPdfPoint,
                              QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF());
    pdf.setTitle(title(diagram));
    pdf.setCreator(QStringLiteral("Velvane"));
    QPainter painter(&pdf);
    const qreal twipsPerUnit = TwipsPerPdfPoint * PointsPerInch / PdfResolution;
    drawDiagram(painter, diagram, {QPointF(), twipsPerUnit});
    painter.end();
    return bytes;
}

QByteArray diagramFile(const ChordDiagram &diagram, ImageFormat format, int width)
{
    switch (format) {
    case ImageFormat::Png:
        return diagramPng(diagram, width);
    case ImageFormat::Svg:
        return diagramSvg(diagram);
    case ImageFormat::Pdf:
        return diagramPdf(diagram);
    case ImageFormat::Bmp:
        break;
    }
    return encodeBmp(diagramPicture(diagram, width));
}

bool writeDiagram(const ChordDiagram &diagram, const QString &path, int width, QString *errorText)
{
    const std::optional<ImageFormat> format = formatFromFileName(path);
    QString error;
    if (!format) {
        error = QStringLiteral("the file name does not end in .png, .svg, .pdf or .bmp");
    } else if (width < MinPictureWidth || width > MaxPictureWidth) {
        error = QStringLiteral("the width must be %1 to %2 pixels, not %3")
                    .arg(MinPictureWidth)
                    .arg(MaxPictureWidth)
                    .arg(width);
    } else if (writeFileSafely(path, diagramFile(diagram, *format, width), &error)) {
        return true;
    }
    if (errorText)
        *errorText = error;
    return false;
}
