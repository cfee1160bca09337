#pragma once

// PDF documents of whole pages, A4 or Letter, drawn in points: the chord sheet and the song sheet
// lay out their pages in points and hand each page's drawing here, which sets up the writer (no
// margins, a fine resolution, the title and creator) and scales points to its device.

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

enum class Paper { A4, Letter };

// The page's size in points.
QSizeF paperSize(Paper paper);

// draw(painter, page, k) draws page number `page` (from 0) with k device units to the point.
QByteArray pdfPages(Paper paper, const QString &title, qsizetype pages,
                    const std::function<void(QPainter &, qsizetype, qreal)> &draw);
