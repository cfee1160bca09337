/*
 * Runs a caller's draw function once for each page, in order, through one painter onto a PDF held
 * in memory, and hands it the factor from points to the writer's units: 1200 / 72, about 16.67.
 */
#include "pdfpages.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr int PdfResolution = 1200;
constexpr qreal PointsPerInch = 72;

} // namespace

QSizeF paperSize(Paper paper)
{
    return QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4)
        .size(QPageSize::Point);
}

QByteArray pdfPages(Paper paper, const QString &title, qsizetype pages,
                    const std::function<void(QPainter &, qsizetype, qreal)> &draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(PdfResolution);
    writer.setPageSize(QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Velvane"));
    QPainter painter(&writer);
    const qreal k = PdfResolution / PointsPerInch;
    for (qsizetype i = 0; i < pages; ++i) {
        // The writer begins with its first page open, so only the second and later pages ask for
        // one.
        if (i > 0)
            writer.newPage();
        draw(painter, i, k);
    }
    // Ending the painter completes the document, so bytes is a whole PDF only from here on.
    painter.end();
    return bytes;
}
