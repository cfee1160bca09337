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
    return m_image.size();
}

void PicChord::drawFrets(const DiagramGeometry &geometry, const Fingering &fingering,
                         const FingerChoices &fingers)
{
    if (m_capo == 0)
        SetFrets(m_image, geometry, fingering);
    else
        m_image =
            renderDiagram({fingering, QString(), geometry, NothingChosen, {}, &guitar(), m_capo});
    m_diagram = {fingering, QString(), geometry, fingers, m_diagram.style};
    m_diagram.capo = m_capo;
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
    if (!name.isEmpty())
        m_diagram.name = name;
    m_sharp = QImage();
    update();
}

void PicChord::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const bool classic =
        m_diagram.style.look == DiagramStyle::Look::Classic && !m_diagram.style.leftHanded;
    if (ratio <= 1 && classic) {
        painter.drawImage(rect(), m_image);
    } else {
        // Drawn afresh at the screen's ratio rather than the picture scaled up, which would make
        // every line and letter a block of pixels; in another style than the picture's, at any
        // ratio.
        if (m_sharp.isNull() || m_sharp.devicePixelRatio() != ratio) {
            m_sharp = renderDiagram(m_diagram, TwipsPerPixel / ratio);
            m_sharp.setDevicePixelRatio(ratio);
        }
        painter.drawImage(QPointF(0, 0), m_sharp);
    }
    if (hasFocus() && !m_focusCell.isNull()) {
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(m_focusCell.adjusted(0, 0, -1, -1));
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
    const double x = std::floor(pos.x()) * TwipsPerPixel;
    const double y = std::floor(pos.y()) * TwipsPerPixel;
    emit MouseDown(event->button(), event->modifiers(), x, y);
    event->accept();
}
