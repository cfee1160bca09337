/*
 * Shows a song's pages stacked from top to bottom and finds the diagram under the pointer.
 * setDrawing replaces the drawing, its layout and the voicing flags together, then resizes and
 * repaints. Painting, hit testing and the widget's size all go through scale and pageTop, so a
 * change to the page geometry there reaches all three.
 */
#include "songview.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int PageGap = 12;

} // namespace

SongView::SongView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("songView"));
    setAccessibleName(QStringLiteral("Song"));
    // Without this Qt would not fill the widget with the palette's Window colour by itself.
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x90, 0x90, 0x90));
    setPalette(grey);
    m_layout = songLayout(m_drawing, Paper::A4);
}

void SongView::setDrawing(const SongDrawing &drawing, const QList<bool> &chosenByVelvane)
{
    m_drawing = drawing;
    m_chosenByVelvane = chosenByVelvane;
    // The screen layout is for A4 whatever paper an export uses. It must be renewed before
    // sizeHint, which measures it.
    m_layout = songLayout(m_drawing, Paper::A4);
    setFixedSize(sizeHint());
    update();
}

qreal SongView::scale() const
{
    // A point is 1/72 inch; the screen says how many pixels an inch holds.
    return logicalDpiX() / 72.0;
}

qreal SongView::pageTop(qsizetype page) const
{
    // The gap is in pixels and is not scaled. With pages 600 pixels high, page 0 starts at 12 and
    // page 1 at 12 + 612 = 624.
    return PageGap + page * (m_layout.pageSize.height() * scale() + PageGap);
}

QSize SongView::sizeHint() const
{
    const qreal k = scale();
    // Passing the page count to pageTop gives the end of the last page plus one gap below it.
    return QSize(qCeil(m_layout.pageSize.width() * k) + 2 * PageGap,
                 qCeil(pageTop(m_layout.pages.size())));
}

QRectF SongView::diagramFrame(int diagram) const
{
    const qreal k = scale();
    for (qsizetype p = 0; p < m_layout.pages.size(); ++p) {
        for (const SongLayout::Item &item : m_layout.pages.at(p)) {
            if (item.kind == SongLayout::Item::Kind::Diagram && item.diagram == diagram)
                return QRectF(item.frame.topLeft() * k + QPointF(PageGap, pageTop(p)),
                              item.frame.size() * k);
        }
    }
    // A diagram missing from the layout gets an empty rectangle, which contains no point, so
    // diagramAt never reports it.
    return {};
}

int SongView::diagramAt(const QPointF &position) const
{
    for (qsizetype i = 0; i < m_drawing.diagrams.size(); ++i) {
        if (diagramFrame(int(i)).contains(position))
            return int(i);
    }
    return -1;
}

void SongView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal k = scale();
    for (qsizetype p = 0; p < m_layout.pages.size(); ++p) {
        // Each pageTop counts from the widget's top, so the shift must be undone before the next
        // page and before the stars, which use widget coordinates.
        painter.save();
        painter.translate(PageGap, pageTop(p));
        drawSongPage(painter, m_drawing, m_layout, p, k);
        painter.restore();
    }
    // On screen only, a grey star marks the voicings Velvane chose; the tooltip says so.
    painter.setPen(Qt::darkGray);
    QFont font = painter.font();
    // Scales the star with the page: at 96 dpi, 10 * 96 / 72 rounds to 13 pixels.
    font.setPixelSize(qRound(10 * k));
    painter.setFont(font);
    for (qsizetype i = 0; i < m_drawing.diagrams.size(); ++i) {
        // value gives false for an index past the end of the list, so a short list just means no
        // star.
        if (m_chosenByVelvane.value(i))
            painter.drawText(diagramFrame(int(i)), Qt::AlignRight | Qt::AlignTop,
                             QStringLiteral("*"));
    }
}

void SongView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int diagram = diagramAt(event->position());
    if (diagram >= 0)
        emit diagramActivated(diagram);
    else
        QWidget::mouseDoubleClickEvent(event);
}

bool SongView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int diagram = diagramAt(help->pos());
        // Off the diagrams, an earlier tip is hidden so that it does not linger.
        if (diagram < 0) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QToolTip::showText(help->globalPos(),
                           m_chosenByVelvane.value(diagram)
                               ? QStringLiteral("Velvane's choice: double-click to choose another")
                               : QStringLiteral("The song's own voicing: double-click to choose "
                                                "another"),
                           this);
        return true;
    }
    return QWidget::event(event);
}
