/*
 * Keeps two renderings of one diagram: m_image, drawn at once by drawFrets and drawName, and
 * m_sharp, drawn on demand in paintEvent. m_diagram is the record from which m_sharp is made, so
 * each change to it drops m_sharp and asks for a repaint. A caller draws the frets first and the
 * name after, since drawFrets starts a nameless diagram. setCapo and setTuning only store values
 * for the next drawFrets.
 */
#include "picchord.h"

#include "geometry.h"
#include "renderer.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

PicChord::PicChord(QWidget *parent)
    : QWidget(parent)
    , m_image(PictureWidth / TwipsPerPixel, PictureHeight / TwipsPerPixel, QImage::Format_RGB32)
{
    m_image.fill(Qt::white);
    m_diagram.chord.ClearFrets();
    setFixedSize(m_image.size());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

QSize PicChord::sizeHint() const
{
    return m_image.size() * m_zoom;
}

void PicChord::setZoom(int zoom)
{
    // A zoom below 1 is ignored: reportPress divides by it, and the widget would have no size.
    if (zoom == m_zoom || zoom < 1)
        return;
    m_zoom = zoom;
    setFixedSize(m_image.size() * m_zoom);
    m_sharp = QImage();
    update();
}

void PicChord::drawFrets(const DiagramGeometry &geometry, const Fingering &fingering,
                         const FingerChoices &fingers, const Instrument &instrument)
{
    if (m_capo == 0 && &instrument == &guitar()) {
        SetFrets(m_image, geometry, fingering);
    } else if (m_capo == 0) {
        QPainter painter(&m_image);
        drawDiagram(painter, {fingering, QString(), geometry, {}, {}, &instrument});
    } else {
        m_image = renderDiagram(
            {fingering, QString(), geometry, NothingChosen, {}, &instrument, m_capo});
    }
    m_diagram = {fingering, QString(), geometry, fingers, m_diagram.style, &instrument};
    m_diagram.capo = m_capo;
    m_diagram.tuning = m_tuning;
    m_sharp = QImage();
    update();
}

void PicChord::setStyle(const DiagramStyle &style)
{
    if (style == m_diagram.style)
        return;
    m_diagram.style = style;
    m_sharp = QImage();
    update();
}

void PicChord::drawName(const QString &name)
{
    DrawChordName(m_image, name);
    // An empty name leaves the recorded one alone; right after drawFrets that is empty already.
    if (!name.isEmpty())
        m_diagram.name = name;
    m_sharp = QImage();
    update();
}

void PicChord::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const DiagramStyle &style = m_diagram.style;
    const bool classic = style.look == DiagramStyle::Look::Classic && !style.leftHanded
        && !style.markRoot
        && (style.dotLabels == DotLabels::Fingers || style.dotLabels == DotLabels::None);
    if (ratio <= 1 && classic && m_zoom == 1) {
        painter.drawImage(rect(), m_image);
    } else {
        // Drawn afresh at the screen's ratio and the zoom rather than the picture scaled up, which
        // would make every line and letter a block of pixels; in another style than the
        // picture's, at any ratio.
        if (m_sharp.isNull() || m_sharp.devicePixelRatio() != ratio) {
            // Fewer twips per pixel give more pixels: at ratio 2 and zoom 3, 15 / 6 = 2.5, six
            // times as many each way, which the ratio set next shows at three times the logical
            // size.
            m_sharp = renderDiagram(m_diagram, TwipsPerPixel / (ratio * m_zoom));
            m_sharp.setDevicePixelRatio(ratio);
        }
        painter.drawImage(QPointF(0, 0), m_sharp);
    }
    if (hasFocus() && !m_focusCell.isNull()) {
        painter.setPen(palette().color(QPalette::Highlight));
        const QRect cell(m_focusCell.topLeft() * m_zoom, m_focusCell.size() * m_zoom);
        // drawRect with a one-pixel pen reaches one pixel past the width and height, so the
        // rectangle is shrunk by one to stay within the cell.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
}

void PicChord::setFocusCell(const QRect &cell)
{
    if (cell == m_focusCell)
        return;
    m_focusCell = cell;
    update();
}

void PicChord::mousePressEvent(QMouseEvent *event)
{
    reportPress(event);
}

// Widgets receive the second press of a double-click as the double-click event alone. It is a
// press like any other: quick clicks above a string toggle it once per click.
void PicChord::mouseDoubleClickEvent(QMouseEvent *event)
{
    reportPress(event);
}

void PicChord::reportPress(QMouseEvent *event)
{
    const QPointF pos = event->position();
    // Rounding down first makes all positions within a pixel report the same value: at zoom 2, 7.6
    // becomes 7 and then 7 * 15 / 2 = 52.5.
    const double x = std::floor(pos.x()) * TwipsPerPixel / m_zoom;
    const double y = std::floor(pos.y()) * TwipsPerPixel / m_zoom;
    emit MouseDown(event->button(), event->modifiers(), x, y);
    event->accept();
}
