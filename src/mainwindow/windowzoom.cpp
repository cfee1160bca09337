#include "windowzoom.h"

#include "picchord.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

namespace {

// The classic layout in pixels (its twips at 15 per pixel): picChord at (80, 64), the arrows 16
// pixels left of it level with its first rows, the buttons 24 pixels right of it, and a margin of
// 8 pixels right of the buttons and 10 below picChord.
constexpr int PicLeft = 80, PicTop = 64;
constexpr int ArrowGap = 16, ArrowTop = 17, ArrowStep = 12;
constexpr int ButtonGap = 24, ClearTop = 88, CopyTop = 120;
constexpr int RightMargin = 8, BottomMargin = 10;

} // namespace

QSize layOutWindow(const WindowControls &controls, int zoom)
{
    PicChord *pic = controls.picChord;
    pic->setZoom(zoom);
    pic->move(PicLeft, PicTop);
    const QRect box = pic->geometry();

    // The arrows stay beside the first rows of the grid, which move down with the zoom.
    const int arrowTop = PicTop + ArrowTop * zoom;
    controls.up->move(box.left() - ArrowGap, arrowTop);
    controls.down->move(box.left() - ArrowGap, arrowTop + ArrowStep);

    const int buttonLeft = box.right() + 1 + ButtonGap;
    controls.clear->move(buttonLeft, ClearTop);
    controls.copy->move(buttonLeft, CopyTop);

    int right = std::max(controls.clear->geometry().right(), controls.copy->geometry().right());
    right = std::max(right, controls.frame->geometry().right());
    for (const QWidget *w : controls.tuningBoxes)
        right = std::max(right, controls.frame->mapToParent(w->geometry().bottomRight()).x());
    const int bottom = std::max(
        {box.bottom(), controls.copy->geometry().bottom(), controls.frame->geometry().bottom()});
    return QSize(right + 1 + RightMargin, bottom + 1 + BottomMargin);
}

WindowZoom::WindowZoom(QMainWindow *window, const WindowControls &controls)
    : QObject(window)
    , m_window(window)
    , m_controls(controls)
{
}

void WindowZoom::addTo(QMenu *viewMenu)
{
    viewMenu->addSeparator();
    m_in = viewMenu->addAction(QStringLiteral("Zoom &In"));
    m_in->setObjectName(QStringLiteral("mnuZoomIn"));
    // Ctrl++ as the platform writes it, and Ctrl+= for keyboards where + needs Shift.
    m_in->setShortcuts(
        {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(m_in, &QAction::triggered, this, [this] { setZoom(m_zoom + 1); });

    m_out = viewMenu->addAction(QStringLiteral("Zoom &Out"));
    m_out->setObjectName(QStringLiteral("mnuZoomOut"));
    m_out->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(m_out, &QAction::triggered, this, [this] { setZoom(m_zoom - 1); });

    m_actual = viewMenu->addAction(QStringLiteral("&Actual Size"));
    m_actual->setObjectName(QStringLiteral("mnuActualSize"));
    m_actual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(m_actual, &QAction::triggered, this, [this] { setZoom(MinZoom); });

    // The screen's room is known once the window is on it, and changes with the screen.
    connect(viewMenu, &QMenu::aboutToShow, this, &WindowZoom::updateActions);
    updateActions();
}

// Whether the window, frame included, has room on its screen at `zoom`.
bool WindowZoom::fits(int zoom) const
{
    if (zoom <= MinZoom)
        return true;
    const QScreen *screen = m_window->screen();
    if (!screen)
        return false;
    // Measured without moving anything: the client grows by the growth of picChord's box.
    const QSize now = m_controls.picChord->size();
    const QSize grown = m_controls.picChord->image().size() * zoom - now;
    const QSize frame = m_window->frameGeometry().size() + grown.expandedTo(QSize(0, 0));
    const QSize room = screen->availableGeometry().size();
    return frame.width() <= room.width() && frame.height() <= room.height();
}

void WindowZoom::setZoom(int zoom)
{
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    while (zoom > m_zoom && !fits(zoom))
        --zoom;
    if (zoom == m_zoom) {
        updateActions();
        return;
    }
    m_zoom = zoom;
    layOut();
    updateActions();
    emit zoomChanged(m_zoom);
}

void WindowZoom::setTuningBoxes(const QList<QWidget *> &boxes)
{
    m_controls.tuningBoxes = boxes;
    // At 1 the window keeps the size its owner gave it for the instrument.
    if (m_zoom != MinZoom)
        layOut();
    updateActions();
}

void WindowZoom::layOut()
{
    const QSize client = layOutWindow(m_controls, m_zoom);
    m_window->resize(client.width(), client.height() + m_window->menuBar()->sizeHint().height());

    // Grown past the screen's edge: moved back onto it, the top-left corner first.
    if (const QScreen *screen = m_window->screen()) {
        const QRect room = screen->availableGeometry();
        const QRect frame = m_window->frameGeometry();
        QPoint at = frame.topLeft();
        at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - frame.width())));
        at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - frame.height())));
        if (at != frame.topLeft())
            m_window->move(at);
    }
}

void WindowZoom::updateActions()
{
    if (!m_in)
        return;
    m_in->setEnabled(m_zoom < MaxZoom && fits(m_zoom + 1));
    m_out->setEnabled(m_zoom > MinZoom);
    m_actual->setEnabled(m_zoom != MinZoom);
}
