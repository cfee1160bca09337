#pragma once

// View > Zoom In, Zoom Out and Actual Size for the main window. The window hands in its controls
// (the tuning frame and its boxes, picChord, the arrows and the buttons); a zoom of 1 to 6 has
// picChord draw the diagram that many times as large (drawn at that size, never the picture
// enlarged), and layOutWindow places picChord and moves the controls around it, and the window
// grows or shrinks to the new client size, kept within its screen. A zoom the screen has no room
// for is greyed out. At 1 every control, the client area and the window's size are the classic
// ones. The zoom is a way of looking, not an edit, and lasts until the program ends; the picture
// that Copy and Save Image As... take stays 88 x 85.

#include <QList>
#include <QObject>
#include <QSize>

class PicChord;
class QAction;
class QMainWindow;
class QMenu;
class QWidget;

struct WindowControls
{
    QWidget *frame = nullptr; // the tuning boxes' frame, left where it is
    QList<QWidget *> tuningBoxes; // inside the frame: only how far they reach counts
    PicChord *picChord = nullptr;
    QWidget *up = nullptr;
    QWidget *down = nullptr;
    QWidget *clear = nullptr;
    QWidget *copy = nullptr;
};

// Places picChord at `zoom` and the controls around it; returns the client area's size.
QSize layOutWindow(const WindowControls &controls, int zoom);

class WindowZoom : public QObject
{
    Q_OBJECT

public:
    static constexpr int MinZoom = 1;
    static constexpr int MaxZoom = 6;

    WindowZoom(QMainWindow *window, const WindowControls &controls);

    // Adds the zoom items at the end of the View menu.
    void addTo(QMenu *viewMenu);

    int zoom() const { return m_zoom; }
    // Clamped to 1..6 and to what the screen has room for.
    void setZoom(int zoom);
    // The boxes after a change of instrument; the window is laid out again when zoomed.
    void setTuningBoxes(const QList<QWidget *> &boxes);

signals:
    void zoomChanged(int zoom);

private:
    bool fits(int zoom) const;
    void layOut();
    void updateActions();

    QMainWindow *m_window;
    WindowControls m_controls;
    int m_zoom = MinZoom;
    QAction *m_in = nullptr;
    QAction *m_out = nullptr;
    QAction *m_actual = nullptr;
};
